#pragma once
// Arrow: the pointer that grows from a letter's source tile toward the cell it is aimed at while
// the finger drags. Its object's position is the head, its first child the arrowhead sprite, and
// a two-point line renderer on the object runs from the tail to the head. SetTarget keeps the tail
// fixed and lets the head glide (0.25 s) toward its goal; a new direction or source restarts it.
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class LineRenderer;
}

class Arrow : public vl::ComponentOf<Arrow> {
public:
    // Which way the arrow points, from its tail to its head.
    enum class Direction : int32_t {
        ARROW_RIGHT = 0,
        ARROW_DOWN = 1,
        ARROW_LEFT = 2,
        ARROW_UP = 3,
    };
    using enum Direction;
    static constexpr float arrowTailOffset = 0.04f;
    static constexpr float arrowHeadOffset = 0.12f;
    static constexpr float arrowDepth = -0.5f;
    static constexpr float headGlideSeconds = 0.25f;
    static constexpr vl::Vec3 offScreenPosition{0, -5, arrowDepth};

    bool onScreen = false;
    vl::Vec3 start{0, 0, 0};
    vl::LineRenderer* renderer = nullptr;
    vl::Vec3 _temp{0, 0, 0};
    Direction arrowDir = ARROW_RIGHT;

    void Start() override;
    void SetTarget(vl::Vec3 fromLoc, vl::Vec3 toLoc, Direction arrowDirParm);
    void SendArrowOffScreen();
    vl::Vec3 target() const { return target_; }
    // Stores the goal and starts the head's glide toward it from where the head is now.
    void SetTargetGoal(vl::Vec3 goal);

private:
    vl::LineRenderer* Line();
    std::string HeadTag() const;
    void PlaceHead(vl::Vec3 p);
    vl::Vec3 target_{0, 0, 0};
};
