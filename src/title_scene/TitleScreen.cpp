/*
 * Runs the title scene: takes finger, back key and keyboard input and opens screens, dialogs and
 * other scenes. The control mode in the run's hand-over state decides which buttons respond. A
 * press is recorded in touch when it starts and acted on when released over the same button; TapAt
 * sends a key's tap down the same path. The browser, focus, extras and credits members do the
 * detailed work, and this class keeps them in step. Start attaches them to the scene before using
 * them, and Update then drives each frame.
 */
#include "title_scene/TitleScreen.h"

#include <string>

#include "core/AppStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "scene_state/GameState.h"
#include "scene_state/SceneHandOver.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/Toast.h"
#include "widgets/TweenHelper.h"

namespace {

void InitButton(vl::GameObject* obj, Button::ButtonType type, vl::Color normal, vl::Color down, bool needsFixing) {
    if (Button* b = Button::Of(obj)) {
        b->InitializeButton(type, normal, down, Button::whiteFaded, needsFixing);
        // Shown in its normal look from the start, not only after its first press.
        b->NormalButton();
    }
}

void ResetColliderOf(vl::GameObject* obj) {
    if (Button* b = Button::Of(obj)) b->ResetCollider();
}

void SetColliderSize(vl::GameObject* obj, const vl::Vec3& size) {
    if (!obj) return;
    if (auto* c = obj->GetComponent<vl::BoxCollider>()) c->size = size;
}

vl::Vec3 DoubledColliderSize(vl::GameObject* obj) {
    if (!obj) return {0, 0, 0};
    auto* c = obj->GetComponent<vl::BoxCollider>();
    return c ? c->size * 2.0f : vl::Vec3{0, 0, 0};
}

void Show(vl::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void Place(vl::GameObject* obj, vl::Vec3 pos) {
    if (obj) obj->localPosition = pos;
}

// A dialog that was growing or on screen is simply on screen at its full size.
void SettleDialog(vl::GameObject* dialog) {
    if (dialog) dialog->scene()->tweens().Stop(TweenHelper::TagOf(dialog), true);
}


}  // namespace

TitleScreen::TitleScreen(GameState& state, const vl::Engine& engine)
    : game(state),
      dialogs(state.handOver.shroud),
      modes(state.handOver.titleScreenControlMode, state.handOver.titleScreenPreviousControlMode),
      settings(state.progress),
      browser(state, engine),
      keys(state, *this, genericDialog, settings, browser),
      extras(state, *this, dialogs, modes, settings),
      credits(*this) {}

void TitleScreen::Start() {
    vl::Engine& engine = scene()->engine();
    browser.Attach(*scene());
    extras.Attach(*scene());
    credits.Attach(*scene());

    dialogs.SetShroud(shroud);
    game.progress.browserNeedsUpdating = false;
    InitializeButtons();
    // Must come before the clamp below, because it also refreshes the selector limits that the
    // clamp uses.
    UpdateTodaysDate();

    SceneHandOver& handOver = game.handOver;
    // A setting outside 0 to the tab's maximum falls back to the maximum: with a maximum of 11,
    // both -1 and 14 become 11, while 0 to 11 are kept.
    for (int tab = 0; tab < PuzzleBrowser::NUM_TABS; ++tab) {
        if (handOver.selectorSetting[tab] < 0 || handOver.selectorSetting[tab] > handOver.selectorMax[tab])
            handOver.selectorSetting[tab] = handOver.selectorMax[tab];
    }

    StartDayWatcher();

    if (versionInfoTextMesh) {
        versionInfoTextMesh->text = AppStartup::VersionNumber() + " (" + game.progress.versionPlatform + ")";
        versionInfoTextMesh->Commit();
    }
    UpdateCurrencyDisplay();
    Show(genericDialog.box, false);
    ApplyWhatsNewContents();
    keys.Reset();

    // A local copy, so that a relayout can pick the screen to lay out without first changing the
    // hand-over's mode. The credits and what's-new lie over the title screen and map to it; other
    // dialogs map to the mode they were raised over.
    ControlMode mode = handOver.titleScreenControlMode;
    // Laid out again over a dialog or the credits: the screen under them first (CarryOver then
    // brings them back).
    if (engine.InRelayout() && mode != TITLE_SCREEN_ACTIVE && mode != BROWSING_PUZZLES)
        mode = mode == CREDITS_ACTIVE || mode == SEEING_WHATS_NEW ? TITLE_SCREEN_ACTIVE : handOver.titleScreenPreviousControlMode;
    switch (mode) {
        case BROWSING_PUZZLES:
            SetBrowserTab(handOver.selectedTab);
            SwitchToPuzzleBrowser();
            // SwitchToPuzzleBrowser leaves the shroud alone, so it is hidden here;
            // SwitchToTitleScreen sees to the shroud itself.
            Show(shroud, false);
            break;
        case TITLE_SCREEN_ACTIVE:
            SwitchToTitleScreen();
            break;
        default:
            vl::Log("ERROR: Invalid titleScreenControlMode = " + std::to_string(vl::CodeOf(handOver.titleScreenControlMode)) +
                    " when starting up TitleScreen scene");
            SwitchToTitleScreen();
            break;
    }

    Show(loadingText, false);
    ShowSoundButtons();
    StoreAllUnsavedKeys(game.progress);
    ResetButtonColliders();
    // A puzzle link to open (`--open`, or a page opened with one): the maker opens it, now that
    // the start-up has read the player's saves.
    if (engine.HasLink()) GoToScene("MakerScene");
}

void TitleScreen::Update() {
    if (quitting) return;
    Toast::TellOpenUrlFailure(*scene());
    Toast::TellStoreSetAside(*scene());
    vl::Engine& engine = scene()->engine();
    const vl::InputState& in = engine.input();
    // A puzzle link given while the title screen is up (a page's new "#..."): the maker opens it.
    if (engine.HasLink() && engine.PendingScene().empty()) GoToScene("MakerScene");

    // Set before any press or release is looked at, since the hit tests use it. TapAt puts its own
    // ray here for a key's tap, and the next frame replaces that again.
    touch.globalRay = engine.ScreenPointToRay(in.touchX, in.touchY);

    if (game.progress.browserNeedsUpdating) {
        SetBrowserTab(game.handOver.selectedTab);
        game.progress.browserNeedsUpdating = false;
    }

    // The keyboard's focus ring follows its object (the listing scrolls, dialogs come and go);
    // a finger on the screen puts it away until the next key.
    if (keyFocusRing && keyFocusRing->ActiveSelf()) {
        if (in.touchDown) keyFocusRing->SetActive(false);
        else keys.ShowKeyFocus();
    }

    // NOT_PRESSED means no press is under way, while NOTHING means one began on no button. So the
    // frame that begins a press goes through the first branch, later frames go to the second until
    // the finger lifts, and no key is taken meanwhile.
    if (touch.objectTypePressed == NOT_PRESSED) {
        if (in.touchDown) ProcessMouseButtonDown();
        if (in.backReleased && !quitting) ProcessBackKey();
        for (const vl::KeyPress& press : in.keysPressed) {
            // Checked for each key, because a finger may have gone down this very frame, and an
            // earlier key in the list may have quit the app.
            if (quitting || touch.objectTypePressed != NOT_PRESSED) break;
            if (press.ctrl) continue;  // none of the title screen's keys goes with Ctrl
            KeyStep(press);
        }
    } else {
        if (!in.touchDown)
            ProcessMouseButtonUp();
        else if (touch.draggable)
            ProcessMouseDrag();
    }

    // The mode is read again here, as the input above may have changed it. For the wheel, a bar
    // spacing of 0.3 and a scrollSpeed of 2 make one notch take 0.015 from deltaY, which is a
    // first step of 0.03 and a glide of about 0.3 in all. A scrollSpeed of 0 is kept out because
    // it is divided by.
    if (game.handOver.titleScreenControlMode == BROWSING_PUZZLES) {
        // The wheel and a touchpad fling the listing as a finger does: a notch glides about a
        // bar's height (the glide keeps a tenth less each frame, so ten times its first step),
        // and past an end it is drawn back. A finger on the listing has it to itself.
        if (in.wheelY != 0 && !touch.draggable && touch.objectTypePressed == NOT_PRESSED && browser.scrollSpeed > 0)
            browser.deltaY -= in.wheelY * browser.puzzleBarSpacing / (10.0f * browser.scrollSpeed);
        browser.BrowserScrollStep(touch);
    }
}

bool TitleScreen::CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit) {
    return touch.CheckForButtonHit(buttonObject, stateToSetIfHit);
}

