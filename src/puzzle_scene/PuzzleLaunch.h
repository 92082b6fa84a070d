#pragma once
// PuzzleLaunch: opens a puzzle straight from the command line (`--puzzle N`), as the title
// screen's launch does: the catalogue is loaded if it is not yet, the coin balance and the sound
// setting come from the key store, the puzzle is selected with both control modes at 0, and
// "PuzzleScene" loads. Used until the game's start-up runs first on every road.
#include <string>

namespace vl {
class Engine;
}
class GameState;

class PuzzleLaunch {
public:
    // Prepares the hand-over for puzzle `puzzleNum`. False with `error` set when the catalogue
    // cannot be read or holds no such puzzle; nothing is selected then.
    static bool Prepare(GameState& state, vl::Engine& engine, int puzzleNum, std::string& error);
};
