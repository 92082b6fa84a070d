#pragma once
// ShroudGuard: sits on a scene's shroud object and, when that object is destroyed (its scene
// ended), clears the process-wide shroud reference if it still names this object. That keeps a
// later scene that sets no shroud from reaching into a scene that no longer exists.
#include "platform/Component.h"

class ShroudGuard : public vl::ComponentOf<ShroudGuard> {
public:
    ShroudGuard() = default;
    ShroudGuard(const ShroudGuard&) = default;
    ~ShroudGuard() override;
};
