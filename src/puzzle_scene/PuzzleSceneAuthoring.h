#pragma once
// PuzzleSceneAuthoring: the authored content of "PuzzleScene", kept apart from its controller as a
// scene file would be: the backdrop, the tool bar, the board's backgrounds and templates, the
// riddle box, the arrows, the shroud and loading caption, and the start, menu, generic and victory
// dialogs. Every object a PuzzleHolder field refers to carries that field's name. The layout of
// the fixed objects follows the screen's aspect at the time the scene is built (landscape phones
// and tablets first; portrait moves the power-ups to a second row).
namespace vl {
class Scene;
}
class GameState;

class PuzzleSceneAuthoring {
public:
    static constexpr const char* kSceneName = "PuzzleScene";
    static constexpr int kSoundChannels = 6;
    static constexpr float kRiddleBoxY = -0.82f;

    // Builds every object of the scene and installs a PuzzleHolder wired to them, on the run's
    // state (which outlives the scene).
    static void Build(vl::Scene& scene, GameState& state);
};
