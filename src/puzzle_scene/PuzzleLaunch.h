#pragma once
// PuzzleLaunch: opens a puzzle straight from the command line (`--puzzle N`), as the title
// screen's launch does: the puzzle is selected with both control modes at 0, and "PuzzleScene"
// loads. The start-up has run (main) and checked N against the catalogue.
class GameState;

class PuzzleLaunch {
public:
    // Prepares the hand-over for puzzle `puzzleNum`, one the catalogue holds.
    static void Prepare(GameState& state, int puzzleNum);
};
