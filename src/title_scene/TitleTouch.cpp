/*
 * Presses and releases share RayHits and this frame's globalRay, so the ray must be set before
 * either test.
 */
#include "title_scene/TitleTouch.h"

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "widgets/Button.h"

bool TitleTouch::RayHits(vl::GameObject* obj) const {
    if (!obj || !obj->IsShown()) return false;
    auto* c = obj->GetComponent<vl::BoxCollider>();
    return c && c->enabled && c->Raycast(globalRay, RAY_REACH);
}

bool TitleTouch::CheckForButtonHit(vl::GameObject* buttonObject, TitleObjectType stateToSetIfHit) {
    Button* b = Button::Of(buttonObject);
    if (!b || !b->isActive || !RayHits(buttonObject)) return false;
    objectTypePressed = stateToSetIfHit;
    b->SelectButton();
    return true;
}

// The button drops its pressed look before the ray is tested, so a finger that slid off still
// leaves it restored, and only the return value tells the caller whether to act.
bool TitleTouch::ReleasedOnButton(vl::GameObject* buttonObject) const {
    if (Button* b = Button::Of(buttonObject)) b->UnSelectButton();
    return RayHits(buttonObject);
}

void TitleTouch::Clear() {
    objectTypePressed = NOT_PRESSED;
    objectNumberPressed = -1;
    objectChildNumberPressed = -1;
    draggable = false;
}
