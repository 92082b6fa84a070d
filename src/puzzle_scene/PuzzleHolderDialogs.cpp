// The puzzle scene's dialogs and tool bar: the start dialog, the generic message and prompt with
// its check box, the coin display, and what every tool-bar and dialog button does when released.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/PuzzleCatalogue.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "core/QuoteSearchPage.h"
#include "core/CoinBalance.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"

// Opens the menu over whatever the board was doing. The mode in force is remembered in
// previousControlMode, and closing the menu through CloseDialog, or leaving by its title or help
// button, puts it back.
void PuzzleHolder::OpenMenuDialog() {
    auto& handOver = game.handOver;
    // The solved view is not a game in progress, so opening the menu over it writes no save.
    if (handOver.controlMode != SHOWING_ANSWER) SaveProgress();
    // A menu closed a moment ago may still be shrinking; completing that would hide it again.
    scene()->tweens().Stop(TweenHelper::TagOf(menuDialogBox), false);
    dialogs.BringOnScreen(menuDialogBox);
    // Must come before the next line, which overwrites the mode. OpenSettings leaves this value
    // alone, so it still names the board's mode when the settings are done.
    handOver.previousControlMode = handOver.controlMode;
    handOver.controlMode = MENU_DIALOG_ACTIVE;
}

// Fills the start dialog by one of three cases: solved before, a player's own puzzle, or a puzzle
// that pays coins. Start calls it when there is neither a saved game nor a solved view to show.
// The mode it sets replaces the SOLVING_PUZZLE that Start has just written, and the dialog's own
// buttons move on from there.
void PuzzleHolder::BringStartDialogOnScreen() {
    auto& handOver = game.handOver;
    SetText(startDialogTitle, vl::U16ToUtf8(selectedPuzzle->puzzleTitle));
    SetText(startDialogIntro, vl::U16ToUtf8(selectedPuzzle->puzzleIntro));
    // A non-zero score means solved before, and it is tested first: a player's own puzzle that has
    // been solved gets this text and the show-answer button, not the text of the next case.
    if (selectedPuzzle->score != 0) {
        SetText(startDialogCoinInfoText1, "This puzzle was previously solved.\nYou won't earn coins for solving it again.");
        startDialogCoinInfoText2->SetActive(false);
        startDialogCoinInfoText3->SetActive(false);
        startDialogShowAnswerButton->SetActive(true);
        if (auto* b = startDialogShowAnswerButton->GetComponent<Button>()) b->ResetCollider();
    } else if (ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE) {
        SetText(startDialogCoinInfoText1, "A player's own puzzle earns no coins,\nbut your stars for it are kept.");
        startDialogCoinInfoText2->SetActive(false);
        startDialogCoinInfoText3->SetActive(false);
        startDialogShowAnswerButton->SetActive(false);
    } else {
        SetText(startDialogCoinInfoText1, "Earn up to");
        startDialogCoinInfoText2->SetActive(true);
        startDialogCoinInfoText3->SetActive(true);
        // Difficulty 1, 2 or 3 picks the payoff and the word shown beneath "Earn up to". Another
        // value leaves the second and third texts as they were, though both are already visible.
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
        b->normalColor = palette.textColor;
        b->NormalButton();
    }
    handOver.controlMode = START_DIALOG_ACTIVE;
    // Shown at once, without growing: the scene opens on it.
    startDialogBox->SetActive(true);
    // The dialog is placed directly instead of through BringOnScreen, so the shroud has to be
    // switched on here as well. It sits at -4.9 against the dialog's -5, which keeps the two off
    // the same plane with the dialog in front.
    startDialogBox->SetWorldPosition({0, 0, -5});
    if (shroud) {
        shroud->SetActive(true);
        shroud->SetWorldPosition({0, 0, -4.9f});
    }
}

// Shows the shared dialog for a message or a prompt. There is a single previousControlMode, so it
// can remember one step back: called while another dialog's mode is in force, it would return to
// that dialog's mode and not to the board's. Close the other dialog first, as the menu's reset
// button does.
void PuzzleHolder::CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                                     const std::string& button1Text, const std::string& button2Text, GenericDialogType dialogType,
                                     bool enableCheckBox) {
    auto& handOver = game.handOver;
    handOver.previousControlMode = handOver.controlMode;
    handOver.controlMode = GENERIC_DIALOG_ACTIVE;
    genericDialog.Show(dialogs, titleText, dialogText, button1Text, button2Text, dialogType, enableCheckBox);
}

