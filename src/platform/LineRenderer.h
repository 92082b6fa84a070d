#pragma once
// A straight line between two points (world space when useWorldSpace, else the object's local
// space), drawn with rounded ends.
#include "Component.h"
#include "Math.h"

namespace vl {

class LineRenderer : public ComponentOf<LineRenderer> {
public:
    Vec3 start{0, 0, 0};
    Vec3 end{0, 0, 0};
    float width = 0.01f;  // world units
    Color color{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
};

}  // namespace vl
