#include "widgets/ShroudGuard.h"

#include "scene_state/GameState.h"

ShroudGuard::~ShroudGuard() {
    // Only the address is compared: the object is being torn down.
    if (GameState::HasCurrent() && gameObject() && GameState::Current().widgets.shroud == gameObject())
        GameState::Current().widgets.shroud = nullptr;
}
