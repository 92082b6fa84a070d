/*
 * Moves a dialog and the shroud behind it on and off the screen, with a scale animation for the
 * dialog. Both directions use the same tag per dialog, so each can stop the other's animation
 * before starting its own. The shroud slot is shared with ShroudGuard, which empties it when the
 * shroud object is destroyed.
 */
#include "widgets/TweenHelper.h"

#include <utility>

#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "widgets/PopUpScript.h"
#include "widgets/ShroudGuard.h"

namespace {
const vl::Vec3 kDialogOnScreen{0, 0, -5};
// Sits 0.1 behind the dialog's z of -5, so the dialog is drawn over the shroud; keep the two in
// step.
const vl::Vec3 kShroudInUse{0, 0, -4.9f};
const vl::Vec3 kShroudAtRest{0, -2, -1.9f};
}  // namespace

vl::GameObject* TweenHelper::LiveShroud() const { return (shroud_ && !shroud_->IsDestroyed()) ? shroud_ : nullptr; }

void TweenHelper::SetShroud(vl::GameObject* cover) {
    // The guard is given the slot itself, not the current pointer, so it can clear it later. One
    // guard per object is enough when the same cover is set again.
    if (cover && !cover->GetComponent<ShroudGuard>()) cover->AddComponent<ShroudGuard>(shroud_);
    shroud_ = cover;
}

std::string TweenHelper::TagOf(const vl::GameObject* targetObject) { return vl::ScaleTag(targetObject); }

void TweenHelper::BringOnScreen(vl::GameObject* targetObject) const {
    if (!targetObject) return;
    if (vl::GameObject* s = LiveShroud()) {
        s->SetActive(true);
        s->SetWorldPosition(kShroudInUse);
    }
    targetObject->SetActive(true);
    targetObject->localScale = vl::Vec3{0, 0, 0};
    targetObject->SetWorldPosition(kDialogOnScreen);

    vl::Vec3 fullSize{1, 1, 1};
    if (auto* popUp = targetObject->GetComponent<PopUpScript>())
        fullSize = popUp->originalScale;
    else
        vl::Log(targetObject->Name() + " has no PopUpScript; growing it to scale 1.");

    vl::Tweener& tweens = targetObject->scene()->tweens();
    const std::string tag = TagOf(targetObject);
    tweens.Stop(tag, true);
    vl::Tween& grow = tweens.ScaleTo(targetObject, vl::Vec3{0, 0, 0}, fullSize, GROW_SECONDS, vl::Ease::OutCubic);
    grow.tag = tag;
}

void TweenHelper::SendOffScreen(vl::GameObject* targetObject) const {
    if (!targetObject) return;
    if (vl::GameObject* s = LiveShroud()) {
        s->SetWorldPosition(kShroudAtRest);
        s->SetActive(false);
    }
    vl::Scene* scene = targetObject->scene();
    vl::Tweener& tweens = scene->tweens();
    const std::string tag = TagOf(targetObject);
    // Stopping without completion leaves a part-grown dialog at its current scale, and the shrink
    // starts from there instead of jumping to full size first.
    tweens.Stop(tag, false);
    vl::Tween& shrink =
        tweens.ScaleTo(targetObject, targetObject->localScale, vl::Vec3{0, 0, 0}, SHRINK_SECONDS, vl::Ease::InQuad);
    shrink.tag = tag;
    // The tween ends silently if the dialog is destroyed, so the pointer is live whenever this runs.
    shrink.onComplete = [targetObject, settle = std::move(shrink.onComplete)] {
        // Any completion handler ScaleTo had installed was moved into settle and still runs,
        // before the dialog is hidden.
        if (settle) settle();
        targetObject->SetActive(false);
    };
}
