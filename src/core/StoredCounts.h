#pragma once
// StoredCounts: the two counts of what was made available, "numPOTDPuzzlesUnlocked" and
// "numPuzzlePacksAvailable", read against the score strings that show the same thing twice over:
// every daily puzzle made available has its character in the "POTDScoreKey" strings, and every
// starter or monthly pack made available its character in the "PuzzlePackKey" strings and its ten
// puzzles theirs in the "ArchScoreKey" strings. A sound store's count and strings agree (both are
// written in the same save).
//
// A count that is absent while its strings exist, holds another type, is below zero or differs
// from what the strings show is damaged: it reads as what the strings show, the log says so, and
// the mended count goes into the cache to be written. Without any string to go by, a damaged count
// reads as 0. Only a count that agrees with its strings is sound; only a sound count may tell that
// the store was written with a smaller catalogue and that saved games must move (CatalogueGrowth).
#include <cstdint>

#include "core/KeyValueStore.h"
#include "core/ProgressState.h"

class StoredCounts {
public:
    struct Count {
        int32_t value = 0;
        bool present = false;  // the store holds the count or any string that shows it
    };

    // How many items the strings hold characters for, counted from the start of each kind.
    static int64_t ShownDaily(const vl::KeyValueStore& store);
    static int64_t ShownPacks(const vl::KeyValueStore& store);

    // The count as it is to be read, mended into the progress's cache when damaged.
    static Count ReadDaily(ProgressState& progress);
    static Count ReadPacks(ProgressState& progress);

    // Whether the stored count is a whole number that its strings agree with.
    static bool DailySound(const vl::KeyValueStore& store);
    static bool PacksSound(const vl::KeyValueStore& store);
};
