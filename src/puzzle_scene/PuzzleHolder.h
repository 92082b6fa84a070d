#pragma once
// PuzzleHolder: the one controller of "PuzzleScene", a front end of the puzzle's play. The play
// itself (letters, piles, counters, completion, the clock's seconds, the power-ups used, the save
// record) is one core value, `play` (core/PuzzlePlay.h); the controller runs the frame step and the
// control modes, classifies a touch, turns a touch or a key into one of the play's operations, and
// hands what the operation reports to its parts: the board's objects and layout (`view`,
// BoardView), what a touch on the board selects and aims at (`targeting`, BoardTargeting), the tool
// bar (`toolBar`), the keyboard's cursor (`cursor`) and a dialog's focus (`keyFocus`), the effects and sounds (`effects`) and the
// power-ups' (`powerupEffects`), the start dialog and the menu (`startDialog`, `menuDialog`), the
// victory's count-up (`victory`) and the sharing of its result (`sharing`). The parts are given
// what they need and never call back; what one must tell the controller comes back as a return
// value or a hook.
// It is made with the run's GameState, which outlives it: the session, and the hand-over values
// (selected puzzle, control modes) that a reload of the scene continues from. Everything else here
// is reset per visit, the board's palette included. Its start and relayout carry-over are in
// PuzzleHolderStart.cpp, everything else in PuzzleHolder.cpp.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board_view/BoardPalette.h"
#include "core/Board.h"
#include "core/PlayHistory.h"
#include "core/EnumCode.h"
#include "core/PuzzlePlay.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Keys.h"
#include "platform/SceneController.h"
#include "puzzle_scene/Arrow.h"
#include "puzzle_scene/BoardTargeting.h"
#include "puzzle_scene/BoardView.h"
#include "puzzle_scene/DialogKeyFocus.h"
#include "puzzle_scene/KeyCursor.h"
#include "puzzle_scene/MenuDialog.h"
#include "puzzle_scene/PowerupEffects.h"
#include "puzzle_scene/PuzzleEffects.h"
#include "puzzle_scene/PuzzleToolBar.h"
#include "puzzle_scene/StartDialog.h"
#include "puzzle_scene/PuzzleVictory.h"
#include "puzzle_scene/ResultSharing.h"
#include "scene_state/SceneModes.h"
#include "widgets/DialogModes.h"
#include "widgets/GenericDialog.h"
#include "widgets/SettingsDialog.h"
#include "widgets/TweenHelper.h"

namespace vl {
class AudioSource;
class TextMesh;
}  // namespace vl

class PuzzleData;
class Tile;
class ReceptacleTile;
class GameState;
struct CatalogueState;

class PuzzleHolder : public vl::SceneController {
public:
    // Control modes (kept in the scenes' hand-over, so a reload of the scene goes on in its mode).
    using ControlMode = PuzzleControlMode;
    using enum PuzzleControlMode;

    // What the touch in progress started on.
    enum class ObjectType : int32_t {
        NOT_PRESSED = -1,
        NOTHING = 0,
        CLUE = 1,
        RECEPTACLE = 2,
        ANS_CLUE = 4,
        ANS_RECEPTACLE = 5,
        AUTO_COMPLETE_BUTTON = 7,
        MAIN_MENU_BUTTON = 8,
        HINT_BUTTON = 9,
        INSPECTOR_BUTTON = 10,
        VICTORY_TITLE_BUTTON = 12,
        VICTORY_ONLINE_QUOTE_BUTTON = 13,
        VICTORY_REREAD_QUOTE_BUTTON = 14,
        MENU_RETURN_BUTTON = 15,
        MENU_TITLE_BUTTON = 16,
        MENU_HELP_BUTTON = 18,
        MENU_RESET_BUTTON = 19,
        MENU_SOUND_ON_BUTTON = 20,
        MENU_SOUND_OFF_BUTTON = 21,
        GENERIC_BUTTON_1 = 22,
        GENERIC_BUTTON_2 = 23,
        GENERIC_CHECKBOX = 24,
        START_PUZZLE_BUTTON = 34,
        SHOW_ANSWER_BUTTON = 35,
        VICTORY_SHARE_BUTTON = 36,
        MENU_SETTINGS_BUTTON = 37,
        SETTINGS_ROW_BUTTON = 38,  // 38 to 42: the rows in SettingsDialog order
        SETTINGS_ROW_2_BUTTON = 39,
        SETTINGS_ROW_3_BUTTON = 40,
        SETTINGS_ROW_4_BUTTON = 41,
        SETTINGS_ROW_5_BUTTON = 42,
        SETTINGS_DONE_BUTTON = 43,
        UNDO_BUTTON = 44,
        REDO_BUTTON = 45,
    };
    using enum ObjectType;
    static_assert(SettingsDialog::NUM_ROWS == 5, "one press code per settings row");
    static int SettingsRowOf(ObjectType code) { return SettingsDialog::RowOfCode(SETTINGS_ROW_BUTTON, code); }

