/*
 * Turns key presses into focus moves and requested taps, and draws the outline around whatever has
 * the focus. The focusable objects are listed afresh from the control mode, so the focus is an
 * index that is checked against the list before use. In the browser a second focus, the row and
 * child kept in PuzzleBrowser, overrides the header index while its row is 0 or more. KeyStep
 * returns a tap for the caller to carry out; the caller must then call AfterTap, which drops a
 * focus that belonged to the old mode and redraws the outline.
 */
#include "title_scene/TitleKeyFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "scene_state/GameState.h"
#include "title_scene/PuzzleBrowser.h"
#include "title_scene/TitleSceneObjects.h"
#include "widgets/GenericDialog.h"
#include "widgets/SettingsDialog.h"

namespace {

bool Shown(const vl::GameObject* obj) { return obj && obj->IsShown(); }

}  // namespace

TitleKeyFocus::TitleKeyFocus(GameState& state, const TitleSceneObjects& sceneObjects, const GenericDialog& dialog,
                             const SettingsDialog& settingsDialog, PuzzleBrowser& listing)
    : game(state), objects(sceneObjects), genericDialog(dialog), settings(settingsDialog), browser(listing) {}

vl::Vec3 TitleKeyFocus::TouchCentre(const vl::GameObject* obj) {
    if (auto* box = obj->GetComponent<vl::BoxCollider>()) return obj->LocalToWorld(box->center);
    return obj->WorldPosition();
}

// The order here is the Tab order. Null or hidden objects are left out, so a kept index can point
// at something else, or past the end, once buttons are shown or hidden; its users check the range
// again each time.
std::vector<vl::GameObject*> TitleKeyFocus::FocusList() const {
    std::vector<vl::GameObject*> list;
    auto add = [&](vl::GameObject* obj) {
        if (Shown(obj)) list.push_back(obj);
    };
    switch (game.handOver.titleScreenControlMode) {
        case TITLE_SCREEN_ACTIVE:
            // An ID of -1 means there is no daily puzzle to launch; a finger on the card is
            // ignored in the same case.
            if (game.progress.todaysPuzzleID != -1) add(objects.puzzleOfTheDayButton);
            add(objects.resetScoresButton);
            add(objects.browseButton);
            add(objects.helpButton);
            add(objects.statsButton);
            add(objects.settingsButton);
            add(objects.aboutUsButton);
            add(objects.searchForQuotesButton);
            add(objects.eMailUsButton);
            // The title screen shows one of the two sound buttons at a time, so they share one
            // place in the list: after a tap swaps them, the same index is on the other button.
            add(objects.titleSoundOnButton);
            add(objects.titleSoundOffButton);
            add(objects.makePuzzleButton);  // last, so the older buttons keep the places players learnt
            break;
        case BROWSING_PUZZLES:
            // The rows of the listing come after these (BrowserKeyStep).
            add(browser.tabBackButton);
            for (vl::GameObject* tab : browser.tabButtons) add(tab);
            add(browser.selectorPrevYearButton);
            add(browser.selectorPrevMonthButton);
            add(browser.selectorNextMonthButton);
            add(browser.selectorNextYearButton);
            break;
        case GENERIC_DIALOG_ACTIVE:
            add(genericDialog.button1);
            add(genericDialog.button2);
            break;
        case SEEING_WHATS_NEW:
            add(objects.whatsNewOKButton);
            break;
        case STATS_ACTIVE:
            add(objects.statsCloseButton);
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

int TitleKeyFocus::DefaultFocus(const std::vector<vl::GameObject*>& list) const {
    if (list.empty()) return -1;
    // The Done button is added after the rows, so the last index is Done: with five rows and Done
    // shown the list has 6 entries and the focus starts at 5.
    if (game.handOver.titleScreenControlMode == SETTINGS_ACTIVE) return static_cast<int>(list.size()) - 1;
    return 0;
}

TitleKeyFocus::Action TitleKeyFocus::KeyStep(const vl::KeyPress& press) {
    Action action;
    SceneHandOver& handOver = game.handOver;
    if (handOver.titleScreenControlMode == CREDITS_ACTIVE) {
        action.dismissCredits = press.key == vl::Key::Return || press.key == vl::Key::Space;
        return action;
    }
    const std::vector<vl::GameObject*> list = FocusList();
    if (list.empty()) return action;
    const int n = static_cast<int>(list.size());
    // The first key that moves the focus only shows where it is.
    const bool shown = objects.keyFocusRing && objects.keyFocusRing->ActiveSelf();
    const bool fresh = !shown || (browser.keyFocusRow < 0 && (keyFocus < 0 || keyFocus >= n));
    if (keyFocus < 0 || keyFocus >= n) keyFocus = DefaultFocus(list);
    if (handOver.titleScreenControlMode == BROWSING_PUZZLES) {
        if (BrowserKeyStep(press, fresh, n, action)) {
            if (!action.tap) ShowKeyFocus();
            return action;
        }
    } else {
        browser.keyFocusRow = browser.keyFocusChild = -1;
    }
    // A fresh key moves by 0: adding n - 0 and taking the remainder lands on the same index.
    // Otherwise going back adds n - 1, which avoids a negative remainder: with 4 entries,
    // Shift+Tab from 0 gives (0 + 3) % 4 = 3.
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
            // The controller taps it, then hands back to AfterTap.
            action.tap = list[static_cast<size_t>(keyFocus)];
            return action;
        }
        default:
            break;
    }
    ShowKeyFocus();
    return action;
}

