#include "title_scene/TitleCredits.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "title_scene/TitleSceneObjects.h"

namespace {
// The climb's tween, found again by it to stop it.
constexpr const char* kScrollTag = "scrollTween";
}  // namespace

void TitleCredits::Raise(vl::GameObject* browserObject) {
    vl::GameObject* logo = objects.rootLogoObject;
    if (logo) logo->localPosition = {0, logoRestY, 0};
    if (objects.creditsObject) objects.creditsObject->SetActive(true);
    if (objects.titleScreenObject) objects.titleScreenObject->SetActive(false);
    if (browserObject) browserObject->localPosition = {-10, 0, 0};
    if (objects.tabCurrencyButton) objects.tabCurrencyButton->SetActive(false);

    if (!logo) return;
    vl::Tween& t = scene_->tweens().MoveLocalTo(logo, logo->localPosition, {0, creditsEndY, 0}, creditsScrollSeconds,
                                                vl::Ease::Linear);
    t.delay = 1.0f;
    t.tag = kScrollTag;
    // The credits are read as they pass: even with reduced motion they scroll at their slow,
    // steady pace rather than jump to their end.
    t.motion = false;
    t.duration = creditsScrollSeconds;
}

void TitleCredits::Dismiss() {
    scene_->tweens().Stop(kScrollTag, false);
    if (objects.tabCurrencyButton) objects.tabCurrencyButton->SetActive(true);
}

void TitleCredits::CarryOver(const TitleCredits& before) {
    scene_->tweens().Stop(kScrollTag, false);
    vl::GameObject* logo = objects.rootLogoObject;
    const vl::GameObject* oldLogo = before.objects.rootLogoObject;
    const vl::Vec3 at = oldLogo ? oldLogo->localPosition : vl::Vec3{0, logoRestY, 0};
    if (!logo) return;
    logo->localPosition = {0, at.y, at.z};
    // The rest of the climb at the same pace; the first second's pause is not repeated.
    const float left = std::clamp((creditsEndY - at.y) / (creditsEndY - logoRestY), 0.0f, 1.0f);
    vl::Tween& t = scene_->tweens().MoveLocalTo(logo, logo->localPosition, {0, creditsEndY, 0},
                                                creditsScrollSeconds * left, vl::Ease::Linear);
    t.tag = kScrollTag;
}
