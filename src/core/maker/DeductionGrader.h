#pragma once
// Solves a PileBoard the way a player reasons, from the simplest steps up, and tells what the
// solution needed: only-one-fits placements (a cell whose row pile and column pile share just
// one letter), then reasoning across a row and a column (a letter of a row's or a column's pile
// that fits as many of its cells as it has copies, looking down every column or along every row
// it crosses; or a letter ruled out of a cell because it would leave its own row or column
// unable to take its piles), then longer chains (a letter ruled out because trying it sets off
// placements that end in a contradiction somewhere on the board). A harder step is used only
// when the easier ones have run out, so the counts say what the puzzle demands.
#include <cstdint>
#include <vector>

#include "core/maker/PileBoard.h"

namespace vl::maker {

struct Deductions {
    static constexpr int ONLY_ONE_FITS = 1;
    static constexpr int ROW_AND_COLUMN = 2;
    static constexpr int LONGER_CHAINS = 3;
    static constexpr int BEYOND = 4;  // the steps run out: the player must guess and go back

    int placements = 0;          // cells placed by only-one-fits steps
    int linePlacements = 0;      // cells placed because their pile letter fits nowhere else
    int lineEliminations = 0;    // letters ruled out by reasoning across a row and a column
    int chainEliminations = 0;   // letters ruled out by longer chains
    int level = ONLY_ONE_FITS;   // the hardest kind of step needed
    bool solved = false;
};

class DeductionGrader {
public:
    explicit DeductionGrader(const PileBoard& board);
    Deductions Grade() const;

private:
    struct State;
    State Initial() const;
    void Place(State& s, int cell, int k) const;
    bool Broken(const State& s) const;
    // One only-one-fits step; false when none is left. Cells in `only` (when not empty) limit
    // where the step may be made.
    bool OneFits(State& s, const std::vector<bool>* only) const;
    // One placement of a pile letter that fits as many cells of its line as it has copies.
    bool LineFits(State& s, const std::vector<bool>* only) const;
    bool RuledOutByLines(const State& s, int cell, int k) const;
    bool RuledOutByChain(const State& s, int cell, int k) const;

    const PileBoard& board_;
    int rows_, cols_, k_;
};

}  // namespace vl::maker
