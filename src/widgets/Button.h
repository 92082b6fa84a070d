#pragma once
// Button: the state and look of one pressable control. It sits on an object that also carries a
// BoxCollider (the touch area) and a face (a Sprite for SHADER_BUTTON, an AnimatedSprite with the
// clips "Up" and "Down" for DOWNSTATE_BUTTON); its child objects with a TextMesh are its captions.
// The button switches between the normal, pressed and ghosted looks and holds its collider at the
// size fixed by InitializeButton after every change of look. It does no hit-testing: scene
// controllers ray-test the collider and call these operations. Until InitializeButton has run it
// logs "<name> not initialized." every frame its object is shown, and changes nothing.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class GameObject;
class TextMesh;
}  // namespace vl

class Button : public vl::ComponentOf<Button> {
public:
    enum class ButtonType : int32_t {
        SHADER_BUTTON = 0,     // tints a plain face and every caption
        DOWNSTATE_BUTTON = 1,  // swaps "Up"/"Down" faces; fades the first caption
    };
    using enum ButtonType;
    // The ghosted colour most buttons use.
    static constexpr vl::Color whiteFaded{1, 1, 1, 0.5f};
    // On a phone a finger needs about 40 logical pixels: a smaller touch area is grown to that
    // when the button is initialised (never shrunk), around the same centre.
    static constexpr float kFingerPixels = 40.0f;
    static constexpr float kPhoneShortSide = 600.0f;  // logical pixels; a larger short side is a tablet

    ButtonType buttonType = SHADER_BUTTON;
    vl::Color normalColor{1, 1, 1, 1};
    vl::Color downStateColor{1, 1, 1, 1};
    vl::Color ghostedColor = whiteFaded;
    bool isActive = true;
    bool wasInitialized = false;
    vl::Vec3 correctColliderSize{0, 0, 0};

    // The button on `obj`; null for no object or an object without one.
    static Button* Of(const vl::GameObject* obj);

    // Stores the type and colours and fixes the collider size: the size measured now, with x and
    // y doubled when `needsFixing` (z never). Call once when the scene starts.
    void InitializeButton(ButtonType buttonTypeToSet, vl::Color normalColorToSet, vl::Color downStateColorToSet,
                          vl::Color ghostedColorToSet, bool needsFixing);
    void ResetCollider();
    // Disables the button and shows it ghosted; `ghostText` ghosts the captions too.
    void GhostButton(bool ghostText);
    // Enables the button and shows it normal.
    void NormalButton();
    // Shows the pressed look; the enabled state is kept.
    void SelectButton();
    // Ends the pressed look: normal when active, otherwise ghosted with its captions.
    void UnSelectButton();

    void Update() override;

private:
    void TintFace(const vl::Color& c) const;
    void PlayFace(const char* clip) const;
    vl::TextMesh* FirstCaption() const;
    // Gives every child caption the colour and redraws it.
    void ColourCaptions(const vl::Color& c) const;

    void GrowToFingerSize();
};
