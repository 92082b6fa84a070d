/*
 * Finds taps by comparing this frame's touch with the last frame's: the press notes whether its
 * ray hit the button's collider, and the release tests again before it counts. Start and Update
 * use demoButton and demoLabel unchecked, so both must be set before the first frame.
 */
#include "game/DemoController.h"

#include <string>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/TextMesh.h"

void DemoController::Start() {
    demoLabel->text = "Tap the button";
    demoLabel->Commit();
}

bool DemoController::OverButton() const {
    vl::Engine& e = scene()->engine();
    vl::Ray ray = e.ScreenPointToRay(e.input().touchX, e.input().touchY);
    auto* box = demoButton->GetComponent<vl::BoxCollider>();
    return box && box->Raycast(ray, 100.0f);
}

void DemoController::Update() {
    const vl::InputState& in = scene()->engine().input();
    if (in.backReleased && !in.touchDown) ++backs_;
    if (in.touchDown && !wasDown_) pressedButton_ = OverButton();
    if (!in.touchDown && wasDown_) {
        if (pressedButton_ && OverButton()) {
            ++taps_;
            demoLabel->text = "Taps: " + std::to_string(taps_);
            demoLabel->Commit();
            auto& tw = scene()->tweens();
            // Ends a punch still running from the previous tap, so quick taps don't pile up on the
            // button's scale.
            tw.Stop(vl::ScaleTag(demoButton), true);
            tw.PunchScale(demoButton, {0.15f, 0.15f, 0}, 0.4f, 6, 0.5f).tag = vl::ScaleTag(demoButton);
        }
        pressedButton_ = false;
    }
    // Stays last, since both edge tests above need the previous frame's value.
    wasDown_ = in.touchDown;
}

void DemoController::OnApplicationPause(bool paused) {
    if (paused) ++pauses_;
}

void DemoController::Dump(vl::Json& out) const {
    out.Set("taps", taps_);
    out.Set("pauses", pauses_);
    out.Set("backs", backs_);
}