bool TitleScreen::ReleasedOnButton(vl::GameObject* buttonObject) { return touch.ReleasedOnButton(buttonObject); }

// Starts from NOTHING, which a check may replace with its button's code. Only the current mode's
// buttons are tried, so what lies under a dialog cannot be pressed.
void TitleScreen::ProcessMouseButtonDown() {
    touch.objectTypePressed = NOTHING;
    switch (game.handOver.titleScreenControlMode) {
        case TITLE_SCREEN_ACTIVE:
            if (game.progress.todaysPuzzleID != -1) CheckForButtonHit(puzzleOfTheDayButton, PUZZLE_OF_THE_DAY_BUTTON);
            CheckForButtonHit(browseButton, BROWSE_BUTTON);
            CheckForButtonHit(makePuzzleButton, MAKE_PUZZLE_BUTTON);
            CheckForButtonHit(helpButton, HELP_BUTTON);
            CheckForButtonHit(aboutUsButton, ABOUT_US_BUTTON);
            CheckForButtonHit(searchForQuotesButton, QUOTE_SEARCH_BUTTON);
            CheckForButtonHit(eMailUsButton, CONTACT_US_BUTTON);
            CheckForButtonHit(titleSoundOffButton, SOUND_OFF_BUTTON);
            CheckForButtonHit(titleSoundOnButton, SOUND_ON_BUTTON);
            CheckForButtonHit(resetScoresButton, RESET_SCORES_BUTTON);
            CheckForButtonHit(statsButton, STATS_BUTTON);
            CheckForButtonHit(settingsButton, SETTINGS_BUTTON);
            break;
        case STATS_ACTIVE:
            CheckForButtonHit(statsCloseButton, STATS_CLOSE_BUTTON);
            break;
        case SETTINGS_ACTIVE:
            settings.ForEachButton(SETTINGS_ROW_BUTTON, SETTINGS_DONE_BUTTON,
                                   [&](vl::GameObject* button, ObjectType code) { CheckForButtonHit(button, code); });
            break;
        case BROWSING_PUZZLES:
            browser.MouseButtonDown(touch);
            break;
        case GENERIC_DIALOG_ACTIVE:
            CheckForButtonHit(genericDialog.button1, GENERIC_BUTTON_1);
            CheckForButtonHit(genericDialog.button2, GENERIC_BUTTON_2);
            break;
        // There is no button to find: the press stays NOTHING, and its release anywhere dismisses
        // the credits.
        case CREDITS_ACTIVE:
            break;
        case SEEING_WHATS_NEW:
            CheckForButtonHit(whatsNewOKButton, WHATSNEW_OK);
            break;
        default:
            vl::Log("Unknown controlMode in title screen: " + std::to_string(vl::CodeOf(game.handOver.titleScreenControlMode)));
            break;
    }
}

