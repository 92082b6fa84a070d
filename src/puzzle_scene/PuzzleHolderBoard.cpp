// The puzzle scene's start: sizing the board to the screen and building the piles, grid cells and
// answer line of the selected puzzle from its board model.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/PuzzleCatalogue.h"
#include "core/BoardModel.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "puzzle_scene/PuzzleSounds.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"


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
    if (auto* b = menuDialogReturnButton->GetComponent<Button>()) {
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
    menuDialogBox->SetActive(false);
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
    init(startDialogStartPuzzleButton, pal.textColor);
    init(menuDialogReturnButton, pal.textColor);
    init(victoryDialogTitleButton, pal.textColor);
    for (auto* obj : {startDialogShowAnswerButton, menuDialogTitleButton, menuDialogHelpButton, menuDialogResetButton,
                      menuDialogSoundOnButton, menuDialogSoundOffButton, victoryDialogOnlineQuoteButton,
                      victoryDialogReReadQuoteButton, genericDialog.button1, genericDialog.button2, toolBar.mainMenuButton,
                      toolBar.currencyButton, toolBar.hintButton, toolBar.autoCompleteButton, toolBar.inspectorButton, shareButton,
                      menuDialogSettingsButton, toolBar.undoButton, toolBar.redoButton})
        init(obj, white);
    settings.InitializeButtons();
    if (genericDialog.checkBox)
        if (auto* box = genericDialog.checkBox->GetComponent<vl::BoxCollider>()) box->size = box->size * 2.0f;
}
