/*
 * Reads and writes the texts and clips of scene objects by looking up the component on each call,
 * so nothing is cached here. The object overloads find their mesh through TextOf and hand it to
 * the mesh overloads.
 */
#include "widgets/SceneText.h"

#include "platform/AnimatedSprite.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace SceneText {

// The object's own mesh wins; the first child is tried only when there is none, and deeper
// children are not searched.
vl::TextMesh* TextOf(const vl::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* t = obj->GetComponent<vl::TextMesh>()) return t;
    if (auto* c = obj->Child(0)) return c->GetComponent<vl::TextMesh>();
    return nullptr;
}

void SetText(vl::TextMesh* mesh, const std::string& text) {
    if (!mesh) return;
    mesh->text = text;
    mesh->Commit();
}

void SetText(const vl::GameObject* obj, const std::string& text) { SetText(TextOf(obj), text); }

std::string TextIn(const vl::TextMesh* mesh) { return mesh ? mesh->CommittedText() : std::string(); }

std::string TextIn(const vl::GameObject* obj) { return TextIn(TextOf(obj)); }

std::string ClipOf(const vl::GameObject* obj) {
    const auto* a = obj ? obj->GetComponent<vl::AnimatedSprite>() : nullptr;
    return a ? a->CurrentClipName() : std::string();
}

// Ignoring an empty clip lets a ClipOf result be passed straight on, even from an object without a
// sprite.
void PlayClip(const vl::GameObject* obj, const std::string& clip) {
    if (!obj || clip.empty()) return;
    if (auto* a = obj->GetComponent<vl::AnimatedSprite>()) a->Play(clip);
}

vl::Vec3 PosOf(const vl::Component* c) { return c->gameObject()->WorldPosition(); }

}  // namespace SceneText
