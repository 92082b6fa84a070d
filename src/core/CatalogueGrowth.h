#pragma once
// CatalogueGrowth: a player whose store was written with a smaller catalogue (an earlier version
// with fewer daily puzzles or packs) receives what the loaded catalogue adds, as a first start
// would have made it available: new daily puzzles and packs NEW and unsolved. What the store
// already holds keeps its meaning. Score strings count from the start of each kind and need no
// change; what counts whole puzzle positions does: the puzzle of the day ("POTDCurrentID") moves
// with the packs added before the daily puzzles, and so do the save prefixes of the daily puzzles
// in progress, which follow the monthly packs; they move only when the stored pack count is one its
// strings agree with (StoredCounts), never on the word of a damaged count. Nothing made available
// writes over a character the store holds. Extra packs are handled where their strings are read
// (LoadPuzzlePackKeys).
#include "core/Session.h"

class CatalogueGrowth {
public:
    // After the counts and score strings are read. Only stores that went through a first start
    // are looked at (a first start makes everything available by itself). Writes the moved records
    // and the puzzle of the day straight in the session's store and the rest into its cache, unsaved.
    static void TakeInNewPuzzles(Session& session);
};
