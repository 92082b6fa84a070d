// Saving and restoring an unfinished puzzle: when the scene saves (a pause, the menu, a completed
// quotation) is decided here; what a record holds and how it is read back is the play's
// (core/PuzzlePlay.h, SaveRecord). The puzzle's status is IN_PROGRESS exactly while a record exists.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "core/PuzzleStatus.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "scene_state/GameState.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "puzzle_scene/PuzzleHolder.h"

std::string PuzzleHolder::PuzzleNumToPrefCode(const CatalogueState& catalogue, int puzzleNum) {
    return SaveRecord::Prefix(catalogue, puzzleNum);
}

std::string PuzzleHolder::PuzzleNumToPrefCode(int puzzleNum) const { return PuzzleNumToPrefCode(game.catalogue, puzzleNum); }

bool PuzzleHolder::HasSavedProgress() const {
    return PuzzlePlay::HasRecord(game.progress, PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum));
}

bool PuzzleHolder::QuoteSolvedInRecord() const {
    const std::string prefix = PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum);
    // The grid's rows are kept while the quotation is open, the answer line once it is solved.
    return HasSavedProgress() && !HasStoredKey(game.progress, prefix + PLACEMENT_SUFFIX + "0") &&
           HasStoredKey(game.progress, prefix + ANS_PLACEMENT_SUFFIX);
}

void PuzzleHolder::OnApplicationPause(bool paused) {
    const auto& handOver = game.handOver;
    // The solved view shows the answer, not the player's game: it is never saved, also while the
    // menu or a prompt is open over it.
    const bool overSolvedView = handOver.previousControlMode == SHOWING_ANSWER &&
                                (handOver.controlMode == MENU_DIALOG_ACTIVE || handOver.controlMode == GENERIC_DIALOG_ACTIVE);
    if (paused && handOver.selectedPuzzleNum != -1 && handOver.controlMode != SHOWING_ANSWER && !overSolvedView) SaveProgress();
}

void PuzzleHolder::SaveProgress() {
    if (!selectedPuzzle) return;
    play.Save(game, game.handOver.selectedPuzzleNum);
}

void PuzzleHolder::LoadProgress() {
    const PlayResult restored = play.Load(game.progress, PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum));
    lastTime = scene()->Time();
    toolBar.ShowClock(play.Seconds());
    ShowPlayChanges(restored);
    // A record of the answer line continues with the answer line open, the riddle in place.
    if (play.Completion() == QUOTE_COMPLETE) {
        ActivateAnswerLine(false);
        toolBar.GhostAutoComplete();
    }
}

void PuzzleHolder::EraseProgress() {
    if (!selectedPuzzle) return;
    PuzzlePlay::Erase(game, game.handOver.selectedPuzzleNum);
}
