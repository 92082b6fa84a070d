#pragma once
// TweenHelper: shows and hides dialogs. A dialog grows from nothing at the centre of the screen
// over the scene's shroud in 0.3 s (out-cubic) and shrinks away in 0.1 s (in-quadratic), then is
// hidden. Both animations carry the tag "scale-<object number>" so a new one stops the old: a
// grow completes a running shrink first (so a caller that re-shows a dialog it has just sent off
// must stop the tag without completion itself), a shrink cancels a running grow. The shroud is the
// current scene's (SceneHandOver::shroud), kept in the slot the helper is made with; each scene
// with dialogs sets it when it starts. Dialogs must carry a PopUpScript (their full size).
#include <string>

namespace vl {
class GameObject;
}

class TweenHelper {
public:
    static constexpr float GROW_SECONDS = 0.3f;
    static constexpr float SHRINK_SECONDS = 0.1f;

    // Works with the shroud held in `shroud`, which outlives the helper.
    explicit TweenHelper(vl::GameObject*& shroud) : shroud_(shroud) {}

    void BringOnScreen(vl::GameObject* targetObject) const;
    // A scene with a clock restarts its reading itself (PuzzleHolder::SendDialogOffScreen).
    void SendOffScreen(vl::GameObject* targetObject) const;

    // The current scene's shroud (may be null when the scene set none).
    vl::GameObject* shroud() const { return shroud_; }
    // Makes `cover` the shroud and ties the reference to its lifetime.
    void SetShroud(vl::GameObject* cover);
    // The tag of a dialog's scale animations.
    static std::string TagOf(const vl::GameObject* targetObject);

private:
    vl::GameObject* LiveShroud() const;
    vl::GameObject*& shroud_;
};
