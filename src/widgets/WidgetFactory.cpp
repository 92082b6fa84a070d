/*
 * Builds buttons, dialogs, covers, toasts, sprites and texts from small design structs. Look,
 * Layer and the local Plate produce the shapes, which are stacked as layers on a base look and
 * handed to a sprite component; texts go through one MakeText that commits the mesh. No state is
 * kept here: objects belong to the scene that creates them, and the shroud is passed on to the
 * TweenHelper. Dialogs, shroud, loading caption and toast are switched off as the last step of
 * their setup. KeepTextsReadable is a separate pass over texts that already exist.
 */
#include "widgets/WidgetFactory.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "widgets/PopUpScript.h"
#include "widgets/Toast.h"
#include "widgets/TweenHelper.h"

namespace {

// Scales the colour channels and keeps alpha, so a translucent face stays as translucent when
// darkened.
vl::Color Darker(vl::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of its way to white: 0.2 with f = 0.35 becomes 0.2 + 0.8 *
// 0.35 = 0.48. Alpha is kept.
vl::Color Lighter(vl::Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }

// Gives every layer the same default corner of 0.3; a caller that wants another one, such as the
// dialog panel, overwrites it on the returned copy.
vl::SpriteLook Plate(vl::Shape shape, float w, float h, vl::Color fill, float dx, float dy) {
    vl::SpriteLook l = WidgetFactory::Layer(WidgetFactory::Look(shape, w, h, fill), dx, dy);
    l.corner = 0.3f;
    return l;
}

// How far the face stands above its rim.
float Depth(float h) { return std::min(0.018f, h * 0.12f); }

}  // namespace

// Layers are pushed from the shadow up to the icon, and the pressed look differs only in offsets,
// shades and the missing gloss. Both looks keep the same base width and height, so swapping clips
// does not change the button's nominal size.
vl::SpriteLook WidgetFactory::ButtonFaceLook(const ButtonDesign& design, bool pressed) {
    const float w = design.width, h = design.height, d = Depth(h);
    // The base draws nothing; the rim, the face and a gloss line are layers so each can be offset.
    vl::SpriteLook look;
    look.shape = vl::Shape::None;
    look.width = w;
    look.height = h;
    look.layers.push_back(Plate(vl::Shape::Shadow, w * 1.04f, h * 1.1f, {0, 0, 0, pressed ? 0.18f : 0.32f}, 0, -d * 1.6f));
    look.layers.push_back(Plate(design.shape, w, h, design.rim, 0, -d * 0.5f));
    vl::Color faceFill = pressed ? Darker(design.face, 0.86f) : design.face;
    // For h = 0.16 and d = 0.018 the face is 0.142 high. Raised, it spans -0.062 to 0.08, above a
    // rim that reaches down to -0.089, so 0.027 of rim shows. Pressed, it sits 0.0162 lower and
    // only about 0.011 of rim remains.
    vl::SpriteLook face = Plate(design.shape, w, h - d, faceFill, 0, pressed ? -d * 0.4f : d * 0.5f);
    // Taken from the design's face and not from faceFill, so the accent is the same in both looks.
    face.accent = Darker(design.face, 0.8f);
    face.thickness = 0.03f;
    look.layers.push_back(face);
    if (!pressed) {
        // A soft highlight along the top of a raised face.
        vl::SpriteLook gloss = Plate(design.shape, w * 0.86f, (h - d) * 0.36f, Lighter(design.face, 0.35f), 0, h * 0.2f);
        // Set after Lighter, which would otherwise pass on the alpha of the face.
        gloss.fill.a = 0.55f;
        look.layers.push_back(gloss);
    }
    if (!design.icon.empty()) {
        vl::SpriteLook icon;
        icon.shape = vl::Shape::Icon;
        icon.icon = design.icon;
        icon.fill = design.iconColor;
        icon.width = icon.height = h * 0.6f;
        // An icon alone is centred. Beside a caption it moves to the left end: a 0.6 by 0.16
        // button puts its centre at -0.3 + 0.088 = -0.212.
        icon.offsetX = design.caption.empty() ? 0 : -w / 2 + h * 0.55f;
        // The same offset as the face, so the icon sinks along with it.
        icon.offsetY = pressed ? -d * 0.4f : d * 0.5f;
        look.layers.push_back(icon);
    }
    return look;
}

vl::GameObject* WidgetFactory::MakeButton(vl::Scene& scene, const ButtonDesign& design, vl::GameObject* parent) {
    vl::GameObject* obj = scene.CreateObject(design.name, parent);
    obj->localPosition = design.position;
    if (design.type == Button::DOWNSTATE_BUTTON) {
        auto* anim = obj->AddComponent<vl::AnimatedSprite>();
        anim->AddClip("Up", ButtonFaceLook(design, false));
        anim->AddClip("Down", ButtonFaceLook(design, true));
        anim->Play("Up");
    } else {
        obj->AddComponent<vl::Sprite>(ButtonFaceLook(design, false));
    }
    auto* box = obj->AddComponent<vl::BoxCollider>();
    // InitializeButton with needsFixing doubles x and y but not z, so only those two are halved
    // here. The flag must match the one later given to InitializeButton, or the collider ends at
    // half or twice the face.
    const float fix = design.colliderNeedsFixing ? 0.5f : 1.0f;
    box->size = vl::Vec3{design.width * fix, design.height * fix, 0.2f};
    obj->AddComponent<Button>();

    // The caption goes first among the children: a down-state button fades its first child.
    TextDesign text;
    text.name = design.captionName;
    text.text = design.caption;
    text.size = design.captionSize > 0 ? design.captionSize : design.height * 0.42f;
    text.color = design.captionColor;
    text.bold = design.bold;
    // With an icon the caption moves right by 0.3 of the height, and maxWidth below loses twice
    // that, because the text is centred on its position. At 0.6 by 0.16 the width drops from 0.536
    // to 0.44 and the right edge stays at 0.268.
    const float iconShift = design.icon.empty() ? 0 : design.height * 0.3f;
    text.position = vl::Vec3{iconShift, Depth(design.height) * 0.5f, -0.01f};
    text.maxWidth = design.width - design.height * 0.4f - iconShift * 2;
    // An empty caption creates no child at all, so code that reaches for the first child must
    // allow for an icon-only button.
    if (!design.caption.empty()) MakeText(scene, text, obj);
    return obj;
}

float WidgetFactory::BandHeight(const DialogDesign& design) {
    return design.band.a > 0 ? std::min(0.2f, design.height * 0.2f) : 0.0f;
}

vl::GameObject* WidgetFactory::MakeDialog(vl::Scene& scene, const DialogDesign& design) {
    vl::GameObject* dialog = scene.CreateObject(design.name);
    dialog->localPosition = vl::Vec3{0, -2, -2};
    const float w = design.width, h = design.height;

    vl::SpriteLook look;
    look.shape = vl::Shape::None;
    look.width = w;
    look.height = h;
    look.layers.push_back(Plate(vl::Shape::Shadow, w * 1.08f, h * 1.1f, {0, 0, 0, 0.45f}, 0.01f, -0.03f));
    vl::SpriteLook panel = Plate(vl::Shape::RoundedRect, w, h, design.fill, 0, 0);
    panel.corner = 0.08f;
    panel.accent = Darker(design.fill, 0.78f);
    panel.thickness = 0.012f;
    look.layers.push_back(panel);
    const float band = BandHeight(design);
    if (band > 0) {
        // Inset by 0.03 at the top and on both sides. A dialog 1.2 high has a band of 0.2 centred
        // at 0.47, reaching from 0.37 to 0.57.
        vl::SpriteLook strip = Plate(vl::Shape::RoundedRect, w - 0.06f, band, design.band, 0, h / 2 - 0.03f - band / 2);
        strip.corner = 0.3f;
        look.layers.push_back(strip);
    }
    dialog->AddComponent<vl::Sprite>(look);

    if (!design.title.empty()) {
        TextDesign title;
        title.name = "Title";
        title.text = design.title;
        title.size = band > 0 ? band * 0.55f : 0.08f;
        title.color = design.titleColor;
        title.bold = true;
        title.maxWidth = w - 0.12f;
        // Without a band the title still gets a row 0.12 high: at a height of 1.2 it is centred at
        // 0.51, against 0.47 with a band.
        title.position = vl::Vec3{0, h / 2 - 0.03f - std::max(band, 0.12f) / 2, -0.01f};
        MakeText(scene, title, dialog);
    }
    // The size is recorded at this point, so a dialog meant to have another scale needs it set
    // before attaching.
    PopUpScript::AttachTo(dialog);
    dialog->SetActive(false);
    return dialog;
}

vl::GameObject* WidgetFactory::MakeShroud(vl::Scene& scene, TweenHelper& dialogs, const std::string& name) {
    vl::GameObject* shroud = scene.CreateObject(name);
    vl::SpriteLook look;
    look.shape = vl::Shape::Rect;
    // Wider than any screen the game runs on (a 4:1 window is 8 units wide).
    look.width = 12;
    look.height = 2.4f;
    look.fill = vl::Color{0.03f, 0.06f, 0.08f, 0.62f};
    shroud->AddComponent<vl::Sprite>(look);
    // The shroud rests 0.1 behind the dialogs' z of -2, the same gap the two have on screen, at
    // -4.9 and -5.
    shroud->localPosition = vl::Vec3{0, -2, -1.9f};
    shroud->SetActive(false);
    dialogs.SetShroud(shroud);
    return shroud;
}

vl::GameObject* WidgetFactory::MakeLoadingCaption(vl::Scene& scene, const std::string& name) {
    TextDesign design;
    design.name = name;
    design.text = "Loading...";
    design.size = 0.09f;
    design.color = kWhite;
    design.bold = true;
    // Between the shown shroud at z -4.9 and a shown dialog at -5.
    design.position = vl::Vec3{0, 0, -4.95f};
    vl::GameObject* caption = MakeText(scene, design);
    caption->SetActive(false);
    return caption;
}

vl::GameObject* WidgetFactory::MakeToast(vl::Scene& scene, const std::string& name) {
    // Keeps 0.05 free on each side of a narrow screen: an aspect of 0.5625 gives 1.025. The limit
    // of 1.9 applies from an aspect of 1.
    const float w = std::min(1.9f, 2 * scene.engine().Aspect() - 0.1f);
    vl::SpriteLook pill = Look(vl::Shape::Pill, w, 0.15f, {0.12f, 0.12f, 0.14f, 0.92f});
    vl::GameObject* toast = MakeSprite(scene, name, nullptr, {0, -0.78f, -6}, pill);
    MakeText(scene, "toastText", toast, {0, 0, -0.01f}, "", 0.055f, kWhite, true, w - 0.1f);
    toast->AddComponent<Toast>();
    toast->SetActive(false);
    return toast;
}

// A screen is 2 * aspect units wide, so 12 of 360 pixels across is aspect / 15. Both terms give
// 0.0375 at 9:16; an aspect of 0.45 gives 0.03.
float WidgetFactory::MinTextSize(const vl::Engine& engine) {
    // 12 px of a 640 px high screen is 0.0375 of the scene's 2 units; a screen narrower than 9:16
    // scales the reference screen down with its width.
    return std::min(engine.Aspect() / 15.0f, 0.0375f);
}

// Sizes are only raised, so a later call on a narrower screen leaves earlier increases in place.
void WidgetFactory::KeepTextsReadable(vl::Scene& scene) {
    const float least = MinTextSize(scene.engine());
    auto lift = [least](vl::GameObject* o) {
        auto* t = o->GetComponent<vl::TextMesh>();
        if (!t || o->Name() == "Letter") return;
        // The sign is dropped because a mirrored object has a negative scale. A scale near zero is
        // skipped below, as dividing by it would give an enormous size. With a minimum of 0.0375,
        // a size of 0.06 at scale 0.5 draws at 0.03 and is raised to 0.075.
        const float s = std::fabs(o->WorldScale().y);
        if (s > 1e-6f && t->size * s < least) t->size = least / s;
    };
    for (vl::GameObject* o : scene.Objects()) lift(o);
    for (vl::GameObject* o : scene.Templates()) {
        lift(o);
        // Templates are walked down through their children with an explicit stack. The visiting
        // order does not matter, since each text is judged by its own size and scale.
        std::vector<vl::GameObject*> stack(o->Children().begin(), o->Children().end());
        while (!stack.empty()) {
            vl::GameObject* c = stack.back();
            stack.pop_back();
            lift(c);
            stack.insert(stack.end(), c->Children().begin(), c->Children().end());
        }
    }
}

vl::GameObject* WidgetFactory::MakeText(vl::Scene& scene, const TextDesign& design, vl::GameObject* parent) {
    vl::GameObject* obj = scene.CreateObject(design.name, parent);
    obj->localPosition = design.position;
    auto* mesh = obj->AddComponent<vl::TextMesh>();
    mesh->text = design.text;
    mesh->size = design.size;
    mesh->color = design.color;
    mesh->bold = design.bold;
    mesh->maxWidth = design.maxWidth;
    mesh->anchor = design.anchor;
    mesh->align = design.align;
    // Comes after all fields are set, so that the committed text includes them.
    mesh->Commit();
    return obj;
}

vl::GameObject* WidgetFactory::MakeText(vl::Scene& scene, const std::string& name, vl::GameObject* parent,
                                        vl::Vec3 position, const std::string& text, float size, vl::Color color,
                                        bool bold, float maxWidth, vl::Anchor anchor, vl::TextAlign align) {
    TextDesign design;
    design.name = name;
    design.position = position;
    design.text = text;
    design.size = size;
    design.color = color;
    design.bold = bold;
    design.maxWidth = maxWidth;
    design.anchor = anchor;
    design.align = align;
    return MakeText(scene, design, parent);
}

vl::SpriteLook WidgetFactory::Look(vl::Shape shape, float width, float height, vl::Color fill, vl::Color accent) {
    vl::SpriteLook l;
    l.shape = shape;
    l.width = width;
    l.height = height;
    l.fill = fill;
    l.accent = accent;
    return l;
}

// Works on its own copy, so one look can be reused at several offsets.
vl::SpriteLook WidgetFactory::Layer(vl::SpriteLook look, float dx, float dy) {
    look.offsetX = dx;
    look.offsetY = dy;
    return look;
}

vl::GameObject* WidgetFactory::MakeSprite(vl::Scene& scene, const std::string& name, vl::GameObject* parent,
                                          vl::Vec3 position, vl::SpriteLook look) {
    vl::GameObject* obj = scene.CreateObject(name, parent);
    obj->localPosition = position;
    obj->AddComponent<vl::Sprite>(std::move(look));
    return obj;
}
