#pragma once
// SceneText: the small steps every scene takes with its objects' texts, clips and places, in one
// place: a text set and committed at once, the committed text read back, the clip an animated
// sprite plays, and an object's world position. An object's text is on the object itself or, for
// a button or a box, on its first child. Every function takes a missing object as nothing to do.
#include <string>

#include "platform/Math.h"

namespace vl {
class Component;
class GameObject;
class TextMesh;
}  // namespace vl

namespace SceneText {

// The text mesh on `obj`, else on its first child.
vl::TextMesh* TextOf(const vl::GameObject* obj);
// Sets the text and commits it.
void SetText(vl::TextMesh* mesh, const std::string& text);
void SetText(const vl::GameObject* obj, const std::string& text);
// The committed text, empty for no text.
std::string TextIn(const vl::TextMesh* mesh);
std::string TextIn(const vl::GameObject* obj);
// The clip the object's animated sprite plays, empty for none; playing an empty clip does nothing.
std::string ClipOf(const vl::GameObject* obj);
void PlayClip(const vl::GameObject* obj, const std::string& clip);
// Where the object of a component stands in the world.
vl::Vec3 PosOf(const vl::Component* c);

}  // namespace SceneText
