#include "game/Scenes.h"

#include "game/DemoScene.h"
#include "platform/Engine.h"

void RegisterGameScenes(vl::Engine& engine) {
    engine.RegisterScene("DemoScene", BuildDemoScene);
}
