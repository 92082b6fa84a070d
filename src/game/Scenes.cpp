#include "game/Scenes.h"

#include "help_scene/HelpSceneAuthoring.h"
#include "maker_scene/MakerSceneAuthoring.h"
#include "platform/Engine.h"
#include "puzzle_scene/PuzzleSceneAuthoring.h"
#include "title_scene/TitleScreenAuthoring.h"

void RegisterGameScenes(vl::Engine& engine, GameState& state) {
    engine.RegisterScene(PuzzleSceneAuthoring::kSceneName, [&state](vl::Scene& scene) { PuzzleSceneAuthoring::Build(scene, state); });
    engine.RegisterScene("HelpScene", [&state](vl::Scene& scene) { HelpSceneAuthoring::Build(scene, state); });
    engine.RegisterScene(MakerSceneAuthoring::kSceneName, [&state](vl::Scene& scene) { MakerSceneAuthoring::Build(scene, state); });
    engine.RegisterScene("TitleScreenScene", [&state](vl::Scene& scene) { TitleScreenAuthoring::Build(scene, state); });
}
