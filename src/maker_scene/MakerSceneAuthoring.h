#pragma once
// MakerSceneAuthoring: builds "MakerScene": a calm backdrop, the form (the back button, the
// quotation/riddle choice, three fields with their labels, the message line, MAKE, PLAY, SHARE
// and MY PUZZLES) and the list of the player's own puzzles, laid out in one column that fits a
// phone held upright and keeps its fields in the screen's upper part, above a phone's keyboard.
namespace vl {
class Scene;
}
class GameState;

class MakerSceneAuthoring {
public:
    static constexpr const char* kSceneName = "MakerScene";
    static void Build(vl::Scene& scene, GameState& state);
};