// The button cases ask again whether the finger is still over the button, so sliding off before
// letting go cancels the press.
void TitleScreen::ProcessMouseButtonUp() {
    SceneHandOver& handOver = game.handOver;
    // Tested before the object pressed, because the credits take a release anywhere. The release
    // that opens them is not caught here, as the mode is still the old one when it is tested.
    if (handOver.titleScreenControlMode == CREDITS_ACTIVE) {
        DismissCredits();
    } else {
        switch (touch.objectTypePressed) {
            case NOTHING:
                break;
            case PUZZLE_OF_THE_DAY_BUTTON:
                if (ReleasedOnButton(puzzleOfTheDayButton)) LaunchPuzzle(game.progress.todaysPuzzleID);
                break;
            case BROWSE_BUTTON:
                if (ReleasedOnButton(browseButton)) SwitchToPuzzleBrowser();
                break;
            case MAKE_PUZZLE_BUTTON:
                if (ReleasedOnButton(makePuzzleButton)) GoToScene("MakerScene");
                break;
            case HELP_BUTTON:
                if (ReleasedOnButton(helpButton)) {
                    game.handOver.menuCallOrigin = SceneHandOver::FROM_TITLE_SCREEN;
                    GoToScene("HelpScene");
                }
                break;
            case BACK_BUTTON:
                if (ReleasedOnButton(browser.tabBackButton)) {
                    SwitchToTitleScreen();
                    ResetButtonColliders();
                }
                break;
            case GENERIC_BUTTON_1:
                if (ReleasedOnButton(genericDialog.button1)) GenericButton1Released();
                break;
            case GENERIC_BUTTON_2:
                if (ReleasedOnButton(genericDialog.button2)) GenericButton2Released();
                break;
            case ABOUT_US_BUTTON:
                if (ReleasedOnButton(aboutUsButton)) SwitchToCredits();
                break;
            case QUOTE_SEARCH_BUTTON:
                if (ReleasedOnButton(searchForQuotesButton)) OpenQuoteSearch();
                break;
            case CONTACT_US_BUTTON:
                if (ReleasedOnButton(eMailUsButton)) OpenFeedbackMail();
                break;
            case WHATSNEW_OK:
                if (ReleasedOnButton(whatsNewOKButton)) {
                    dialogs.SendOffScreen(whatsNewDialogBox);
                    handOver.titleScreenControlMode = TITLE_SCREEN_ACTIVE;
                }
                break;
            case SOUND_ON_BUTTON:
                // The on button is the one showing while sound is on, so releasing it mutes; the
                // off button does the reverse.
                if (ReleasedOnButton(titleSoundOnButton)) SetSoundMuted(true);
                break;
            case SOUND_OFF_BUTTON:
                if (ReleasedOnButton(titleSoundOffButton)) SetSoundMuted(false);
                break;
            case RESET_SCORES_BUTTON:
                // The harmless answer is button 1, where the keyboard's focus starts; the clearing
                // itself happens in GenericButton2Released, chosen by the dialog type given here.
                if (ReleasedOnButton(resetScoresButton))
                    CallGenericDialog("Do you want to clear your scores?",
                                      "This will clear the scores on all daily puzzles so you can try them again. "
                                      "Puzzle packs, coins and purchases will not be affected.",
                                      "No thanks!", "OK", GENERIC_PUZZLE_RESET_PROMPT, false);
                break;
            case STATS_BUTTON:
                if (ReleasedOnButton(statsButton)) OpenStats();
                break;
            case SETTINGS_BUTTON:
                if (ReleasedOnButton(settingsButton)) OpenSettings();
                break;
            case STATS_CLOSE_BUTTON:
                if (ReleasedOnButton(statsCloseButton)) CloseDialog(statsDialogBox);
                break;
            case SETTINGS_ROW_BUTTON:
            case SETTINGS_ROW_2_BUTTON:
            case SETTINGS_ROW_3_BUTTON:
            case SETTINGS_ROW_4_BUTTON:
            case SETTINGS_ROW_5_BUTTON:
                // SettingsRowOf turns the code into the row's index, so a further row needs a case
                // above as well as a code of its own.
                if (ReleasedOnButton(settings.rows[static_cast<size_t>(SettingsRowOf(touch.objectTypePressed))]))
                    SettingsRowReleased(SettingsRowOf(touch.objectTypePressed));
                break;
            case SETTINGS_DONE_BUTTON:
                if (ReleasedOnButton(settings.doneButton)) CloseDialog(settings.box);
                break;
            case DIFFICULTY_TAB:
            case PUZZLE_ENTRY:
            case PUZZLE_CHILD:
            case SELECTOR_PREV_MONTH:
            case SELECTOR_NEXT_MONTH:
            case SELECTOR_PREV_YEAR:
            case SELECTOR_NEXT_YEAR:
                if (const std::optional<int> puzzle = browser.MouseButtonUp(touch)) LaunchPuzzle(*puzzle);
                break;
            default:
                vl::Log("Unknown objectTypePressed on title screen: " + std::to_string(vl::CodeOf(touch.objectTypePressed)));
                break;
        }
    }
    // Ends the press for every case, the cancelled ones too; otherwise Update would take the press
    // as still under way and start no other.
    touch.Clear();
}

