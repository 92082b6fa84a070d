#include "title_scene/Cloud.h"

#include "scene_state/GameState.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void Cloud::Start() {
    const vl::Vec3 p = gameObject()->localPosition;
    targetPos = {EDGE_X, p.y, p.z};
    startPos = {-EDGE_X, p.y, p.z};
}

void Cloud::Update() {
    // Reduced motion: the sky stands still.
    if (GameState::Current().progress.reducedMotion) return;
    vl::GameObject* obj = gameObject();
    vl::Vec3 p = obj->localPosition;
    const vl::Vec3 to = targetPos - p;
    const float dist = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float step = SPEED * vl::Engine::Current().DeltaTime();
    p = (dist <= step || dist == 0.0f) ? targetPos : p + to * (step / dist);
    if (p.x >= EDGE_X) p = startPos;
    obj->localPosition = p;
}
