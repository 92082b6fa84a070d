#pragma once
// The board model of one puzzle, derived from its catalogue record: the grid and answer line as
// character grids, the letters of every row and column sorted into piles, and the word number of
// every answer cell. Expansion happens once per puzzle per run and is kept in the record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PuzzleData.h"

// Type characters of grid and answer cells.
inline constexpr char16_t FIXED_CELL = u'-';   // with a space: a gap (grid) or word separator (answer)
inline constexpr char16_t LETTER_CELL = u'=';  // grid only
inline constexpr char16_t RINGED_ANSWER_CELL = u'#';  // answer only: its clue tile comes from a ringed grid cell

// Fills the record's board model if it is not filled yet. True when it ran now, false when the
// record was already expanded earlier in the run.
bool ExpandBoardModel(PuzzleData& p);

// Number of distinct characters of a list sorted ascending (the number of piles it makes).
int32_t CountUniqueChars(std::u16string_view sortedChars);

// Word number of every answer position: the number of "-" cells before it. Separators ("-"
// cells) get -1, since they belong to no word.
std::vector<int32_t> AnswerWordNumbers(std::u16string_view answerTypes);

// A digit type: a ringed grid cell, or an answer cell whose clue tile is given; the digit names the
// answer word the clue tile lies above.
inline bool IsDigitType(char16_t t) { return t >= u'0' && t <= u'9'; }
