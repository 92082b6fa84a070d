#pragma once
// SaveRecord: the saved state of an unfinished puzzle, written from its board and read back into
// one. While the quotation is open the record holds the grid rows, once it is complete the answer
// line; each cell is a pair of characters, a state mark and the letter: "-" and a space for a gap
// (and an empty grid cell), ":" with a space for an empty answer cell, ":", "x" or "*" with the
// letter of a normal, wrongly marked or locked cell. The three power-up flags are "0"/"1" each.
// Reading puts a saved letter back only where the board could have taken it (a cell that is not
// locked, with a copy left in both its piles, or a clue tile left in its word), so a record that
// was damaged or written for another version of the puzzle cannot drive a pile below zero.
#include <array>
#include <string>
#include <vector>

#include "core/Board.h"

class SaveRecord {
public:
    static std::u16string GridRow(const Board& board, int32_t row);
    static std::u16string AnswerLine(const Board& board);
    static std::string PowerupFlags(const std::array<bool, 3>& used);
    static std::array<bool, 3> ReadPowerupFlags(const std::string& flags);

    // Places the letters of a saved row (or answer line) that fit, and returns what changed.
    static std::vector<BoardChange> RestoreGridRow(Board& board, int32_t row, const std::u16string& saved);
    static std::vector<BoardChange> RestoreAnswerLine(Board& board, const std::u16string& saved);
};