void TitleScreen::ProcessBackKey() {
    SceneHandOver& handOver = game.handOver;
    switch (handOver.titleScreenControlMode) {
        case TITLE_SCREEN_ACTIVE:
        case BROWSING_PUZZLES:
            // Both screens ask before quitting, and the browser does not go back to the title
            // screen first. Refusing returns to whichever of the two the prompt was raised over.
            CallGenericDialog("Quit", vl::Engine::QuitQuestion(), "No thanks!", "Yes, please!",
                              GENERIC_QUIT_APP_PROMPT, false);
            break;
        case GENERIC_DIALOG_ACTIVE:
            modes.Close(dialogs, genericDialog.box);
            break;
        case CREDITS_ACTIVE:
            DismissCredits();
            break;
        case SEEING_WHATS_NEW:
            modes.Close(dialogs, whatsNewDialogBox);
            break;
        case STATS_ACTIVE:
            CloseDialog(statsDialogBox);
            break;
        case SETTINGS_ACTIVE:
            CloseDialog(settings.box);
            break;
        default:
            vl::Log("Unknown controlMode in title screen: " + std::to_string(vl::CodeOf(handOver.titleScreenControlMode)));
            break;
    }
}

// The flag is changed first because ShowSoundButtons reads it. Unsaved keys are stored at once
// rather than left to the day watcher's next check.
void TitleScreen::SetSoundMuted(bool muted) {
    game.progress.soundMuted = muted;
    StoreKey(game.progress, "muteSound", muted ? 1 : 0);
    ShowSoundButtons();
    StoreAllUnsavedKeys(game.progress);
}