// Applies a change to the coin balance and shows the result. A delta of 0 redraws the count
// without writing anything, which is how Start uses it. No power-up button changes here; whether
// the player can afford one is checked in ProcessButtonRelease when it is released.
void PuzzleHolder::UpdatePowerupAndCurrencyButtons(int currencyDelta) {
    auto& progress = game.progress;
    const int balance = CoinBalance::Add(progress.currencyLeft, currencyDelta);
    if (currencyDelta != 0) {
        progress.currencyLeft = balance;
        StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(balance));
        // Written out at once, so that a change of coins does not wait for the flush made once a
        // second by the day check.
        StoreAllUnsavedKeys(progress);
    }
    toolBar.ShowCoinCount(balance);
}

// Shows one of the two switches, the one naming the present state: the On button while sound
// plays, the Off button while muted. Releasing the visible one therefore flips the setting, and
// the handler calls this again to swap them.
void PuzzleHolder::ShowSoundSwitches() {
    const bool muted = game.progress.soundMuted;
    if (menuDialogSoundOnButton) menuDialogSoundOnButton->SetActive(!muted);
    if (menuDialogSoundOffButton) menuDialogSoundOffButton->SetActive(muted);
    // Without a sound device the switch says so, ghosted; the player's choice is kept.
    if (scene()->engine().HasSoundDevice()) return;
    // Both switches are ghosted and relabelled, the hidden one too, so the message is right
    // whichever of them the stored setting shows.
    for (vl::GameObject* obj : {menuDialogSoundOnButton, menuDialogSoundOffButton}) {
        if (!obj) continue;
        if (auto* b = obj->GetComponent<Button>()) b->GhostButton(true);
        if (vl::GameObject* caption = obj->Child(0))
            if (auto* t = caption->GetComponent<vl::TextMesh>()) {
                t->text = "Sound: no sound device";
                t->Commit();
            }
    }
}

bool PuzzleHolder::CheckBoxIsOn() const { return genericDialog.CheckBoxOn(); }

// Stops the prompt of one power-up for good: the flag works at once and the stored key keeps it
// for later runs. The ReminderShown flags are the short-lived counterpart, cleared each time the
// scene starts.
void PuzzleHolder::SuppressReminder(GenericDialogType dialogType) {
    auto& progress = game.progress;
    switch (dialogType) {
        case GENERIC_POWERUP_INSP_PROMPT:
            progress.dontShowInspReminder = true;
            StoreKey(progress, SUPPRESS_INSP_REMINDER_KEY, int32_t{1});
            break;
        case GENERIC_POWERUP_AUTO_PROMPT:
            progress.dontShowAutoReminder = true;
            StoreKey(progress, SUPPRESS_AUTO_REMINDER_KEY, int32_t{1});
            break;
        case GENERIC_POWERUP_HINT_PROMPT:
            progress.dontShowHintReminder = true;
            StoreKey(progress, SUPPRESS_HINT_REMINDER_KEY, int32_t{1});
            break;
        // These two kinds have no reminder to switch off, so they return before the flush below.
        case GENERIC_INFO_DIALOG:
        case GENERIC_PUZZLE_RESET_PROMPT:
            return;
    }
    StoreAllUnsavedKeys(progress);
}

// The search is for the puzzle's speaker, not for the words of the quote.
void PuzzleHolder::OpenQuoteSearch() {
    vl::Engine& engine = scene()->engine();
    engine.OpenUrl(
        QuoteSearchPage::SearchFor(engine.options().quoteSearchHost, vl::U16ToUtf8(selectedPuzzle->puzzleSpeaker)));
}

