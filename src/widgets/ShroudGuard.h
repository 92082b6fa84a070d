#pragma once
// ShroudGuard: sits on a scene's shroud object and, when that object is destroyed (its scene
// ended), clears the shroud reference it was made with if it still names this object. That keeps
// a later scene that sets no shroud from reaching into a scene that no longer exists. The
// reference (the scenes' hand-over) outlives every scene.
#include "platform/Component.h"

namespace vl {
class GameObject;
}

class ShroudGuard : public vl::ComponentOf<ShroudGuard> {
public:
    explicit ShroudGuard(vl::GameObject*& shroud) : shroud_(&shroud) {}
    ShroudGuard(const ShroudGuard&) = default;
    ~ShroudGuard() override;

private:
    vl::GameObject** shroud_;
};
