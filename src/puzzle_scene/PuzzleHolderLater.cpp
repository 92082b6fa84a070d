// Simple forms of the puzzle scene's dialogs, progress, scoring and power-ups, enough for the
// board to be played end to end: the start dialog is shown and its start button starts the clock,
// the menu opens and closes, the generic dialog shows messages, a solved puzzle shows the victory
// dialog. Saving, scoring, coins and power-ups are not done here yet.
#include <cstdio>

#include "board/ReceptacleTile.h"
#include "catalogue_state/PuzzleData.h"
#include "game/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"

// Controls which dialog is open and what its buttons do, with the shared controlMode as the state
// that binds the methods: the touch and key handlers read it to decide what may be pressed.
// Opening the menu or the generic dialog saves the current mode in previousControlMode, and
// closing it puts that mode back. There is room for one saved mode, so a dialog that leads to
// another must restore the mode before the next one opens. ProcessButtonRelease is where button
// codes from touch and keyboard meet.
std::string PuzzleHolder::PuzzleNumToPrefCode(int puzzleNum) {
    const int packs = GameState::Current().catalogue.numBuyablePacks;
    char buf[32];
    // Numbers fall into three ranges. With 4 packs, puzzle 7 gives "000007", puzzle 23 is below 50
    // and gives "B000013", and puzzle 57 gives "000017". The last range carries on from 10 where
    // the first stopped at 9, and the B keeps the middle range from colliding with either.
    // Changing this mapping would make keys already stored unreachable.
    if (puzzleNum < 10)
        std::snprintf(buf, sizeof buf, "%06d", puzzleNum);
    else if (puzzleNum < 10 * packs + 10)
        std::snprintf(buf, sizeof buf, "B%06d", puzzleNum - 10);
    else
        std::snprintf(buf, sizeof buf, "%06d", puzzleNum - 10 * packs);
    return buf;
}

bool PuzzleHolder::HasSavedProgress() const {
    // The presence of the time key alone counts as progress; its value is not read. For puzzle 7
    // the key is "000007timeElapsed".
    return scene()->engine().prefs().HasKey(PuzzleNumToPrefCode(Shared().selectedPuzzleNum) + "timeElapsed");
}

void PuzzleHolder::SaveProgress() {}

void PuzzleHolder::LoadProgress() { Shared().lastTime = scene()->Time(); }

void PuzzleHolder::EraseProgress() {}

void PuzzleHolder::OnApplicationPause(bool paused) {
    const auto& ps = Shared();
    // Acts on the way into a pause and not on the way out. A selected number of -1 means there is
    // no puzzle, and while the answer is shown the board holds filled-in letters and not the
    // player's own.
    if (paused && ps.selectedPuzzleNum != -1 && ps.controlMode != SHOWING_ANSWER) SaveProgress();
}

void PuzzleHolder::SetPuzzleAsCompleted() {
    // Lets the completion run once: the status changes on the next line, so a second call returns
    // before it can bring up the dialog and the applause again.
    if (completionStatus != QUOTE_COMPLETE) return;
    completionStatus = PUZZLE_COMPLETE;
    // Slots without a cell are null and skipped. The locked status also keeps the keyboard cursor
    // out of these cells, as IsOpenAnsCell rejects them.
    for (ReceptacleTile* cell : ansObj)
        if (cell) cell->SetReceptacleAppearance(cell->letterPlacedHere, RECEPTACLE_LOCKED, true);
    Shared().controlMode = VICTORY_DIALOG_ACTIVE;
    TweenHelper::BringOnScreen(victoryDialogBox);
    PlaySound(applauseSound);
}

void PuzzleHolder::ShowSolvedPuzzle() {
    FillInQuoteAnswers();
    FillInRiddleAnswers();
    ActivateAnswerLine(false);
    GhostButton(autoCompleteButton, true);
    GhostButton(inspectorButton, true);
    GhostButton(hintButton, true);
    // Both modes are set, so restoring the previous one cannot bring back solving on a board that
    // already shows the answer.
    Shared().controlMode = Shared().previousControlMode = SHOWING_ANSWER;
}

void PuzzleHolder::PutGoalTimesOnDialogs() {
    const int n = numTotalLetters + numTotalAnsLetters;
    // The goals grow with the square of the letter count, and three stars ask for the shorter
    // time. With 100 letters they are 600000 / 907 = 661 and 350000 / 907 = 385, rounded down.
    // Multiplying before dividing keeps the precision; n * n * 60 fits a 32-bit int up to n =
    // 5982.
    const int twoStar = n * n * 60 / 907, threeStar = n * n * 35 / 907;
    SetText(startDialogTime2StarGoal, FormatClock(static_cast<float>(twoStar)));
    SetText(startDialogTime3StarGoal, FormatClock(static_cast<float>(threeStar)));
    SetText(menuDialogTime2StarGoal, FormatClock(static_cast<float>(twoStar)));
    SetText(menuDialogTime3StarGoal, FormatClock(static_cast<float>(threeStar)));
}

