#pragma once
// InProcessGame: the real game's scenes built in this process on a GameState of its own, for the
// tests, benchmarks and fuzzers that reach into a scene between frames. It sets the game up the
// way main does, before any scene loads: a headless engine on the options given, the catalogue
// loaded and checked, the key store opened in the options'
// save directory (kept in memory without one), the scenes registered and the start-up run, with
// `beforeStartUp` given the engine just ahead of it (to seed the store as an earlier run left it).
// ok() is false when the catalogue was refused or the store could not be opened. The state
// outlives the engine, as in main. The other road into the game, the binary run on a script, is
// GameRun.
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Options.h"
#include "platform/Scene.h"
#include "scene_state/GameState.h"

class InProcessGame {
public:
    explicit InProcessGame(vl::Options options, const std::function<void(vl::Engine&)>& beforeStartUp = {});
    ~InProcessGame();
    InProcessGame(const InProcessGame&) = delete;
    InProcessGame& operator=(const InProcessGame&) = delete;

    // Headless options on the shipped catalogue (the source tree's data/), no save directory.
    static vl::Options ShippedOptions();

    bool ok() const { return ok_; }
    vl::Engine& engine() { return *engine_; }
    const vl::Engine& engine() const { return *engine_; }
    GameState& state() { return *state_; }

    // The title screen, as a start without --puzzle opens it.
    void OpenTitle();
    // Puzzle `n` of the catalogue as --puzzle N opens it: the first time, the calendar brought up
    // to date as a title screen's start would; false when the catalogue has no such puzzle.
    bool OpenPuzzle(int n);

    // The controller of the scene on show, when it is of type C.
    template <class C>
    C* Controller() const {
        vl::Scene* scene = engine_->CurrentScene();
        return scene ? dynamic_cast<C*>(scene->controller()) : nullptr;
    }

private:
    std::unique_ptr<GameState> state_;
    std::unique_ptr<vl::Engine> engine_;
    bool ok_ = false;
    bool calendarUpToDate_ = false;
};
