#pragma once
// WidgetFactory: authors the shared widgets of every scene the same way, so buttons, dialogs and
// covers look alike across the game. A button is an object with a face (an AnimatedSprite with
// "Up"/"Down" clips for DOWNSTATE_BUTTON, a Sprite otherwise), a BoxCollider, a Button component
// (uninitialised: the scene controller initialises it) and a caption child with a TextMesh. A
// dialog is a hidden panel with a soft shadow, an optional title band and a PopUpScript. The
// shroud is a hidden full-screen dimming cover at its resting place, registered as the shroud of
// the scene. It also authors the plain pieces every scene builds from: looks and their layers,
// sprites and texts. Everything is authored through vl::Scene, so the same calls work for templates.
#include <string>

#include "platform/Math.h"
#include "platform/SpriteLook.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"

namespace vl {
class Engine;
class GameObject;
class Scene;
}  // namespace vl
class TweenHelper;

class WidgetFactory {
public:
    // The game's shared colours.
    static constexpr vl::Color kTextColor{0.121569f, 0.482353f, 0.572549f, 1};  // deep teal of captions
    static constexpr vl::Color kTeal{0.062745f, 0.392157f, 0.458824f, 1};      // primary button face (white reads on it at 4.5:1)
    static constexpr vl::Color kTealRim{0.039216f, 0.270588f, 0.321569f, 1};
    static constexpr vl::Color kCoral{0.690196f, 0.164706f, 0.184314f, 1};      // accent face (white reads on it at 4.5:1)
    static constexpr vl::Color kCoralRim{0.52f, 0.12f, 0.13f, 1};
    static constexpr vl::Color kCream{0.976471f, 0.968627f, 0.937255f, 1};     // panels and light faces
    static constexpr vl::Color kCreamRim{0.741176f, 0.72549f, 0.666667f, 1};
    static constexpr vl::Color kInk{0.105882f, 0.062745f, 0.035294f, 1};       // dark text
    static constexpr vl::Color kWhite{1, 1, 1, 1};

    struct ButtonDesign {
        std::string name;
        vl::Vec3 position{0, 0, 0};  // local, under the parent
        float width = 0.6f;
        float height = 0.16f;
        Button::ButtonType type = Button::DOWNSTATE_BUTTON;
        vl::Shape shape = vl::Shape::Pill;  // Pill, RoundedRect, Circle or Rect
        vl::Color face = kTeal;
        vl::Color rim = kTealRim;           // the edge that gives the face its depth
        std::string caption;
        vl::Color captionColor = kWhite;
        float captionSize = 0;              // 0: fitted to the height
        bool bold = true;
        std::string captionName = "Text";
        std::string icon;                   // a renderer glyph shown on the face (left of any caption)
        vl::Color iconColor = kWhite;
        // The controller will initialise the button with needsFixing: author the collider at half
        // the face, so the fixed collider covers the face exactly.
        bool colliderNeedsFixing = true;
    };
    static vl::GameObject* MakeButton(vl::Scene& scene, const ButtonDesign& design, vl::GameObject* parent = nullptr);

    // The looks of a button face, for scenes that build special controls on the same art.
    static vl::SpriteLook ButtonFaceLook(const ButtonDesign& design, bool pressed);

    struct DialogDesign {
        std::string name;
        float width = 1.7f;
        float height = 1.2f;
        vl::Color fill = kCream;
        vl::Color band = kTeal;   // title band colour (alpha 0: no band)
        std::string title;        // shown in the band, in the child "Title"
        vl::Color titleColor = kWhite;
    };
    // Hidden, parked below the screen, at scale 1 with its PopUpScript recording that size.
    static vl::GameObject* MakeDialog(vl::Scene& scene, const DialogDesign& design);
    // Height of the title band of a dialog of this height (for laying out its contents).
    static float BandHeight(const DialogDesign& design);

    // A hidden Toast near the bottom of the screen, in front of everything but the shroud.
    static vl::GameObject* MakeToast(vl::Scene& scene, const std::string& name = "toast");
    // A hidden full-screen cover at (0, -2, -1.9), made the scene's shroud through `dialogs`.
    static vl::GameObject* MakeShroud(vl::Scene& scene, TweenHelper& dialogs, const std::string& name = "Shroud");
    // The "Loading..." caption shown over the shroud while another scene loads; hidden.
    static vl::GameObject* MakeLoadingCaption(vl::Scene& scene, const std::string& name = "LoadingText");

    struct TextDesign {
        std::string name;
        vl::Vec3 position{0, 0, 0};
        std::string text;
        float size = 0.06f;
        vl::Color color = kInk;
        bool bold = false;
        float maxWidth = 0;
        vl::Anchor anchor = vl::Anchor::MiddleCenter;
        vl::TextAlign align = vl::TextAlign::Center;
    };
    // An object with a committed TextMesh.
    static vl::GameObject* MakeText(vl::Scene& scene, const TextDesign& design, vl::GameObject* parent = nullptr);
    // The same in one call, for scenes that author many texts.
    static vl::GameObject* MakeText(vl::Scene& scene, const std::string& name, vl::GameObject* parent, vl::Vec3 position,
                                    const std::string& text, float size, vl::Color color, bool bold = false,
                                    float maxWidth = 0, vl::Anchor anchor = vl::Anchor::MiddleCenter,
                                    vl::TextAlign align = vl::TextAlign::Center);

    // The smallest font size a text may be drawn at on this screen, in scene units: 12 pixels on
    // a 360x640 screen, in proportion on others (the 360x640 screen scaled to fit inside it).
    static float MinTextSize(const vl::Engine& engine);
    // Raises every text of the scene (templates included) drawn smaller than MinTextSize at its
    // authored scale to that size; wrapped texts keep their wrap width and take more lines. Tile
    // letters are left to the board, which sizes its tiles to the screen.
    static void KeepTextsReadable(vl::Scene& scene);

    // One shape's look, the building block of authored sprites and their layers.
    static vl::SpriteLook Look(vl::Shape shape, float width, float height, vl::Color fill,
                               vl::Color accent = {0, 0, 0, 0});
    // The look offset by (dx, dy) from its sprite's centre, as a layer.
    static vl::SpriteLook Layer(vl::SpriteLook look, float dx, float dy);
    // An object at `position` under `parent` (nullptr: the scene's root) drawn with `look`.
    static vl::GameObject* MakeSprite(vl::Scene& scene, const std::string& name, vl::GameObject* parent,
                                      vl::Vec3 position, vl::SpriteLook look);
};
