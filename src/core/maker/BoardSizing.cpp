/*
 * Reduces a grid to its dimensions and its counts of distinct letters, then derives the tile
 * height from them. The three extents are measured in tile heights, so dividing the available
 * scene space by each gives the largest tile that fits.
 */
#include "core/maker/BoardSizing.h"

#include <algorithm>
#include <set>

namespace vl::maker {

double BoardSizing::TileHeight(const BoardShape& s, double aspect) {
    const double a = 2.0 * aspect;  // visible width in scene units
    const double hu = (s.rows + s.maxColPiles) + 0.05 * (s.rows + s.maxColPiles - 2) + 0.3;
    const double wu = 0.9 * (s.cols + s.maxRowPiles) + 0.05 * (s.cols + s.maxRowPiles - 2) + 0.3;
    const double nu = 0.9 * s.answerCells + 0.05 * (s.answerCells - 1) + 0.2;
    // The tightest of answer line, board width and board height wins, and 0.13 caps small boards.
    return std::min({(a - 0.93 - 0.04) / nu, (a - 0.04) / wu, 1.34 / hu, 0.13});
}

BoardShape BoardSizing::ShapeOf(const std::vector<std::string>& letterRows, int answerCells) {
    BoardShape s;
    s.rows = static_cast<int>(letterRows.size());
    s.cols = letterRows.empty() ? 0 : static_cast<int>(letterRows[0].size());
    s.answerCells = answerCells;
    for (const auto& row : letterRows) {
        std::set<char> d(row.begin(), row.end());
        d.erase(' ');
        s.maxRowPiles = std::max(s.maxRowPiles, static_cast<int>(d.size()));
    }
    // The first row set cols, so every row must be at least that long for row[c] to be valid.
    for (int c = 0; c < s.cols; ++c) {
        std::set<char> d;
        for (const auto& row : letterRows)
            if (row[c] != ' ') d.insert(row[c]);
        s.maxColPiles = std::max(s.maxColPiles, static_cast<int>(d.size()));
    }
    return s;
}

}  // namespace vl::maker