// A tap on a row that stays in the browser keeps the row focus, while one that leaves the browser
// clears both focuses. A header or dialog tap resets the index only when the mode changed, so a
// button that leaves the mode alone can be pressed again at once.
void TitleKeyFocus::AfterTap(TitleControlMode modeBefore, bool fromRow) {
    const TitleControlMode mode = game.handOver.titleScreenControlMode;
    if (fromRow) {
        if (mode != TitleControlMode::BROWSING_PUZZLES) keyFocus = browser.keyFocusRow = browser.keyFocusChild = -1;
    } else if (mode != modeBefore) {
        keyFocus = -1;
    }
    ShowKeyFocus();
}

// Also called each frame from TitleScreen::Update while the ring shows, so a stale focus is put
// right here before the ring is placed.
void TitleKeyFocus::ShowKeyFocus() {
    if (!objects.keyFocusRing) return;
    const std::vector<vl::GameObject*> list = FocusList();
    if (list.empty()) {
        objects.keyFocusRing->SetActive(false);
        return;
    }
    const int n = static_cast<int>(list.size());
    if (keyFocus < 0 || keyFocus >= n) keyFocus = DefaultFocus(list);
    vl::GameObject* target = list[static_cast<size_t>(keyFocus)];
    if (game.handOver.titleScreenControlMode != BROWSING_PUZZLES) {
        browser.keyFocusRow = browser.keyFocusChild = -1;
    } else if (browser.keyFocusRow >= static_cast<int>(browser.puzzleList[PuzzleBrowser::TabIndex(game.handOver.selectedTab)].size())) {
        // The row is gone (another tab, month or year): back to the header.
        browser.keyFocusRow = browser.keyFocusChild = -1;
    } else if (browser.keyFocusRow >= 0) {
        // A pack closed under its puzzle's focus: the pack's own bar has it.
        if (browser.keyFocusChild >= 0 && browser.RowObject(browser.keyFocusRow, -1) && browser.keyFocusChild >= browser.RowChildCount(browser.keyFocusRow)) browser.keyFocusChild = -1;
        target = browser.RowObject(browser.keyFocusRow, browser.keyFocusChild);
        if (!target) {
            // Scrolled away by a finger: the ring waits until the row is shown again.
            objects.keyFocusRing->SetActive(false);
            return;
        }
    }
    const vl::Vec3 c = TouchCentre(target);
    vl::Vec3 size{0.2f, 0.2f, 1};
    if (auto* box = target->GetComponent<vl::BoxCollider>()) {
        const vl::Vec3 s = target->WorldScale();
        size = {box->size.x * s.x, box->size.y * s.y, 1};
    }
    objects.keyFocusRing->SetActive(true);
    // Taps are cast towards positive z, so 0.05 less puts the ring in front of its object.
    objects.keyFocusRing->SetWorldPosition({c.x, c.y, target->WorldPosition().z - 0.05f});
    // Sized through its look, not its scale, so a wide bar's ring keeps an even line and round corners.
    if (auto* sprite = objects.keyFocusRing->GetComponent<vl::Sprite>()) {
        vl::SpriteLook& ring = sprite->look;
        ring.width = size.x + 0.045f;
        ring.height = size.y + 0.045f;
        // The light edge is the outer part of the band, the dark line within it.
        const float band = ring.thickness * std::min(ring.width, ring.height), edge = 0.4f * band;
        if (!ring.layers.empty()) {
            vl::SpriteLook& inner = ring.layers.front();
            // Thickness is a fraction of the shorter side, so it must be worked out again for the
            // smaller inner layer. With a ring of 1.0 by 0.5 and thickness 0.1, band is 0.05 and
            // edge 0.02; the inner layer is 0.96 by 0.46 and its thickness 0.03 / 0.46, about
            // 0.065, so both bands end at the same inner line. The 0.001 floor keeps the divisor
            // above zero.
            inner.width = ring.width - 2 * edge;
            inner.height = ring.height - 2 * edge;
            inner.thickness = (band - edge) / std::max(std::min(inner.width, inner.height), 0.001f);
        }
    }
}

