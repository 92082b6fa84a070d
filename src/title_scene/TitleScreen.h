#pragma once
// TitleScreen: the one controller of "TitleScreenScene", the game's first scene and the one the
// others return to. Its start builds the process-wide state on the first start of the process,
// brings the calendar and the puzzle of the day up to date, builds the browser and opens on the
// title screen or the browser as the process-wide control mode says. Every frame it turns the
// finger and the back key into actions: launching puzzles, the browser, help, credits, links,
// the sound switch and the quit and reset prompts. Object references are set by the scene's
// authoring code (TitleScreenAuthoring) and may be null only for browser objects not yet authored.
// Operations are spread by subsystem: screen control and input in TitleScreen.cpp, dialogs,
// credits and links in TitleScreenExtras.cpp, the calendar share in TitleScreenCalendar.cpp, the
// browser in its own files. It is made with the run's GameState, which outlives it: the session,
// and the hand-over values (its control mode, the browser's settings, the puzzle it launches).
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

class TitleScreen : public vl::SceneController {
public:
    // Control modes (kept in the scenes' hand-over: the other scenes choose the one it opens in).
    using ControlMode = TitleControlMode;
    using enum TitleControlMode;
    // The logo's height when the credits have scrolled to their end, and how long that takes.
    static constexpr float creditsEndY = 6.35f;
    static constexpr float creditsScrollSeconds = 60.0f;

    // What the touch in progress started on.
    enum class ObjectType : int32_t {
        NOT_PRESSED = -1,
        NOTHING = 0,
        PUZZLE_OF_THE_DAY_BUTTON = 1,
        BROWSE_BUTTON = 2,
        HELP_BUTTON = 3,
        BACK_BUTTON = 5,
        DIFFICULTY_TAB = 7,
        PUZZLE_ENTRY = 11,
        PUZZLE_CHILD = 12,
        GENERIC_BUTTON_1 = 15,
        GENERIC_BUTTON_2 = 16,
        ABOUT_US_BUTTON = 27,
        QUOTE_SEARCH_BUTTON = 28,
        CONTACT_US_BUTTON = 29,
        WHATSNEW_OK = 30,
        SELECTOR_PREV_MONTH = 31,
        SELECTOR_NEXT_MONTH = 32,
        SELECTOR_PREV_YEAR = 33,
        SELECTOR_NEXT_YEAR = 34,
        SOUND_ON_BUTTON = 37,
        SOUND_OFF_BUTTON = 38,
        RESET_SCORES_BUTTON = 39,
        STATS_BUTTON = 40,
        SETTINGS_BUTTON = 41,
        STATS_CLOSE_BUTTON = 42,
        SETTINGS_ROW_BUTTON = 43,  // 43, 44, 45: the rows in SettingsDialog order
        SETTINGS_ROW_2_BUTTON = 44,
        SETTINGS_ROW_3_BUTTON = 45,
        SETTINGS_DONE_BUTTON = 46,
        MAKE_PUZZLE_BUTTON = 47,  // opens the maker
    };
    using enum ObjectType;
    static_assert(SettingsDialog::NUM_ROWS == 3, "one press code per settings row");
    static ObjectType SettingsRowCode(int row) { return SettingsDialog::RowCode(SETTINGS_ROW_BUTTON, row); }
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
    static constexpr int NUM_TABS = 3;
    // A tab's place in the per-tab lists and settings.
    static size_t TabIndex(BrowserTab tab) { return static_cast<size_t>(vl::CodeOf(tab)); }

    // Browser listing: 13 bars at most, the top bar resting at topButtonYpos and the column's
    // lower edge at bottomButtonYpos, just above the screen's lower edge (-1 at every screen
    // size), so a column drawn back at its end shows its last row whole; one closed bar is
    // puzzleBarSpacing tall.
    static constexpr int MAX_PAGE_SIZE = 13;
    static constexpr float topButtonYpos = 0.435f;
    static constexpr float bottomButtonYpos = -0.99f;
    static constexpr float puzzleBarSpacing = 0.1746683f;
    static constexpr vl::Color colorInactiveTab{0.807843f, 0.831373f, 0.839216f, 1.0f};

    static constexpr float RAY_REACH = 100.0f;
    // The puzzle scene's text colour, used for the link buttons and the what's-new button.
    static constexpr vl::Color textColor{31.0f / 255.0f, 123.0f / 255.0f, 146.0f / 255.0f, 1.0f};

