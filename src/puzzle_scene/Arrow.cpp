/*
 * Draws a pointer whose head glides to its goal while its tail stays put. SetTarget works out tail
 * and goal from the direction, and SetTargetGoal tweens the head there through PlaceHead, which
 * keeps the object and the line's end together. All glides share one tag, so a new one must stop
 * the last.
 */
#include "puzzle_scene/Arrow.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Scene.h"

void Arrow::Start() { Line(); }

// Looks the renderer up on first use and keeps it, so callers work before Start has run; null when
// the object has none.
vl::LineRenderer* Arrow::Line() {
    if (!renderer && gameObject()) renderer = gameObject()->GetComponent<vl::LineRenderer>();
    return renderer;
}

std::string Arrow::HeadTag() const { return "arrow-" + std::to_string(gameObject()->Id()); }

void Arrow::PlaceHead(vl::Vec3 p) {
    _temp = p;
    gameObject()->localPosition = p;
    if (auto* line = Line()) line->end = p;
}

void Arrow::SetTarget(vl::Vec3 fromLoc, vl::Vec3 toLoc, Direction arrowDirParm) {
    vl::Vec3 tail = fromLoc;
    switch (arrowDirParm) {
        case ARROW_RIGHT: tail.x += arrowTailOffset; break;
        case ARROW_DOWN: tail.y -= arrowTailOffset; break;
        case ARROW_LEFT: tail.x -= arrowTailOffset; break;
        case ARROW_UP: tail.y += arrowTailOffset; break;
    }
    tail.z = arrowDepth;
    vl::Vec3 d = tail - start;
    float dist2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // The squared distance amounts to a tolerance of about 0.00001 units, so rounding in an
    // unchanged source does not restart the arrow.
    if (!onScreen || arrowDirParm != arrowDir || dist2 >= 9.9999994e-11f) {
        arrowDir = arrowDirParm;
        start = tail;
        // The old glide is stopped first, or its next step would pull the head away from the new
        // tail.
        gameObject()->scene()->tweens().Stop(HeadTag(), false);
        PlaceHead(start);
        if (auto* line = Line()) line->start = start;
        onScreen = true;
    }

    if (auto* head = gameObject()->Child(0)) {
        float angle = 0;
        switch (arrowDir) {
            case ARROW_RIGHT: angle = 0; break;
            case ARROW_DOWN: angle = 270; break;
            case ARROW_LEFT: angle = 180; break;
            case ARROW_UP: angle = 90; break;
        }
        head->localRotation.z = angle;
    }

    vl::Vec3 goal{tail.x, tail.y, arrowDepth};
    switch (arrowDir) {
        // The clamp keeps the head from passing behind its tail: with start.x 0.04 and toLoc.x
        // 0.1, 0.1 - 0.12 is -0.02, so the goal stays 0.04.
        case ARROW_RIGHT: goal.x = std::max(start.x, toLoc.x - arrowHeadOffset); break;
        case ARROW_DOWN: goal.y = std::min(start.y, toLoc.y + arrowHeadOffset); break;
        case ARROW_LEFT: goal.x = std::min(start.x, toLoc.x + arrowHeadOffset); break;
        case ARROW_UP: goal.y = std::max(start.y, toLoc.y - arrowHeadOffset); break;
    }
    SetTargetGoal(goal);
}

void Arrow::SetTargetGoal(vl::Vec3 goal) {
    target_ = goal;
    auto& tweens = gameObject()->scene()->tweens();
    std::string tag = HeadTag();
    tweens.Stop(tag, false);
    vl::Vec3 from = gameObject()->localPosition;
    auto& t = tweens.Vector(from, goal, headGlideSeconds, [this](vl::Vec3 p) { PlaceHead(p); });
    t.tag = tag;
    t.target = gameObject();
}

void Arrow::SendArrowOffScreen() {
    if (!onScreen) return;
    // Called for the zero target it stores; the glide it starts is stopped on the next line.
    SetTargetGoal({0, 0, 0});
    gameObject()->scene()->tweens().Stop(HeadTag(), false);
    onScreen = false;
    PlaceHead(offScreenPosition);
    if (auto* line = Line()) line->start = offScreenPosition;
}
