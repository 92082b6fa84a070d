// TitleScreen: keyboard play. The focus walks what the finger could press in the current mode, in
// reading order; Return (or Space) presses the focused object exactly as a tap at its centre does,
// so every button, tab and bar keeps one way of acting. Dialogs start on their default button:
// the safe first button of the quit and reset prompts, OK, Close or Done.
#include <algorithm>
#include <cmath>

#include "scene_state/GameState.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "title_scene/PuzzleBar.h"
#include "title_scene/TitleScreen.h"

namespace {

bool Shown(const vl::GameObject* obj) { return obj && obj->IsShown(); }

vl::Vec3 TouchCentre(const vl::GameObject* obj) {
    if (auto* box = obj->GetComponent<vl::BoxCollider>()) return obj->LocalToWorld(box->center);
    return obj->WorldPosition();
}

}  // namespace

std::vector<vl::GameObject*> TitleScreen::FocusList() const {
    std::vector<vl::GameObject*> list;
    auto add = [&](vl::GameObject* obj) {
        if (Shown(obj)) list.push_back(obj);
    };
    switch (game.handOver.titleScreenControlMode) {
        case TITLE_SCREEN_ACTIVE:
            if (game.progress.todaysPuzzleID != -1) add(puzzleOfTheDayButton);
            add(resetScoresButton);
            add(browseButton);
            add(helpButton);
            add(statsButton);
            add(settingsButton);
            add(aboutUsButton);
            add(searchForQuotesButton);
            add(eMailUsButton);
            add(titleSoundOnButton);
            add(titleSoundOffButton);
            add(makePuzzleButton);  // last, so the older buttons keep the places players learnt
            break;
        case BROWSING_PUZZLES:
            // The rows of the listing come after these (BrowserKeyStep).
            add(tabBackButton);
            for (vl::GameObject* tab : tabButtons) add(tab);
            add(selectorPrevYearButton);
            add(selectorPrevMonthButton);
            add(selectorNextMonthButton);
            add(selectorNextYearButton);
            break;
        case GENERIC_DIALOG_ACTIVE:
            add(genericDialog.button1);
            add(genericDialog.button2);
            break;
        case SEEING_WHATS_NEW:
            add(whatsNewOKButton);
            break;
        case STATS_ACTIVE:
            add(statsCloseButton);
            break;
        case SETTINGS_ACTIVE:
            for (vl::GameObject* row : settings.rows) add(row);
            add(settings.doneButton);
            break;
        default:
            break;
    }
    return list;
}

int TitleScreen::DefaultFocus(const std::vector<vl::GameObject*>& list) const {
    if (list.empty()) return -1;
    if (game.handOver.titleScreenControlMode == SETTINGS_ACTIVE) return static_cast<int>(list.size()) - 1;
    return 0;
}

void TitleScreen::TapAt(vl::GameObject* obj) {
    const vl::Vec3 c = TouchCentre(obj);
    globalRay = vl::Ray{{c.x, c.y, -100.0f}, {0, 0, 1}};
    ProcessMouseButtonDown();
    // Whatever the press started on is released over it at once.
    draggable = false;
    if (objectTypePressed != NOT_PRESSED) ProcessMouseButtonUp();
}

void TitleScreen::KeyStep(const vl::KeyPress& press) {
    SceneHandOver& handOver = game.handOver;
    if (handOver.titleScreenControlMode == CREDITS_ACTIVE) {
        if (press.key == vl::Key::Return || press.key == vl::Key::Space) DismissCredits();
        return;
    }
    const std::vector<vl::GameObject*> list = FocusList();
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    // The first key that moves the focus only shows where it is.
    const bool shown = keyFocusRing && keyFocusRing->ActiveSelf();
    const bool fresh = !shown || (keyFocusRow < 0 && (keyFocus < 0 || keyFocus >= n));
    if (keyFocus < 0 || keyFocus >= n) keyFocus = DefaultFocus(list);
    if (handOver.titleScreenControlMode == BROWSING_PUZZLES) {
        if (BrowserKeyStep(press, fresh, n)) {
            ShowKeyFocus();
            return;
        }
    } else {
        keyFocusRow = keyFocusChild = -1;
    }
    const int step = fresh ? 0 : 1;
    switch (press.key) {
        case vl::Key::Tab:
            keyFocus = (keyFocus + (press.shift ? n - step : step)) % n;
            break;
        case vl::Key::Left:
        case vl::Key::Right:
            if (handOver.titleScreenControlMode == BROWSING_PUZZLES) break;
            keyFocus = (keyFocus + (press.key == vl::Key::Left ? n - step : step)) % n;
            break;
        case vl::Key::Up:
        case vl::Key::Down:
            keyFocus = (keyFocus + (press.key == vl::Key::Up ? n - step : step)) % n;
            break;
        case vl::Key::Return:
        case vl::Key::Space: {
            vl::GameObject* target = list[static_cast<size_t>(keyFocus)];
            const ControlMode modeBefore = handOver.titleScreenControlMode;
            TapAt(target);
            if (handOver.titleScreenControlMode != modeBefore) keyFocus = -1;
            break;
        }
        default:
            break;
    }
    ShowKeyFocus();
}

