/*
 * Runs a message on a single countdown, left_: Show fills it, Update drains it by frame time, and
 * the opacity is derived from what remains. Calling Show again replaces the words and restarts the
 * full time.
 */
#include "widgets/Toast.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

void Toast::Show(const std::string& words) {
    vl::GameObject* obj = gameObject();
    if (vl::GameObject* caption = obj->Child(0))
        if (auto* t = caption->GetComponent<vl::TextMesh>()) {
            t->text = words;
            t->Commit();
        }
    obj->SetActive(true);
    left_ = kShownSeconds;
    SetOpacity(1);
}

void Toast::TellOpenUrlFailure(vl::Scene& scene) {
    const std::string failure = scene.engine().TakeOpenUrlFailure();
    if (failure.empty()) return;
    if (vl::GameObject* obj = scene.Find("toast"))
        if (auto* t = obj->GetComponent<Toast>()) t->Show(failure);
}

void Toast::Update() {
    if (left_ <= 0) return;
    left_ -= gameObject()->scene()->engine().DeltaTime();
    if (left_ <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The ratio stays capped at 1 until the last 0.4 s, then falls evenly: 2 s left gives 5,
    // capped to 1, and 0.1 s left gives 0.25.
    SetOpacity(std::min(1.0f, left_ / kFadeSeconds));
}

void Toast::SetOpacity(float a) {
    vl::GameObject* obj = gameObject();
    if (auto* s = obj->GetComponent<vl::Sprite>()) s->color.a = a;
    if (vl::GameObject* caption = obj->Child(0))
        if (auto* t = caption->GetComponent<vl::TextMesh>()) {
            t->color.a = a;
            t->CommitColor();
        }
}
