// TitleScreen: keyboard play. The focus walks what the finger could press in the current mode, in
// reading order; Return (or Space) presses the focused object exactly as a tap at its centre does,
// so every button, tab and bar keeps one way of acting. Dialogs start on their default button:
// the safe first button of the quit and reset prompts, OK, Close or Done.
#include <algorithm>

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
            break;
        case BROWSING_PUZZLES: {
            add(tabBackButton);
            for (vl::GameObject* tab : tabButtons) add(tab);
            add(selectorPrevYearButton);
            add(selectorPrevMonthButton);
            add(selectorNextMonthButton);
            add(selectorNextYearButton);
            // The bars a tap could reach: below the header, inside the listing.
            std::vector<vl::GameObject*> bars;
            for (int i = 0; i < curPageSize && i < static_cast<int>(puzzleListingBars.size()); ++i) {
                PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
                bars.push_back(bar->gameObject());
                if (bar->barType == PuzzleBar::BAR_PACK_TITLE && bar->expanded)
                    for (int k = 0; k < PuzzleBar::NUM_CHILD_BARS; ++k)
                        if (PuzzleBar* child = bar->ChildBar(k)) bars.push_back(child->gameObject());
            }
            std::erase_if(bars, [&](vl::GameObject* b) {
                if (!Shown(b)) return true;
                const vl::Vec3 c = TouchCentre(b);
                const vl::Ray ray{{c.x, c.y, -100.0f}, {0, 0, 1}};
                auto hits = [&](vl::GameObject* o) {
                    auto* box = o && o->IsShown() ? o->GetComponent<vl::BoxCollider>() : nullptr;
                    return box && box->enabled && box->Raycast(ray, RAY_REACH);
                };
                return hits(border) || hits(selectorBar) || c.y < bottomButtonYpos;
            });
            std::stable_sort(bars.begin(), bars.end(),
                             [](vl::GameObject* a, vl::GameObject* b) { return TouchCentre(a).y > TouchCentre(b).y; });
            list.insert(list.end(), bars.begin(), bars.end());
            break;
        }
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
    const bool fresh = keyFocus < 0 || keyFocus >= n || !keyFocusRing || !keyFocusRing->ActiveSelf();
    if (keyFocus < 0 || keyFocus >= n) keyFocus = DefaultFocus(list);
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
            if (handOver.titleScreenControlMode == BROWSING_PUZZLES) {
                // The listing scrolls a bar at a time; the bounce-back keeps it within its ends.
                MovePuzzleButtons(press.key == vl::Key::Down ? puzzleBarSpacing : -puzzleBarSpacing);
            } else {
                keyFocus = (keyFocus + (press.key == vl::Key::Up ? n - step : step)) % n;
                }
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