// A child of -1 stands for the row's own bar, 0 and up for the puzzles inside an open pack.
void TitleKeyFocus::FocusRow(int row, int child) {
    browser.keyFocusRow = row;
    browser.keyFocusChild = child;
    browser.BringRowIntoView(row, child);
}

// Returns true when the key has been dealt with, even if nothing moved, so KeyStep does not also
// apply it to the header.
bool TitleKeyFocus::BrowserKeyStep(const vl::KeyPress& press, bool fresh, int headerCount, Action& action) {
    const int rows = static_cast<int>(browser.puzzleList[PuzzleBrowser::TabIndex(game.handOver.selectedTab)].size());
    const bool onRow = browser.keyFocusRow >= 0 && browser.keyFocusRow < rows;
    if (!onRow) browser.keyFocusRow = browser.keyFocusChild = -1;
    // The row after and before the focused one, into and out of open packs.
    auto next = [&](int& row, int& child) {
        // Changes the caller's copies only when it returns true. For an open pack of 2 puzzles at
        // row 4 the steps run (4,-1), (4,0), (4,1) and then (5,-1), if there is a row 5.
        if (child + 1 < browser.RowChildCount(row)) return ++child, true;
        if (row + 1 >= rows) return false;
        ++row;
        child = -1;
        return true;
    };
    auto prev = [&](int& row, int& child) {
        if (child >= 0) return --child, true;
        if (row <= 0) return false;
        --row;
        browser.BringRowIntoView(row, -1);  // its bar says whether it is an open pack
        // Coming from below lands on the row's last puzzle: a count of 2 gives 1, while a count of
        // 0 gives -1, the bar itself.
        child = browser.RowChildCount(row) - 1;
        return true;
    };
    auto last = [&] {
        browser.BringRowIntoView(rows - 1, -1);
        FocusRow(rows - 1, browser.RowChildCount(rows - 1) - 1);
    };
    // The first row wholly in view, or failing that the listing's first row.
    auto firstInView = [&] {
        for (int r = browser.minPuzzleIndex[PuzzleBrowser::TabIndex(game.handOver.selectedTab)]; r < rows; ++r)
            if (vl::GameObject* obj = browser.RowObject(r, -1)) {
                const vl::Vec3 c = TouchCentre(obj);
                if (c.y < browser.puzzleBrowserObject->LocalToWorld({0, PuzzleBrowser::topButtonYpos, 0}).y) return FocusRow(r, -1);
            }
        FocusRow(0, -1);
    };
    switch (press.key) {
        case vl::Key::Tab: {
            if (fresh && !onRow) return false;  // the first Tab only shows the focus
            if (onRow) {
                int row = browser.keyFocusRow, child = browser.keyFocusChild;
                if (fresh) {
                    browser.BringRowIntoView(row, child);
                } else if (press.shift ? prev(row, child) : next(row, child)) {
                    FocusRow(row, child);
                } else {
                    // Past the listing's end the focus goes round to the header.
                    browser.keyFocusRow = browser.keyFocusChild = -1;
                    // Forwards the header is entered at 0, backwards at its last entry, so Tab
                    // makes one loop through header and listing.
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
            int row = browser.keyFocusRow, child = browser.keyFocusChild;
            // At either end of the listing Up and Down stay put, unlike Tab, and just bring the
            // focused row back into view.
            if (!fresh && (press.key == vl::Key::Down ? next(row, child) : prev(row, child))) FocusRow(row, child);
            else browser.BringRowIntoView(browser.keyFocusRow, browser.keyFocusChild);
            return true;
        }
        case vl::Key::Return:
        case vl::Key::Space: {
            if (!onRow) return false;
            // A row scrolled away has no object to tap, so it is brought back first. If there is
            // still none, true is returned with no tap, which keeps a header button from being
            // pressed instead.
            browser.BringRowIntoView(browser.keyFocusRow, browser.keyFocusChild);
            if (vl::GameObject* target = browser.RowObject(browser.keyFocusRow, browser.keyFocusChild)) {
                action.tap = target;
                action.fromRow = true;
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
