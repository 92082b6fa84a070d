#pragma once
// Star: one of the victory dialog's three stars. It remembers its home (its local position when
// it is attached) and animates itself into it: TweenStar(v) for v running from 1 down to 0 drops
// it in large from above and outside ("Star1" from the left, "Star3" from the right, "Star2"
// straight down) and shrinks it onto its home; PunchStar gives it a short wobble on arrival.
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class GameObject;
}

class Star : public vl::ComponentOf<Star> {
public:
    vl::Vec3 originalLocation{0, 0, 0};

    // Adds the component and records the object's local position as its home.
    static Star* AttachTo(vl::GameObject* obj);
    void TweenStar(float progress);
    void PunchStar();
};
