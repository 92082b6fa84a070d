// The puzzle scene laid out again for a new screen size (a phone turned, a window resized): the
// scene is authored and the board built afresh for the size, and the new controller takes over
// the old one's game: every letter with its mark, the clock, the power-ups used, the dialog that
// was up (a count-up that was running shows its end) and a drag in progress.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "puzzle_scene/Star.h"
#include "scene_state/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/TweenHelper.h"
#include "widgets/SceneText.h"

namespace {

using SceneText::ClipOf;
using SceneText::PlayClip;
using SceneText::TextIn;

// A dialog that was growing or up is up at its full size.
void BringUpSettled(const TweenHelper& dialogs, vl::GameObject* dialog) {
    if (!dialog) return;
    dialogs.BringOnScreen(dialog);
    dialog->scene()->tweens().Stop(TweenHelper::TagOf(dialog), true);
}

// The object of the new scene at the path the old one had.
template <class T>
T* Same(vl::Scene& scene, const T* old) {
    if (!old) return nullptr;
    vl::GameObject* obj = scene.Find(old->gameObject()->Path());
    return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace

bool PuzzleHolder::CarryOver(vl::SceneController& previous) {
    auto* before = dynamic_cast<PuzzleHolder*>(&previous);
    if (!before || !selectedPuzzle || before->selectedPuzzle != selectedPuzzle) return false;
    SceneHandOver& handOver = game.handOver;
    const ControlMode mode = handOver.controlMode, underMode = handOver.previousControlMode;

    // The play goes on as it was (letters with their marks, the clock, the power-ups used) and
    // is drawn anew; what the scene shows around it follows the play and the mode.
    play = before->play;
    ShowWholeBoard();
    if (play.Completion() == PUZZLE_COMPLETE || mode == SHOWING_ANSWER || underMode == SHOWING_ANSWER) {
        ShowSolvedPuzzle();
    } else if (play.Completion() == QUOTE_COMPLETE) {
        ActivateAnswerLine(false);
        toolBar.GhostAutoComplete();
    }
    if (board().numPlacedLetters == 0) toolBar.ShowInspector(false);

    // The clock runs on from the same reading: the scene's time carried on too.
    lastTime = before->scene()->Time();
    toolBar.ShowClockText(TextIn(before->toolBar.timerText));
    HintReminderShown = before->HintReminderShown;
    InspReminderShown = before->InspReminderShown;
    AutoReminderShown = before->AutoReminderShown;

    // The layer that took touches.
    handOver.controlMode = mode;
    handOver.previousControlMode = underMode;
    switch (mode) {
        case START_DIALOG_ACTIVE:
            BringStartDialogOnScreen();
            break;
        case MENU_DIALOG_ACTIVE:
            BringUpSettled(dialogs, menuDialogBox);
            break;
        case SETTINGS_DIALOG_ACTIVE:
            settings.Refresh();
            BringUpSettled(dialogs, settings.box);
            break;
        case GENERIC_DIALOG_ACTIVE:
            genericDialog.CarryOver(dialogs, before->genericDialog);
            break;
        case VICTORY_DIALOG_ACTIVE: {
            // Scored and paid already: the dialog shows where its count-up ends.
            ShowSolvedPuzzle();
            handOver.controlMode = VICTORY_DIALOG_ACTIVE;
            handOver.previousControlMode = underMode;
            victory.CarryOver(before->victory, *before->scene());
            if (vl::GameObject* o = victoryDialogOnlineQuoteButton)
                if (vl::GameObject* old = before->scene()->Find(o->Path())) SetText(o, TextIn(old));
            BringUpSettled(dialogs, victoryDialogBox);
            victory.ShowEnded(play.Score().performance);
            toolBar.ShowCoinCount(game.progress.currencyLeft);
            break;
        }
        default:
            break;
    }

    // The keyboard's cursor and a dialog's focus stay where they were, shown if they were.
    cursor.row = before->cursor.row;
    cursor.col = before->cursor.col;
    cursor.ans = before->cursor.ans;
    if (before->cursor.Shown()) cursor.Show();
    if (before->keyFocusRing && before->keyFocusRing->ActiveSelf() && before->keyFocusMode == handOver.controlMode) {
        keyFocusMode = before->keyFocusMode;
        keyDialogFocus = before->keyDialogFocus;
        ShowDialogFocus();
    }

    // A drag goes on with the same tile or letter under the finger; a press on a button is let go.
    switch (before->objectTypePressed) {
        case CLUE:
        case RECEPTACLE:
        case ANS_CLUE:
        case ANS_RECEPTACLE: {
            vl::Scene& s = *scene();
            objectTypePressed = before->objectTypePressed;
            selectedClue = Same(s, before->selectedClue);
            draggingReceptacle = Same(s, before->draggingReceptacle);
            draggingReceptacleLetter = before->draggingReceptacleLetter;
            selectedClueType = before->selectedClueType;
            origSelectedClueRow = before->origSelectedClueRow;
            origSelectedClueCol = before->origSelectedClueCol;
            selectedClueRow = before->selectedClueRow;
            selectedClueCol = before->selectedClueCol;
            // The target is looked for again under the finger on the next frame.
            if (objectTypePressed == CLUE && selectedClueType == FROMROW) selectedClueCol = -1;
            if (objectTypePressed == CLUE && selectedClueType == FROMCOL) selectedClueRow = -1;
            if (objectTypePressed == ANS_CLUE) selectedClueCol = -1;
            selectedClueComplement = nullptr;
            selectedReceptacle = nullptr;
            const bool fromPile = objectTypePressed == CLUE || objectTypePressed == ANS_CLUE;
            if (fromPile ? selectedClue != nullptr : draggingReceptacle != nullptr) return true;
            ResetTouchState();
            objectTypePressed = NOT_PRESSED;
            return false;
        }
        default:
            return false;
    }
}
