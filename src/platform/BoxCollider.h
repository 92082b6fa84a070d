#pragma once
// An axis-aligned box in its object's local space (centre and size in local units), hit-tested
// against a camera ray in world space after the object's world scale and z rotation. Only shown
// objects are hit. Hit-testing lives here, never in drawing code.
#include "Component.h"
#include "Math.h"

namespace vl {

class BoxCollider : public ComponentOf<BoxCollider> {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{0.1f, 0.1f, 0.1f};
    bool enabled = true;

    // True when the ray enters the box within `reach` world units of the ray origin.
    // `distance` (optional) receives the distance along the ray to the entry point.
    bool Raycast(const Ray& ray, float reach, float* distance = nullptr) const;
};

}  // namespace vl