void TitleScreen::ShowSoundButtons() {
    const bool muted = game.progress.soundMuted;
    Show(titleSoundOnButton, !muted);
    Show(titleSoundOffButton, muted);
    // Without a sound device the switch shows the player's choice ghosted: it cannot be heard
    // either way, and the choice is kept for a later start that has one.
    if (!scene()->engine().HasSoundDevice())
        for (vl::GameObject* obj : {titleSoundOnButton, titleSoundOffButton})
            if (Button* b = Button::Of(obj)) b->GhostButton(true);
}

void TitleScreen::InitializeButtons() {
    const vl::Color white = vl::Color::White();
    for (vl::GameObject* b : {browser.tabBackButton, tabCurrencyButton, puzzleOfTheDayButton, browseButton, resetScoresButton,
                              helpButton, titleSoundOnButton, titleSoundOffButton, browser.selectorPrevMonthButton,
                              browser.selectorNextMonthButton, browser.selectorPrevYearButton, browser.selectorNextYearButton,
                              genericDialog.button1, genericDialog.button2, statsButton, settingsButton, statsCloseButton})
        InitButton(b, Button::DOWNSTATE_BUTTON, white, white, true);
    InitButton(makePuzzleButton, Button::DOWNSTATE_BUTTON, white, white, true);
    settings.InitializeButtons();
    InitButton(aboutUsButton, Button::SHADER_BUTTON, textColor, white, false);
    InitButton(searchForQuotesButton, Button::SHADER_BUTTON, white, textColor, false);
    InitButton(eMailUsButton, Button::SHADER_BUTTON, white, textColor, false);
    InitButton(whatsNewOKButton, Button::DOWNSTATE_BUTTON, textColor, white, true);
}

// Needed at start-up and again on coming back from the browser. The settings rows are indexed 0 to
// 4 here, so there must be at least five entries.
void TitleScreen::ResetButtonColliders() {
    for (vl::GameObject* b : {browser.tabBackButton, tabCurrencyButton, puzzleOfTheDayButton, browseButton, resetScoresButton,
                              helpButton, titleSoundOffButton, titleSoundOnButton, browser.selectorPrevMonthButton,
                              browser.selectorNextMonthButton, browser.selectorPrevYearButton, browser.selectorNextYearButton,
                              genericDialog.button1, genericDialog.button2, whatsNewOKButton, statsButton, settingsButton,
                              statsCloseButton, settings.rows[0], settings.rows[1], settings.rows[2], settings.rows[3],
                              settings.rows[4], settings.doneButton})
        ResetColliderOf(b);
    ResetColliderOf(makePuzzleButton);
    // The doubled sizes are measured once and then reused. Measured on each call they would keep
    // growing: a side of 1.0 becomes 2.0 at start-up and would become 4.0 on the first return from
    // the browser.
    if (!nonButtonCollidersInitialized) {
        borderColliderSize = DoubledColliderSize(browser.border);
        selectorBarColliderSize = DoubledColliderSize(browser.selectorBar);
        tabColliderSize = DoubledColliderSize(browser.tabDailyPuzzles);
        nonButtonCollidersInitialized = true;
    }
    SetColliderSize(browser.border, borderColliderSize);
    SetColliderSize(browser.selectorBar, selectorBarColliderSize);
    for (vl::GameObject* tab : {browser.tabDailyPuzzles, browser.tabPuzzlePacks, browser.tabStarterPack}) SetColliderSize(tab, tabColliderSize);
}