void TitleScreen::ShowKeyFocus() {
    if (!keyFocusRing) return;
    const std::vector<vl::GameObject*> list = FocusList();
    if (list.empty()) {
        keyFocusRing->SetActive(false);
        return;
    }
    const int n = static_cast<int>(list.size());
    if (keyFocus < 0 || keyFocus >= n) keyFocus = DefaultFocus(list);
    vl::GameObject* target = list[static_cast<size_t>(keyFocus)];
    if (game.handOver.titleScreenControlMode != BROWSING_PUZZLES) {
        keyFocusRow = keyFocusChild = -1;
    } else if (keyFocusRow >= static_cast<int>(puzzleList[TabIndex(game.handOver.selectedTab)].size())) {
        // The row is gone (another tab, month or year): back to the header.
        keyFocusRow = keyFocusChild = -1;
    } else if (keyFocusRow >= 0) {
        // A pack closed under its puzzle's focus: the pack's own bar has it.
        if (keyFocusChild >= 0 && RowObject(keyFocusRow, -1) && keyFocusChild >= RowChildCount(keyFocusRow)) keyFocusChild = -1;
        target = RowObject(keyFocusRow, keyFocusChild);
        if (!target) {
            // Scrolled away by a finger: the ring waits until the row is shown again.
            keyFocusRing->SetActive(false);
            return;
        }
    }
    const vl::Vec3 c = TouchCentre(target);
    vl::Vec3 size{0.2f, 0.2f, 1};
    if (auto* box = target->GetComponent<vl::BoxCollider>()) {
        const vl::Vec3 s = target->WorldScale();
        size = {box->size.x * s.x, box->size.y * s.y, 1};
    }
    keyFocusRing->SetActive(true);
    keyFocusRing->SetWorldPosition({c.x, c.y, target->WorldPosition().z - 0.05f});
    // Sized through its look, not its scale, so a wide bar's ring keeps an even line and round corners.
    if (auto* sprite = keyFocusRing->GetComponent<vl::Sprite>()) {
        sprite->look.width = size.x + 0.03f;
        sprite->look.height = size.y + 0.03f;
    }
}

vl::GameObject* TitleScreen::RowObject(int row, int child) const {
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

int TitleScreen::RowChildCount(int row) const {
    int count = 0;
    while (count < PuzzleBar::NUM_CHILD_BARS && RowObject(row, count)) ++count;
    return count;
}

void TitleScreen::ScrollListingBy(float units) {
    if (scrollSpeed <= 0) return;
    MovePuzzleButtons(units / scrollSpeed);
}

void TitleScreen::BringRowIntoView(int row, int child) {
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
                ScrollListingBy(row < minPuzzleIndex[tab] ? -puzzleBarSpacing : puzzleBarSpacing);
                continue;
            }
            obj = RowObject(row, -1);  // a pack that has no such puzzle shown: its own bar
        }
        float top = localY(obj->WorldPosition()), bottom = top;
        if (auto* box = obj->GetComponent<vl::BoxCollider>()) {
            const vl::Vec3 half{box->size.x / 2, box->size.y / 2, 0};
            top = localY(obj->LocalToWorld({box->center.x, box->center.y + half.y, box->center.z}));
            bottom = localY(obj->LocalToWorld({box->center.x, box->center.y - half.y, box->center.z}));
            if (top < bottom) std::swap(top, bottom);
        }
        float shift = 0;
        if (top > topButtonYpos) shift = topButtonYpos - top;
        else if (bottom < bottomButtonYpos) shift = bottomButtonYpos - bottom;
        // Never past the listing's ends: its first row stays at the top, its last at the bottom.
        auto y = [&](int i) { return puzzleListingButtons[static_cast<size_t>(i)]->localPosition.y; };
        if (shift > 0 && maxPuzzleIndex[tab] >= size - 1) {
            const float end = y(maxButtonIndex) - puzzleListingBars[static_cast<size_t>(maxButtonIndex)]->barHeight;
            shift = std::min(shift, std::max(0.0f, bottomButtonYpos - end));
        }
        if (shift < 0 && minPuzzleIndex[tab] <= 0) shift = std::max(shift, std::min(0.0f, topButtonYpos - y(minButtonIndex)));
        if (std::fabs(shift) < 1e-4f) break;
        ScrollListingBy(shift);
    }
    // A key's scroll ends where it is: no glide left over from a finger.
    deltaY = 0;
}

