#include "game/Scenes.h"

#include <cassert>
#include <string>

#include "core/Log.h"
#include "help_scene/HelpSceneAuthoring.h"
#include "maker_scene/MakerSceneAuthoring.h"
#include "platform/Engine.h"
#include "puzzle_scene/PuzzleSceneAuthoring.h"
#include "scene_state/GameState.h"
#include "title_scene/TitleScreenAuthoring.h"

namespace {

// Every scene reads what the start-up read and mended (coins, settings, the calendar): one built
// before it would show a half-started game, so that is said loudly, and a debug build stops.
void SayIfNotStartedUp(const GameState& state, const std::string& scene) {
    if (state.progress.startedUp) return;
    vl::Log("ERROR: the scene " + scene + " is built before the game's start-up has run");
    assert(!"a scene is built before GameStartup::DoWhenAppStartsUp");
}

}  // namespace

void RegisterGameScenes(vl::Engine& engine, GameState& state) {
    engine.RegisterScene(PuzzleSceneAuthoring::kSceneName, [&state](vl::Scene& scene) {
        SayIfNotStartedUp(state, PuzzleSceneAuthoring::kSceneName);
        PuzzleSceneAuthoring::Build(scene, state);
    });
    engine.RegisterScene("HelpScene", [&state](vl::Scene& scene) {
        SayIfNotStartedUp(state, "HelpScene");
        HelpSceneAuthoring::Build(scene, state);
    });
    engine.RegisterScene(MakerSceneAuthoring::kSceneName, [&state](vl::Scene& scene) {
        SayIfNotStartedUp(state, MakerSceneAuthoring::kSceneName);
        MakerSceneAuthoring::Build(scene, state);
    });
    engine.RegisterScene("TitleScreenScene", [&state](vl::Scene& scene) {
        SayIfNotStartedUp(state, "TitleScreenScene");
        TitleScreenAuthoring::Build(scene, state);
    });
}
