/*
 * Places the star from the progress value and its recorded home alone, so no frame depends on the
 * one before.
 */
#include "puzzle_scene/Star.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"

Star* Star::AttachTo(vl::GameObject* obj) {
    Star* star = obj->AddComponent<Star>();
    star->originalLocation = obj->localPosition;
    return star;
}

void Star::TweenStar(float progress) {
    vl::GameObject* obj = gameObject();
    const float grow = 1 + 4.5f * progress;
    obj->localScale = {grow, grow, 1};
    // At progress 1 the star is 5.5 times its size and 4.4 above home; below 0 the clamp holds it
    // at home.
    const float q = std::max(0.0f, 4.4f * progress);
    float x = originalLocation.x;
    if (obj->Name() == "Star1") x -= 0.8f * q;
    if (obj->Name() == "Star3") x += 0.8f * q;
    obj->localPosition = {x, originalLocation.y + q, originalLocation.z};
}

void Star::PunchStar() {
    vl::GameObject* obj = gameObject();
    vl::Tweener& tweens = obj->scene()->tweens();
    const std::string tag = vl::ScaleTag(obj);
    // Ends a punch still running under this tag, so two never drive the scale together.
    tweens.Stop(tag, true);
    tweens.PunchScale(obj, {0.5f, 0.5f, 1}, 0.5f, 20, 0.1f).tag = tag;
}