void PuzzleHolder::BringStartDialogOnScreen() {
    auto& ps = Shared();
    SetText(startDialogTitle, vl::U16ToUtf8(selectedPuzzle->puzzleTitle));
    SetText(startDialogIntro, vl::U16ToUtf8(selectedPuzzle->puzzleIntro));
    // A score other than zero marks a puzzle solved before. That swaps the coin offer for a notice
    // and brings up the button that shows the answer, which stays hidden for an unsolved puzzle.
    if (selectedPuzzle->score != 0) {
        SetText(startDialogCoinInfoText1, "This puzzle was previously solved.\nYou won't earn coins for solving it again.");
        startDialogCoinInfoText2->SetActive(false);
        startDialogCoinInfoText3->SetActive(false);
        startDialogShowAnswerButton->SetActive(true);
        if (auto* b = startDialogShowAnswerButton->GetComponent<Button>()) b->ResetCollider();
    } else {
        SetText(startDialogCoinInfoText1, "Earn up to");
        startDialogCoinInfoText2->SetActive(true);
        startDialogCoinInfoText3->SetActive(true);
        // A difficulty outside 1 to 3 leaves the two texts as they were.
        switch (selectedPuzzle->puzzleDiff) {
            case 1:
                SetText(startDialogCoinInfoText2, std::to_string(MAX_PAYOFF_FOR_EASY));
                SetText(startDialogCoinInfoText3, "for solving this EASY puzzle!");
                break;
            case 2:
                SetText(startDialogCoinInfoText2, std::to_string(MAX_PAYOFF_FOR_MED));
                SetText(startDialogCoinInfoText3, "for solving this MEDIUM puzzle!");
                break;
            case 3:
                SetText(startDialogCoinInfoText2, std::to_string(MAX_PAYOFF_FOR_HARD));
                SetText(startDialogCoinInfoText3, "for solving this HARD puzzle!");
                break;
            default:
                break;
        }
        startDialogShowAnswerButton->SetActive(false);
    }
    if (auto* b = startDialogStartPuzzleButton->GetComponent<Button>()) {
        // The colour has to be set before NormalButton puts the button into its normal state.
        b->normalColor = ps.textColor;
        b->NormalButton();
    }
    // The previous mode is not saved here, because both ways out of this dialog set the two modes
    // themselves.
    ps.controlMode = START_DIALOG_ACTIVE;
    startDialogBox->SetActive(true);
    startDialogBox->SetWorldPosition({0, 0, -5});
    if (shroud) {
        shroud->SetActive(true);
        // The shroud is 0.1 away from the dialog in depth, so the two do not lie in the same
        // plane.
        shroud->SetWorldPosition({0, 0, -4.9f});
    }
}

// Must not be called while the generic dialog is already the active mode: that mode would be saved
// as the previous one, and closing the dialog would return to it.
void PuzzleHolder::CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                                     const std::string& button1Text, const std::string& button2Text, int dialogType,
                                     bool enableCheckBox) {
    auto& ps = Shared();
    // The box may still be sliding off from an earlier message. Stopping that tween keeps it from
    // pulling against the one that brings the box back.
    scene()->tweens().Stop(TweenHelper::TagOf(genericDialogBox), false);
    SetText(genericDialogText, dialogText);
    SetText(genericDialogTitle, titleText);
    ps.previousControlMode = ps.controlMode;
    ps.controlMode = GENERIC_DIALOG_ACTIVE;
    genericDialogType = dialogType;
    if (genericDialogCheckBox) {
        genericDialogCheckBox->SetActive(enableCheckBox);
        // The checkbox starts in the "On" clip each time it is shown, whatever it was left at.
        if (enableCheckBox)
            if (auto* a = genericDialogCheckBox->GetComponent<vl::AnimatedSprite>()) a->Play("On");
    }
    // Every type but the info dialog gets two buttons, set evenly at -0.6 and 0.6, the second
    // taking its height and depth from the first. The info dialog centres its one button and
    // ignores button2Text.
    if (dialogType != GENERIC_INFO_DIALOG) {
        genericDialogButton1->localPosition.x = -0.6f;
        genericDialogButton2->localPosition = {0.6f, genericDialogButton1->localPosition.y,
                                               genericDialogButton1->localPosition.z};
        genericDialogButton2->SetActive(true);
        SetText(genericDialogButton1->Child(0), button1Text);
        SetText(genericDialogButton2->Child(0), button2Text);
    } else {
        genericDialogButton1->localPosition.x = 0;
        SetText(genericDialogButton1->Child(0), button1Text);
        genericDialogButton2->SetActive(false);
    }
    TweenHelper::BringOnScreen(genericDialogBox);
}

void PuzzleHolder::UpdatePowerupAndCurrencyButtons(int currencyDelta) {
    auto& progress = GameState::Current().progress;
    const int balance = progress.currencyLeft + currencyDelta;
    // A delta of 0 just refreshes the text. The cap below applies to the display alone: a balance
    // of 1200000 is stored in full and shown as 999999.
    if (currencyDelta != 0) progress.currencyLeft = balance;
    SetText(currencyText, balance > 999999 ? "999999" : std::to_string(balance));
}

