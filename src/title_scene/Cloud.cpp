/*
 * Moves the cloud by elapsed time towards a target on the right edge and wraps it to the left one.
 */
#include "title_scene/Cloud.h"

#include "core/ProgressState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void Cloud::Start() {
    const vl::Vec3 p = gameObject()->localPosition;
    targetPos = {EDGE_X, p.y, p.z};
    startPos = {-EDGE_X, p.y, p.z};
}

void Cloud::Update() {
    // Reduced motion: the sky stands still.
    if (progress_->reducedMotion) return;
    vl::GameObject* obj = gameObject();
    vl::Vec3 p = obj->localPosition;
    const vl::Vec3 to = targetPos - p;
    const float dist = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float step = SPEED * obj->scene()->engine().DeltaTime();
    // Within one step of the target it lands exactly, which avoids overshooting and a division by
    // zero; a full crossing of 5.6 units takes 56 seconds.
    p = (dist <= step || dist == 0.0f) ? targetPos : p + to * (step / dist);
    if (p.x >= EDGE_X) p = startPos;
    obj->localPosition = p;
}
