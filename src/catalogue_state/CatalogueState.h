#pragma once
// Process-wide state: the catalogue lists and counts (puzzles, puzzlePacks) read at start-up.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct CatalogueState {
};