// Carries out the action of a released button, chosen by its code. The two generic buttons serve
// several dialogs, so their cases look at the dialog's type as well.
void PuzzleHolder::ProcessButtonRelease(ObjectType code) {
    auto& handOver = game.handOver;
    auto& progress = game.progress;
    auto closeGeneric = [&] { CloseDialog(genericDialog.box); };
    const bool powerupPrompt = genericDialogType() == GENERIC_POWERUP_INSP_PROMPT ||
                               genericDialogType() == GENERIC_POWERUP_AUTO_PROMPT ||
                               genericDialogType() == GENERIC_POWERUP_HINT_PROMPT;
    switch (code) {
        case MAIN_MENU_BUTTON:
            OpenMenuDialog();
            break;
        case VICTORY_SHARE_BUTTON:
            ShareResult();
            break;
        case MENU_SETTINGS_BUTTON:
            OpenSettings();
            break;
        case UNDO_BUTTON:
            UndoStep();
            break;
        case REDO_BUTTON:
            RedoStep();
            break;
        case SETTINGS_ROW_BUTTON:
        case SETTINGS_ROW_2_BUTTON:
        case SETTINGS_ROW_3_BUTTON:
        case SETTINGS_ROW_4_BUTTON:
        case SETTINGS_ROW_5_BUTTON:
            // Five row codes share this case: the code gives the row and the row gives the
            // setting. The sound switches and the palette are then refreshed whichever setting
            // changed, so the case need not know which row affects them.
            settings.Toggle(SettingsDialog::RowSetting(SettingsRowOf(code)));
            ShowSoundSwitches();
            ApplyPalette();
            break;
        case SETTINGS_DONE_BUTTON:
            dialogs.SendOffScreen(settings.box);
            handOver.controlMode = handOver.previousControlMode;
            break;
        case HINT_BUTTON:
            // With too few coins the release does nothing and no dialog opens. A balance exactly
            // equal to the cost is enough.
            if (progress.currencyLeft < HINT_COST) break;
            // The prompt is skipped if the player has turned it off for good, or has already
            // agreed to it since this scene started.
            if (progress.dontShowHintReminder || HintReminderShown)
                UseHint();
            else
                CallGenericDialog("Use Hint?", "This will place the correct letter in the next open spot on the grid.",
                                  "Forget it", "OK", GENERIC_POWERUP_HINT_PROMPT, true);
            break;
        case INSPECTOR_BUTTON:
            // The empty board is tested before the coins, so a player who cannot afford the
            // inspector still learns why it has nothing to do. This path does not reach Inspect.
            if (board().numPlacedLetters == 0)
                CallGenericDialog("Sorry...", "There aren't any placed letters\nfor me to check!", "OK", "",
                                  GENERIC_INFO_DIALOG, false);
            else if (progress.currencyLeft < INSP_COST)
                break;
            else if (progress.dontShowInspReminder || InspReminderShown)
                Inspect();
            else
                CallGenericDialog("Use Inspector?", "This will highlight any incorrectly-placed letters for you.",
                                  "Forget it", "OK", GENERIC_POWERUP_INSP_PROMPT, true);
            break;
        case AUTO_COMPLETE_BUTTON:
            // As with the inspector, the explanation comes before the coin check: once the quote
            // is complete the message appears whatever the balance.
            if (play.Completion() == QUOTE_COMPLETE)
                CallGenericDialog("Sorry...", "You can only use auto-completes on the quote portion of the puzzle.", "OK",
                                  "", GENERIC_INFO_DIALOG, false);
            else if (progress.currencyLeft < AUTO_COST)
                break;
            else if (progress.dontShowAutoReminder || AutoReminderShown)
                AutoComplete();
            else
                CallGenericDialog("Use Auto?", "This will place any letters that\nhave only one place they can go.\nA real time-saver!",
                                  "Forget it", "OK", GENERIC_POWERUP_AUTO_PROMPT, true);
            break;
        case MENU_RETURN_BUTTON:
            CloseDialog(menuDialogBox);
            break;
        case MENU_TITLE_BUTTON:
            // Opening the menu has just saved the game. With no letters placed that save is
            // erased, so the next opening offers the start dialog instead of continuing an empty
            // board.
            if (board().numPlacedLetters == 0) EraseProgress();
            handOver.controlMode = handOver.previousControlMode;
            menuDialogBox->SetActive(false);
            handOver.titleScreenControlMode = TitleControlMode::BROWSING_PUZZLES;
            GoToScene("TitleScreenScene");
            break;
        case MENU_HELP_BUTTON:
            // The mode goes with the player to the help scene and back. Start compares it with
            // SHOWING_ANSWER to rebuild the solved view, which it could not do if the menu's mode
            // were left here.
            handOver.controlMode = handOver.previousControlMode;
            handOver.menuCallOrigin = SceneHandOver::FROM_PUZZLE;  // help comes back here
            GoToScene("HelpScene");
            break;
        case MENU_RESET_BUTTON:
            // Closing first puts the board's mode back, so the prompt remembers that one. From
            // SOLVING_PUZZLE: the menu closes to SOLVING_PUZZLE, the prompt stores it as previous,
            // and Cancel returns to it. In the other order Cancel would land in the menu's mode
            // with no menu on screen.
            CloseDialog(menuDialogBox);
            CallGenericDialog("Reset Puzzle?", "This will completely clear your progress on the current puzzle...",
                              "Cancel", "OK", GENERIC_PUZZLE_RESET_PROMPT, false);
            break;
        case MENU_SOUND_ON_BUTTON:
            // The visible On button says that sound is on, so releasing it mutes; the Off case
            // below does the reverse.
            progress.soundMuted = true;
            StoreKey(progress, MUTE_SOUND_KEY, int32_t{1});
            ShowSoundSwitches();
            StoreAllUnsavedKeys(progress);
            break;
        case MENU_SOUND_OFF_BUTTON:
            progress.soundMuted = false;
            StoreKey(progress, MUTE_SOUND_KEY, int32_t{0});
            ShowSoundSwitches();
            StoreAllUnsavedKeys(progress);
            break;
        case GENERIC_BUTTON_1:
            // Button 1 is the way out of each kind of dialog: OK on a message, Cancel on the reset
            // prompt, "Forget it" on a power-up.
            if (genericDialogType() == GENERIC_INFO_DIALOG || genericDialogType() == GENERIC_PUZZLE_RESET_PROMPT) {
                closeGeneric();
            } else if (powerupPrompt) {
                // "Forget it" with the box left On: the player wants no more of these prompts.
                if (CheckBoxIsOn()) SuppressReminder(genericDialogType());
                closeGeneric();
            } else {
                vl::Log("Unknown genericDialogType stored when hitting button 1 on generic dialog box!");
            }
            break;
        case GENERIC_BUTTON_2:
            if (genericDialogType() == GENERIC_PUZZLE_RESET_PROMPT) {
                vl::Log("They chose reset! - selectedPuzzleNum = " + std::to_string(handOver.selectedPuzzleNum));
                // Erased before the scene is loaded again, so that Start finds no saved game. The
                // mode is still the generic dialog's, not SHOWING_ANSWER, so the fresh board opens
                // on its start dialog.
                EraseProgress();
                GoToScene("PuzzleScene");
            } else if (powerupPrompt) {
                // "OK" with the box switched Off: use it and stop asking.
                const GenericDialogType type = genericDialogType();
                // A check box that is not displayed gives no answer, so its Off state counts only
                // while the box is active.
                if (genericDialog.checkBox->ActiveSelf() && !CheckBoxIsOn()) SuppressReminder(type);
                // Closed before the power-up runs, because closing overwrites controlMode. Done
                // afterwards, it would wipe out a mode set by the power-up's own work.
                closeGeneric();
                if (type == GENERIC_POWERUP_INSP_PROMPT) {
                    // Set on OK alone: after "Forget it" the prompt comes up again at the next
                    // release.
                    InspReminderShown = true;
                    Inspect();
                } else if (type == GENERIC_POWERUP_AUTO_PROMPT) {
                    AutoReminderShown = true;
                    AutoComplete();
                } else {
                    HintReminderShown = true;
                    UseHint();
                }
            } else {
                vl::Log("Unknown genericDialogType stored when hitting button 2 on generic dialog box!");
            }
            break;
        case GENERIC_CHECKBOX:
            genericDialog.ToggleCheckBox();
            break;
        case START_PUZZLE_BUTTON:
            SendDialogOffScreen(startDialogBox);
            // Both modes are set, since the start dialog recorded no previous one. For the same
            // reason the dialog is sent off with SendDialogOffScreen and not with CloseDialog.
            handOver.previousControlMode = handOver.controlMode = SOLVING_PUZZLE;
            break;
        case SHOW_ANSWER_BUTTON:
            SendDialogOffScreen(startDialogBox);
            ShowSolvedPuzzle();
            break;
        case VICTORY_TITLE_BUTTON:
            victoryDialogBox->SetActive(false);
            handOver.titleScreenControlMode = handOver.titleScreenPreviousControlMode = TitleControlMode::BROWSING_PUZZLES;
            GoToScene("TitleScreenScene");
            break;
        case VICTORY_ONLINE_QUOTE_BUTTON:
            OpenQuoteSearch();
            break;
        case VICTORY_REREAD_QUOTE_BUTTON:
            SendDialogOffScreen(victoryDialogBox);
            ShowSolvedPuzzle();
            break;
        default:
            vl::Log("Unknown objectTypePressed value: " + std::to_string(vl::CodeOf(code)));
            break;
    }
}

// For dialogs whose opening recorded the previous mode, as OpenMenuDialog and CallGenericDialog
// do.
void PuzzleHolder::CloseDialog(vl::GameObject* dialog) {
    SendDialogOffScreen(dialog);
    game.handOver.controlMode = game.handOver.previousControlMode;
}

// Sends the dialog away without touching the mode, for callers that choose the next mode
// themselves.
void PuzzleHolder::SendDialogOffScreen(vl::GameObject* dialog) {
    dialogs.SendOffScreen(dialog);
    // The clock reads on from the moment the dialog goes: the time it stood open never counts.
    lastTime = scene()->Time();
}
