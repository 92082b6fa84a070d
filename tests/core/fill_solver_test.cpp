// The fill solver against grids whose fillings are known, and against brute force on small
// random grids, plus the visible-move reach it grades difficulty by.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"
#include "core/maker/Rng.h"

namespace {

using vl::maker::FillingSolver;
using vl::maker::PileBoard;

PileBoard Board(const std::vector<std::u16string>& rows) { return PileBoard::FromSolution(rows); }

struct KnownGrid {
    const char* name;
    std::vector<std::u16string> rows;  // ' ' is a gap or fixed cell
    int fillings;                      // capped at 2
};

TEST(FillSolver, CountsKnownGrids) {
    const KnownGrid cases[] = {
        {"single cell", {u"A"}, 1},
        {"unique 2x3", {u"ABC", u"CAD"}, 1},
        // No rectangle, yet the letters can turn around a cycle of three columns.
        {"three-column cycle", {u"ABC", u"CAB"}, 2},
        {"2x2 swap", {u"XY", u"YX"}, 2},
        {"swap on the corners of a wider rectangle", {u"XQY", u"YRX"}, 2},
        {"row of one repeated letter", {u"EEEE"}, 1},
        {"column of one repeated letter beside others", {u"AB", u"AC", u"AD"}, 1},
        // The would-be swap needs a cell at a gap, so it cannot happen.
        {"gap breaks the rectangle", {u"XY", u"Y "}, 1},
        {"fixed cells and gaps", {u"TO BE", u" OR  ", u"NOT  "}, 1},
        {"two rows identical as sets", {u"AB", u"AB"}, 1},
        {"swap inside a larger unique grid", {u"HELLO", u"WXRYD", u"AYCXE"}, 2},
    };
    for (const auto& c : cases) {
        vl::maker::FillingCount n = FillingSolver(Board(c.rows)).Count(2);
        EXPECT_FALSE(n.gaveUp) << c.name;
        EXPECT_EQ(n.count, c.fillings) << c.name;
        ASSERT_EQ(n.fillings.size(), static_cast<size_t>(c.fillings)) << c.name;
        if (c.fillings == 1) {
            EXPECT_EQ(n.fillings[0], c.rows) << c.name;
        } else {
            EXPECT_NE(n.fillings[0], n.fillings[1]) << c.name;
        }
    }
}

TEST(FillSolver, StopsAtTheLimitAndReportsItsFillings) {
    // Three independent swaps: 8 fillings.
    const std::vector<std::u16string> rows = {u"AB CD EF", u"BA DC FE"};
    EXPECT_EQ(FillingSolver(Board(rows)).Count(2).count, 2);
    vl::maker::FillingCount all = FillingSolver(Board(rows)).Count(100);
    EXPECT_EQ(all.count, 8);
    // Every filling it hands back uses exactly the piles.
    for (const auto& f : all.fillings) EXPECT_NO_THROW(Board(f));
    EXPECT_EQ(all.fillings.size(), 2u);
}

// Every assignment of the board's letters to its open cells that matches all piles.
int BruteForce(const PileBoard& b) {
    std::vector<int> cells;
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c)
            if (b.IsOpen(r, c)) cells.push_back(r * b.Cols() + c);
    std::vector<int> pick(cells.size(), 0);
    int count = 0;
    std::function<void(size_t)> go = [&](size_t i) {
        if (i == cells.size()) {
            std::vector<int> rowCount(b.Rows() * b.NumLetters(), 0), colCount(b.Cols() * b.NumLetters(), 0);
            for (size_t j = 0; j < cells.size(); ++j) {
                ++rowCount[cells[j] / b.Cols() * b.NumLetters() + pick[j]];
                ++colCount[cells[j] % b.Cols() * b.NumLetters() + pick[j]];
            }
            for (int r = 0; r < b.Rows(); ++r)
                for (int k = 0; k < b.NumLetters(); ++k)
                    if (rowCount[r * b.NumLetters() + k] != b.RowPile(r, k)) return;
            for (int c = 0; c < b.Cols(); ++c)
                for (int k = 0; k < b.NumLetters(); ++k)
                    if (colCount[c * b.NumLetters() + k] != b.ColPile(c, k)) return;
            ++count;
            return;
        }
        for (int k = 0; k < b.NumLetters(); ++k) {
            pick[i] = k;
            go(i + 1);
        }
    };
    go(0);
    return count;
}

TEST(FillSolver, AgreesWithBruteForceOnSmallRandomGrids) {
    vl::maker::Rng rng(7);
    int nonUnique = 0;
    for (int trial = 0; trial < 60; ++trial) {
        const int rows = 2 + static_cast<int>(rng.Below(2)), cols = 3 + static_cast<int>(rng.Below(2));
        const int letters = 2 + static_cast<int>(rng.Below(2));
        std::vector<std::u16string> grid(rows, std::u16string(cols, u' '));
        for (auto& row : grid)
            for (auto& ch : row)
                if (rng.Below(6) != 0) ch = static_cast<char16_t>(u'A' + rng.Below(letters));
        const PileBoard b = Board(grid);
        const int truth = BruteForce(b);
        vl::maker::FillingCount n = FillingSolver(b).Count(1000);
        EXPECT_EQ(n.count, truth) << "trial " << trial;
        EXPECT_EQ(FillingSolver(b).Count(2).count, std::min(truth, 2)) << "trial " << trial;
        nonUnique += truth > 1;
    }
    EXPECT_GT(nonUnique, 0);  // the sample must exercise the "two or more" answer too
}

TEST(FillSolver, VisibleMovesReachOrStall) {
    struct Case {
        const char* name;
        std::vector<std::u16string> rows;
        int solved;
        int rounds;
    };
    const Case cases[] = {
        // Every cell's row and column share one letter at once.
        {"all cells obvious", {u"AB", u"CD"}, 4, 1},
        // The top row's B only shows once the pile rule has filled the bottom row's three A's.
        {"a chain of two waves", {u"CBAA", u"BAAA"}, 8, 2},
        {"a swap leaves nothing to see", {u"XY", u"YX"}, 0, 0},
    };
    for (const auto& c : cases) {
        vl::maker::MoveReach reach = FillingSolver(Board(c.rows)).VisibleMoveReach();
        EXPECT_EQ(reach.solvedCells, c.solved) << c.name;
        EXPECT_EQ(reach.rounds, c.rounds) << c.name;
        EXPECT_EQ(reach.openCells, Board(c.rows).NumOpen()) << c.name;
    }
}

TEST(FillSolver, PileBoardRefusesRowsOfUnequalLength) {
    EXPECT_THROW(Board({u"AB", u"A"}), std::invalid_argument);
}

}  // namespace
