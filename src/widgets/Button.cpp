/*
 * Turns a button's state into face colours, clips and caption redraws. Each look change branches
 * on buttonType, tints the face through TintFace and ends in ResetCollider, which writes back the
 * size worked out by InitializeButton. That call has to come first, because correctColliderSize
 * starts at zero and would collapse the touch area. GhostButton and NormalButton set isActive,
 * which UnSelectButton reads to choose the look to restore.
 */
#include "widgets/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

namespace {
constexpr float kGhostedCaptionAlpha = 0.2f;
}

Button* Button::Of(const vl::GameObject* obj) { return obj ? obj->GetComponent<Button>() : nullptr; }

void Button::InitializeButton(ButtonType buttonTypeToSet, vl::Color normalColorToSet, vl::Color downStateColorToSet,
                              vl::Color ghostedColorToSet, bool needsFixing) {
    buttonType = buttonTypeToSet;
    normalColor = normalColorToSet;
    downStateColor = downStateColorToSet;
    ghostedColor = ghostedColorToSet;
    wasInitialized = true;
    vl::Vec3 measured{0, 0, 0};
    if (auto* box = gameObject()->GetComponent<vl::BoxCollider>()) measured = box->size;
    // Colliders authored at half the face size are fixed here; measuring again after a second
    // initialisation doubles the already doubled size, so scenes initialise each button once.
    correctColliderSize = needsFixing ? vl::Vec3{measured.x * 2, measured.y * 2, measured.z} : measured;
    // Growth compares against the corrected size, so it runs after the doubling and before the
    // collider is written.
    GrowToFingerSize();
    ResetCollider();
}

// The minimum goes from logical to screen pixels, then to scene units with half the screen height
// as 1, then to local units by dividing out the world scale. On a 750 by 1334 screen at density 2
// the short side is 375, so least is 80 / 667, about 0.12; at scale 0.5 the collider gets at least
// 0.24.
void Button::GrowToFingerSize() {
    if (!gameObject()->scene()) return;
    const vl::Engine& e = gameObject()->scene()->engine();
    const float d = e.Density() > 0 ? e.Density() : 1.0f;
    const float shortSide = static_cast<float>(std::min(e.ScreenWidth(), e.ScreenHeight())) / d;
    if (shortSide > kPhoneShortSide) return;  // a tablet's or a desktop's buttons are large enough
    const float least = kFingerPixels * d / (static_cast<float>(e.ScreenHeight()) / 2.0f);
    const vl::Vec3 s = gameObject()->WorldScale();
    // An axis scaled to almost zero is left alone to avoid dividing by it, and fabs keeps a
    // mirrored button's size positive.
    if (std::fabs(s.x) > 1e-6f) correctColliderSize.x = std::max(correctColliderSize.x, least / std::fabs(s.x));
    if (std::fabs(s.y) > 1e-6f) correctColliderSize.y = std::max(correctColliderSize.y, least / std::fabs(s.y));
}

void Button::ResetCollider() {
    if (auto* box = gameObject()->GetComponent<vl::BoxCollider>()) box->size = correctColliderSize;
}

void Button::GhostButton(bool ghostText) {
    if (buttonType == SHADER_BUTTON) {
        TintFace(ghostedColor);
        if (ghostText) ColourCaptions(ghostedColor);
    } else if (buttonType == DOWNSTATE_BUTTON) {
        PlayFace("Up");
        TintFace(ghostedColor);
        if (ghostText) {
            if (auto* caption = FirstCaption()) {
                // Only alpha changes, so the caption keeps its own hue; NormalButton and
                // SelectButton put alpha back to 1.
                caption->color.a = kGhostedCaptionAlpha;
                caption->Commit();
            }
        }
    }
    isActive = false;
    ResetCollider();
}

void Button::NormalButton() {
    if (buttonType == SHADER_BUTTON) {
        TintFace(normalColor);
        ColourCaptions(normalColor);
    } else if (buttonType == DOWNSTATE_BUTTON) {
        PlayFace("Up");
        TintFace(normalColor);
        if (auto* caption = FirstCaption()) {
            caption->color.a = 1;
            caption->Commit();
        }
    }
    isActive = true;
    ResetCollider();
}

void Button::SelectButton() {
    // Captions are redrawn here too, so the pressed look shows on them while the finger is down.
    if (buttonType == SHADER_BUTTON) {
        TintFace(downStateColor);
        ColourCaptions(downStateColor);
    } else if (buttonType == DOWNSTATE_BUTTON) {
        PlayFace("Down");
        TintFace(downStateColor);
        if (auto* caption = FirstCaption()) {
            caption->color.a = 1;
            caption->Commit();
        }
    }
    ResetCollider();
}

void Button::UnSelectButton() {
    if (isActive)
        NormalButton();
    else
        GhostButton(true);
}

void Button::Update() {
    if (!wasInitialized) vl::Log(gameObject()->Name() + " not initialized.");
}

// A DOWNSTATE_BUTTON tints its AnimatedSprite even when a plain Sprite sits beside it; in other
// cases the Sprite comes first and the AnimatedSprite is the fallback.
void Button::TintFace(const vl::Color& c) const {
    if (buttonType == DOWNSTATE_BUTTON) {
        if (auto* anim = gameObject()->GetComponent<vl::AnimatedSprite>()) {
            anim->color = c;
            return;
        }
    }
    if (auto* sprite = gameObject()->GetComponent<vl::Sprite>())
        sprite->color = c;
    else if (auto* anim = gameObject()->GetComponent<vl::AnimatedSprite>())
        anim->color = c;
}

void Button::PlayFace(const char* clip) const {
    if (auto* anim = gameObject()->GetComponent<vl::AnimatedSprite>()) anim->Play(clip);
}

// Null when there is no child or the first one has no TextMesh, so callers test the result before
// use.
vl::TextMesh* Button::FirstCaption() const {
    vl::GameObject* first = gameObject()->Child(0);
    return first ? first->GetComponent<vl::TextMesh>() : nullptr;
}

void Button::ColourCaptions(const vl::Color& c) const {
    for (vl::GameObject* child : gameObject()->Children()) {
        if (auto* caption = child->GetComponent<vl::TextMesh>()) {
            caption->color = c;
            caption->Commit();
        }
    }
}
