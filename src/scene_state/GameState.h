#pragma once
// GameState: the session of the run (catalogue and progress) together with what the scenes hand
// over to each other when one loads the next (selected puzzle and control modes, the title scene's
// mode and browser settings, where help was opened from, the current shroud). main() owns the
// instance; a test makes its own (the newest alive one is current).
#include "core/Session.h"
#include "scene_state/HelpSceneState.h"
#include "scene_state/PuzzleSceneState.h"
#include "scene_state/TitleSceneState.h"
#include "scene_state/WidgetState.h"

class GameState : public Session {
public:
    GameState();
    ~GameState() override;
    static GameState& Current();
    static bool HasCurrent();

    PuzzleSceneState puzzle;
    TitleSceneState title;
    HelpSceneState help;
    WidgetState widgets;

private:
    GameState* previous_;
};
