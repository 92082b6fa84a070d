/*
 * Turns the difference between two snapshots of a board into a step and plays steps back through
 * the board's own placements. last_ is the snapshot Notice compares with; Apply renews it after a
 * replay, so an undo or redo is not noticed as a new step. Steps travel between the ends of done_
 * and undone_, and a newly noticed step empties undone_.
 */
#include "core/PlayHistory.h"

namespace {

// A negative row marks an answer cell, whose position is then in col alone.
BoardChange Put(Board& board, CellRef at, const PlayHistory::CellState& s) {
    return at.row >= 0 ? board.PlaceLetterAt(at.row, at.col, s.letter, s.status)
                       : board.PlaceAnsLetterAt(at.col, s.letter, s.status);
}

}  // namespace

std::vector<PlayHistory::CellState> PlayHistory::Capture(const Board& board) const {
    std::vector<CellState> cells;
    cells.reserve(static_cast<size_t>(board.Rows() * board.Cols() + board.AnsCols()));
    for (int32_t r = 0; r < board.Rows(); ++r)
        for (int32_t c = 0; c < board.Cols(); ++c) cells.push_back({board.Cell(r, c).letter, board.Cell(r, c).status});
    for (int32_t k = 0; k < board.AnsCols(); ++k) cells.push_back({board.AnsCell(k).letter, board.AnsCell(k).status});
    return cells;
}

PlayHistory::CellState PlayHistory::At(const Board& board, CellRef cell) const {
    const BoardCell& b = cell.row >= 0 ? board.Cell(cell.row, cell.col) : board.AnsCell(cell.col);
    return {b.letter, b.status};
}

void PlayHistory::Restart(const Board& board) {
    rows_ = board.Rows();
    cols_ = board.Cols();
    ansCols_ = board.AnsCols();
    last_ = Capture(board);
    done_.clear();
    undone_.clear();
}

bool PlayHistory::Notice(const Board& board) {
    // Snapshots of different shapes cannot be compared cell by cell, so a board of another size
    // starts a new history and records nothing.
    if (board.Rows() != rows_ || board.Cols() != cols_ || board.AnsCols() != ansCols_) {
        Restart(board);
        return false;
    }
    std::vector<CellState> now = Capture(board);
    Step step;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == last_[i]) continue;
        // Reverses the order used by Capture. With 3 rows of 5 columns, index 7 is row 1, column
        // 2, and index 17 is answer cell 2, held as row -1.
        const int32_t n = static_cast<int32_t>(i), grid = rows_ * cols_;
        const CellRef at = n < grid ? CellRef{n / cols_, n % cols_} : CellRef{-1, n - grid};
        step.push_back({at, last_[i], now[i]});
    }
    if (step.empty()) return false;
    last_ = std::move(now);
    done_.push_back(std::move(step));
    if (done_.size() > MAX_STEPS) done_.erase(done_.begin());
    undone_.clear();
    return true;
}

std::vector<BoardChange> PlayHistory::Apply(Board& board, const Step& step, bool forward) {
    std::vector<BoardChange> changes;
    // The board must still be as the step found it (or left it); anything else changed it behind
    // the history's back, and steps made on another board would put wrong letters down.
    for (const CellEdit& e : step)
        if (At(board, e.cell) != (forward ? e.before : e.after)) {
            Restart(board);
            return changes;
        }
    // Emptying comes first because of swaps: if A and B trade cells, both letters must be back
    // before either can be placed in its new cell.
    for (const CellEdit& e : step)
        if (At(board, e.cell).letter != u' ') changes.push_back(Put(board, e.cell, {u' ', RECEPTACLE_NORMAL}));
    for (const CellEdit& e : step) {
        const CellState& to = forward ? e.after : e.before;
        // A cell that ends blank and normal needs no second placement.
        if (to.letter != u' ' || to.status != RECEPTACLE_NORMAL) changes.push_back(Put(board, e.cell, to));
    }
    last_ = Capture(board);
    return changes;
}

std::vector<BoardChange> PlayHistory::Undo(Board& board) {
    if (done_.empty()) return {};
    // The step is moved out before Apply runs, because Apply may restart the history and clear the
    // list it came from.
    Step step = std::move(done_.back());
    done_.pop_back();
    std::vector<BoardChange> changes = Apply(board, step, false);
    // No changes means the step was not replayed, so it is dropped instead of becoming redoable.
    if (!changes.empty()) undone_.push_back(std::move(step));
    return changes;
}

std::vector<BoardChange> PlayHistory::Redo(Board& board) {
    if (undone_.empty()) return {};
    Step step = std::move(undone_.back());
    undone_.pop_back();
    std::vector<BoardChange> changes = Apply(board, step, true);
    // No limit check is needed here: a step only moves between the two lists, which together never
    // exceed MAX_STEPS.
    if (!changes.empty()) done_.push_back(std::move(step));
    return changes;
}
