#pragma once
// All process-wide state of the game in one owned object, so a test can start from a fresh one.
// What the design calls statics of the controllers (TitleScreen, PuzzleHolder, HelpScreen,
// TweenHelper) are members of the subsystem structs here; GameState::Current() reaches the one in
// use. main() owns the instance; a test makes its own (the newest alive one is current).
#include "catalogue_state/CatalogueState.h"
#include "catalogue_state/ProgressState.h"
#include "help_scene/HelpSceneState.h"
#include "puzzle_scene/PuzzleSceneState.h"
#include "title_scene/TitleSceneState.h"
#include "widgets/WidgetState.h"

class GameState {
public:
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    static GameState& Current();
    static bool HasCurrent();

    CatalogueState catalogue;
    ProgressState progress;
    PuzzleSceneState puzzle;
    TitleSceneState title;
    HelpSceneState help;
    WidgetState widgets;

private:
    GameState* previous_;
};
