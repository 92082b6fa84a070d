#pragma once
// GameStartup: the once-per-process start of the game on a running engine, which main runs once
// before any scene loads; no scene runs it again, each assumes it has run (tests, benchmarks and
// fuzzers that build scenes without main run it first, as main does). It loads the catalogue from
// the engine's resources unless that is done already (a refused catalogue is logged, the engine's
// exit status set to 3 and it stops running), sets the title scene's browser to its first settings
// and runs the rules' set-up (AppStartup) on the session's key store, which the owner set to the
// engine's; all on the run's GameState it is given.
namespace vl {
class Engine;
}
class GameState;

class GameStartup {
public:
    // Start-up for a process; returns false when the catalogue was refused.
    static bool DoWhenAppStartsUp(GameState& state, vl::Engine& engine);

    // For a road into the game that skips the title scene (--puzzle N), after the start-up: the
    // calendar brought up to date and a flush, so the state is what a title scene start would
    // leave (and a later first title start cannot make puzzles "new" again over progress made
    // meanwhile). Before the start-up it does nothing but log the fault, and returns false.
    static bool StartUpWithoutTitleScene(GameState& state, vl::Engine& engine);
};
