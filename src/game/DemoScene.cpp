/*
 * Builds the scene's objects in code and wires two of them to the controller. The controller is
 * created first, but its button and label pointers stay null until the last lines, so its Start
 * must run after the build. Parts that belong together are parent and child, with the child's
 * position relative to its parent.
 */
#include "game/DemoScene.h"

#include <memory>

#include "game/DemoController.h"
#include "platform/BoxCollider.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

using namespace vl;

namespace {
// Looks set here can still be changed afterwards through the object's Sprite, as the tile and
// button do below.
GameObject* AddShape(Scene& s, const char* name, Shape shape, Vec3 pos, float w, float h, Color fill, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    o->localPosition = pos;
    SpriteLook look;
    look.shape = shape;
    look.width = w;
    look.height = h;
    look.fill = fill;
    o->AddComponent<Sprite>(look);
    return o;
}
}  // namespace

void BuildDemoScene(Scene& scene) {
    auto* ctl = scene.SetController(std::make_unique<DemoController>());

    SpriteLook sky;
    sky.shape = Shape::Rect;
    sky.width = 6;
    sky.height = 2;
    sky.fill = {0.36f, 0.62f, 0.86f, 1};
    sky.accent = {0.78f, 0.9f, 0.98f, 1};
    scene.CreateObject("backdrop")->AddComponent<Sprite>(sky);
    scene.Find("backdrop")->localPosition = {0, 0, 5};

    AddShape(scene, "cloud", Shape::Cloud, {-1.1f, 0.65f, 4}, 0.6f, 0.3f, {1, 1, 1, 0.9f});
    AddShape(scene, "star", Shape::Star, {1.2f, 0.6f, 1}, 0.25f, 0.25f, {1, 0.85f, 0.2f, 1});
    AddShape(scene, "coin", Shape::Coin, {1.2f, 0.2f, 1}, 0.18f, 0.18f, {1, 0.8f, 0.25f, 1});
    GameObject* tile = AddShape(scene, "tile", Shape::Tile, {-1.2f, -0.2f, 1}, 0.16f, 0.16f, {0.98f, 0.94f, 0.84f, 1});
    tile->GetComponent<Sprite>()->look.stack = 3;
    GameObject* tileLetter = scene.CreateObject("tileLetter", tile);
    // Slightly nearer the viewer than the tile: its z of 1 puts the letter at 0.99, so the tile
    // doesn't cover it.
    tileLetter->localPosition = {0, 0, -0.01f};
    auto* letter = tileLetter->AddComponent<TextMesh>();
    letter->text = "V";
    letter->size = 0.1f;
    letter->bold = true;
    letter->color = {0.25f, 0.2f, 0.15f, 1};
    letter->Commit();

    GameObject* title = scene.CreateObject("demoTitle");
    title->localPosition = {0, 0.55f, 0};
    auto* titleText = title->AddComponent<TextMesh>();
    titleText->text = "Versilo";
    titleText->size = 0.2f;
    titleText->bold = true;
    titleText->Commit();

    GameObject* button = AddShape(scene, "demoButton", Shape::RoundedRect, {0, -0.3f, 0}, 0.8f, 0.22f, {0.95f, 0.55f, 0.2f, 1});
    button->GetComponent<Sprite>()->look.accent = {0.6f, 0.3f, 0.1f, 1};
    // Same width and height as the drawn shape, so touches match what is seen; without a collider
    // OverButton returns false and no tap counts.
    button->AddComponent<BoxCollider>()->size = {0.8f, 0.22f, 0.1f};
    GameObject* label = scene.CreateObject("demoLabel", button);
    label->localPosition = {0, 0, -0.01f};
    auto* labelText = label->AddComponent<TextMesh>();
    // No text or Commit here: the controller's Start supplies both.
    labelText->size = 0.08f;
    labelText->bold = true;

    ctl->demoButton = button;
    ctl->demoLabel = labelText;
}
