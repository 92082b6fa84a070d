#pragma once
// PopUpScript: sits on every dialog that TweenHelper grows and shrinks, and remembers the dialog's
// authored local scale (`originalScale`) so that the dialog always grows back to its full size,
// however often it is shown or interrupted. The scale is recorded when the component is attached
// with AttachTo (authoring time, before any animation); a copy made from a template keeps it.
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class GameObject;
}

class PopUpScript : public vl::ComponentOf<PopUpScript> {
public:
    vl::Vec3 originalScale{1, 1, 1};

    // Adds the component to `dialog` and records its local scale as it is now.
    static PopUpScript* AttachTo(vl::GameObject* dialog);
    // Parks the dialog at local position (0, -2, -2), out of sight below the screen.
    void FinalizeTween();
};
