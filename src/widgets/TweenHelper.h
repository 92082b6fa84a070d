#pragma once
// TweenHelper: shows and hides dialogs. A dialog grows from nothing at the centre of the screen
// over the scene's shroud in 0.3 s (out-cubic) and shrinks away in 0.1 s (in-quadratic), then is
// hidden. Both animations carry the tag "scale-<object number>" so a new one stops the old: a
// grow completes a running shrink first (so a caller that re-shows a dialog it has just sent off
// must stop the tag without completion itself), a shrink cancels a running grow. The shroud is the
// process-wide TweenHelper.shroud (WidgetState); each scene with dialogs sets it when it starts.
// Dialogs must carry a PopUpScript (their full size).
#include <string>

namespace vl {
class GameObject;
}

class TweenHelper {
public:
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float SHRINK_SECONDS = 0.1f;

    static void BringOnScreen(vl::GameObject* targetObject);
    // A scene with a clock restarts its reading itself (PuzzleHolder::SendDialogOffScreen).
    static void SendOffScreen(vl::GameObject* targetObject);

    // The current scene's shroud (may be null when the scene set none).
    static vl::GameObject* shroud();
    // Makes `cover` the shroud and ties the reference to its lifetime.
    static void SetShroud(vl::GameObject* cover);
    // The tag of a dialog's scale animations.
    static std::string TagOf(const vl::GameObject* targetObject);
};
