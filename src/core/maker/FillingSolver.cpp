/*
 * Searches for fillings of a board and measures how far simple moves alone can solve it. Count
 * runs a depth-first search: each node propagates forced moves and, if cells stay empty, branches
 * on one cell with a fresh copy of the state per letter. VisibleMoveReach starts from the same
 * initial state but applies moves in waves and never branches. Both place letters only through
 * Assign, which keeps needs and masks in step.
 */
#include "core/maker/FillingSolver.h"

#include <bit>

namespace vl::maker {

// A cell's candidates are not stored; they are the common bits of its row's and its column's mask.
// A mask bit is set exactly while the matching need is above 0, so Assign never takes a need below
// 0. Letter indexes are bit positions, which limits a board to 64 letters.
struct FillingSolver::State {
    std::vector<int8_t> cell;       // letter index, -1 open and empty, -2 no cell
    std::vector<int16_t> rowNeed;   // rows x letters: copies still in the row's piles
    std::vector<int16_t> colNeed;   // cols x letters
    std::vector<uint64_t> rowMask;  // letters with copies left, per row
    std::vector<uint64_t> colMask;  // per column
    int empty = 0;
};

// The board is held by reference and must outlive the solver.
FillingSolver::FillingSolver(const PileBoard& board)
    : board_(board), rows_(board.Rows()), cols_(board.Cols()), k_(board.NumLetters()) {}

FillingSolver::State FillingSolver::Initial() const {
    State s;
    s.cell.assign(rows_ * cols_, -2);
    s.rowNeed.assign(rows_ * k_, 0);
    s.colNeed.assign(cols_ * k_, 0);
    s.rowMask.assign(rows_, 0);
    s.colMask.assign(cols_, 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (board_.IsOpen(r, c)) {
                s.cell[r * cols_ + c] = -1;
                ++s.empty;
            }
    for (int k = 0; k < k_; ++k) {
        for (int r = 0; r < rows_; ++r)
            if ((s.rowNeed[r * k_ + k] = static_cast<int16_t>(board_.RowPile(r, k))) > 0)
                s.rowMask[r] |= uint64_t{1} << k;
        for (int c = 0; c < cols_; ++c)
            if ((s.colNeed[c * k_ + k] = static_cast<int16_t>(board_.ColPile(c, k))) > 0)
                s.colMask[c] |= uint64_t{1} << k;
    }
    return s;
}

// Refuses, leaving the state unchanged, when the cell is filled or a gap, or when either pile has
// no copy left. Callers take that false as a contradiction.
bool FillingSolver::Assign(State& s, int cell, int k) const {
    const int r = cell / cols_, c = cell % cols_;
    const uint64_t bit = uint64_t{1} << k;
    if (s.cell[cell] != -1 || !(s.rowMask[r] & s.colMask[c] & bit)) return false;
    s.cell[cell] = static_cast<int8_t>(k);
    --s.empty;
    if (--s.rowNeed[r * k_ + k] == 0) s.rowMask[r] &= ~bit;
    if (--s.colNeed[c * k_ + k] == 0) s.colMask[c] &= ~bit;
    return true;
}

// Runs both visible moves to a fixed point; false on a contradiction. A pile with fewer fitting
// cells than copies, or a cell no letter fits, means this branch holds no filling.
bool FillingSolver::Propagate(State& s) const {
    // Repeats because a placement in one pass can force moves in another, and ends because each
    // repeat follows at least one filled cell. The final round changes nothing and so proves two
    // things Search depends on: every empty cell has at least two letters left, and a full board
    // has no copies over, since a left-over copy would find 0 fitting cells.
    bool changed = true;
    while (changed) {
        changed = false;
        for (int cell = 0; cell < rows_ * cols_; ++cell) {
            if (s.cell[cell] != -1) continue;
            uint64_t d = s.rowMask[cell / cols_] & s.colMask[cell % cols_];
            if (d == 0) return false;
            if (std::has_single_bit(d)) {
                if (!Assign(s, cell, std::countr_zero(d))) return false;
                changed = true;
            }
        }
        for (int r = 0; r < rows_; ++r) {
            for (uint64_t m = s.rowMask[r]; m; m &= m - 1) {
                const int k = std::countr_zero(m);
                const uint64_t bit = uint64_t{1} << k;
                int fits = 0;
                for (int c = 0; c < cols_; ++c)
                    if (s.cell[r * cols_ + c] == -1 && (s.colMask[c] & bit)) ++fits;
                // The mask lists only letters with copies left, so need is at least 1: 2 copies
                // with 1 fitting cell is a dead end, 2 with 2 places both, 2 with 3 decides
                // nothing yet.
                const int need = s.rowNeed[r * k_ + k];
                if (fits < need) return false;
                if (fits > need) continue;
                for (int c = 0; c < cols_; ++c)
                    if (s.cell[r * cols_ + c] == -1 && (s.colMask[c] & bit))
                        if (!Assign(s, r * cols_ + c, k)) return false;
                changed = true;
            }
        }
        for (int c = 0; c < cols_; ++c) {
            for (uint64_t m = s.colMask[c]; m; m &= m - 1) {
                const int k = std::countr_zero(m);
                const uint64_t bit = uint64_t{1} << k;
                int fits = 0;
                for (int r = 0; r < rows_; ++r)
                    if (s.cell[r * cols_ + c] == -1 && (s.rowMask[r] & bit)) ++fits;
                const int need = s.colNeed[c * k_ + k];
                if (fits < need) return false;
                if (fits > need) continue;
                for (int r = 0; r < rows_; ++r)
                    if (s.cell[r * cols_ + c] == -1 && (s.rowMask[r] & bit))
                        if (!Assign(s, r * cols_ + c, k)) return false;
                changed = true;
            }
        }
    }
    return true;
}

std::vector<std::u16string> FillingSolver::Rows(const State& s) const {
    std::vector<std::u16string> out(rows_, std::u16string(cols_, u' '));
    for (int cell = 0; cell < rows_ * cols_; ++cell)
        if (s.cell[cell] >= 0) out[cell / cols_][cell % cols_] = board_.Letter(s.cell[cell]);
    return out;
}

// Takes the state by value, so a failed propagation may leave it half changed without harming the
// caller's.
void FillingSolver::Search(State s, int limit, long budget, FillingCount& out) const {
    if (out.count >= limit || out.gaveUp) return;
    // With a budget of 100, the 101st node sets gaveUp and is not explored.
    if (++out.nodes > budget) {
        out.gaveUp = true;
        return;
    }
    if (!Propagate(s)) return;
    if (s.empty == 0) {
        ++out.count;
        if (out.fillings.size() < 2) out.fillings.push_back(Rows(s));
        return;
    }
    // Branch on the empty cell with the fewest letters that still fit it.
    int best = -1, bestCount = 65;
    for (int cell = 0; cell < rows_ * cols_; ++cell) {
        if (s.cell[cell] != -1) continue;
        int n = std::popcount(s.rowMask[cell / cols_] & s.colMask[cell % cols_]);
        if (n < bestCount) {
            best = cell;
            bestCount = n;
            // Two is the least possible after Propagate, so no later cell can be better.
            if (n == 2) break;
        }
    }
    // The branches differ in this cell's letter, so no filling is counted twice.
    for (uint64_t d = s.rowMask[best / cols_] & s.colMask[best % cols_]; d; d &= d - 1) {
        State next = s;
        if (Assign(next, best, std::countr_zero(d))) Search(std::move(next), limit, budget, out);
        if (out.count >= limit || out.gaveUp) return;
    }
}

FillingCount FillingSolver::Count(int limit, long nodeBudget) const {
    FillingCount out;
    // A limit of 0 or less would end the search before its first node.
    if (limit < 1) limit = 1;
    Search(Initial(), limit, nodeBudget, out);
    return out;
}

MoveReach FillingSolver::VisibleMoveReach() const {
    State s = Initial();
    MoveReach reach;
    reach.openCells = s.empty;
    // A wave collects every move visible on the board as it stands, then makes them all. On a
    // board with one filling every such move is right, so the wave never contradicts itself;
    // on any other board a clash simply ends the count.
    for (;;) {
        std::vector<std::pair<int, int>> moves;
        // Unlike Propagate, this leaves the state untouched while moves are gathered, so rounds
        // shows how many steps build on one another.
        std::vector<bool> taken(rows_ * cols_, false);
        auto add = [&](int cell, int k) {
            // A cell can be found through its own letters, its row and its column. Only the first
            // find is kept, since a second Assign on the cell would fail and pass for a clash.
            if (!taken[cell]) {
                taken[cell] = true;
                moves.emplace_back(cell, k);
            }
        };
        for (int cell = 0; cell < rows_ * cols_; ++cell) {
            if (s.cell[cell] != -1) continue;
            uint64_t d = s.rowMask[cell / cols_] & s.colMask[cell % cols_];
            if (std::has_single_bit(d)) add(cell, std::countr_zero(d));
        }
        for (int r = 0; r < rows_; ++r)
            for (uint64_t m = s.rowMask[r]; m; m &= m - 1) {
                const int k = std::countr_zero(m);
                const uint64_t bit = uint64_t{1} << k;
                int fits = 0;
                for (int c = 0; c < cols_; ++c)
                    if (s.cell[r * cols_ + c] == -1 && (s.colMask[c] & bit)) ++fits;
                if (fits == s.rowNeed[r * k_ + k])
                    for (int c = 0; c < cols_; ++c)
                        if (s.cell[r * cols_ + c] == -1 && (s.colMask[c] & bit)) add(r * cols_ + c, k);
            }
        for (int c = 0; c < cols_; ++c)
            for (uint64_t m = s.colMask[c]; m; m &= m - 1) {
                const int k = std::countr_zero(m);
                const uint64_t bit = uint64_t{1} << k;
                int fits = 0;
                for (int r = 0; r < rows_; ++r)
                    if (s.cell[r * cols_ + c] == -1 && (s.rowMask[r] & bit)) ++fits;
                if (fits == s.colNeed[c * k_ + k])
                    for (int r = 0; r < rows_; ++r)
                        if (s.cell[r * cols_ + c] == -1 && (s.rowMask[r] & bit)) add(r * cols_ + c, k);
            }
        if (moves.empty()) break;
        bool clash = false;
        int placed = 0;
        // A move can fail here when an earlier one in the same wave used the pile's last copy.
        for (auto [cell, k] : moves)
            if (Assign(s, cell, k)) ++placed;
            else clash = true;
        // Successful moves of a clashing wave still count. Waves of 5 and 3 cells give 8 solved
        // cells in 2 rounds.
        reach.solvedCells += placed;
        reach.waves.push_back(placed);
        ++reach.rounds;
        if (clash) break;
    }
    return reach;
}

}  // namespace vl::maker
