// The puzzle scene's start and its carry-over: what the engine calls on the controller when the
// scene has been built (Start) or built again for a new screen size (CarryOver). Both set the
// controller and its parts up and call down into the rest of the controller; nothing there
// calls back into them.
#include "puzzle_scene/PuzzleHolder.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/BoardModel.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "core/Text.h"
#include "platform/AnimatedSprite.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleSounds.h"
#include "puzzle_scene/Star.h"
#include "scene_state/GameState.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"
#include "widgets/TweenHelper.h"

// The puzzle scene's start: sizing the board to the screen and building the piles, grid cells and
// answer line of the selected puzzle from its board model.

void PuzzleHolder::Start() {
    auto& handOver = game.handOver;
    auto& engine = scene()->engine();

    // The shroud of this scene covers it while dialogs are up.
    dialogs.SetShroud(shroud);

    // Sounds and channels exist before anything may play.
    PuzzleSounds::RegisterAll(engine.audio());

    // Nothing to play: back to the title.
    auto& catalogue = game.catalogue;
    if (handOver.selectedPuzzleNum < 0 || handOver.selectedPuzzleNum >= static_cast<int>(catalogue.puzzles.size())) {
        if (handOver.selectedPuzzleNum != -1)
            vl::Log("No puzzle at position " + std::to_string(handOver.selectedPuzzleNum) + "; back to the title");
        handOver.selectedPuzzleNum = -1;
        GoToScene("TitleScreenScene");
        return;
    }

    // The record, expanded on its first opening in this run.
    selectedPuzzle = &catalogue.puzzles[static_cast<size_t>(handOver.selectedPuzzleNum)];
    if (ExpandBoardModel(*selectedPuzzle)) StartNewDayCheck();

    // The marks' colours first: the board's cells are made with them.
    ApplyPalette();
    InitializeButtons();
    view.Bind(*scene(), *selectedPuzzle, QuoteSolvedInRecord());
    view.ScalePuzzle();
    if (auto* t = view.tileTemplate->GetComponent<Tile>()) t->SetTileColor(palette.tileColor);

    // A fresh play of the record (its clock at zero, no power-up used); a saved game is laid onto
    // it further down.
    play = PuzzlePlay(*selectedPuzzle, ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE);
    HintReminderShown = InspReminderShown = AutoReminderShown = false;
    view.numRows = selectedPuzzle->numRowsImmutable;
    view.numCols = selectedPuzzle->numColsImmutable;
    view.numAnsCols = selectedPuzzle->numAnsColsImmutable;

    // The puzzle's own texts.
    SetText(titleText, vl::U16ToUtf8(selectedPuzzle->puzzleTitle));
    // The intro's line breaks are laid out for the start dialog; the strip under the tool bar has
    // room for one wide line, so there it reads as one sentence.
    std::string intro = vl::U16ToUtf8(selectedPuzzle->puzzleIntro);
    std::replace(intro.begin(), intro.end(), '\n', ' ');
    SetText(view.introText, intro);
    SetText(view.riddleBox->Child(0), vl::U16ToUtf8(selectedPuzzle->puzzleRiddle));

    // The piles, the grid and the answer line, sized by the scale chosen above.
    view.CreateRowClues();
    view.CreateColClues();
    view.CreateGridSpaces();
    view.CreateAnswerLine();

    // Prices and the buttons they govern, as the balance stands now.
    toolBar.ShowPrices(HINT_COST, INSP_COST, AUTO_COST);
    UpdatePowerupAndCurrencyButtons(0);
    if (auto* b = menuDialog.returnButton->GetComponent<Button>()) {
        b->normalColor = palette.textColor;
        b->NormalButton();
    }

    // The clock, the touch state and the keyboard's cursor start from rest.
    lastTime = scene()->Time();
    ResetTouchState();
    cursor.Reset(view.numRows, view.numCols, view.numAnsCols);
    toolBar.ShowClockText("00:00");

    // Every dialog starts closed, and the sound switches show the stored setting.
    victoryDialogBox->SetActive(false);
    menuDialog.box->SetActive(false);
    if (settings.box) settings.box->SetActive(false);
    genericDialog.box->SetActive(false);
    effects.Bind(*scene(), controllerObject, view.tileTemplate);
    victory.Bind(*scene(), victoryDialogBox, toolBar.currencyButton, {.showCoinCount = [this](int coins) { toolBar.ShowCoinCount(coins); }});
    ShowSoundSwitches();

    // The goal times on the dialogs.
    PutGoalTimesOnDialogs();

    // A saved game continues; the solved view is rebuilt; otherwise the start dialog. A
    // board laid out again for a new screen size is handed its state by CarryOver instead.
    if (engine.InRelayout()) {
        HideShroud();
    } else if (HasSavedProgress()) {
        LoadProgress();
        HideShroud();
    } else if (handOver.controlMode == SHOWING_ANSWER) {
        ShowSolvedPuzzle();
        HideShroud();
    } else {
        handOver.controlMode = SOLVING_PUZZLE;
        BringStartDialogOnScreen();
    }

    // A continued game whose answer line is full but wrong says so at once; a board with nothing
    // placed has nothing to inspect. A relayout carries the board as it was and says nothing.
    if (!engine.InRelayout()) {
        if (board().numPlacedLetters == 0)
            toolBar.ShowInspector(false);
        else if (board().AnswerFilled() && !board().AnswerSolved())
            TellLettersInWrongSpot();
    }

    // Built: the loading note goes.
    loadingText->SetActive(false);
}