void TitleScreen::SwitchToTitleScreen() {
    Place(rootLogoObject, {0, 0.57f, 0});
    Show(creditsObject, false);
    Show(titleScreenObject, true);
    // The browser is moved aside rather than switched off; SwitchToPuzzleBrowser does the same
    // with the logo.
    Place(browser.puzzleBrowserObject, {-10, 0, 0});
    // The flag is cleared in this branch, so later returns to the title screen take the other one.
    // A caller cannot assume that the mode is TITLE_SCREEN_ACTIVE afterwards.
    if (game.progress.isFirstStartupWithNewVersion) {
        game.handOver.titleScreenControlMode = SEEING_WHATS_NEW;
        RaiseWhatsNew();
        game.progress.isFirstStartupWithNewVersion = false;
    } else {
        game.handOver.titleScreenControlMode = TITLE_SCREEN_ACTIVE;
        Show(shroud, false);
    }
}

// The dialog goes to z = -5 and the shroud to -4.9, just behind it, as a smaller z is nearer the
// viewer. Both are put in place at once without a tween, so CarryOver has nothing to settle
// afterwards. Setting the mode is left to the caller.
void TitleScreen::RaiseWhatsNew() {
    if (whatsNewDialogBox) {
        whatsNewDialogBox->SetActive(true);
        whatsNewDialogBox->localPosition = {0, 0, -5};
    }
    if (shroud) {
        shroud->localPosition = {0, 0, -4.9f};
        shroud->SetActive(true);
    }
}

// Fills nothing: the listing must be ready already, from UpdateTodaysDate at start-up or from
// SetBrowserTab.
void TitleScreen::SwitchToPuzzleBrowser() {
    Place(rootLogoObject, {-10, 0, 0});
    Show(creditsObject, false);
    Show(titleScreenObject, false);
    Place(browser.puzzleBrowserObject, {0, 0, 0});
    game.handOver.titleScreenControlMode = BROWSING_PUZZLES;
}

// Both the current and the previous puzzle mode are set, so none left from an earlier puzzle can
// be returned to.
void TitleScreen::LaunchPuzzle(int puzzleID) {
    SceneHandOver& handOver = game.handOver;
    handOver.selectedPuzzleNum = puzzleID;
    handOver.controlMode = PuzzleControlMode::SOLVING_PUZZLE;
    handOver.previousControlMode = PuzzleControlMode::SOLVING_PUZZLE;
    GoToScene("PuzzleScene");
}

// The shroud and caption go up first, to cover the screen until the next scene takes over. Code
// after the LoadScene call still runs, so callers should start no further work on this scene.
void TitleScreen::GoToScene(const std::string& sceneTitle) {
    if (shroud) {
        shroud->localPosition = {0, 0, -4.9f};
        shroud->SetActive(true);
    }
    Show(loadingText, true);
    scene()->engine().LoadScene(sceneTitle);
}

void TitleScreen::UpdateCurrencyDisplay() {
    if (!currencyText) return;
    const int coins = game.progress.currencyLeft;
    // The display stops at six digits: 999999 shows as it is, and 1000000 or more also shows as
    // 999999, while the player's balance is left unchanged.
    currencyText->text = coins >= 1000000 ? std::string("999999") : std::to_string(coins);
    currencyText->Commit();
}

void TitleScreen::Dump(vl::Json& c) const {
    auto arr = [](const std::array<int, 3>& a) {
        vl::Json j = vl::Json::Array();
        for (int v : a) j.Push(v);
        return j;
    };
    c.Set("titleScreenControlMode", vl::CodeOf(game.handOver.titleScreenControlMode));
    c.Set("titleScreenPreviousControlMode", vl::CodeOf(game.handOver.titleScreenPreviousControlMode));
    c.Set("selectedTab", vl::CodeOf(game.handOver.selectedTab));
    c.Set("selectorSetting", arr(game.handOver.selectorSetting));
    c.Set("selectorMax", arr(game.handOver.selectorMax));
    c.Set("todaysPuzzleID", game.progress.todaysPuzzleID);
    c.Set("currencyLeft", game.progress.currencyLeft);
    c.Set("soundMuted", game.progress.soundMuted);
    c.Set("todaysDate", game.progress.todaysDate.Iso());
    c.Set("numPuzzlesOfTheDayUnlocked", game.progress.numPuzzlesOfTheDayUnlocked);
    c.Set("numPuzzlePacksAvailable", game.progress.numPuzzlePacksAvailable);
    c.Set("objectTypePressed", vl::CodeOf(touch.objectTypePressed));
    c.Set("genericDialogType", vl::CodeOf(genericDialogType()));
    c.Set("versionNumber", AppStartup::VersionNumber());
    c.Set("versionPlatform", game.progress.versionPlatform);
    browser.Dump(c, touch);
}

