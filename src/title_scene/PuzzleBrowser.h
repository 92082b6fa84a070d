#pragma once
// PuzzleBrowser: the title scene's puzzle browser -- the three tabs (daily puzzles by month, packs
// by year, the starter pack) with their lists, the month and year selector with its progress
// display, and the listing: a column of 13 bars reused as a finger, the wheel or the keyboard
// scrolls it, with momentum and a bounce-back at its ends, and packs that open and close in it.
// It works on the run's GameState (the catalogue, the progress and the browser's hand-over
// settings), which outlives it, and on the scene it is attached to at the scene's start. Its
// objects are set by the browser's authoring code and may be null until then. It handles its
// share of a touch on the TitleTouch the controller lends it and tells the controller what to do
// (a puzzle to launch, a press of the back button) by the values it returns; it never calls the
// controller. The keyboard's focus on a row of the listing is kept here, with the listing.
#include <array>
#include <optional>
#include <vector>

#include "core/EnumCode.h"
#include "platform/Math.h"
#include "scene_state/SceneModes.h"
#include "title_scene/TitleTouch.h"

namespace vl {
class AnimatedSprite;
class Engine;
class GameObject;
class Json;
class Scene;
class TextMesh;
}  // namespace vl

class GameState;
class PuzzleBar;

class PuzzleBrowser {
public:
    using enum BrowserTab;
    using enum TitleObjectType;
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

    GameState& game;

    // ---- Scene objects (set by the authoring code) ----
    vl::GameObject* puzzleBrowserObject = nullptr;
    vl::GameObject* border = nullptr;
    vl::GameObject* selectorBar = nullptr;
    vl::GameObject* tabDailyPuzzles = nullptr;
    vl::GameObject* tabPuzzlePacks = nullptr;
    vl::GameObject* tabStarterPack = nullptr;
    vl::GameObject* tabBackButton = nullptr;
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

    // ---- Per-scene fields ----
    // Finger pixels to scene units, the bounce-back's pull and how far a press may move before it
    // becomes a scroll, from the screen's height.
    float scrollSpeed = 0;
    float bounceBackSpeed = 0;
    float tapBecomesDrag = 0;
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
    // The row of the listing the keyboard's focus is on: its position in the tab's list, and within
    // an open pack the puzzle's index (-1: the row's own bar); -1, -1 when the focus is elsewhere.
    // A row keeps the focus while the 13 bars are reused for others, and while it is scrolled out
    // of view; another list (tab, month or year) takes it back to the header.
    int keyFocusRow = -1;
    int keyFocusChild = -1;

    // The screen-height values are taken from the engine the scene runs on.
    PuzzleBrowser(GameState& game, const vl::Engine& engine);
    // The scene the browser's objects live in; set at the scene's start, before anything else.
    void Attach(vl::Scene& scene) { scene_ = &scene; }

    void SetSelectorMinMax();
    void InitializePuzzleBrowser();
    void SetBrowserTab(BrowserTab setting);
    void UpdateSelectorButtons();
    void UpdatePuzzleListingPosition(int index, float ypos);
    void MovePuzzleButtons(float deltaY);
    void TogglePuzzlePack(int selectedListing);
    // One frame of the listing's glide and, while no finger holds it, its bounce-back.
    void BrowserScrollStep(const TitleTouch& touch);
    // Shows the tab's list from position `first` on, its top bar at height `topY`.
    void ShowListingFrom(int first, float topY);

    // The browser's share of a touch: the press, the finger's move (a press that moves far enough
    // becomes a scroll), and the release for the browser's own codes (tabs, bars, selectors),
    // which returns the puzzle a bar launches, if any.
    void MouseButtonDown(TitleTouch& touch);
    void MouseDrag(TitleTouch& touch);
    std::optional<int> MouseButtonUp(TitleTouch& touch);

    // The listing's rows for the keyboard: the shown bar of a row (child -1) or of a puzzle in an
    // open pack's row, when one of the 13 bars shows it (null otherwise), and how many puzzles of
    // the row are shown.
    vl::GameObject* RowObject(int row, int child) const;
    int RowChildCount(int row) const;
    // Scrolls the listing, as a finger would, until the row's bar is wholly in view (or as far
    // as the listing's ends allow).
    void BringRowIntoView(int row, int child);
    // Scrolls the listing by `units` scene units, up for a positive value, as a wheel does.
    void ScrollListingBy(float units);

    // After a relayout: the listing where the browser before it showed it, still gliding if it
    // was flung; a scroll under the finger (`scrolling`) goes on from where the finger is now.
    // Returns whether the touch was carried on.
    bool CarryOver(const PuzzleBrowser& before, bool scrolling, TitleTouch& touch);

    // The browser's fields, and the touch in progress as the listing sees it, into the dump.
    void Dump(vl::Json& controllerObject, const TitleTouch& touch) const;

private:
    vl::Scene* scene() const { return scene_; }
    vl::Scene* scene_ = nullptr;
};
