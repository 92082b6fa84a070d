#pragma once
// Process-wide state: the current scene's shroud, used by dialog tweening.
// Lives in GameState for the whole run; scenes read and set it to hand over.

namespace vl {
class GameObject;
}

struct WidgetState {
    // The full-screen cover behind dialogs (TweenHelper.shroud). Each scene that shows dialogs sets
    // it when it starts; it is cleared when its object goes away with its scene (ShroudGuard), so
    // a scene that never sets one finds null here, not a stale object.
    vl::GameObject* shroud = nullptr;
};
