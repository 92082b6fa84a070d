/*
 * Shows a message on the toast object and counts its time down. Show sets the words and the
 * seconds left, and Update takes each frame's time off, fades the toast near the end and hides it.
 * The two Tell functions take a pending report from the engine and pass its words to the toast
 * they find by name in the scene.
 */
#include "widgets/Toast.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

void Toast::Show(const std::string& words, float seconds) {
    vl::GameObject* obj = gameObject();
    if (vl::GameObject* caption = obj->Child(0))
        if (auto* t = caption->GetComponent<vl::TextMesh>()) {
            t->text = words;
            t->Commit();
        }
    obj->SetActive(true);
    // A message shown while another is up replaces it and starts a full time of its own.
    left_ = seconds;
    // The last message left its faded opacity behind, so it is set back to full.
    SetOpacity(1);
}

void Toast::TellOpenUrlFailure(vl::Scene& scene) {
    const std::string failure = scene.engine().TakeOpenUrlFailure();
    if (failure.empty()) return;
    if (vl::GameObject* obj = scene.Find("toast"))
        if (auto* t = obj->GetComponent<Toast>()) t->Show(failure);
}

std::string Toast::SetAsideWords(bool valuesKept) {
    return valuesKept ? "Your saved game was damaged. It is kept aside, and your progress is safe."
                      : "Your saved game could not be read. It is kept aside; a new game begins.";
}

void Toast::TellStoreSetAside(vl::Scene& scene) {
    vl::GameObject* obj = scene.Find("toast");
    Toast* toast = obj ? obj->GetComponent<Toast>() : nullptr;
    if (!toast) return;  // kept for a scene that can show it
    switch (scene.engine().prefs().TakeSetAsideNotice()) {
        case vl::KeyStore::SetAsideNotice::StartedEmpty: toast->Show(SetAsideWords(false), kLongShownSeconds); break;
        case vl::KeyStore::SetAsideNotice::ValuesKept: toast->Show(SetAsideWords(true), kLongShownSeconds); break;
        case vl::KeyStore::SetAsideNotice::None: break;
    }
}

void Toast::Update() {
    if (left_ <= 0) return;
    left_ -= gameObject()->scene()->engine().DeltaTime();
    if (left_ <= 0) {
        // Returning here keeps a negative remainder from reaching SetOpacity.
        gameObject()->SetActive(false);
        return;
    }
    // Full opacity holds until 0.4 seconds are left, then falls evenly: 0.1 seconds left gives
    // 0.25.
    SetOpacity(std::min(1.0f, left_ / kFadeSeconds));
}

// Sets only the alpha of pill and words, so their authored colours stay.
void Toast::SetOpacity(float a) {
    vl::GameObject* obj = gameObject();
    if (auto* s = obj->GetComponent<vl::Sprite>()) s->color.a = a;
    if (vl::GameObject* caption = obj->Child(0))
        if (auto* t = caption->GetComponent<vl::TextMesh>()) {
            t->color.a = a;
            t->CommitColor();
        }
}
