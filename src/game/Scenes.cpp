#include "game/Scenes.h"

#include "game/DemoScene.h"
#include "help_scene/HelpSceneAuthoring.h"
#include "platform/Engine.h"
#include "puzzle_scene/PuzzleSceneAuthoring.h"

void RegisterGameScenes(vl::Engine& engine) {
    engine.RegisterScene("DemoScene", BuildDemoScene);
    engine.RegisterScene(PuzzleSceneAuthoring::kSceneName, PuzzleSceneAuthoring::Build);
    engine.RegisterScene("HelpScene", HelpSceneAuthoring::Build);
}
