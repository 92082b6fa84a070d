#pragma once
// TitleScreenAuthoring: the scene file of "TitleScreenScene". Build authors every object of the
// title screen (sky, clouds, the logo carrying the credits, the daily-puzzle card, the buttons, the
// coin display, the version text), its dialogs, the shroud and the loading caption, and an empty
// browser group that the browser's own authoring (PuzzleBrowserAuthoring) fills; then it makes the
// TitleScreen controller and hands it every object under the controller's (and its parts') field
// names.
#include "platform/Math.h"

namespace vl {
class Scene;
}
class GameState;

class TitleScreenAuthoring {
public:
    static void Build(vl::Scene& scene, GameState& state);
    // The scene's own colours, shared by the title screen and the browser drawn over its sky. The
    // sky runs from kSkyTop at +1.1 to kSkyBottom at -1.1.
    static constexpr vl::Color kSkyTop{0.45f, 0.74f, 0.90f, 1};
    static constexpr vl::Color kSkyBottom{0.86f, 0.95f, 0.98f, 1};
    static constexpr vl::Color kGold{1.0f, 0.76f, 0.18f, 1};
    static constexpr vl::Color kGoldRim{0.78f, 0.52f, 0.06f, 1};
    static constexpr vl::Color kDeepTeal{0.03f, 0.19f, 0.24f, 1};
};