void TitleScreen::KeyStep(const vl::KeyPress& press) {
    const TitleKeyFocus::Action action = keys.KeyStep(press);
    if (action.dismissCredits) DismissCredits();
    if (!action.tap) return;
    // Taken before the tap, which may change the mode; AfterTap compares the two to decide whether
    // the focus starts again at its default.
    const ControlMode modeBefore = game.handOver.titleScreenControlMode;
    TapAt(action.tap);
    keys.AfterTap(modeBefore, action.fromRow);
}

void TitleScreen::TapAt(vl::GameObject* obj) {
    const vl::Vec3 c = TitleKeyFocus::TouchCentre(obj);
    // The ray starts at z = -100 and runs straight along z through the collider's centre, so press
    // and release are tested at the same point. The press must pass the current mode's checks just
    // as a finger's does.
    touch.globalRay = vl::Ray{{c.x, c.y, -100.0f}, {0, 0, 1}};
    ProcessMouseButtonDown();
    // Whatever the press started on is released over it at once.
    touch.draggable = false;
    // The release also clears touch, so a key's tap leaves no press behind and Update goes on
    // taking input.
    if (touch.objectTypePressed != NOT_PRESSED) ProcessMouseButtonUp();
}

void TitleScreen::InitializePuzzleBrowser() { browser.InitializePuzzleBrowser(); }

void TitleScreen::SetSelectorMinMax() { browser.SetSelectorMinMax(); }

void TitleScreen::SetBrowserTab(BrowserTab setting) { browser.SetBrowserTab(setting); }

void TitleScreen::ProcessMouseDrag() { browser.MouseDrag(touch); }

void TitleScreen::TogglePuzzlePack(int selectedListing) { browser.TogglePuzzlePack(selectedListing); }

void TitleScreen::CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                                    const std::string& button1Text, const std::string& button2Text, GenericDialogType dialogType,
                                    bool enableCheckBox) {
    // Notes the mode to go back to, so it has to be called while the old mode is still current.
    modes.Raise(GENERIC_DIALOG_ACTIVE);
    genericDialog.Show(dialogs, titleText, dialogText, button1Text, button2Text, dialogType, enableCheckBox);
}

void TitleScreen::GenericButton1Released() { modes.Close(dialogs, genericDialog.box); }

void TitleScreen::GenericButton2Released() {
    switch (genericDialogType()) {
        case GENERIC_QUIT_APP_PROMPT:
            // No further frames are handled; the engine's quit saves the key store first.
            quitting = true;
            scene()->engine().Quit();
            break;
        case GENERIC_PUZZLE_RESET_PROMPT:
            ResetAllPOTDScores();
            dialogs.SendOffScreen(genericDialog.box);
            break;
        default:
            vl::Log("Unknown genericDialogType stored when hitting button 2 on generic dialog box!");
            break;
    }
    // Runs whatever the type, so after a reset the player is back on the screen the prompt was
    // raised over. The quit case sends no dialog away, as no more frames are handled.
    modes.Return();
}

void TitleScreen::SwitchToCredits() {
    credits.Raise(browser.puzzleBrowserObject);
    // Written directly rather than through modes.Raise: DismissCredits ends on the title screen,
    // so there is no mode to remember.
    game.handOver.titleScreenControlMode = CREDITS_ACTIVE;
}

void TitleScreen::DismissCredits() {
    credits.Dismiss();
    SwitchToTitleScreen();
    game.handOver.titleScreenControlMode = TITLE_SCREEN_ACTIVE;
}

void TitleScreen::OpenQuoteSearch() { scene()->engine().OpenUrl(extras.QuoteSearchLink()); }

void TitleScreen::OpenFeedbackMail() { scene()->engine().OpenUrl(extras.FeedbackMailLink()); }

// The order matters: the date and the selector limits first, then the calendar, and only then the
// card and the listing that show the result. The stored date is also what CheckForNewDay compares
// with.
void TitleScreen::UpdateTodaysDate() {
    vl::Engine& engine = scene()->engine();
    const vl::Date today = engine.calendar().Today();
    game.progress.todaysDate = today;
    SetSelectorMinMax();
    DailyPuzzleCalendar::UpdateCalendar(game, today);
    UpdatePOTDDisplay();
    InitializePuzzleBrowser();
}

void TitleScreen::ResetAllPOTDScores() {
    DailyPuzzleCalendar::ResetAllPOTDScores(game);
    UpdatePOTDDisplay();
}

