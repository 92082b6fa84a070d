/*
 * Records a dialog's authored scale when attached, and can park the dialog at a fixed resting
 * position.
 */
#include "widgets/PopUpScript.h"

#include "platform/GameObject.h"

PopUpScript* PopUpScript::AttachTo(vl::GameObject* dialog) {
    auto* script = dialog->AddComponent<PopUpScript>();
    script->originalScale = dialog->localScale;
    return script;
}

void PopUpScript::FinalizeTween() { gameObject()->localPosition = vl::Vec3{0, -2, -2}; }