    // The piles the letter being moved comes from, and the ways arrows from them point: the
    // targeting's.
    using PlacedFrom = BoardTargeting::PlacedFrom;
    using enum BoardTargeting::PlacedFrom;
    static Arrow::Direction PileArrow(PlacedFrom piles) { return BoardTargeting::PileArrow(piles); }
    static PlacedFrom OtherPiles(PlacedFrom piles) { return BoardTargeting::OtherPiles(piles); }

    // Power-ups and their costs in coins: the play's.
    using Powerup = ::Powerup;
    using enum ::Powerup;
    static constexpr int HINT_COST = PuzzlePlay::HINT_COST;
    static constexpr int INSP_COST = PuzzlePlay::INSP_COST;
    static constexpr int AUTO_COST = PuzzlePlay::AUTO_COST;

    // Generic dialog types.
    enum class GenericDialogType : int32_t {
        GENERIC_INFO_DIALOG = 0,
        GENERIC_PUZZLE_RESET_PROMPT = 1,
        GENERIC_POWERUP_INSP_PROMPT = 2,
        GENERIC_POWERUP_AUTO_PROMPT = 3,
        GENERIC_POWERUP_HINT_PROMPT = 4,
    };
    using enum GenericDialogType;

    static constexpr float maxSelectDist = BoardTargeting::maxSelectDist;
    static constexpr float dragDeadZone = 0.04f;  // a placed letter moved less than this stays a tap
    static constexpr float rayReach = BoardTargeting::rayReach;
    static constexpr float cellRestDepth = PowerupEffects::cellRestDepth;
    // A letter dragged by a finger is drawn lifted this far above the finger, so it shows beside
    // the finger pad (logical pixels); under a mouse pointer it sits at the pointer.
    static constexpr float fingerLiftPx = 44.0f;

    explicit PuzzleHolder(GameState& game);

    // ---- The run's state, and what the scene owns for its whole visit ----
    GameState& game;
    BoardPalette palette;  // every tile, cell and stripe of the board draws in it
    TweenHelper dialogs;   // the scene's dialogs over its shroud
    DialogModes<ControlMode> modes;  // the control mode and the one an open dialog returns to
    PuzzleEffects effects;  // sounds, haptic cues, flyers, poppers and the lifted letter

    // ---- Scene objects (set by the scene's authoring code, required) ----
    vl::GameObject* controllerObject = nullptr;  // carries the sound channels (AudioSources)
    vl::GameObject* titleText = nullptr;
    vl::GameObject* shroud = nullptr;
    vl::GameObject* loadingText = nullptr;
    Arrow* arrowMain = nullptr;
    Arrow* arrowComp = nullptr;

    // Tool bar: the clock, the coins, the power-ups, undo and redo.
    PuzzleToolBar toolBar;

    // Start dialog.
    StartDialog startDialog;

    // Menu dialog.
    MenuDialog menuDialog;

    // Generic dialog.
    GenericDialog genericDialog;

    // Victory dialog.
    vl::GameObject* victoryDialogBox = nullptr;
    vl::GameObject* victoryDialogTitleButton = nullptr;
    vl::GameObject* victoryDialogOnlineQuoteButton = nullptr;
    vl::GameObject* victoryDialogReReadQuoteButton = nullptr;
    vl::GameObject* shareButton = nullptr;

    // Settings, from the menu.
    SettingsDialog settings;

    // The keyboard's focus in a dialog: a dark outline round the button Tab moved to, hidden
    // until Tab is pressed there.
    DialogKeyFocus keyFocus;

    // ---- Per-visit state ----
    PuzzleData* selectedPuzzle = nullptr;

    // The play: the board's cells, piles, clue tiles, counters and completion, the clock's
    // seconds and the power-ups used. The board objects above draw its board; only its
    // operations change it.
    PuzzlePlay play;
    const Board& board() const { return play.board(); }
    BoardView view{palette, play};  // the board's objects and their layout

    // Clock.
    float lastTime = 0;  // scene time of the clock's last reading

    // Touch state (rest values between touches).
    ObjectType objectTypePressed = NOT_PRESSED;
    // What the touch has selected on the board (tile, target cell, partner tile) and its drawing.
    BoardTargeting targeting{palette, view, play, effects};
    vl::Ray globalRay;

    // Keyboard state.
    KeyCursor cursor{play, view.gridObj, view.ansObj};  // keyboard play's cell, hidden until the first key

