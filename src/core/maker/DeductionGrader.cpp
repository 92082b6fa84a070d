/*
 * Grades a board by solving it with a fixed ladder of deductions and counting what each rung
 * contributed. Grade builds one working state from the piles, then loops: single-candidate
 * placements until none is left, then one line placement, then trial eliminations, with a return
 * to the easiest rung after each success. The elimination tests place a letter in a copy of the
 * state and look for a contradiction, so a trial never touches the real one. Candidate masks only
 * lose bits and cells are never emptied again, which is why the loops end.
 */
#include "core/maker/DeductionGrader.h"

#include <bit>

namespace vl::maker {

// Bit k of a mask stands for letter k, so a board can have at most 64 letters. Filled cells and
// gaps hold an empty mask, which lets the line counts skip looking at value. Masks are stored
// rather than derived from the piles because eliminations make them narrower than the piles alone
// would.
struct DeductionGrader::State {
    std::vector<int8_t> value;     // letter index, -1 open and empty, -2 no cell
    std::vector<uint64_t> cand;    // letters still possible in each empty cell
    std::vector<int16_t> rowNeed;  // rows x letters
    std::vector<int16_t> colNeed;  // cols x letters
    int empty = 0;
};

DeductionGrader::DeductionGrader(const PileBoard& board)
    : board_(board), rows_(board.Rows()), cols_(board.Cols()), k_(board.NumLetters()) {}

DeductionGrader::State DeductionGrader::Initial() const {
    State s;
    s.value.assign(rows_ * cols_, -2);
    s.cand.assign(rows_ * cols_, 0);
    s.rowNeed.assign(rows_ * k_, 0);
    s.colNeed.assign(cols_ * k_, 0);
    std::vector<uint64_t> rowMask(rows_, 0), colMask(cols_, 0);
    for (int k = 0; k < k_; ++k) {
        for (int r = 0; r < rows_; ++r)
            if ((s.rowNeed[r * k_ + k] = static_cast<int16_t>(board_.RowPile(r, k))) > 0) rowMask[r] |= uint64_t{1} << k;
        for (int c = 0; c < cols_; ++c)
            if ((s.colNeed[c * k_ + k] = static_cast<int16_t>(board_.ColPile(c, k))) > 0) colMask[c] |= uint64_t{1} << k;
    }
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (board_.IsOpen(r, c)) {
                s.value[r * cols_ + c] = -1;
                // Both piles must hold the letter: a row with A, B, E crossing a column with B, E,
                // T leaves B and E.
                s.cand[r * cols_ + c] = rowMask[r] & colMask[c];
                ++s.empty;
            }
    return s;
}

// Does not check that the letter fits; callers pass one that is still a candidate. Using a pile's
// last copy strikes the letter from that whole line: with two copies in the row and one in the
// column, only the column loses it.
void DeductionGrader::Place(State& s, int cell, int k) const {
    const int r = cell / cols_, c = cell % cols_;
    const uint64_t bit = uint64_t{1} << k;
    s.value[cell] = static_cast<int8_t>(k);
    s.cand[cell] = 0;
    --s.empty;
    if (--s.rowNeed[r * k_ + k] <= 0)
        for (int cc = 0; cc < cols_; ++cc) s.cand[r * cols_ + cc] &= ~bit;
    if (--s.colNeed[c * k_ + k] <= 0)
        for (int rr = 0; rr < rows_; ++rr) s.cand[rr * cols_ + c] &= ~bit;
}

// A branch that cannot be finished: an empty cell no letter fits, a pile letter with fewer
// cells left than copies, or a pile over-used.
bool DeductionGrader::Broken(const State& s) const {
    for (int cell = 0; cell < rows_ * cols_; ++cell)
        if (s.value[cell] == -1 && s.cand[cell] == 0) return true;
    for (int r = 0; r < rows_; ++r)
        for (int k = 0; k < k_; ++k) {
            const int need = s.rowNeed[r * k_ + k];
            if (need < 0) return true;
            if (need == 0) continue;
            // On a full board fits is 0, so a copy left over in a pile also counts as broken.
            // Grade relies on this when it takes a full board as solved.
            int fits = 0;
            for (int c = 0; c < cols_; ++c) fits += (s.cand[r * cols_ + c] >> k) & 1;
            if (fits < need) return true;
        }
    for (int c = 0; c < cols_; ++c)
        for (int k = 0; k < k_; ++k) {
            const int need = s.colNeed[c * k_ + k];
            if (need < 0) return true;
            if (need == 0) continue;
            int fits = 0;
            for (int r = 0; r < rows_; ++r) fits += (s.cand[r * cols_ + c] >> k) & 1;
            if (fits < need) return true;
        }
    return false;
}

bool DeductionGrader::OneFits(State& s, const std::vector<bool>* only) const {
    auto allowed = [&](int cell) { return !only || (*only)[cell]; };
    for (int cell = 0; cell < rows_ * cols_; ++cell)
        if (s.value[cell] == -1 && allowed(cell) && std::has_single_bit(s.cand[cell])) {
            Place(s, cell, std::countr_zero(s.cand[cell]));
            return true;
        }
    return false;
}

bool DeductionGrader::LineFits(State& s, const std::vector<bool>* only) const {
    auto allowed = [&](int cell) { return !only || (*only)[cell]; };
    // A pile letter that fits exactly as many cells as it has copies goes into all of them.
    for (int line = 0; line < rows_ + cols_; ++line) {
        const bool isRow = line < rows_;
        const int n = isRow ? cols_ : rows_;
        for (int k = 0; k < k_; ++k) {
            const int need = isRow ? s.rowNeed[line * k_ + k] : s.colNeed[(line - rows_) * k_ + k];
            if (need <= 0) continue;
            std::vector<int> cells;
            for (int i = 0; i < n; ++i) {
                const int cell = isRow ? line * cols_ + i : i * cols_ + (line - rows_);
                if ((s.cand[cell] >> k) & 1) cells.push_back(cell);
            }
            if (static_cast<int>(cells.size()) != need) continue;
            // The letter goes into all its cells or none, so one cell outside `only` rules out the
            // move.
            bool mayAll = true;
            for (int cell : cells) mayAll &= allowed(cell);
            if (!mayAll) continue;
            for (int cell : cells)
                if (s.value[cell] == -1 && ((s.cand[cell] >> k) & 1)) Place(s, cell, k);
            return true;
        }
    }
    return false;
}

bool DeductionGrader::RuledOutByLines(const State& s, int cell, int k) const {
    // Try the letter, then follow only-one-fits steps inside its own row and column.
    const int r = cell / cols_, c = cell % cols_;
    // Marks the cross of the cell's row and column. The trial may fill only these cells, though
    // Broken still looks at the whole board.
    std::vector<bool> lines(rows_ * cols_, false);
    for (int i = 0; i < cols_; ++i) lines[r * cols_ + i] = true;
    for (int i = 0; i < rows_; ++i) lines[i * cols_ + c] = true;
    State t = s;
    Place(t, cell, k);
    // Each step fills at least one cell of the cross, which has rows + cols - 1 cells with one
    // taken by the trial, so the moves run out before the step limit does.
    for (int steps = 0; !Broken(t) && steps < rows_ + cols_ && (OneFits(t, &lines) || LineFits(t, &lines)); ++steps) {
    }
    return Broken(t);
}

// The same trial with no limit on where it spreads. False proves nothing about the letter, only
// that these moves met no contradiction.
bool DeductionGrader::RuledOutByChain(const State& s, int cell, int k) const {
    State t = s;
    Place(t, cell, k);
    while (!Broken(t) && (OneFits(t, nullptr) || LineFits(t, nullptr))) {
    }
    return Broken(t);
}

Deductions DeductionGrader::Grade() const {
    Deductions d;
    State s = Initial();
    for (;;) {
        const int before = s.empty;
        while (!Broken(s) && OneFits(s, nullptr)) {
        }
        d.placements += before - s.empty;
        if (Broken(s)) return d;  // not a board with a filling
        if (s.empty == 0) {
            d.solved = true;
            return d;
        }
        const int beforeLines = s.empty;
        if (LineFits(s, nullptr)) {
            d.linePlacements += beforeLines - s.empty;
            d.level = std::max(d.level, Deductions::ROW_AND_COLUMN);
            continue;
        }
        bool progress = false;
        // Progress is tested only between passes, so a pass sweeps the whole board, and later
        // trials in it already see the letters struck out earlier. Chains are tried only when the
        // cross pass struck out nothing.
        for (int pass = 0; pass < 2 && !progress; ++pass)
            for (int cell = 0; cell < rows_ * cols_; ++cell) {
                if (s.value[cell] != -1) continue;
                for (uint64_t m = s.cand[cell]; m; m &= m - 1) {
                    const int k = std::countr_zero(m);
                    const bool out = pass == 0 ? RuledOutByLines(s, cell, k) : RuledOutByChain(s, cell, k);
                    if (!out) continue;
                    s.cand[cell] &= ~(uint64_t{1} << k);
                    progress = true;
                    if (pass == 0) {
                        ++d.lineEliminations;
                        d.level = std::max(d.level, Deductions::ROW_AND_COLUMN);
                    } else {
                        ++d.chainEliminations;
                        d.level = std::max(d.level, Deductions::LONGER_CHAINS);
                    }
                }
            }
        if (!progress) {
            // Replaces whatever level was reached so far; solved stays false.
            d.level = Deductions::BEYOND;
            return d;
        }
    }
}

}  // namespace vl::maker
