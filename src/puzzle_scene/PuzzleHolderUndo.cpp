// Undo and redo on the puzzle scene. After every frame the board is compared with where the last
// step left it, so every way the player changes a letter (a drop, a tap, a move, a swap, a
// take-back, a typed letter) becomes one step without each of them having to say so. Undo and
// Redo put a step's cells back through the board's placements and redraw what changed; the grid
// and the answer line are then checked for completion exactly as after a move. What cannot be
// undone stops the history: a power-up (its coins are spent, so using one also counts however it
// ended), the grid locking and the solved puzzle. The saved game never holds the history.
#include "board_view/ReceptacleTile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"
#include "widgets/Button.h"

void PuzzleHolder::TrackPlayHistory() {
    const auto& progress = game.progress;
    const bool barrier = !historyStarted || progress.currencyLeft < historyCoins || powerupsUsed != historyPowerups ||
                         board.completionStatus != historyCompletion;
    if (barrier) {
        history.Restart(board);
        historyStarted = true;
    } else {
        history.Notice(board);
    }
    historyCoins = progress.currencyLeft;
    historyPowerups = powerupsUsed;
    historyCompletion = board.completionStatus;
    ShowUndoButtons();
}

void PuzzleHolder::ShowUndoButtons() {
    const bool solving = game.handOver.controlMode == SOLVING_PUZZLE && board.completionStatus != PUZZLE_COMPLETE;
    auto show = [&](vl::GameObject* button, bool can) {
        const bool enabled = solving && can;
        auto* b = button ? button->GetComponent<Button>() : nullptr;
        if (!b || !b->wasInitialized || b->isActive == enabled) return;
        if (enabled)
            NormalButton(button);
        else
            GhostButton(button, true);
    };
    show(undoButton, history.CanUndo());
    show(redoButton, history.CanRedo());
}

// Both come from a released button or from a key, which is read only between touches: never in
// the middle of a drag.
void PuzzleHolder::UndoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    ShowHistoryChanges(history.Undo(board));
}

void PuzzleHolder::RedoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    ShowHistoryChanges(history.Redo(board));
}

void PuzzleHolder::ShowHistoryChanges(const std::vector<BoardChange>& changes) {
    if (changes.empty()) return;
    for (const BoardChange& change : changes) ShowBoardChange(change);
    PlaySound(whooshSound);
    // The same rules of completion as a move: the grid's last right letter locks it and opens
    // the answer line; a right answer line solves the puzzle, a wrong one says nothing.
    if (board.completionStatus == QUOTE_INCOMPLETE)
        AfterGridChange(true);
    else if (board.completionStatus == QUOTE_COMPLETE && board.AnswerFilled() && board.AnswerSolved())
        SetPuzzleAsCompleted();
    if (keyCursor && keyCursor->ActiveSelf()) ShowKeyCursor();
    ShowUndoButtons();
}
