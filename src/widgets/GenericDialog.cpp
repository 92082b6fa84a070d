/*
 * Fills the scene's own dialog objects with texts, sets the buttons out for a message or a
 * question and raises the box. ShowCode does this for both Show and CarryOver; CarryOver reads
 * texts and kind back from the former scene's dialog, whose objects must therefore still exist.
 * The tick has no flag of its own: it is the clip the check box's sprite plays.
 */
#include "widgets/GenericDialog.h"

#include "platform/AnimatedSprite.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"
#include "widgets/TweenHelper.h"

namespace {

constexpr float kButtonApart = 0.6f;  // a question's buttons stand this far left and right of the middle

}  // namespace

void GenericDialog::ShowCode(const TweenHelper& dialogs, const std::string& titleText, const std::string& dialogText,
                             const std::string& button1Text, const std::string& button2Text, int32_t kind,
                             bool offerCheckBox) {
    if (!box) return;
    // Has to come before BringOnScreen, which would complete a running shrink instead of dropping
    // it.
    box->scene()->tweens().Stop(TweenHelper::TagOf(box), false);
    SceneText::SetText(text, dialogText);
    SceneText::SetText(title, titleText);
    kind_ = kind;
    if (checkBox) {
        checkBox->SetActive(offerCheckBox);
        if (offerCheckBox) SceneText::PlayClip(checkBox, checkBoxStartsOn ? "On" : "Off");
    }
    const bool question = kind != 0;
    if (button1) {
        button1->localPosition.x = question ? -kButtonApart : 0;
        SceneText::SetText(button1, button1Text);
    }
    if (button2) {
        // Height and depth come from button1, so the pair stays level whatever the scene authored
        // for button2.
        if (question && button1) button2->localPosition = {kButtonApart, button1->localPosition.y, button1->localPosition.z};
        button2->SetActive(question);
        if (question) SceneText::SetText(button2, button2Text);
    }
    for (vl::GameObject* b : {button1, button2})
        if (Button* w = Button::Of(b)) w->ResetCollider();
    dialogs.BringOnScreen(box);
}

bool GenericDialog::CheckBoxShown() const { return checkBox && checkBox->ActiveSelf(); }

// A hidden check box counts as off, even if its sprite still plays "On".
bool GenericDialog::CheckBoxOn() const { return CheckBoxShown() && SceneText::ClipOf(checkBox) == "On"; }

void GenericDialog::ToggleCheckBox() {
    if (checkBox) SceneText::PlayClip(checkBox, SceneText::ClipOf(checkBox) == "On" ? "Off" : "On");
}

void GenericDialog::CarryOver(const TweenHelper& dialogs, const GenericDialog& before) {
    const bool offered = before.CheckBoxShown();
    ShowCode(dialogs, SceneText::TextIn(before.title), SceneText::TextIn(before.text), SceneText::TextIn(before.button1),
             SceneText::TextIn(before.button2), before.kind_, offered);
    // ShowCode has just set the check box to its starting state, so the former clip is put back
    // afterwards.
    if (offered) SceneText::PlayClip(checkBox, SceneText::ClipOf(before.checkBox));
    // Completing the growth ShowCode began puts the box at full size without an animation.
    if (box) box->scene()->tweens().Stop(TweenHelper::TagOf(box), true);
}
