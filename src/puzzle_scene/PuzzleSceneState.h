#pragma once
// Process-wide state: the puzzle scene's hand-over values: selected puzzle, control modes, board palette.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct PuzzleSceneState {
};
