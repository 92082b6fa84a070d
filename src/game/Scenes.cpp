#include "game/Scenes.h"

#include "help_scene/HelpSceneAuthoring.h"
#include "platform/Engine.h"
#include "puzzle_scene/PuzzleSceneAuthoring.h"
#include "title_scene/TitleScreenAuthoring.h"

void RegisterGameScenes(vl::Engine& engine) {
    engine.RegisterScene(PuzzleSceneAuthoring::kSceneName, PuzzleSceneAuthoring::Build);
    engine.RegisterScene("HelpScene", HelpSceneAuthoring::Build);
    engine.RegisterScene("TitleScreenScene", TitleScreenAuthoring::Build);
}
