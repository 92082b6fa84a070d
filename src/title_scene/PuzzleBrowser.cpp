/*
 * Lists the puzzles or packs of the chosen tab and scrolls them with a fixed ring of bars, moving
 * a bar that leaves one end of the view to the other end. InitializePuzzleBrowser makes the bars
 * and has to run first; SetBrowserTab then rebuilds the tab's list and restarts the ring at bar 0.
 * A drag leaves its speed in deltaY, and BrowserScrollStep turns that into movement through
 * MovePuzzleButtons. minButtonIndex and maxButtonIndex name the ring bars at the top and bottom of
 * the column, minPuzzleIndex and maxPuzzleIndex the list positions those bars show, so the two
 * pairs have to change together.
 */
#include "title_scene/PuzzleBrowser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/EnumCode.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/PuzzleStatus.h"
#include "core/ScoreKeys.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "scene_state/GameState.h"
#include "title_scene/PuzzleBar.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"

namespace {

constexpr float packAnimationSeconds = 0.7f;

// Above this lower edge the top bar has left the view and is reused at the bottom; below
// `reuseBelow` the bottom bar has left and is reused at the top.
constexpr float reuseAbove = 0.87f;
constexpr float reuseBelow = -1.08f;
// The column's top rests between these heights once drawn back.
constexpr float restBandLow = 0.425f;
// A column whose end stands higher than this is drawn back down to bottomButtonYpos.
constexpr float bottomPullFrom = PuzzleBrowser::bottomButtonYpos + 0.001f;
// Applied once a frame: a glide of 10 pixels a frame goes on with 9, then 8.1, and after about 110
// frames is down at momentumFloor, where it is set to zero.
constexpr float momentumKept = 0.9f;
constexpr float momentumFloor = 0.0001f;

bool Shown(const vl::GameObject* obj) { return obj && obj->IsShown(); }

void Show(vl::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

using SceneText::SetText;

// Works on either kind of sprite; an object with neither keeps its look.
void Tint(vl::GameObject* obj, const vl::Color& c) {
    if (!obj) return;
    if (auto* s = obj->GetComponent<vl::Sprite>())
        s->color = c;
    else if (auto* a = obj->GetComponent<vl::AnimatedSprite>())
        a->color = c;
}

void SetGhosted(vl::GameObject* obj, bool ghosted) {
    if (Button* b = Button::Of(obj)) {
        if (ghosted)
            b->GhostButton(true);
        else
            b->NormalButton();
    }
}

// The touch height in screen pixels, measured up from the bottom of the screen.
float TouchHeight(const vl::Engine& engine) {
    // Turned round so that a finger moving up gives a positive difference, the direction in which
    // the column's y grows.
    return static_cast<float>(engine.ScreenHeight()) - engine.input().touchY;
}

// The listed ranges, from counts that come from the key store and may be damaged: daily puzzles
// 0 to the returned value - 1, and packs from the returned value down to 1, never past the
// catalogue's end.
int DailyListed(const CatalogueState& cat, const ProgressState& pg) {
    // With 400 daily puzzles in the catalogue, a stored count of 500 becomes 400 and -3 becomes 0.
    // The inner max keeps the upper limit from dropping below 0, a range std::clamp does not
    // accept.
    const int inCatalogue = static_cast<int>(cat.puzzles.size()) - cat.numArchivePuzzles;
    return std::clamp(pg.numPuzzlesOfTheDayUnlocked, 0, std::max(inCatalogue, 0));
}
int NewestListedPack(const CatalogueState& cat, const ProgressState& pg) {
    // Added in long long because a damaged count near the top of int would overflow. 20 available
    // and 5 buyable packs give 24, so packs 24 to 1 are listed; a result below 1 lists none. Pack
    // 0 is left out because its puzzles, 0 to 9, are the starter tab's.
    const long long newest = static_cast<long long>(pg.numPuzzlePacksAvailable) + cat.numBuyablePacks - 1;
    return static_cast<int>(std::min<long long>(newest, static_cast<long long>(cat.puzzlePacks.size()) - 1));
}

// An index outside the catalogue scores 0, so it counts as not completed.
int ScoreOf(const CatalogueState& cat, int puzzleIndex) {
    const auto& puzzles = cat.puzzles;
    if (puzzleIndex < 0 || puzzleIndex >= static_cast<int>(puzzles.size())) return 0;
    return puzzles[static_cast<size_t>(puzzleIndex)].score;
}

}  // namespace

// The speeds scale with the screen height, so scrolling feels alike on every screen. A finger
// crossing the whole height moves the column 1.92 units. The two speeds multiply to 0.0576, the
// share of the remaining gap that a bounce closes each frame. On a screen 2000 pixels high a touch
// turns into a drag after 30 pixels.
PuzzleBrowser::PuzzleBrowser(GameState& state, const vl::Engine& engine) : game(state) {
    const float h = static_cast<float>(engine.ScreenHeight());
    scrollSpeed = 1.92f / h;
    bounceBackSpeed = 0.03f * h;
    tapBecomesDrag = 0.015f * h;
}

void PuzzleBrowser::SetSelectorMinMax() {
    const vl::Date today = game.progress.todaysDate, deploy = game.catalogue.deployDate;
    auto& max = game.handOver.selectorMax;
    const auto& absMax = game.catalogue.selectorAbsoluteMax;
    // A clock before the first daily puzzle (a phone whose clock battery ran flat reads 1970) still
    // reaches the first month and year: a maximum below the minimum would let the selector name
    // months no puzzle belongs to.
    const int months = std::max(0, (today.year - deploy.year) * 12 + today.month - deploy.month);
    const int years = std::max(0, today.year - deploy.year);
    // The daily setting counts months from the deploy date: deployed in November, a February two
    // calendar years later is 2 * 12 + 2 - 11 = 15.
    max[0] = std::min(absMax[0], months);
    // One more than the years passed, because setting 0 is taken by the packs without a year. Two
    // years after deployment the maximum is 3, which shows the deploy year plus 2.
    max[1] = std::min(absMax[1], years) + 1;
}

// Safe to repeat within a scene: lists, captions and indices are made again, while bars already
// made are kept. Catalogue, progress and the selector settings have to be in place before the
// call.
void PuzzleBrowser::InitializePuzzleBrowser() {
    const CatalogueState& cat = game.catalogue;
    const ProgressState& pg = game.progress;
    const int numPuzzles = static_cast<int>(cat.puzzles.size());

    puzzleList[TabIndex(TAB_DAILY_PUZZLES)].clear();
    for (int n = DailyListed(cat, pg) - 1; n >= 0; --n) puzzleList[TabIndex(TAB_DAILY_PUZZLES)].push_back(cat.numArchivePuzzles + n);
    puzzleList[TabIndex(TAB_PUZZLE_PACKS)].clear();
    for (int p = NewestListedPack(cat, pg); p >= 1; --p) puzzleList[TabIndex(TAB_PUZZLE_PACKS)].push_back(p);
    puzzleList[TabIndex(TAB_STARTER_PACK)].clear();
    for (int i = 0; i < 10 && i < numPuzzles; ++i) puzzleList[TabIndex(TAB_STARTER_PACK)].push_back(i);

    tabButtons = {tabDailyPuzzles, tabPuzzlePacks, tabStarterPack};
    // Counted while the lists still cover every month and year, before SetBrowserTab narrows the
    // open one. A pack stands for ten puzzles, so 24 packs read "240 puzzles".
    const int counts[NUM_TABS] = {static_cast<int>(puzzleList[0].size()), 10 * static_cast<int>(puzzleList[1].size()),
                                  static_cast<int>(puzzleList[2].size())};
    for (int t = 0; t < NUM_TABS; ++t) {
        vl::GameObject* caption = tabButtons[static_cast<size_t>(t)] ? tabButtons[static_cast<size_t>(t)]->Child(0) : nullptr;
        if (caption) SetText(caption->GetComponent<vl::TextMesh>(), std::to_string(counts[t]) + " puzzles");
    }

    // The 13 bars and their 130 child bars are made once per scene; scrolling only reuses them.
    if (puzzleListingButtons.empty() && puzzleBarTemplate && puzzleBrowserObject) {
        vl::Scene& sc = *scene();
        const vl::Vec3 rot = puzzleBarTemplate->localRotation;
        const float depth = puzzleBarTemplate->localPosition.z;
        for (int a = 0; a < MAX_PAGE_SIZE; ++a) {
            vl::GameObject* bar = sc.Instantiate(*puzzleBarTemplate, {0, topButtonYpos - a * puzzleBarSpacing, depth},
                                                 rot, puzzleBrowserObject);
            char name[32];
            std::snprintf(name, sizeof name, "PuzzleListing%02d", a);
            bar->SetName(name);
            PuzzleBar* pb = bar->GetComponent<PuzzleBar>();
            pb->OnCreated();
            for (int k = 0; k < PuzzleBar::NUM_CHILD_BARS; ++k) {
                // Copied from the template and not from the finished listing bar, so a child bar
                // gets no child bars of its own.
                vl::GameObject* child = sc.Instantiate(*puzzleBarTemplate, {0, 0, 0}, rot);
                child->SetName("Child" + std::to_string(k));
                // Parented keeping its scene size: a child bar is as tall as a listing bar.
                child->SetParent(bar, true);
                child->GetComponent<PuzzleBar>()->OnCreated();
                pb->childBars[static_cast<size_t>(k)] = child;
            }
            puzzleListingButtons.push_back(bar);
            puzzleListingBars.push_back(pb);
        }
    }

    minButtonIndex = 0;
    maxButtonIndex = MAX_PAGE_SIZE - 1;
    for (int t = 0; t < NUM_TABS; ++t) {
        minPuzzleIndex[static_cast<size_t>(t)] = 0;
        maxPuzzleIndex[static_cast<size_t>(t)] = MAX_PAGE_SIZE - 1;
    }
    initialMouseY = lastMouseY = 0;
    // Replaces the open tab's full list with the chosen month's or year's and gives the bars their
    // first entries.
    SetBrowserTab(game.handOver.selectedTab);
}

// The month and year arrows of one direction are ghosted together, because a year step is cut
// short at the limit and so can still move whenever a month step can.
void PuzzleBrowser::UpdateSelectorButtons() {
    const SceneHandOver& handOver = game.handOver;
    const size_t tab = TabIndex(handOver.selectedTab);
    const int s = handOver.selectorSetting[tab];
    const bool atMin = s == handOver.selectorMin[tab], atMax = s == handOver.selectorMax[tab];
    SetGhosted(selectorPrevMonthButton, atMin);
    SetGhosted(selectorPrevYearButton, atMin);
    SetGhosted(selectorNextMonthButton, atMax);
    SetGhosted(selectorNextYearButton, atMax);
}

void PuzzleBrowser::SetBrowserTab(BrowserTab setting) {
    SceneHandOver& handOver = game.handOver;
    const CatalogueState& cat = game.catalogue;
    // The tab may have been cast from a plain number, as MouseButtonUp does, so it is checked
    // before it indexes the per-tab arrays.
    if (vl::CodeOf(setting) < 0 || vl::CodeOf(setting) >= NUM_TABS) {
        vl::Log("Unknown browser tab: " + std::to_string(vl::CodeOf(setting)));
        return;
    }
    // Stored first, because UpdateSelectorButtons reads the tab from the hand-over.
    handOver.selectedTab = setting;
    UpdateSelectorButtons();
    // Another list: the keyboard's focus on a row of the last one goes back to the header.
    keyFocusRow = keyFocusChild = -1;

    const size_t tab = TabIndex(setting);
    const int s = handOver.selectorSetting[tab];
    // Rebuilt in place. The daily and starter tabs hold catalogue indices, the pack tab holds pack
    // indices, so an entry means nothing without its tab.
    std::vector<int>& list = puzzleList[tab];
    list.clear();
    int total = 0, completed = 0;
    std::string title;
    bool monthButtons = false, yearButtons = false;
    switch (setting) {
        case TAB_DAILY_PUZZLES: {
            // Counts down so that the newest puzzle comes first. Setting 0 is the deploy month
            // itself.
            for (int n = DailyListed(cat, game.progress) - 1; n >= 0; --n) {
                const int index = cat.numArchivePuzzles + n;
                if (cat.puzzles[static_cast<size_t>(index)].monthSinceDeploy == s) list.push_back(index);
            }
            const vl::Date month = cat.deployDate.AddMonths(s);
            // What the month holds, not the days it has: the catalogue's last month may end early,
            // and a total it can never reach would keep its trophy out of reach.
            total = static_cast<int>(list.size());
            title = month.Format("MMMM yyyy");
            for (int index : list) completed += ScoreOf(game.catalogue, index) > 0;
            monthButtons = yearButtons = true;
            break;
        }
        case TAB_PUZZLE_PACKS: {
            for (int p = NewestListedPack(cat, game.progress); p >= 1; --p) {
                const int year = cat.puzzlePacks[static_cast<size_t>(p)].yearSinceDeploy;
                // Setting 0 takes the packs marked -1, which belong to no year; setting 1 takes
                // year 0, the deploy year; setting 2 takes year 1.
                if (s == 0 ? year == -1 : year + 1 == s) list.push_back(p);
            }
            // Ten puzzles for every pack listed: a year counted at a planned figure could read
            // "60 completed out of 50" when the catalogue holds more of it.
            total = 10 * static_cast<int>(list.size());
            title = s == 0 ? std::string("Extra Puzzle Packs") : cat.deployDate.AddYears(s - 1).Format("yyyy");
            for (int p : list)
                for (int k = 0; k < 10; ++k) completed += ScoreOf(game.catalogue, 10 * p + k) > 0;
            // The month arrows move the setting by one, which is a year on this tab. The year
            // arrows move it by 12 and stay hidden.
            monthButtons = true;
            break;
        }
        case TAB_STARTER_PACK:
            for (int i = 0; i < 10 && i < static_cast<int>(cat.puzzles.size()); ++i) list.push_back(i);
            total = 10;
            title = "Starter Pack";
            for (int index : list) completed += ScoreOf(game.catalogue, index) > 0;
            break;
    }
    Show(selectorPrevMonthButton, monthButtons);
    Show(selectorNextMonthButton, monthButtons);
    Show(selectorPrevYearButton, yearButtons);
    Show(selectorNextYearButton, yearButtons);
    SetText(selectorTitle, title);

    // Whole-number division rounds down, so 30 of 31 gives 96 and 100 appears only when nothing is
    // left to solve. An empty list gives 0 instead of a division by zero.
    const int percent = total > 0 ? completed * 100 / total : 0;
    if (percent == 100) {
        // The complete clip stands for the whole display; the figures underneath are left alone.
        if (selectorProgressSprite) selectorProgressSprite->Play(1);
    } else {
        if (selectorProgressSprite) selectorProgressSprite->Play(0);
        SetText(selectorProgressPercentage, std::to_string(percent) + "%");
        if (selectorProgressMeter)
            selectorProgressMeter->localScale = {1, total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0.0f, 1};
    }
    SetText(selectorCompletion, completed == 1 ? "1 puzzle completed out of " + std::to_string(total)
                                               : std::to_string(completed) + " puzzles completed out of " +
                                                     std::to_string(total));
    // A glide left over from the last list must not run on in this one.
    deltaY = 0;

    for (int t = 0; t < NUM_TABS; ++t)
        Tint(tabButtons[static_cast<size_t>(t)], t == vl::CodeOf(setting) ? vl::Color::White() : colorInactiveTab);

    const int size = static_cast<int>(list.size());
    // A list of 5 uses five bars and ends at position 4; a list of 200 uses the full 13 and ends
    // at position 12. An empty list leaves maxPuzzleIndex at -1, which the scrolling code handles
    // as nothing to reuse.
    curPageSize = std::min(size, MAX_PAGE_SIZE);
    minPuzzleIndex[tab] = 0;
    maxPuzzleIndex[tab] = curPageSize - 1;
    maxButtonIndex = 0;
    for (int i = 0; i < static_cast<int>(puzzleListingBars.size()); ++i) {
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        // An opening or closing animation still running would go on moving the children of a bar
        // that is about to show another entry.
        scene()->tweens().Stop(bar->AnimationTag(), false);
        puzzleListingID[static_cast<size_t>(i)] = i;
        if (i >= size) {
            bar->gameObject()->SetActive(false);
            continue;
        }
        bar->gameObject()->SetActive(true);
        if (setting == TAB_PUZZLE_PACKS) {
            const int pack = list[static_cast<size_t>(i)];
            // Whether a pack is open is kept in the catalogue and not in the bar, so it comes back
            // open after a change of tab or a scroll out of view.
            bar->InitializeBar(PuzzleBar::BAR_PACK_TITLE, pack, cat.puzzlePacks[static_cast<size_t>(pack)].expandedInBrowser);
        } else {
            bar->InitializeBar(PuzzleBar::BAR_POTD, list[static_cast<size_t>(i)], false);
        }
        // Spaced as if every row were closed. The next MovePuzzleButtons hangs the rows by their
        // real heights, and BrowserScrollStep calls it even without a scroll while updateNeeded is
        // set.
        UpdatePuzzleListingPosition(i, topButtonYpos - static_cast<float>(i) * puzzleBarSpacing);
        maxButtonIndex = i;
    }
    minButtonIndex = 0;
    Show(scrollBarOuter, false);
    Show(scrollBarInner, false);
}

// index names a ring bar, not a list position. x and depth stay as they were.
void PuzzleBrowser::UpdatePuzzleListingPosition(int index, float ypos) {
    if (index < 0 || index >= static_cast<int>(puzzleListingButtons.size())) return;
    puzzleListingButtons[static_cast<size_t>(index)]->localPosition.y = ypos;
}

// delta is in screen pixels, positive for up; 0 only stacks the rows again by their present
// heights. Afterwards bars that have left the view are given the next entries at the other end, as
// far as the list reaches. A list of 13 rows or fewer never turns the ring, because both loops
// stop at its ends.
void PuzzleBrowser::MovePuzzleButtons(float delta) {
    if (puzzleListingBars.empty()) return;
    const size_t tab = TabIndex(game.handOver.selectedTab);
    const std::vector<int>& list = puzzleList[tab];
    const int size = static_cast<int>(list.size());
    auto y = [this](int i) { return puzzleListingButtons[static_cast<size_t>(i)]->localPosition.y; };
    auto height = [this](int i) { return puzzleListingBars[static_cast<size_t>(i)]->barHeight; };
    // Gives ring bar i the list entry at position pos, as the tab sets its bars up.
    auto setUp = [&](int i, int pos) {
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        // A bar keeps nothing of the entry it showed, its animation included.
        scene()->tweens().Stop(bar->AnimationTag(), false);
        puzzleListingID[static_cast<size_t>(i)] = pos;
        const int entry = list[static_cast<size_t>(pos)];
        if (tab == TabIndex(TAB_PUZZLE_PACKS))
            bar->InitializeBar(PuzzleBar::BAR_PACK_TITLE, entry,
                               game.catalogue.puzzlePacks[static_cast<size_t>(entry)].expandedInBrowser);
        else
            bar->InitializeBar(PuzzleBar::BAR_POTD, entry, false);
    };

    // Only the top bar moves by delta. The others are hung one below the other from it, so a pack
    // that grows pushes down the rows after it and leaves those before it in place.
    UpdatePuzzleListingPosition(minButtonIndex, y(minButtonIndex) + scrollSpeed * delta);
    for (int k = 1; k < curPageSize; ++k) {
        // The order wraps round the ring: with bar 11 on top, the next ones down are 12, 0 and 1.
        const int prev = (minButtonIndex + k - 1) % MAX_PAGE_SIZE, cur = (minButtonIndex + k) % MAX_PAGE_SIZE;
        UpdatePuzzleListingPosition(cur, y(prev) - height(prev));
    }

    // With bars 0 to 12 showing positions 0 to 12, bar 0 leaves at the top and takes position 13.
    // The top bar is then 1, the bottom bar 0, and the positions run from 1 to 13. It repeats
    // because one fast step can push out several bars.
    while (y(minButtonIndex) - height(minButtonIndex) > reuseAbove) {
        const int next = maxPuzzleIndex[tab] + 1;
        if (next >= size) break;
        const int bar = minButtonIndex;
        setUp(bar, next);
        // Placed before the indices change, as maxButtonIndex still has to name the old bottom bar
        // here.
        UpdatePuzzleListingPosition(bar, y(maxButtonIndex) - height(maxButtonIndex));
        ++maxPuzzleIndex[tab];
        ++minPuzzleIndex[tab];
        maxButtonIndex = bar;
        minButtonIndex = (bar + 1) % MAX_PAGE_SIZE;
    }
    while (y(maxButtonIndex) < reuseBelow) {
        const int prev = minPuzzleIndex[tab] - 1;
        if (prev < 0) break;
        const int bar = maxButtonIndex;
        setUp(bar, prev);
        // A bar's y is its top edge, so the new top bar stands higher by its own height. setUp has
        // to run first: an open pack needs the room of eleven rows, and the old height belonged to
        // another entry.
        UpdatePuzzleListingPosition(bar, y(minButtonIndex) + height(bar));
        --minPuzzleIndex[tab];
        --maxPuzzleIndex[tab];
        minButtonIndex = bar;
        maxButtonIndex = (bar + MAX_PAGE_SIZE - 1) % MAX_PAGE_SIZE;
    }
}

void PuzzleBrowser::MouseButtonDown(TitleTouch& touch) {
    vl::Engine& engine = scene()->engine();
    initialMouseY = lastMouseY = TouchHeight(engine);

    // The header is tested before the rows and returns, so a row lying beneath it cannot take the
    // same touch.
    if (touch.RayHits(border) || touch.RayHits(selectorBar)) {
        // The header: tabs, back button and selector. It never scrolls the column.
        touch.draggable = false;
        for (int i = 0; i < NUM_TABS; ++i) {
            if (i == vl::CodeOf(game.handOver.selectedTab) || !touch.RayHits(tabButtons[static_cast<size_t>(i)])) continue;
            // A tab whose list is empty takes no press. The return follows either way, since the
            // touch has found its tab.
            if (!puzzleList[static_cast<size_t>(i)].empty()) {
                touch.objectTypePressed = DIFFICULTY_TAB;
                touch.objectNumberPressed = i;
            }
            return;
        }
        touch.CheckForButtonHit(tabBackButton, BACK_BUTTON);
        touch.CheckForButtonHit(selectorPrevMonthButton, SELECTOR_PREV_MONTH);
        touch.CheckForButtonHit(selectorNextMonthButton, SELECTOR_NEXT_MONTH);
        touch.CheckForButtonHit(selectorPrevYearButton, SELECTOR_PREV_YEAR);
        touch.CheckForButtonHit(selectorNextYearButton, SELECTOR_NEXT_YEAR);
        return;
    }

    // Walks the ring bars in use, and i is what the press remembers. It is a bar's number and not
    // its list position, which puzzleListingID would give.
    for (int i = 0; i < curPageSize && i < static_cast<int>(puzzleListingBars.size()); ++i) {
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        if (touch.RayHits(bar->gameObject())) {
            touch.objectTypePressed = PUZZLE_ENTRY;
            touch.objectNumberPressed = i;
            bar->SetBarAppearance(true);
        }
        // expanded turns false as soon as a pack starts to close, so puzzles still sliding back
        // take no press.
        if (touch.objectTypePressed == NOTHING && bar->barType == PuzzleBar::BAR_PACK_TITLE && bar->expanded) {
            for (int k = 0; k < PuzzleBar::NUM_CHILD_BARS; ++k) {
                PuzzleBar* child = bar->ChildBar(k);
                if (child && touch.RayHits(child->gameObject())) {
                    touch.objectTypePressed = PUZZLE_CHILD;
                    touch.objectNumberPressed = i;
                    touch.objectChildNumberPressed = k;
                    child->SetBarAppearance(true);
                    break;
                }
            }
        }
    }
    // Set even when no row was hit, so a drag that starts on an empty spot scrolls as well.
    touch.draggable = true;
}

void PuzzleBrowser::MouseDrag(TitleTouch& touch) {
    const float h = TouchHeight(scene()->engine());
    // The way since the last call, not since the press. BrowserScrollStep applies it, and what is
    // left after the finger lifts becomes the glide.
    deltaY = h - lastMouseY;
    lastMouseY = h;
    // Measured from where the finger came down. Below the limit the column already follows the
    // finger, but the press is kept, so a slightly shaky tap still opens its row.
    if (std::fabs(h - initialMouseY) <= tapBecomesDrag) return;
    // The touch has become a scroll: the pressed bar lets go.
    if (touch.objectTypePressed == PUZZLE_CHILD) {
        if (PuzzleBar* child = puzzleListingBars[static_cast<size_t>(touch.objectNumberPressed)]->ChildBar(touch.objectChildNumberPressed))
            child->SetBarAppearance(false);
        touch.objectTypePressed = NOTHING;
        touch.objectNumberPressed = touch.objectChildNumberPressed = -1;
    } else if (touch.objectTypePressed == PUZZLE_ENTRY) {
        puzzleListingBars[static_cast<size_t>(touch.objectNumberPressed)]->SetBarAppearance(false);
        touch.objectTypePressed = NOTHING;
        touch.objectNumberPressed = -1;
    }
}

// Returns the catalogue index of the puzzle to play, or nothing when the release changed the
// browser itself or came to no effect. A press counts only if the finger lifts over the object it
// began on.
std::optional<int> PuzzleBrowser::MouseButtonUp(TitleTouch& touch) {
    SceneHandOver& handOver = game.handOver;
    const bool barPressed = touch.objectNumberPressed >= 0 && touch.objectNumberPressed < static_cast<int>(puzzleListingBars.size());
    // Both bar cases below index the ring with this number, so a press that names no bar ends
    // here.
    if ((touch.objectTypePressed == PUZZLE_ENTRY || touch.objectTypePressed == PUZZLE_CHILD) && !barPressed) return std::nullopt;
    switch (touch.objectTypePressed) {
        case DIFFICULTY_TAB:
            if (touch.objectNumberPressed >= 0 && touch.objectNumberPressed < NUM_TABS &&
                touch.RayHits(tabButtons[static_cast<size_t>(touch.objectNumberPressed)]))
                SetBrowserTab(static_cast<BrowserTab>(touch.objectNumberPressed));
            return std::nullopt;
        case PUZZLE_ENTRY: {
            PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(touch.objectNumberPressed)];
            bar->SetBarAppearance(false);
            if (touch.RayHits(bar->gameObject())) {
                if (bar->barType == PuzzleBar::BAR_PACK_TITLE) {
                    // Toggling starts the slide; the move by 0 then stacks the column by its
                    // present heights without scrolling it.
                    TogglePuzzlePack(touch.objectNumberPressed);
                    MovePuzzleButtons(0);
                } else {
                    return bar->barEntryID;
                }
            }
            return std::nullopt;
        }
        case PUZZLE_CHILD: {
            PuzzleBar* child = puzzleListingBars[static_cast<size_t>(touch.objectNumberPressed)]->ChildBar(touch.objectChildNumberPressed);
            if (!child) return std::nullopt;
            child->SetBarAppearance(false);
            if (touch.RayHits(child->gameObject())) return child->barEntryID;
            return std::nullopt;
        }
        case SELECTOR_PREV_MONTH:
        case SELECTOR_NEXT_MONTH:
        case SELECTOR_PREV_YEAR:
        case SELECTOR_NEXT_YEAR: {
            vl::GameObject* buttons[] = {selectorPrevMonthButton, selectorNextMonthButton, selectorPrevYearButton,
                                         selectorNextYearButton};
            // The array is indexed by the distance from SELECTOR_PREV_MONTH, so its order has to
            // match the four codes, which have to follow one another.
            if (!touch.ReleasedOnButton(buttons[vl::CodeOf(touch.objectTypePressed) - vl::CodeOf(SELECTOR_PREV_MONTH)])) return std::nullopt;
            const size_t tab = TabIndex(handOver.selectedTab);
            const int s = handOver.selectorSetting[tab], lo = handOver.selectorMin[tab], hi = handOver.selectorMax[tab];
            int next = s;
            switch (touch.objectTypePressed) {
                case SELECTOR_PREV_MONTH: if (s > lo) next = s - 1; break;
                case SELECTOR_NEXT_MONTH: if (s < hi) next = s + 1; break;
                // A year step stops at the limit instead of being refused: from 15 with a minimum
                // of 0 it goes to 3, then to 0. From 15 with a maximum of 20 the next year is 20.
                case SELECTOR_PREV_YEAR: if (s > lo) next = std::max(s - 12, lo); break;
                case SELECTOR_NEXT_YEAR: if (s < hi) next = std::min(s + 12, hi); break;
                default: break;  // only the four selector codes reach here
            }
            // At a limit nothing changes, and the list keeps its scroll position because it is not
            // rebuilt.
            if (next != s) {
                handOver.selectorSetting[tab] = next;
                minPuzzleIndex[tab] = 0;
                SetBrowserTab(handOver.selectedTab);
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Meant to run once a frame. It first replaces the speed if the column has to be drawn back, then
// moves by it and lets it fade.
void PuzzleBrowser::BrowserScrollStep(const TitleTouch& touch) {
    if (puzzleListingBars.empty()) return;
    SceneHandOver& handOver = game.handOver;
    // While a finger drags, the column may be pulled past its ends; it is drawn back only after
    // draggable is cleared.
    if (!touch.draggable) {
        const float top = puzzleListingButtons[static_cast<size_t>(minButtonIndex)]->localPosition.y;
        // A top this high is normal inside a long list, so the column's end decides. A list too
        // short to fill the view is pulled down only until its top is no longer above
        // topButtonYpos, because then this test fails.
        if (top > topButtonYpos) {
            const float bottom = puzzleListingButtons[static_cast<size_t>(maxButtonIndex)]->localPosition.y -
                                 puzzleListingBars[static_cast<size_t>(maxButtonIndex)]->barHeight;
            if (bottom > bottomPullFrom) deltaY = bounceBackSpeed * (bottomButtonYpos - bottom);
        } else if (top < restBandLow) {
            // The speed shrinks with the gap: 0.1 units short gives 0.003 of the screen height in
            // pixels, which scrollSpeed turns into 0.00576 units this frame.
            deltaY = bounceBackSpeed * (topButtonYpos - top);
        }
    }
    // updateNeeded brings the call even at speed 0, so the rows below a sliding pack keep up with
    // its height.
    if (deltaY != 0 || handOver.updateNeeded) {
        MovePuzzleButtons(deltaY);
        if (std::fabs(deltaY) > momentumFloor)
            deltaY *= momentumKept;
        else
            deltaY = 0;
    }
}

// Bars are written in ring order, not from top to bottom. puzzleListingID tells which list
// position each one shows, and minButtonIndex tells where the column starts.
void PuzzleBrowser::Dump(vl::Json& c, const TitleTouch& touch) const {
    auto ints = [](const auto& values) {
        vl::Json j = vl::Json::Array();
        for (int v : values) j.Push(v);
        return j;
    };
    c.Set("curPageSize", curPageSize);
    c.Set("minButtonIndex", minButtonIndex);
    c.Set("maxButtonIndex", maxButtonIndex);
    c.Set("minPuzzleIndex", ints(minPuzzleIndex));
    c.Set("maxPuzzleIndex", ints(maxPuzzleIndex));
    c.Set("puzzleListingID", ints(puzzleListingID));
    vl::Json lists = vl::Json::Array();
    for (const auto& l : puzzleList) lists.Push(ints(l));
    c.Set("puzzleList", std::move(lists));
    c.Set("deltaY", deltaY);
    c.Set("keyFocusRow", keyFocusRow);
    c.Set("keyFocusChild", keyFocusChild);
    c.Set("draggable", touch.draggable);
    c.Set("objectNumberPressed", touch.objectNumberPressed);
    c.Set("objectChildNumberPressed", touch.objectChildNumberPressed);
    c.Set("updateNeeded", game.handOver.updateNeeded);
    vl::Json bars = vl::Json::Array();
    for (const PuzzleBar* b : puzzleListingBars) {
        vl::Json j = vl::Json::Object();
        j.Set("barType", vl::CodeOf(b->barType));
        j.Set("barEntryID", b->barEntryID);
        // A pack and a puzzle keep their status in different fields with different codes, so
        // barType is needed to read this number.
        j.Set("barStatus", b->barType == PuzzleBar::BAR_PACK_TITLE ? vl::CodeOf(b->barPackStatus) : vl::CodeOf(b->barStatus));
        j.Set("barScore", b->barScore);
        j.Set("barHeight", b->barHeight);
        j.Set("expanded", b->expanded);
        j.Set("animating", scene()->tweens().IsRunning(b->AnimationTag()));
        vl::Json children = vl::Json::Array();
        for (int k = 0; k < PuzzleBar::NUM_CHILD_BARS; ++k)
            if (const PuzzleBar* child = b->ChildBar(k)) children.Push(child->barEntryID);
        j.Set("childEntryIDs", std::move(children));
        bars.Push(std::move(j));
    }
    c.Set("bars", std::move(bars));
}

// selectedListing is a ring bar. The bar's expanded and the catalogue's expandedInBrowser change
// at once, while the height follows over the animation, so a bar reused halfway is set up in its
// final state.
void PuzzleBrowser::TogglePuzzlePack(int selectedListing) {
    if (selectedListing < 0 || selectedListing >= static_cast<int>(puzzleListingBars.size())) return;
    PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(selectedListing)];
    vl::Tweener& tweens = scene()->tweens();
    const std::string tag = bar->AnimationTag();
    // A toggle during the slide is ignored; two animations would set the same child positions
    // against each other.
    if (tweens.IsRunning(tag)) return;

    auto& packs = game.catalogue.puzzlePacks;
    if (bar->barEntryID < 0 || bar->barEntryID >= static_cast<int>(packs.size())) {
        vl::Log("TogglePuzzlePack: listing bar " + std::to_string(selectedListing) + " shows no pack");
        return;
    }
    PuzzlePackData& pack = packs[static_cast<size_t>(bar->barEntryID)];

    // Scrolling reuses the bars without destroying them, so the callbacks can hold the plain
    // pointer. They have to be stopped by tag before the bar takes another entry.
    auto step = [bar](float v) { bar->AdjustHeights(v); };
    if (bar->expanded) {
        if (bar->barExpanderSprite) bar->barExpanderSprite->Play("Closed");
        vl::Tween& t = tweens.Float(1, 0, packAnimationSeconds, step, vl::Ease::OutCubic);
        t.tag = tag;
        t.target = bar->gameObject();
        // The puzzles stay visible until they are back behind the bar; hidden at the start, they
        // would vanish instead of sliding in.
        t.onComplete = [bar] { bar->DeactivateAllChildren(); };
        bar->expanded = false;
        pack.expandedInBrowser = false;
    } else {
        if (bar->barExpanderSprite) bar->barExpanderSprite->Play("Open");
        // Fills and shows the puzzles before the slide, so they are seen coming out from behind
        // the bar.
        bar->ActivateAllChildren();
        vl::Tween& t = tweens.Float(0, 1, packAnimationSeconds, step, vl::Ease::OutCubic);
        t.tag = tag;
        t.target = bar->gameObject();
        bar->expanded = true;
        pack.expandedInBrowser = true;
        if (pack.status == PackStatus::NEW) {
            // A pack stops being new the first time it is opened, for good.
            pack.status = PackStatus::OPENED;
            // The bar is not set up again here, so its badge has to be taken off directly.
            if (bar->barIconSprite) bar->barIconSprite->gameObject()->SetActive(false);
            StorePuzzlePackKey(game, bar->barEntryID, false);
            StoreAllUnsavedKeys(game.progress);
        }
    }
}

// Turns a list position into the object showing it: the row's own bar for a negative child,
// otherwise that puzzle of an open pack. Null means that no bar holds the row now, that the object
// is hidden, or that the pack is closed.
vl::GameObject* PuzzleBrowser::RowObject(int row, int child) const {
    if (row < 0) return nullptr;
    for (int i = 0; i < curPageSize && i < static_cast<int>(puzzleListingBars.size()); ++i) {
        if (puzzleListingID[static_cast<size_t>(i)] != row) continue;
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        if (!Shown(bar->gameObject())) return nullptr;
        if (child < 0) return bar->gameObject();
        if (bar->barType != PuzzleBar::BAR_PACK_TITLE || !bar->expanded) return nullptr;
        PuzzleBar* c = bar->ChildBar(child);
        return c && Shown(c->gameObject()) ? c->gameObject() : nullptr;
    }
    return nullptr;
}

// Counts from child 0 up to the first one not shown, so a closed pack, a single puzzle and a row
// without a bar give 0.
int PuzzleBrowser::RowChildCount(int row) const {
    int count = 0;
    while (count < PuzzleBar::NUM_CHILD_BARS && RowObject(row, count)) ++count;
    return count;
}

// MovePuzzleButtons takes pixels and multiplies by scrollSpeed, so scene units are divided by it
// first. On a screen 1000 pixels high a row of 0.1746683 units is about 91 pixels. Positive units
// move the column up.
void PuzzleBrowser::ScrollListingBy(float units) {
    if (scrollSpeed <= 0) return;
    MovePuzzleButtons(units / scrollSpeed);
}

// Scrolls just far enough for the row, or one puzzle of an open pack, to lie between topButtonYpos
// and bottomButtonYpos. It works in passes, since each move may reuse bars, and looks the object
// up again every time.
void PuzzleBrowser::BringRowIntoView(int row, int child) {
    const int size = static_cast<int>(puzzleList[TabIndex(game.handOver.selectedTab)].size());
    if (row < 0 || row >= size || puzzleListingButtons.empty() || !puzzleBrowserObject) return;
    const size_t tab = TabIndex(game.handOver.selectedTab);
    // Heights in the listing's own units (the bars' local positions), as the bounce-back reads them.
    auto localY = [&](const vl::Vec3& world) { return puzzleBrowserObject->WorldToLocal(world).y; };
    // A row the 13 bars do not show yet is reached a bar at a time, as a finger scrolling would
    // reuse the bars; a month holds at most 31 rows, a year's packs a few dozen.
    for (int guard = 0; guard < 4 * size + 8; ++guard) {
        vl::GameObject* obj = RowObject(row, child);
        if (!obj) {
            if (!RowObject(row, -1)) {
                // A row before the first one held needs the column moved down, a later one needs
                // it moved up. Each pass goes one row's spacing, and MovePuzzleButtons reuses bars
                // on the way.
                ScrollListingBy(row < minPuzzleIndex[tab] ? -puzzleBarSpacing : puzzleBarSpacing);
                continue;
            }
            obj = RowObject(row, -1);  // a pack that has no such puzzle shown: its own bar
        }
        float top = localY(obj->WorldPosition()), bottom = top;
        // The collider gives the row's real edges; without one, the origin stands for both. The
        // swap keeps top the higher of the two should the conversion turn them round.
        if (auto* box = obj->GetComponent<vl::BoxCollider>()) {
            const vl::Vec3 half{box->size.x / 2, box->size.y / 2, 0};
            top = localY(obj->LocalToWorld({box->center.x, box->center.y + half.y, box->center.z}));
            bottom = localY(obj->LocalToWorld({box->center.x, box->center.y - half.y, box->center.z}));
            if (top < bottom) std::swap(top, bottom);
        }
        // Stays 0 when the row is already fully inside, which ends the loop without moving
        // anything.
        float shift = 0;
        if (top > topButtonYpos) shift = topButtonYpos - top;
        else if (bottom < bottomButtonYpos) shift = bottomButtonYpos - bottom;
        // Never past the listing's ends: its first row stays at the top, its last at the bottom.
        auto y = [&](int i) { return puzzleListingButtons[static_cast<size_t>(i)]->localPosition.y; };
        // Applies only when the last row has a bar, as the column's end is unknown before that.
        // With the end 0.02 below bottomButtonYpos a wanted 0.1 is cut to 0.02; an end at or above
        // it allows no move.
        if (shift > 0 && maxPuzzleIndex[tab] >= size - 1) {
            const float end = y(maxButtonIndex) - puzzleListingBars[static_cast<size_t>(maxButtonIndex)]->barHeight;
            shift = std::min(shift, std::max(0.0f, bottomButtonYpos - end));
        }
        // The same limit for the other end: with the first row 0.05 above topButtonYpos, a wanted
        // -0.1 becomes -0.05.
        if (shift < 0 && minPuzzleIndex[tab] <= 0) shift = std::max(shift, std::min(0.0f, topButtonYpos - y(minButtonIndex)));
        if (std::fabs(shift) < 1e-4f) break;
        ScrollListingBy(shift);
    }
    // A key's scroll ends where it is: no glide left over from a finger.
    deltaY = 0;
}

// Shows the tab's list from position first, with that row's top edge at topY. It relies on
// SetBrowserTab having built the list, switched the bars on and set curPageSize.
void PuzzleBrowser::ShowListingFrom(int first, float topY) {
    const size_t tab = TabIndex(game.handOver.selectedTab);
    const std::vector<int>& list = puzzleList[tab];
    const int size = static_cast<int>(list.size());
    // Held back so that every bar in use gets an entry: with 30 rows and 13 bars the last possible
    // start is 17.
    first = std::clamp(first, 0, std::max(0, size - curPageSize));
    for (int i = 0; i < curPageSize && i < static_cast<int>(puzzleListingBars.size()); ++i) {
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        scene()->tweens().Stop(bar->AnimationTag(), false);
        puzzleListingID[static_cast<size_t>(i)] = first + i;
        const int entry = list[static_cast<size_t>(first + i)];
        if (tab == TabIndex(TAB_PUZZLE_PACKS))
            bar->InitializeBar(PuzzleBar::BAR_PACK_TITLE, entry,
                               game.catalogue.puzzlePacks[static_cast<size_t>(entry)].expandedInBrowser);
        else
            bar->InitializeBar(PuzzleBar::BAR_POTD, entry, false);
    }
    minButtonIndex = 0;
    maxButtonIndex = std::max(0, curPageSize - 1);
    minPuzzleIndex[tab] = first;
    maxPuzzleIndex[tab] = first + curPageSize - 1;
    // Placing bar 0 is enough, since the move by 0 hangs the others below it. That call may also
    // turn the ring if topY leaves a bar out of view.
    UpdatePuzzleListingPosition(0, topY);
    MovePuzzleButtons(0);
}

// Takes over the scroll position and glide of another browser, whose bars must still exist while
// this runs. The result tells whether a drag goes on under the finger, so false can also mean that
// only position and glide were carried over.
bool PuzzleBrowser::CarryOver(const PuzzleBrowser& before, bool scrolling, TitleTouch& touch) {
    // A different number of rows in use means a different list, and an empty one has no row to
    // start from; the browser then stays as SetBrowserTab left it.
    if (before.curPageSize != curPageSize || curPageSize <= 0) return false;
    const size_t tab = TabIndex(game.handOver.selectedTab);
    const float topY = before.puzzleListingButtons[static_cast<size_t>(before.minButtonIndex)]->localPosition.y;
    // Bar heights are in scene units, so the top row's y holds on a screen of another size. For
    // the speed below, 20 pixels a frame on a screen 1000 high become 40 on one 2000 high, 0.0384
    // units on both.
    ShowListingFrom(before.minPuzzleIndex[tab], topY);
    // deltaY is finger pixels a frame; the glide keeps its speed in scene units.
    deltaY = before.scrollSpeed > 0 ? before.deltaY * before.scrollSpeed / scrollSpeed : 0;
    if (!scrolling) return false;
    // A scroll under the finger goes on from where the finger is on the new screen.
    const vl::Engine& engine = scene()->engine();
    touch.objectTypePressed = NOTHING;
    touch.draggable = true;
    // Starts from the finger's present height, or the next MouseDrag would take the difference
    // between the two screens for a jump.
    lastMouseY = static_cast<float>(engine.ScreenHeight()) - engine.input().touchY;
    initialMouseY = lastMouseY + 2 * tapBecomesDrag;  // already a scroll, never a tap
    return true;
}
