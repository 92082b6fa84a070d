/*
 * Turns touches into movement of a vertical strip of help pages and leads the player back to the
 * scene that opened help. Each frame, Update feeds one touch through press, drag and release
 * handlers; objectTypePressed remembers what the press landed on until the finger lifts, so the
 * later steps act on that target alone. Tab taps and released drags both end in AnimateToPage,
 * which keeps currentPageNum, the lit tab and the scroll tween in step. Start must run before
 * Update or CarryOver, since it finds the tabs and resets the page.
 */
#include "help_scene/HelpScreen.h"

#include "core/EnumCode.h"
#include "scene_state/GameState.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "widgets/Button.h"

namespace {

bool Hits(const vl::GameObject* obj, const vl::Ray& ray) {
    if (!obj) return false;
    auto* box = obj->GetComponent<vl::BoxCollider>();
    return box && box->Raycast(ray, HelpScreen::rayReach);
}

}  // namespace

HelpScreen::HelpScreen(GameState& state) : game(state), dialogs(state.handOver.shroud) {
    // The pages are drawn as the scene is built: their marks take the setting as it is now.
    palette.ApplyPalette(state.progress.colourSafePalette);
}

// The tab names count from 1 while the array counts from 0, so indexButton[0] is ButtonIndex1. A
// tab that is not found is logged and skipped, and the others still work.
void HelpScreen::Start() {
    currentPageNum = 0;
    for (int i = 0; i < TOTAL_PAGES; ++i) {
        indexButton[i] = scene()->Find("ButtonIndex" + std::to_string(i + 1));
        Button* b = Button::Of(indexButton[i]);
        if (!b) {
            vl::Log("ButtonIndex" + std::to_string(i + 1) + " is missing from the help scene.");
            continue;
        }
        b->InitializeButton(Button::DOWNSTATE_BUTTON, vl::Color::White(), vl::Color::White(), colorInactiveTab, true);
        if (i == currentPageNum)
            b->NormalButton();
        else
            b->GhostButton(false);
    }
    if (Button* done = Button::Of(doneButton))
        done->InitializeButton(Button::DOWNSTATE_BUTTON, vl::Color::White(), vl::Color::White(), Button::whiteFaded, true);
    // Doubling turns the authored 1.2 by 1.0 by 1.5 into 2.4 by 2.0 by 3.0, in layout units. It
    // must happen once per scene, as a second Start would double it again.
    if (pageBackground) {
        // The background's collider is authored at half the draggable area.
        if (auto* box = pageBackground->GetComponent<vl::BoxCollider>()) box->size = box->size * 2;
    }
    sourceArray.clear();
    if (controllerObject)
        for (auto& c : controllerObject->Components())
            if (auto* source = dynamic_cast<vl::AudioSource*>(c.get())) sourceArray.push_back(source);
    if (shroud) shroud->SetActive(false);
    if (loadingText) loadingText->SetActive(false);
}

float HelpScreen::TouchHeight() const {
    const vl::Engine& engine = scene()->engine();
    return static_cast<float>(engine.ScreenHeight()) - engine.input().touchY;
}

void HelpScreen::Update() {
    const vl::Engine& engine = scene()->engine();
    const vl::InputState& in = engine.input();
    const vl::Ray ray = engine.ScreenPointToRay(in.touchX, in.touchY);
    // A new press is taken only when no touch is in progress, and the back key also waits for
    // that.
    if (objectTypePressed == NOT_PRESSED) {
        if (in.touchDown) ProcessMouseButtonDown(ray);
        if (in.backReleased) LeaveHelp();
    } else if (in.touchDown) {
        ProcessMouseDrag();
    } else {
        ProcessMouseButtonUp(ray);
    }
}

void HelpScreen::ProcessMouseButtonDown(const vl::Ray& ray) {
    // NOTHING differs from NOT_PRESSED: a press that misses everything still occupies the touch
    // until release, so a finger sliding onto a button later does not press it.
    objectTypePressed = NOTHING;
    // A page turn still running would write the strip's position against the drag.
    scene()->tweens().Stop(kScrollTag, false);
    for (int i = 0; i < TOTAL_PAGES; ++i) {
        if (i == currentPageNum) continue;  // the page already shown has nothing to turn to
        if (Hits(indexButton[i], ray)) {
            if (Button* b = Button::Of(indexButton[i])) b->SelectButton();
            objectTypePressed = INDEX_BUTTON;
            indexButtonPressed = i;
            break;
        }
    }
    if (Hits(doneButton, ray)) {
        if (Button* b = Button::Of(doneButton)) b->SelectButton();
        objectTypePressed = DONE_BUTTON;
    }
    // Tested last, so a hit here replaces a button found above; the drag area and the buttons must
    // not overlap.
    if (Hits(pageBackground, ray)) {
        objectTypePressed = PAGE_BACKGROUND;
        lastMouseY = TouchHeight();
    }
}

// Moves the strip by the change since the last frame, so 45 pixels upwards raise it by 0.1 units.
// Nothing stops it at the first or last page; the release brings it back.
void HelpScreen::ProcessMouseDrag() {
    if (objectTypePressed != PAGE_BACKGROUND || !helpScroll) return;
    const float height = TouchHeight();
    deltaY = height - lastMouseY;
    lastMouseY = height;
    helpScroll->localPosition.y += deltaY / pixelsPerUnit;
}