    // ---- The run's state, and the scene's dialogs over its shroud ----
    GameState& game;
    TweenHelper dialogs;

    // ---- Scene objects (set by the authoring code) ----
    // Title screen.
    vl::GameObject* titleScreenObject = nullptr;
    vl::GameObject* rootLogoObject = nullptr;
    vl::GameObject* creditsObject = nullptr;
    vl::GameObject* puzzleOfTheDayButton = nullptr;
    vl::TextMesh* puzzleOfTheDayHeader = nullptr;
    vl::TextMesh* puzzleOfTheDayTitle = nullptr;
    vl::AnimatedSprite* puzzleOfTheDayStars = nullptr;
    vl::AnimatedSprite* puzzleOfTheDayDifficulty = nullptr;
    vl::GameObject* browseButton = nullptr;
    vl::GameObject* makePuzzleButton = nullptr;
    vl::GameObject* helpButton = nullptr;
    vl::GameObject* aboutUsButton = nullptr;
    vl::GameObject* searchForQuotesButton = nullptr;
    vl::GameObject* eMailUsButton = nullptr;
    vl::GameObject* titleSoundOnButton = nullptr;
    vl::GameObject* titleSoundOffButton = nullptr;
    vl::GameObject* resetScoresButton = nullptr;
    vl::GameObject* statsButton = nullptr;
    vl::GameObject* settingsButton = nullptr;
    vl::TextMesh* versionInfoTextMesh = nullptr;

    // Browser (authored by the browser's own code; null until then).
    vl::GameObject* puzzleBrowserObject = nullptr;
    vl::GameObject* border = nullptr;
    vl::GameObject* selectorBar = nullptr;
    vl::GameObject* tabDailyPuzzles = nullptr;
    vl::GameObject* tabPuzzlePacks = nullptr;
    vl::GameObject* tabStarterPack = nullptr;
    vl::GameObject* tabBackButton = nullptr;
    vl::GameObject* tabCurrencyButton = nullptr;  // the coin display, also on the title screen
    vl::TextMesh* currencyText = nullptr;
    vl::GameObject* selectorPrevMonthButton = nullptr;
    vl::GameObject* selectorNextMonthButton = nullptr;
    vl::GameObject* selectorPrevYearButton = nullptr;
    vl::GameObject* selectorNextYearButton = nullptr;
    vl::AnimatedSprite* selectorProgressSprite = nullptr;
    vl::GameObject* selectorProgressMeter = nullptr;
    vl::TextMesh* selectorProgressPercentage = nullptr;
    vl::TextMesh* selectorTitle = nullptr;
    vl::TextMesh* selectorCompletion = nullptr;
    vl::GameObject* scrollBarOuter = nullptr;
    vl::GameObject* scrollBarInner = nullptr;
    vl::GameObject* puzzleBarTemplate = nullptr;

    // Dialogs.
    GenericDialog genericDialog;
    vl::GameObject* whatsNewDialogBox = nullptr;
    vl::GameObject* whatsNewOKButton = nullptr;
    vl::AnimatedSprite* whatsNewRibbon = nullptr;
    // Statistics: the figures' texts are children of the dialog, found by name when it opens.
    vl::GameObject* statsDialogBox = nullptr;
    vl::GameObject* statsCloseButton = nullptr;
    SettingsDialog settings;
    // The outline around the object the keyboard's focus is on; hidden until a key moves it.
    vl::GameObject* keyFocusRing = nullptr;

    vl::GameObject* shroud = nullptr;
    vl::GameObject* loadingText = nullptr;

    // ---- Per-scene fields ----
    ObjectType objectTypePressed = NOT_PRESSED;
    int objectNumberPressed = -1;
    int objectChildNumberPressed = -1;
    bool draggable = false;
    float scrollSpeed = 0;
    float bounceBackSpeed = 0;
    float tapBecomesDrag = 0;
    GenericDialogType genericDialogType() const { return genericDialog.KindShown<GenericDialogType>(); }
    vl::Ray globalRay;
    bool nonButtonCollidersInitialized = false;
    vl::Vec3 borderColliderSize{0, 0, 0};
    vl::Vec3 selectorBarColliderSize{0, 0, 0};
    vl::Vec3 tabColliderSize{0, 0, 0};
    bool quitting = false;   // the quit prompt was confirmed: no more frames are handled
    int dayWatcherRoutine = 0;
    int keyFocus = -1;  // index into FocusList(); -1: the mode's default
    // In the browser the focus may be on a row of the listing instead: its position in the tab's
    // list, and within an open pack the puzzle's index (-1: the row's own bar). A row keeps the
    // focus while the 13 bars are reused for others, and while it is scrolled out of view.
    int keyFocusRow = -1;
    int keyFocusChild = -1;
    std::optional<ControlMode> modeBeforeRelayout;  // the control mode as it was when the screen changed size

