#pragma once
// Counts the ways to fill a PileBoard so that every row and every column uses its piles exactly,
// stopping as soon as a limit is reached (a puzzle only needs to know 0, 1 or "2 or more").
// The same deduction machinery measures how far the moves a player can see unaided carry the
// solution, which is what the catalogue builder grades difficulty by.
#include <cstdint>
#include <string>
#include <vector>

#include "core/maker/PileBoard.h"

namespace vl::maker {

struct FillingCount {
    // Number of fillings found, at most the limit asked for. When `gaveUp` is set the search hit
    // its node budget and `count` is only a lower bound.
    int count = 0;
    bool gaveUp = false;
    long nodes = 0;
    // The first two fillings found (rows of letters, ' ' where no open cell), for telling them apart.
    std::vector<std::vector<std::u16string>> fillings;
};

struct MoveReach {
    int openCells = 0;     // letter cells of the board
    int solvedCells = 0;   // cells placed by visible moves before they run out
    int rounds = 0;        // waves of visible moves needed (each wave uses what the last one placed)
    std::vector<int> waves;  // cells placed by each wave, in order
    bool Complete() const { return solvedCells == openCells; }
};

class FillingSolver {
public:
    explicit FillingSolver(const PileBoard& board);

    // Counts fillings up to `limit` (>= 1). The budget bounds the search tree for hostile input;
    // puzzles made of real sentences stay far below it.
    FillingCount Count(int limit = 2, long nodeBudget = 2'000'000) const;

    // Applies, in waves, the two moves a player can spot: a cell whose row and column piles share
    // exactly one letter, and a pile whose copies fit exactly as many open cells as it has copies.
    MoveReach VisibleMoveReach() const;

private:
    struct State;
    State Initial() const;
    bool Assign(State& s, int cell, int k) const;
    bool Propagate(State& s) const;
    void Search(State s, int limit, long budget, FillingCount& out) const;
    std::vector<std::u16string> Rows(const State& s) const;

    const PileBoard& board_;
    int rows_, cols_, k_;
};

}  // namespace vl::maker
