#pragma once
// Process-wide state: the catalogue lists and counts, read once at start-up and kept for the run.
// Positions in `puzzles`: starter puzzles 0-9, extra-pack puzzles, monthly-pack puzzles (all three
// numArchivePuzzles in all, pack k owning 10k..10k+9), then daily puzzle d at numArchivePuzzles + d.
// Nothing is removed from the lists, so references into them stay valid once loading is done.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/PuzzleData.h"
#include "core/PuzzlePackData.h"
#include "core/Calendar.h"

struct CatalogueState {
    std::vector<PuzzleData> puzzles;
    std::vector<PuzzlePackData> puzzlePacks;
    vl::Date deployDate{2013, 6, 1};
    int32_t numArchivePuzzles = 0;
    int32_t numPuzzlesOfTheDay = 0;
    int32_t numBuyablePacks = 0;
    int32_t numPuzzlePacks = 0;
    // For the browser: [0] the largest monthSinceDeploy of a daily puzzle, [1] the largest
    // yearSinceDeploy of a monthly pack; [2] is the browser's own.
    std::array<int32_t, 3> selectorAbsoluteMax{0, 0, 0};
    bool loaded = false;  // set once both resources are in
    // A puzzle the player made or received plays from one record after the catalogue's, reused
    // for the next one (MadePuzzleList::Place); -1 until the first. Its link says which it is.
    int32_t madePuzzleSlot = -1;
    std::string madePuzzleLink;
};
