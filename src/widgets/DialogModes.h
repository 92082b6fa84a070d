#pragma once
// DialogModes: a scene's control mode together with the one a dialog raised over it returns to,
// the pair each scene keeps in the run's hand-over (SceneHandOver). Raising a dialog keeps the
// mode it is raised over and enters the dialog's; closing it sends the dialog off screen (the
// scene's TweenHelper) and goes back to the kept mode. It refers to the two modes, which outlive
// it, and knows nothing of what the modes mean.
#include "widgets/TweenHelper.h"

namespace vl {
class GameObject;
}

template <typename Mode>
class DialogModes {
public:
    DialogModes(Mode& mode, Mode& previous) : mode_(mode), previous_(previous) {}

    Mode Current() const { return mode_; }
    Mode Previous() const { return previous_; }

    // A dialog is up over the current mode: it becomes the one to return to.
    void Raise(Mode dialogMode) {
        previous_ = mode_;
        mode_ = dialogMode;
    }
    // A dialog is up over `under`, whatever the mode now (a dialog brought back over a screen
    // laid out anew).
    void RaiseOver(Mode under, Mode dialogMode) {
        previous_ = under;
        mode_ = dialogMode;
    }
    // Back to the mode the dialog was raised over.
    void Return() { mode_ = previous_; }
    // The dialog goes off screen and the scene back to the mode it was raised over.
    void Close(const TweenHelper& dialogs, vl::GameObject* dialog) {
        dialogs.SendOffScreen(dialog);
        Return();
    }

private:
    Mode& mode_;
    Mode& previous_;
};
