#pragma once
// A drawn face: a SpriteLook tinted by `color` (multiplied into every colour of the look).
// Scale comes from the object's transform. Drawn at the object's world depth.
#include "Component.h"
#include "SpriteLook.h"

namespace vl {

class Sprite : public ComponentOf<Sprite> {
public:
    Sprite() = default;
    explicit Sprite(SpriteLook l) : look(std::move(l)) {}
    SpriteLook look;
    Color color{1, 1, 1, 1};
};

}  // namespace vl
