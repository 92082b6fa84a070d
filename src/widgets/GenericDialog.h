#pragma once
// GenericDialog: the message or question both scenes put up over their shroud: a title, a text,
// one button (a message, kind 0) or two side by side (a question, any other kind), and a check
// box a question may offer. Each scene authors the objects in its own sizes and gives them to the
// dialog, which then shows itself, knows what it shows (the kind as the scene's own enumerator,
// the texts, the check box) and shows the same again, settled at its full size, in a scene laid
// out anew. The scene does the hit tests and its control modes; the dialog knows neither.
#include <cstdint>
#include <string>

#include "core/EnumCode.h"

namespace vl {
class GameObject;
}  // namespace vl
class TweenHelper;

class GenericDialog {
public:
    // Authored by the scene; the buttons' captions are their first children.
    vl::GameObject* box = nullptr;       // "genericDialogBox"
    vl::GameObject* title = nullptr;     // "genericDialogTitle"
    vl::GameObject* text = nullptr;      // "genericDialogText"
    vl::GameObject* button1 = nullptr;   // "genericDialogButton1": the only one of a message
    vl::GameObject* button2 = nullptr;   // "genericDialogButton2"
    vl::GameObject* checkBox = nullptr;  // "genericDialogCheckBox", clips "Off" and "On"
    // Whether an offered check box starts ticked.
    bool checkBoxStartsOn = false;

    // Brings the dialog up (growing, over the shroud of `dialogs`) showing these texts; button2's
    // text is shown only for a question. A shrink still running is cut short first, so that its
    // end does not hide the dialog just raised.
    template <typename Kind>
    void Show(const TweenHelper& dialogs, const std::string& titleText, const std::string& dialogText,
              const std::string& button1Text, const std::string& button2Text, Kind kind, bool offerCheckBox) {
        ShowCode(dialogs, titleText, dialogText, button1Text, button2Text, vl::CodeOf(kind), offerCheckBox);
    }
    template <typename Kind>
    Kind KindShown() const { return static_cast<Kind>(kind_); }
    int32_t KindCode() const { return kind_; }

    bool CheckBoxShown() const;
    bool CheckBoxOn() const;  // shown and ticked
    void ToggleCheckBox();

    // Shows what `before` (the same dialog of the scene laid out before) showed, its check box as
    // it was, at its full size at once.
    void CarryOver(const TweenHelper& dialogs, const GenericDialog& before);

private:
    void ShowCode(const TweenHelper& dialogs, const std::string& titleText, const std::string& dialogText,
                  const std::string& button1Text, const std::string& button2Text, int32_t kind, bool offerCheckBox);

    int32_t kind_ = 0;
};