// Each call sets up a single check after a delay of 1.0; CheckForNewDay calls this again to keep
// the watch going.
void TitleScreen::StartDayWatcher() {
    dayWatcherRoutine = scene()->StartRoutine(1.0f, [this] { CheckForNewDay(); });
}

void TitleScreen::CheckForNewDay() {
    const vl::Date today = scene()->engine().calendar().Today();
    bool reloading = false;
    // Any difference counts, a clock set back included. Under a dialog or the credits nothing is
    // done, but the stored date stays old, so if midnight passes with the statistics open, the
    // first check after they are closed reloads the scene.
    if (game.progress.todaysDate != today) {
        const ControlMode mode = game.handOver.titleScreenControlMode;
        if (mode == TITLE_SCREEN_ACTIVE || mode == BROWSING_PUZZLES) {
            GoToScene("TitleScreenScene");
            reloading = true;
        } else if (mode < GENERIC_DIALOG_ACTIVE || mode > SETTINGS_ACTIVE) {
            // Reached only for modes outside the span from GENERIC_DIALOG_ACTIVE to
            // SETTINGS_ACTIVE, so this relies on the enum's order: a new dialog mode belongs
            // within that span.
            vl::Log("ERROR: Unknown titleScreenControlMode " + std::to_string(vl::CodeOf(mode)) +
                    " when  new day found in  CheckForNewDay()");
        }
    }
    StoreAllUnsavedKeys(game.progress);
    // Once the reload is asked for, this scene's last frame is running: no further checks.
    if (!reloading) StartDayWatcher();
}

// The mode has to be noted now, because the new scene's Start writes its own into the shared
// hand-over state before CarryOver runs.
void TitleScreen::LeavingForRelayout() { carry.Leaving(game.handOver.titleScreenControlMode); }

// Called on the newly laid-out controller after its Start, with the old one as previous. The
// result says only whether the finger's press was carried over, not whether a dialog was.
bool TitleScreen::CarryOver(vl::SceneController& previous) {
    auto* before = dynamic_cast<TitleScreen*>(&previous);
    if (!before || quitting) return false;
    const TitleCarryOver::Shown shown = before->carry.BringBack(modes, before->touch);
    const bool touchCarried = shown.browsing && browser.CarryOver(before->browser, shown.scrolling, touch);
    if (!shown.mode) return touchCarried;
    switch (*shown.mode) {
        case GENERIC_DIALOG_ACTIVE:
            genericDialog.CarryOver(dialogs, before->genericDialog);
            break;
        case CREDITS_ACTIVE:
            SwitchToCredits();
            credits.CarryOver(before->credits);
            break;
        case STATS_ACTIVE:
            OpenStats();
            // OpenStats raises the dialog as if it had just been asked for; settling it shows it
            // at full size, so a relayout does not replay the opening.
            SettleDialog(statsDialogBox);
            break;
        case SETTINGS_ACTIVE:
            OpenSettings();
            SettleDialog(settings.box);
            break;
        case SEEING_WHATS_NEW:
            // Called directly, since the first-start flag was cleared when the dialog first came
            // up and SwitchToTitleScreen would not raise it again.
            RaiseWhatsNew();
            break;
        default:
            break;
    }
    return touchCarried;
}

void TitleScreen::FillStats() { extras.FillStats(); }

// AfterTap resets the focus only for taps made by a key, so this method, OpenSettings and
// CloseDialog reset it themselves to cover a finger's tap too.
void TitleScreen::OpenStats() {
    extras.OpenStats();
    keys.Reset();
}

void TitleScreen::OpenSettings() {
    extras.OpenSettings();
    keys.Reset();
}

void TitleScreen::CloseDialog(vl::GameObject* dialog) {
    extras.CloseDialog(dialog);
    keys.Reset();
}

// A row can change the sound setting, so the title screen's own sound buttons are brought into
// line with it.
void TitleScreen::SettingsRowReleased(int row) {
    extras.SettingsRowReleased(row);
    ShowSoundButtons();
}

void TitleScreen::UpdatePOTDDisplay() { extras.UpdatePOTDDisplay(); }

std::string TitleScreen::FeedbackMailLink() const { return extras.FeedbackMailLink(); }

std::string TitleScreen::QuoteSearchLink() const { return extras.QuoteSearchLink(); }

// Start calls this before it picks a screen, so the contents are in place if SwitchToTitleScreen
// raises the dialog.
void TitleScreen::ApplyWhatsNewContents() { extras.ApplyWhatsNewContents(); }
