/*
 * Shows the puzzle menu's changing parts, the sound switch and the goal times, on objects that are
 * handed to it already built.
 */
#include "puzzle_scene/MenuDialog.h"

#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"

void MenuDialog::ShowSoundSwitches(bool muted, bool hasSoundDevice) {
    if (soundOnButton) soundOnButton->SetActive(!muted);
    if (soundOffButton) soundOffButton->SetActive(muted);
    if (hasSoundDevice) return;
    // Both switches are ghosted and relabelled, the inactive one too, so the message holds
    // whichever is shown.
    for (vl::GameObject* obj : {soundOnButton, soundOffButton}) {
        if (!obj) continue;
        if (auto* b = obj->GetComponent<Button>()) b->GhostButton(true);
        if (vl::GameObject* caption = obj->Child(0))
            if (auto* t = caption->GetComponent<vl::TextMesh>()) {
                t->text = "Sound: no sound device";
                t->Commit();
            }
    }
}

void MenuDialog::ShowGoalTimes(const std::string& twoStars, const std::string& threeStars) {
    SceneText::SetText(time2StarGoal, twoStars);
    SceneText::SetText(time3StarGoal, threeStars);
}
