#pragma once
// SaveRecord: the saved game of an unfinished puzzle. A record sits under the puzzle's save prefix:
// a starter puzzle's position as six digits, "B" and the position less 10 for an extra-pack
// puzzle, and the position less ten per extra pack, as six digits, for every later puzzle. The
// record is the clock, the power-ups ("0"/"1" each), up to six grid rows while the quotation is
// open and the answer line once it is complete. Rows and line are written from the board and read
// back into one, each cell a pair of characters, a state mark and the letter: "-" and a space for
// a gap (and an empty grid cell), ":" with a space for an empty answer cell, ":", "x" or "*" with
// the letter of a normal, wrongly marked or locked cell. Reading puts a saved letter back only
// where the board could have taken it (a cell that is not locked, with a copy left in both its
// piles, or a clue tile left in its word), so a record that was damaged or written for another
// version of the puzzle cannot drive a pile below zero.
#include <array>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/CatalogueState.h"

namespace vl {
class KeyValueStore;
}

class SaveRecord {
public:
    static constexpr int MAX_SAVED_ROWS = 6;

    // The save prefix of a puzzle position: six digits, "B" and six digits for an extra-pack
    // puzzle, "M" and six hex digits (of its link) for the made puzzles' record.
    static std::string Prefix(const CatalogueState& cat, int puzzleNum);
    // The puzzle that the six-digit prefix with this value names (never an extra-pack puzzle:
    // theirs start with "B"). May lie past the catalogue.
    static int PuzzleOfSixDigitPrefix(const CatalogueState& cat, int prefixValue);
    static std::string SixDigits(int value);
    // Every key a record under `prefix` can have.
    static std::vector<std::string> Keys(const std::string& prefix);
    // Moves whatever record lies under `from` to `to`, straight in the store (not saved).
    static void Move(vl::KeyValueStore& store, const std::string& from, const std::string& to);

    // The values of a record, from the board and back into it.
    static std::u16string GridRow(const Board& board, int32_t row);
    static std::u16string AnswerLine(const Board& board);
    static std::string PowerupFlags(const std::array<bool, 3>& used);
    static std::array<bool, 3> ReadPowerupFlags(const std::string& flags);
    // Places the letters of a saved row (or answer line) that fit, and returns what changed.
    static std::vector<BoardChange> RestoreGridRow(Board& board, int32_t row, const std::u16string& saved);
    static std::vector<BoardChange> RestoreAnswerLine(Board& board, const std::u16string& saved);
};