    // Dialog state.
    GenericDialogType genericDialogType() const { return genericDialog.KindShown<GenericDialogType>(); }
    bool HintReminderShown = false, InspReminderShown = false, AutoReminderShown = false;

    // ---- Scene controller ----
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    // A new screen size: the board as it was (letters, marks, clock, power-ups used), the dialog
    // that was up, and a drag goes on with the same tile.
    bool CarryOver(vl::SceneController& previous) override;
    void Dump(vl::Json& out) const override;

    // ---- Loop and control modes ----
    void UpdateClock();
    void GoToScene(const std::string& sceneTitle);
    void BackKeyStep();
    static std::string FormatClock(float seconds);  // "mm:ss", "59:59" from one hour on

    // ---- Board build ----
    void InitializeButtons();
    // The puzzle's saved record holds a solved quotation (the answer line is in play).
    bool QuoteSolvedInRecord() const;

    // ---- Placement: the play's operations drawn and answered ----
    // A letter dropped or typed into a grid cell, or into an answer cell (from clue tile
    // `fromClue` when a tile was dropped, -1 when typed).
    void PlaceLetterAt(int targetRow, int targetCol, char16_t letterToPlace);
    void PlaceAnsLetterAt(int targetCol, char16_t letterToPlace, int fromClue);
    void TakeBackLetterAt(CellRef at);  // a placed letter back to its piles
    // A full answer line that is not right says how many of its letters are in the wrong spot.
    void TellLettersInWrongSpot();
    // Redraws the cell, piles and clue tiles a board operation changed.
    void ShowBoardChange(const BoardChange& change);
    // Draws what an operation changed, then answers its completion events (the wrong-spot
    // message, the answer line opening, the victory); the other events are the caller's.
    void ShowPlayResult(const PlayResult& result);
    void ShowPlayChanges(const PlayResult& result);   // the first half: the drawing
    void AnswerPlayEvents(const PlayResult& result);  // the second half: the completion events
    // The inspector button follows the placed letters.
    void ShowInspectorButton();
    // The whole board as the play holds it, every cell, pile and clue tile.
    void ShowWholeBoard();
    void SetQuoteAsCompleted();
    void ActivateAnswerLine(bool tweenInRiddle);