// The switch on show tells the current state, and pressing it changes to the other. That is why
// releasing the "on" button mutes the sound and releasing the "off" button unmutes it.
void PuzzleHolder::ShowSoundSwitches() {
    const bool muted = GameState::Current().progress.soundMuted;
    if (menuDialogSoundOnButton) menuDialogSoundOnButton->SetActive(!muted);
    if (menuDialogSoundOffButton) menuDialogSoundOffButton->SetActive(muted);
}

void PuzzleHolder::UseHint() {}
void PuzzleHolder::Inspect() {}
void PuzzleHolder::AutoComplete() {}

void PuzzleHolder::ProcessButtonRelease(int code) {
    auto& ps = Shared();
    auto& title = GameState::Current().title;
    // Shared by both buttons of the generic dialog. It returns to the mode CallGenericDialog
    // saved.
    auto closeGeneric = [&] {
        TweenHelper::SendOffScreen(genericDialogBox);
        ps.controlMode = ps.previousControlMode;
    };
    switch (code) {
        case MAIN_MENU_BUTTON:
            if (ps.controlMode != SHOWING_ANSWER) SaveProgress();
            TweenHelper::BringOnScreen(menuDialogBox);
            // Saved before the next line overwrites it, so the return button can go back to
            // solving or to the shown answer, whichever was active.
            ps.previousControlMode = ps.controlMode;
            ps.controlMode = MENU_DIALOG_ACTIVE;
            break;
        case MENU_RETURN_BUTTON:
            ps.controlMode = ps.previousControlMode;
            TweenHelper::SendOffScreen(menuDialogBox);
            break;
        case MENU_TITLE_BUTTON:
            // The mode is put back before the scene changes, so the shared state is not left
            // saying the menu is open.
            ps.controlMode = ps.previousControlMode;
            menuDialogBox->SetActive(false);
            title.titleScreenControlMode = 1;
            GoToScene("TitleScreenScene");
            break;
        case MENU_HELP_BUTTON:
            ps.controlMode = ps.previousControlMode;
            GameState::Current().help.menuCallOrigin = HelpSceneState::FROM_PUZZLE;  // help comes back here
            GoToScene("HelpScene");
            break;
        case MENU_RESET_BUTTON:
            TweenHelper::SendOffScreen(menuDialogBox);
            // This must come before CallGenericDialog, which saves the current mode. Otherwise
            // cancelling the reset would return to the menu mode after the menu has left the
            // screen.
            ps.controlMode = ps.previousControlMode;
            CallGenericDialog("Reset Puzzle?", "This will completely clear your progress on the current puzzle...",
                              "Cancel", "OK", GENERIC_PUZZLE_RESET_PROMPT, false);
            break;
        case MENU_SOUND_ON_BUTTON:
            GameState::Current().progress.soundMuted = true;
            ShowSoundSwitches();
            break;
        case MENU_SOUND_OFF_BUTTON:
            GameState::Current().progress.soundMuted = false;
            ShowSoundSwitches();
            break;
        case GENERIC_BUTTON_1:
            closeGeneric();
            break;
        case GENERIC_BUTTON_2:
            // The second button depends on the type given to the last CallGenericDialog: for the
            // reset prompt it loads the puzzle scene anew, for other types it closes the dialog
            // like the first button.
            if (genericDialogType == GENERIC_PUZZLE_RESET_PROMPT) {
                EraseProgress();
                GoToScene("PuzzleScene");
            } else {
                closeGeneric();
            }
            break;
        case GENERIC_CHECKBOX:
            if (auto* a = genericDialogCheckBox->GetComponent<vl::AnimatedSprite>())
                a->Play(a->CurrentClipName() == "On" ? "Off" : "On");
            break;
        case START_PUZZLE_BUTTON:
            TweenHelper::SendOffScreen(startDialogBox);
            // Both modes are set, which leaves no trace of the start dialog for a later restore to
            // pick up.
            ps.previousControlMode = ps.controlMode = SOLVING_PUZZLE;
            break;
        case SHOW_ANSWER_BUTTON:
            TweenHelper::SendOffScreen(startDialogBox);
            ShowSolvedPuzzle();
            break;
        case VICTORY_TITLE_BUTTON:
            victoryDialogBox->SetActive(false);
            title.titleScreenControlMode = title.titleScreenPreviousControlMode = 1;
            GoToScene("TitleScreenScene");
            break;
        case VICTORY_ONLINE_QUOTE_BUTTON:
            break;
        case VICTORY_REREAD_QUOTE_BUTTON:
            TweenHelper::SendOffScreen(victoryDialogBox);
            ShowSolvedPuzzle();
            break;
        case HINT_BUTTON:
        case INSPECTOR_BUTTON:
        case AUTO_COMPLETE_BUTTON:
            break;
        default:
            vl::Log("Unknown objectTypePressed value: " + std::to_string(code));
            break;
    }
}