void TitleScreen::FocusRow(int row, int child) {
    keyFocusRow = row;
    keyFocusChild = child;
    BringRowIntoView(row, child);
}

bool TitleScreen::BrowserKeyStep(const vl::KeyPress& press, bool fresh, int headerCount) {
    const int rows = static_cast<int>(puzzleList[TabIndex(game.handOver.selectedTab)].size());
    const bool onRow = keyFocusRow >= 0 && keyFocusRow < rows;
    if (!onRow) keyFocusRow = keyFocusChild = -1;
    // The row after and before the focused one, into and out of open packs.
    auto next = [&](int& row, int& child) {
        if (child + 1 < RowChildCount(row)) return ++child, true;
        if (row + 1 >= rows) return false;
        ++row;
        child = -1;
        return true;
    };
    auto prev = [&](int& row, int& child) {
        if (child >= 0) return --child, true;
        if (row <= 0) return false;
        --row;
        BringRowIntoView(row, -1);  // its bar says whether it is an open pack
        child = RowChildCount(row) - 1;
        return true;
    };
    auto last = [&] {
        BringRowIntoView(rows - 1, -1);
        FocusRow(rows - 1, RowChildCount(rows - 1) - 1);
    };
    // The first row wholly in view, or failing that the listing's first row.
    auto firstInView = [&] {
        for (int r = minPuzzleIndex[TabIndex(game.handOver.selectedTab)]; r < rows; ++r)
            if (vl::GameObject* obj = RowObject(r, -1)) {
                const vl::Vec3 c = TouchCentre(obj);
                if (c.y < puzzleBrowserObject->LocalToWorld({0, topButtonYpos, 0}).y) return FocusRow(r, -1);
            }
        FocusRow(0, -1);
    };
    switch (press.key) {
        case vl::Key::Tab: {
            if (fresh && !onRow) return false;  // the first Tab only shows the focus
            if (onRow) {
                int row = keyFocusRow, child = keyFocusChild;
                if (fresh) {
                    BringRowIntoView(row, child);
                } else if (press.shift ? prev(row, child) : next(row, child)) {
                    FocusRow(row, child);
                } else {
                    // Past the listing's end the focus goes round to the header.
                    keyFocusRow = keyFocusChild = -1;
                    keyFocus = press.shift ? headerCount - 1 : 0;
                }
            } else if (!press.shift) {
                if (keyFocus + 1 < headerCount) ++keyFocus;
                else if (rows > 0) FocusRow(0, -1);
                else keyFocus = 0;
            } else {
                if (keyFocus > 0) --keyFocus;
                else if (rows > 0) last();
                else keyFocus = headerCount - 1;
            }
            return true;
        }
        case vl::Key::Up:
        case vl::Key::Down: {
            if (rows == 0) return true;
            if (!onRow) {
                firstInView();
                return true;
            }
            int row = keyFocusRow, child = keyFocusChild;
            if (!fresh && (press.key == vl::Key::Down ? next(row, child) : prev(row, child))) FocusRow(row, child);
            else BringRowIntoView(keyFocusRow, keyFocusChild);
            return true;
        }
        case vl::Key::Return:
        case vl::Key::Space: {
            if (!onRow) return false;
            BringRowIntoView(keyFocusRow, keyFocusChild);
            if (vl::GameObject* target = RowObject(keyFocusRow, keyFocusChild)) {
                TapAt(target);
                if (game.handOver.titleScreenControlMode != BROWSING_PUZZLES) keyFocus = keyFocusRow = keyFocusChild = -1;
            }
            return true;
        }
        case vl::Key::Left:
        case vl::Key::Right:
            return true;  // the browser's arrows are Up and Down
        default:
            return false;
    }
}
