#pragma once
// SaveRecord: the keys of a puzzle's saved game. A record sits under the puzzle's save prefix:
// a starter puzzle's position as six digits, "B" and the position less 10 for an extra-pack
// puzzle, and the position less ten per extra pack, as six digits, for every later puzzle. The
// record is the clock, the power-ups, up to six grid rows and the answer line.
#include <string>
#include <vector>

#include "core/CatalogueState.h"

namespace vl {
class KeyValueStore;
}

class SaveRecord {
public:
    static constexpr int MAX_SAVED_ROWS = 6;

    // The save prefix of a puzzle position.
    static std::string Prefix(const CatalogueState& cat, int puzzleNum);
    // The puzzle that the six-digit prefix with this value names (never an extra-pack puzzle:
    // theirs start with "B"). May lie past the catalogue.
    static int PuzzleOfSixDigitPrefix(const CatalogueState& cat, int prefixValue);
    static std::string SixDigits(int value);
    // Every key a record under `prefix` can have.
    static std::vector<std::string> Keys(const std::string& prefix);
    // Moves whatever record lies under `from` to `to`, straight in the store (not saved).
    static void Move(vl::KeyValueStore& store, const std::string& from, const std::string& to);
};
