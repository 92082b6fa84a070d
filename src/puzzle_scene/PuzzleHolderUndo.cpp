// Undo and redo on the puzzle scene: the play keeps the player's steps (core/PuzzlePlay.h) and
// puts them back or does them again; here the buttons and keys ask for it, and what the play
// reports is drawn and answered exactly as after a move (the grid's last right letter locks it,
// a right answer line brings the victory). Undo and redo are lit only while there is a step to
// take back or do again and the player is solving.
#include "platform/GameObject.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"

void PuzzleHolder::ShowUndoButtons() {
    const bool solving = game.handOver.controlMode == SOLVING_PUZZLE && play.Completion() != PUZZLE_COMPLETE;
    toolBar.ShowUndoButtons(solving && play.CanUndo(), solving && play.CanRedo());
}

// Both come from a released button or from a key, which is read only between touches: never in
// the middle of a drag.
void PuzzleHolder::UndoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    const PlayResult result = play.Undo();
    if (result.Has(PlayEvent::REFUSED)) return;
    effects.PlaySound(effects.whooshSound);
    ShowPlayResult(result);
    if (cursor.Shown()) cursor.Show();
    ShowUndoButtons();
}

void PuzzleHolder::RedoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    const PlayResult result = play.Redo();
    if (result.Has(PlayEvent::REFUSED)) return;
    effects.PlaySound(effects.whooshSound);
    ShowPlayResult(result);
    if (cursor.Shown()) cursor.Show();
    ShowUndoButtons();
}