void HelpScreen::ProcessMouseButtonUp(const vl::Ray& ray) {
    switch (objectTypePressed) {
        case DONE_BUTTON:
            if (Button* b = Button::Of(doneButton)) b->UnSelectButton();
            if (Hits(doneButton, ray)) LeaveHelp();
            break;
        case NOTHING:
            break;
        case PAGE_BACKGROUND: {
            // The offset is measured from the current page's resting height. Page 1 rests at 1.96:
            // released at 2.26 the offset is 0.30, above 0.25, and page 2 follows; at 2.10 it is
            // 0.14 and page 1 returns. However long the drag, one release turns at most one page.
            const float offset = (helpScroll ? helpScroll->localPosition.y : 0) - currentPageNum * pageSpacing;
            int newPage = currentPageNum;
            if (currentPageNum <= TOTAL_PAGES - 2 && offset > minPushToTurnPage)
                newPage = currentPageNum + 1;
            else if (offset < -minPushToTurnPage && currentPageNum > 0)
                newPage = currentPageNum - 1;
            AnimateToPage(newPage);  // also springs a short drag back
            break;
        }
        case INDEX_BUTTON:
            // The tab acts only if the finger is still on it at release; sliding off cancels the
            // tap.
            if (indexButtonPressed >= 0 && indexButtonPressed < TOTAL_PAGES) {
                if (Button* b = Button::Of(indexButton[indexButtonPressed])) b->UnSelectButton();
                if (Hits(indexButton[indexButtonPressed], ray)) AnimateToPage(indexButtonPressed);
            }
            break;
        default:
            vl::Log("Unknown objectTypePressed in ProcessMouseButtonUp: " + std::to_string(vl::CodeOf(objectTypePressed)));
            break;
    }
    objectTypePressed = NOT_PRESSED;
}

void HelpScreen::AnimateToPage(int newPageNum) {
    if (newPageNum < 0 || newPageNum >= TOTAL_PAGES) {
        vl::Log("AnimateToPage: no page " + std::to_string(newPageNum));
        return;
    }
    // Dim first, then light: when both are the same page, as after a short drag, its tab must end
    // up lit.
    if (Button* b = Button::Of(indexButton[currentPageNum])) b->GhostButton(false);
    if (Button* b = Button::Of(indexButton[newPageNum])) b->NormalButton();
    // Changes at once, before the strip arrives, so a drag begun during a turn is measured from
    // the target page.
    currentPageNum = newPageNum;
    if (!helpScroll) return;
    vl::Tweener& tweens = scene()->tweens();
    tweens.Stop(kScrollTag, false);
    vl::Tween& scroll = tweens.MoveLocalTo(helpScroll, helpScroll->localPosition, vl::Vec3{0, newPageNum * pageSpacing, 0},
                                           pageTurnSeconds, vl::Ease::InOutCubic);
    scroll.tag = kScrollTag;
}

// The origin is cleared as it is used, through a reference into the shared state, so a second call
// finds no origin and loads nothing.
void HelpScreen::LeaveHelp() {
    SceneHandOver& hand = game.handOver;
    HelpOrigin& origin = hand.menuCallOrigin;
    if (origin == SceneHandOver::FROM_TITLE_SCREEN) {
        origin = SceneHandOver::FROM_NOWHERE;
        hand.titleScreenControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;  // not the browser
        GoToScene("TitleScreenScene");
    } else if (origin == SceneHandOver::FROM_PUZZLE) {
        origin = SceneHandOver::FROM_NOWHERE;
        GoToScene("PuzzleScene");  // the selected puzzle is still the one that opened help
    } else {
        vl::Log("ERROR! Cannot return because menuCallOrigin is not set...");
    }
}

void HelpScreen::GoToScene(const std::string& sceneTitle) {
    if (shroud) {
        shroud->SetActive(true);
        shroud->SetWorldPosition(vl::Vec3{0, 0, -4.9f});
    }
    if (loadingText) loadingText->SetActive(true);
    scene()->tweens().StopAll();
    scene()->engine().LoadScene(sceneTitle);
}

// Takes over from an earlier HelpScreen and returns true only when a page drag continues; a button
// press is not carried over. AnimateToPage comes first to set the page and tabs, but its tween
// starts from this strip's old height, so the height is then copied and the tween restarted from
// there or stopped.
bool HelpScreen::CarryOver(vl::SceneController& previous) {
    auto* before = dynamic_cast<HelpScreen*>(&previous);
    if (!before) return false;
    const float y = before->helpScroll ? before->helpScroll->localPosition.y : currentPageNum * pageSpacing;
    const bool turning = before->scene()->tweens().IsRunning(kScrollTag);
    AnimateToPage(before->currentPageNum);
    if (!helpScroll) return false;
    helpScroll->localPosition.y = y;
    if (turning) {
        AnimateToPage(currentPageNum);  // on from where it was
    } else {
        scene()->tweens().Stop(kScrollTag, false);
    }
    if (before->objectTypePressed == PAGE_BACKGROUND) {
        // The strip is in scene units, the finger in pixels of the new screen.
        objectTypePressed = PAGE_BACKGROUND;
        // Taken afresh, so the first drag step does not jump by the difference between the two
        // screens.
        lastMouseY = TouchHeight();
        return true;
    }
    return false;
}

void HelpScreen::Dump(vl::Json& out) const {
    out.Set("currentPageNum", currentPageNum);
    out.Set("menuCallOrigin", vl::CodeOf(game.handOver.menuCallOrigin));
    out.Set("objectTypePressed", vl::CodeOf(objectTypePressed));
    // During a turn this lies between two pages while currentPageNum already names the target.
    out.Set("scrollY", helpScroll ? helpScroll->localPosition.y : 0.0f);
}