    // ---- Touch input ----
    void ProcessMouseButtonDown();
    void ProcessMouseDrag();
    void AimArrows(vl::Vec3 from, Arrow::Direction direction);  // while a letter is dragged towards the grid
    Arrow::Direction PileArrowFrom(PlacedFrom piles, vl::Vec3 from, vl::Vec3 to) const;
    // The lifted copy of the dragged letter: above a finger, at a mouse pointer; hidden at rest.
    void ShowDraggedTile(char16_t letter);
    void HideDraggedTile();
    void ProcessMouseButtonUp();
    void MovePressedLetter(CellRef from, CellRef to);  // the release of a placed letter
    // The release of a pile tile on itself: the letter goes to the first empty cell of the tile's
    // row or column (the play's Tap), or the cell shakes where the piles across have no copy; a
    // clue tile's goes to the first empty cell of its word.
    void FindNextAvailableRowSpot();
    void FindNextAvailableColSpot();
    void TapPileTile(Axis own);
    void FindNextAvailableAnswerSpot();
    int ClueIndexOf(const Tile* clue) const;           // its place among the answer clue tiles, or -1
    bool CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit);
    bool ReleasedOnButton(vl::GameObject* buttonObject);
    vl::GameObject* ButtonForCode(ObjectType code) const;  // the button a press code stands for
    void ResetTouchState();
    bool RayHits(const vl::GameObject* obj);  // collider of obj against globalRay
    vl::Vec3 TouchPoint() const { return globalRay.origin; }

    // ---- Selection: the targeting's, on this touch's ray ----
    void ScanForTappedRowClue();
    void ScanForTappedColClue();
    void ScanForTappedReceptacle();
    void ScanForTappedAnswerComponent();
    void ScanForNearestReceptacle();
    void ScanForNearestAnsReceptacle();
    void HighlightStripes();
    // A press the targeting found becomes the touch's press code; Nothing leaves it as it was.
    void TakePress(BoardTargeting::Pressed pressed);
    void SelectReceptacle();
    void UnselectReceptacle();
    void SelectAnsReceptacle();
    void UnselectAnsReceptacle();
    // Rows and columns alike, by axis: the selected line, and the axis across.
    int& LineOf(Axis axis) { return targeting.LineOf(axis); }
    static Axis Across(Axis axis) { return BoardTargeting::Across(axis); }
    // A dialog of this scene shrinks away (TweenHelper) and the clock reads on from now.
    void SendDialogOffScreen(vl::GameObject* dialog);
    // The same, and the layer under the dialog takes the touches again.
    void CloseDialog(vl::GameObject* dialog);
    void ShakeCellInError(ReceptacleTile* cell, float depth);

    // ---- Letter effects ----
    // A letter flying to its cell, or popping into view on it, at the size of the line in play.
    void SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer);
    void SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay, const std::string& soundToUse);
    // Letters that go to the answer line take its tiles' size, which upright is not the board's.
    PuzzleEffects::TileSize SizeOfTheLineInPlay() const;

    // ---- Dialogs, progress, scoring, power-ups ----
    static std::string PuzzleNumToPrefCode(const CatalogueState& catalogue, int puzzleNum);
    std::string PuzzleNumToPrefCode(int puzzleNum) const;  // in this run's catalogue
    void SaveProgress();
    void LoadProgress();
    void EraseProgress();
    void SetPuzzleAsCompleted();
    void ShowSolvedPuzzle();
    void PutGoalTimesOnDialogs();
    void BringStartDialogOnScreen();
    // Saves the puzzle in play (not the solved view) and brings the menu over it.
    void OpenMenuDialog();
    void CallGenericDialog(const std::string& titleText, const std::string& dialogText, const std::string& button1Text,
                           const std::string& button2Text, GenericDialogType dialogType, bool enableCheckBox);
    void UpdatePowerupAndCurrencyButtons(int currencyDelta);
    void ProcessButtonRelease(ObjectType code);  // release actions of the tool bar and dialogs
    void UseHint();
    // The hint the play placed, in the grid or on the answer line, drawn.
    void PlaceHintAt(const PlayResult& hint);
    void PlaceAnsHintAt(const PlayResult& hint);
    void Inspect();
    void AutoComplete();
    bool HasSavedProgress() const;  // the key store holds a saved game of the selected puzzle
    void StartNewDayCheck();        // the periodic check for a new calendar day while playing
    void ShowSoundSwitches();       // exactly one of the menu's two sound switches, by the setting

    // Small helpers shared by the source files.
    static void SetText(vl::GameObject* obj, const std::string& text);  // sets and commits
    static vl::TextMesh* TextOf(vl::GameObject* obj);                   // on obj or its first child
    void GhostButton(vl::GameObject* button, bool ghostText);
    void NormalButton(vl::GameObject* button);
    void HideShroud();

    // ---- Victory dialog: the count-up (its authored parts are the part's) ----
    PuzzleVictory victory;
    void OpenQuoteSearch();

    // ---- Keyboard play ----
    void KeyStep(const vl::KeyPress& press);
    void KeyOnBoard(const vl::KeyPress& press);
    void KeyTypeLetter(char16_t letter);
    void KeyBackSpace(bool onlyUnderCursor);
    // Undo and redo: one step of the player's at a time, while solving (the play keeps the steps).
    void UndoStep();
    void RedoStep();
    void ShowUndoButtons();
    // A letter the player placed lands with a buzz.
    void BuzzIfPlayerPlaced(const PlayResult& result);
    bool playerActing = false;  // the frame's touches and keys are being handled
    ObjectType DefaultButtonCode() const;  // what Return presses in a dialog, NOTHING for none
    // In a dialog Tab and Shift+Tab move the focus through its buttons that take a press, in
    // reading order, starting from the default one; Return or Space presses the focused one.
    std::vector<ObjectType> DialogFocusCodes() const;
    void DialogKeyStep(const vl::KeyPress& press);
    void ShowDialogFocus();  // the ring round the button at keyFocus.index of DialogFocusCodes()

    // ---- Sharing and settings ----
    // The solved puzzle's result shared from the victory dialog, and the note on what became of it.
    ResultSharing sharing;
    ResultSharing::Solved SolvedResult() const;  // the puzzle in play as its shared result tells it
    std::string ShareText() const;
    void ShareResult();
    void ShowShareNote(const std::string& note);
    void OpenSettings();
    void ApplyPalette();  // the marks' colours, by the colour-blind-safe setting

    // ---- Power-up steps ----
    // Takes a power-up's coins from the balance, shown and stored.
    void PayFor(const PlayResult& result);
    // The power-ups' show on the board: the hint's and auto-complete's poppers, the inspector's marks.
    PowerupEffects powerupEffects{effects};
    void PlaceMagicSpinner(vl::Vec3 location);
    void MarkReceptacleWrong(ReceptacleTile* cell);
    bool CheckBoxIsOn() const;                  // the generic dialog's check box is shown and On
    void SuppressReminder(GenericDialogType dialogType);  // for good: the setting and its stored key
};
