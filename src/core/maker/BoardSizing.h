#pragma once
// The tile height the puzzle scene will choose for a board on a screen of a given shape, and the
// bounds a shipped puzzle must meet so that its tiles stay large enough to touch.
#include <string>
#include <vector>

namespace vl::maker {

struct BoardShape {
    int rows = 0;          // grid rows
    int cols = 0;          // grid columns
    int answerCells = 0;   // answer-line cells, separators included
    int maxRowPiles = 0;   // most distinct pile letters beside any row
    int maxColPiles = 0;   // most distinct pile letters above any column
};

class BoardSizing {
public:
    static constexpr double MIN_TILE_4_3 = 0.09;
    static constexpr double MIN_TILE_16_9 = 0.08;

    // aspect = screen width / screen height.
    static double TileHeight(const BoardShape& shape, double aspect);
    static bool FitsBothScreens(const BoardShape& shape) {
        return TileHeight(shape, 4.0 / 3.0) >= MIN_TILE_4_3 && TileHeight(shape, 16.0 / 9.0) >= MIN_TILE_16_9;
    }
    // Shape of a grid given as rows of cells (' ' no letter cell, else the pile letter) and an
    // answer line of the given length.
    static BoardShape ShapeOf(const std::vector<std::string>& letterRows, int answerCells);
};

}  // namespace vl::maker
