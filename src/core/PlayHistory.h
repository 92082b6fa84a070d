#pragma once
// PlayHistory: undo and redo of the player's own changes to a board, one step at a time. A step
// is whatever the player changed since the last one (a letter placed or taken back, a letter
// moved, two letters swapped): the cells it touched, each with its letter and status before and
// after. Notice() compares the board with the state the last step left and records the
// difference as a new step (a new step drops the steps that were undone). Undo puts the cells
// of the last step back as they were, Redo does the step again, both through the board's own
// placements, so the piles, clue tiles and counters follow exactly as for a placement. The
// history is kept in memory only: the saved game never depends on it.
//
// What must not be undone is a barrier: Restart() forgets every step and starts from the board
// as it stands. A front end calls it when a power-up was used (its coins are spent), when the
// grid locks and when the puzzle is solved.
#include <cstddef>
#include <vector>

#include "core/Board.h"

class PlayHistory {
public:
    struct CellState {
        char16_t letter = u' ';
        CellStatus status = RECEPTACLE_NORMAL;
        bool operator==(const CellState&) const = default;
    };
    struct CellEdit {
        CellRef cell;
        CellState before, after;
    };
    using Step = std::vector<CellEdit>;
    static constexpr size_t MAX_STEPS = 500;  // the oldest steps go first

    // Forgets every step; the board as it stands is where the next step starts.
    void Restart(const Board& board);
    // Records what changed since the last step as a new one; false when nothing did.
    bool Notice(const Board& board);
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    size_t UndoSteps() const { return done_.size(); }
    size_t RedoSteps() const { return undone_.size(); }
    // Puts the last step's cells back (Undo) or does the last undone step again (Redo). Returns
    // what the board changed, in order, for a front end to redraw; empty when there was nothing
    // to do or the board no longer matches the step (it then forgets the steps).
    std::vector<BoardChange> Undo(Board& board);
    std::vector<BoardChange> Redo(Board& board);

private:
    std::vector<CellState> Capture(const Board& board) const;
    CellState At(const Board& board, CellRef cell) const;
    // Sets every cell of the step to its `after` (forward) or `before` state: first every one
    // of them is emptied, so a letter that moves between them is always free to take again.
    std::vector<BoardChange> Apply(Board& board, const Step& step, bool forward);

    std::vector<CellState> last_;  // grid cells row by row, then the answer cells
    int32_t rows_ = 0, cols_ = 0, ansCols_ = 0;
    std::vector<Step> done_, undone_;
};
