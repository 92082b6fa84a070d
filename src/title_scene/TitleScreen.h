#pragma once
// TitleScreen: the one controller of "TitleScreenScene", the game's first scene and the one the
// others return to. It assumes the game's start-up has run. Its start brings the calendar and the
// puzzle of the day up to date, builds the browser and opens on the title screen or the browser as
// the process-wide control mode says. Every frame it turns the finger, the wheel, the keys and the
// back key into actions: launching puzzles, the browser, help, credits, links, the sound switch,
// the dialogs and the quit and reset prompts; on a new screen size it carries over what the player
// had in front of them. Object references are set by the scene's authoring code
// (TitleScreenAuthoring) and may be null only for browser objects not yet authored.
// It owns its parts and calls them, never the other way: the touch in progress (TitleTouch), the
// browser (PuzzleBrowser), the keyboard's focus walk (TitleKeyFocus), the self-filling dialogs
// and extras (TitleExtras), the credits (TitleCredits) and what a new screen size brings over
// (TitleCarryOver); they get the run's state and the objects they work on, and return to
// it what the rest of the scene must do. It is made with the run's GameState, which outlives it:
// the session, and the hand-over values (its control mode, the browser's settings, the puzzle it
// launches).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumCode.h"
#include "platform/GameObject.h"
#include "platform/Keys.h"
#include "platform/Math.h"
#include "platform/SceneController.h"
#include "scene_state/SceneModes.h"
#include "title_scene/PuzzleBrowser.h"
#include "title_scene/TitleCarryOver.h"
#include "title_scene/TitleCredits.h"
#include "title_scene/TitleExtras.h"
#include "title_scene/TitleKeyFocus.h"
#include "title_scene/TitleSceneObjects.h"
#include "title_scene/TitleTouch.h"
#include "widgets/DialogModes.h"
#include "widgets/GenericDialog.h"
#include "widgets/SettingsDialog.h"
#include "widgets/TweenHelper.h"

namespace vl {
class TextMesh;
class AnimatedSprite;
}  // namespace vl

class PuzzleBar;
class GameState;
namespace vl {
class Engine;
}

class TitleScreen : public vl::SceneController, public TitleSceneObjects {
public:
    // Control modes (kept in the scenes' hand-over: the other scenes choose the one it opens in).
    using ControlMode = TitleControlMode;
    using enum TitleControlMode;
    // What the touch in progress started on.
    using ObjectType = TitleObjectType;
    using enum TitleObjectType;
    static_assert(SettingsDialog::NUM_ROWS == 5, "one press code per settings row");
    static int SettingsRowOf(ObjectType code) { return SettingsDialog::RowOfCode(SETTINGS_ROW_BUTTON, code); }

    // Generic dialog types.
    enum class GenericDialogType : int32_t {
        GENERIC_INFO_DIALOG = 0,
        GENERIC_QUIT_APP_PROMPT = 3,
        GENERIC_PUZZLE_RESET_PROMPT = 4,
    };
    using enum GenericDialogType;

    // Browser tabs.
    using enum BrowserTab;

    // The puzzle scene's text colour, used for the link buttons and the what's-new button.
    static constexpr vl::Color textColor{31.0f / 255.0f, 123.0f / 255.0f, 146.0f / 255.0f, 1.0f};

    // ---- The run's state, and the scene's dialogs over its shroud ----
    GameState& game;
    TweenHelper dialogs;
    DialogModes<ControlMode> modes;  // the control mode and the one an open dialog returns to

    // ---- Scene objects (set by the authoring code; the rest are TitleSceneObjects) ----
    GenericDialog genericDialog;
    SettingsDialog settings;

    // ---- The parts it owns and calls ----
    TitleTouch touch;      // the touch in progress
    PuzzleBrowser browser;  // tabs, selector and listing, with the browser's objects
    TitleKeyFocus keys;    // the keyboard's focus walk
    TitleExtras extras;    // statistics, settings, the daily-puzzle card, what's new, the links
    TitleCredits credits;  // the credits' climb on the logo
    TitleCarryOver carry;  // what a new screen size brings over

    // ---- Per-scene fields ----
    GenericDialogType genericDialogType() const { return genericDialog.KindShown<GenericDialogType>(); }
    bool nonButtonCollidersInitialized = false;
    vl::Vec3 borderColliderSize{0, 0, 0};
    vl::Vec3 selectorBarColliderSize{0, 0, 0};
    vl::Vec3 tabColliderSize{0, 0, 0};
    bool quitting = false;   // the quit prompt was confirmed: no more frames are handled
    int dayWatcherRoutine = 0;

    // The screen-height values are taken once, from the engine the scene runs on.
    TitleScreen(GameState& game, const vl::Engine& engine);

    // vl::SceneController
    void Start() override;
    void Update() override;
    void Dump(vl::Json& controllerObject) const override;
    // A new screen size: the same screen, dialog, credits or listing position, and a scroll of
    // the listing goes on under the finger.
    void LeavingForRelayout() override;
    bool CarryOver(vl::SceneController& previous) override;

    // Screen control and input.
    void InitializeButtons();
    void ResetButtonColliders();
    void SwitchToTitleScreen();
    // The what's-new dialog in front of the shroud (its mode is the caller's to set).
    void RaiseWhatsNew();
    void SwitchToPuzzleBrowser();
    void ProcessMouseButtonDown();
    void ProcessMouseButtonUp();
    void ProcessBackKey();
    bool CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit);
    bool ReleasedOnButton(vl::GameObject* buttonObject);
    void LaunchPuzzle(int puzzleID);
    void GoToScene(const std::string& sceneTitle);
    void UpdateCurrencyDisplay();
    void SetSoundMuted(bool muted);
    void ShowSoundButtons();

    // Statistics and settings (TitleExtras fills and raises them).
    void OpenStats();
    void FillStats();
    void CloseDialog(vl::GameObject* dialog);
    void OpenSettings();
    void SettingsRowReleased(int row);
    // Keyboard: the focus walk (TitleKeyFocus) says what a key presses; the press is a tap at the
    // object's centre.
    void KeyStep(const vl::KeyPress& press);
    void TapAt(vl::GameObject* obj);

    // Calendar share.
    void UpdateTodaysDate();
    void ResetAllPOTDScores();
    void StartDayWatcher();
    void CheckForNewDay();

    // Extras: the generic dialog, the daily-puzzle card, credits, links and what's new.
    void CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                           const std::string& button1Text, const std::string& button2Text,
                           GenericDialogType dialogType, bool enableCheckBox);
    void GenericButton1Released();
    void GenericButton2Released();
    void UpdatePOTDDisplay();
    void SwitchToCredits();
    void DismissCredits();
    void OpenQuoteSearch();
    void OpenFeedbackMail();
    std::string FeedbackMailLink() const;
    std::string QuoteSearchLink() const;
    void ApplyWhatsNewContents();

    // Browser (PuzzleBrowser does the work).
    void InitializePuzzleBrowser();
    void SetSelectorMinMax();
    void SetBrowserTab(BrowserTab setting);
    void ProcessMouseDrag();
    void TogglePuzzlePack(int selectedListing);
};