    // Browser per-scene fields (filled by the browser's code).
    std::array<std::vector<int>, 3> puzzleList;
    std::array<vl::GameObject*, 3> tabButtons{nullptr, nullptr, nullptr};
    std::vector<vl::GameObject*> puzzleListingButtons;
    std::array<int, 13> puzzleListingID{};
    int minButtonIndex = 0, maxButtonIndex = 12;
    std::array<int, 3> minPuzzleIndex{0, 0, 0};
    std::array<int, 3> maxPuzzleIndex{12, 12, 12};
    int curPageSize = 0;
    float initialMouseY = 0, lastMouseY = 0, deltaY = 0;
    std::vector<PuzzleBar*> puzzleListingBars;  // the PuzzleBar of each listing bar, in ring order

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
    void SwitchToPuzzleBrowser();
    void ProcessMouseButtonDown();
    void ProcessMouseButtonUp();
    void ProcessBackKey();
    bool CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit);
    bool ReleasedOnButton(vl::GameObject* buttonObject);
    bool RayHits(vl::GameObject* obj) const;
    void LaunchPuzzle(int puzzleID);
    void GoToScene(const std::string& sceneTitle);
    void UpdateCurrencyDisplay();
    void SetSoundMuted(bool muted);
    void ShowSoundButtons();

    // Statistics and settings (TitleScreenComforts.cpp).
    void OpenStats();
    void FillStats();
    void CloseDialog(vl::GameObject* dialog);
    void OpenSettings();
    void SettingsRowReleased(int row);
    // Keyboard (TitleScreenKeys.cpp): Tab and Shift+Tab move the focus through what the current
    // mode lets the finger press, Return presses it as a tap at its centre would. In the browser
    // Tab goes on from the header through every row of the listing, and Up and Down from row to
    // row, the listing scrolling to bring the row into view. A dialog's focus starts on its
    // default button.
    void KeyStep(const vl::KeyPress& press);
    // FocusList holds what the focus can be on apart from the browser's rows.
    std::vector<vl::GameObject*> FocusList() const;
    bool BrowserKeyStep(const vl::KeyPress& press, bool fresh, int headerCount);
    // The shown bar of a row (child -1) or of a puzzle in an open pack's row, when one of the 13
    // bars shows it; null otherwise.
    vl::GameObject* RowObject(int row, int child) const;
    int RowChildCount(int row) const;
    // Scrolls the listing, as a finger would, until the row's bar is wholly in view (or as far
    // as the listing's ends allow).
    void BringRowIntoView(int row, int child);
    void FocusRow(int row, int child);
    // Scrolls the listing by `units` scene units, up for a positive value, as a wheel does.
    void ScrollListingBy(float units);
    int DefaultFocus(const std::vector<vl::GameObject*>& list) const;
    void ShowKeyFocus();
    void TapAt(vl::GameObject* obj);

    // Calendar share (TitleScreenCalendar.cpp).
    void UpdateTodaysDate();
    void ResetAllPOTDScores();
    void StartDayWatcher();
    void CheckForNewDay();

    // Extras (TitleScreenExtras.cpp).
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

    // Browser (its own files; the title scene works with them doing little).
    void InitializePuzzleBrowser();
    void SetSelectorMinMax();
    void SetBrowserTab(BrowserTab setting);
    void BrowserMouseButtonDown();
    // Release step for the browser's own codes (tabs, bars, selectors); true when it handled it.
    bool BrowserMouseButtonUp();
    void ProcessMouseDrag();
    void BrowserScrollStep();
    void UpdateSelectorButtons();
    void UpdatePuzzleListingPosition(int index, float ypos);
    void MovePuzzleButtons(float deltaY);
    // Shows the tab's list from position `first` on, its top bar at height `topY`.
    void ShowListingFrom(int first, float topY);
    void TogglePuzzlePack(int selectedListing);
    void DumpBrowser(vl::Json& controllerObject) const;
};