void PuzzleHolder::InitializeButtons() {
    const BoardPalette& pal = palette;
    const vl::Color white = vl::Color::White();
    auto init = [&](vl::GameObject* obj, const vl::Color& normal) {
        if (!obj) return;
        if (auto* b = obj->GetComponent<Button>()) {
            b->InitializeButton(Button::DOWNSTATE_BUTTON, normal, white, Button::whiteFaded, true);
            b->NormalButton();  // shows the normal tint from the first frame, not only after a press
        }
    };
    init(startDialog.startPuzzleButton, pal.textColor);
    init(menuDialog.returnButton, pal.textColor);
    init(victoryDialogTitleButton, pal.textColor);
    for (auto* obj : {startDialog.showAnswerButton, menuDialog.titleButton, menuDialog.helpButton, menuDialog.resetButton,
                      menuDialog.soundOnButton, menuDialog.soundOffButton, victoryDialogOnlineQuoteButton,
                      victoryDialogReReadQuoteButton, genericDialog.button1, genericDialog.button2, toolBar.mainMenuButton,
                      toolBar.currencyButton, toolBar.hintButton, toolBar.autoCompleteButton, toolBar.inspectorButton, shareButton,
                      menuDialog.settingsButton, toolBar.undoButton, toolBar.redoButton})
        init(obj, white);
    settings.InitializeButtons();
    if (genericDialog.checkBox)
        if (auto* box = genericDialog.checkBox->GetComponent<vl::BoxCollider>()) box->size = box->size * 2.0f;
}

// The puzzle scene's watch for a new calendar day. Once a second it notes a new
// calendar day in todaysDate and flushes the cache, for as long as the scene lives.

namespace {

void PuzzleSceneDayCheck(vl::Scene* scene, ProgressState& pg) {
    vl::Engine& engine = scene->engine();
    const vl::Date today = engine.calendar().Today();
    if (pg.todaysDate != today) pg.todaysDate = today;
    StoreAllUnsavedKeys(pg);
    scene->StartRoutine(1.0f, [scene, &pg] { PuzzleSceneDayCheck(scene, pg); });
}

}  // namespace

void PuzzleHolder::StartNewDayCheck() {
    vl::Scene* s = scene();
    ProgressState& pg = game.progress;
    s->StartRoutine(1.0f, [s, &pg] { PuzzleSceneDayCheck(s, pg); });
}

// The puzzle scene laid out again for a new screen size (a phone turned, a window resized): the
// scene is authored and the board built afresh for the size, and the new controller takes over
// the old one's game: every letter with its mark, the clock, the power-ups used, the dialog that
// was up (a count-up that was running shows its end) and a drag in progress.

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
            BringUpSettled(dialogs, menuDialog.box);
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
    if (before->keyFocus.ring && before->keyFocus.ring->ActiveSelf() && before->keyFocus.mode == handOver.controlMode) {
        keyFocus.mode = before->keyFocus.mode;
        keyFocus.index = before->keyFocus.index;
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
            targeting.selectedClue = Same(s, before->targeting.selectedClue);
            targeting.draggingReceptacle = Same(s, before->targeting.draggingReceptacle);
            targeting.draggingReceptacleLetter = before->targeting.draggingReceptacleLetter;
            targeting.selectedClueType = before->targeting.selectedClueType;
            targeting.origSelectedClueRow = before->targeting.origSelectedClueRow;
            targeting.origSelectedClueCol = before->targeting.origSelectedClueCol;
            targeting.selectedClueRow = before->targeting.selectedClueRow;
            targeting.selectedClueCol = before->targeting.selectedClueCol;
            // The target is looked for again under the finger on the next frame.
            if (objectTypePressed == CLUE && targeting.selectedClueType == FROMROW) targeting.selectedClueCol = -1;
            if (objectTypePressed == CLUE && targeting.selectedClueType == FROMCOL) targeting.selectedClueRow = -1;
            if (objectTypePressed == ANS_CLUE) targeting.selectedClueCol = -1;
            targeting.selectedClueComplement = nullptr;
            targeting.selectedReceptacle = nullptr;
            const bool fromPile = objectTypePressed == CLUE || objectTypePressed == ANS_CLUE;
            if (fromPile ? targeting.selectedClue != nullptr : targeting.draggingReceptacle != nullptr) return true;
            ResetTouchState();
            objectTypePressed = NOT_PRESSED;
            return false;
        }
        default:
            return false;
    }
}
