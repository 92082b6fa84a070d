#pragma once
// GameState: the state of one run of the game, owned by main() (or by a test) and handed down to
// the scenes when they are registered: the session (catalogue and progress) and what the scenes
// hand over to each other (SceneHandOver). It must outlive the engine that runs the scenes.
#include "core/Session.h"
#include "scene_state/SceneHandOver.h"

class GameState : public Session {
public:
    SceneHandOver handOver;
};
