// Entry point: parses the command line, opens the save directory's key store, picks the backend,
// registers the scenes and runs the game's frames in the host's loop until it quits; a script
// (--script) plays into those frames through a backend wrapped around the device's.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/AppStartup.h"
#include "scene_state/GameStartup.h"
#include "core/PuzzleCatalogue.h"
#include "scene_state/GameState.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "core/Log.h"
#include "core/Printable.h"
#include "platform/Host.h"
#include "platform/Options.h"
#include "platform/ScriptedBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle_scene/PuzzleLaunch.h"

int main(int argc, char** argv) {
    std::setlocale(LC_TIME, "");  // month names and the short date follow the user's locale
    std::vector<std::string> args(argv + 1, argv + argc);
    vl::Options opts;
    std::string err = opts.Parse(args);
    if (!err.empty()) {
        std::fprintf(stderr, "versilo: %s\n", err.c_str());
        return 2;
    }
    if (opts.showHelp) {
        std::fputs(vl::Options::HelpText().c_str(), stdout);
        return 0;
    }
    if (opts.showVersion) {
        std::printf("Versilo v%s\n", vl::Engine::Version().c_str());
        return 0;
    }
    // Checked before anything else is opened: a faulty catalogue must never meet the key store.
    if (opts.checkCatalogue) return RunCatalogueCheck(opts.dataDir);

    vl::IgnoreFileSizeLimit();  // before the log and the key store write anything
    vl::SetLogFile(opts.logFile);
    GameState state;  // outlives the engine: scenes end before process-wide state does
    vl::Engine engine(opts);
    // The session keeps its keys in the engine's store, opened (or left in memory) below.
    state.progress.keyStore = &engine.prefs();

    // The catalogue is loaded and checked before the key store is opened, so a refused catalogue
    // never meets the player's saves.
    if (std::string fault = AppStartup::LoadCatalogue(state.catalogue, engine.resources()); !fault.empty()) {
        vl::Log(fault);
        return 3;
    }
    // A puzzle number past the catalogue is a bad option like any other: refused before the save
    // directory is touched, so a typo never counts as a start of the game.
    if (const int count = static_cast<int>(state.catalogue.puzzles.size()); opts.puzzle && *opts.puzzle >= count) {
        std::fprintf(stderr, "versilo: --puzzle %d: the catalogue holds puzzles 0 to %d\n", *opts.puzzle, count - 1);
        return 2;
    }

    if (std::string dirErr = opts.PrepareSaveDir(); !dirErr.empty()) {
        vl::Log(dirErr + "; playing without saving");
    } else {
        switch (engine.prefs().Open(opts.saveDir)) {
            case vl::KeyStore::OpenResult::Locked:
                std::fprintf(stderr, "versilo: another Versilo is already using the save directory %s\n",
                             vl::Printable(opts.saveDir).c_str());
                return 1;
            case vl::KeyStore::OpenResult::LockIsLink:
                // A game that cannot hold the lock must not play on the directory beside another.
                std::fprintf(stderr,
                             "versilo: the lock file %s is a symbolic link, which is never followed; remove it to "
                             "use the save directory %s\n",
                             vl::KeyStore::LockPath(opts.saveDir).c_str(), opts.saveDir.c_str());
                return 1;
            case vl::KeyStore::OpenResult::Failed:
                vl::Log("cannot open the key store in " + vl::Printable(opts.saveDir) + "; playing without saving");
                break;
            default:
                break;
        }
    }

    if (opts.headless) {
        engine.SetBackend(std::make_unique<vl::HeadlessBackend>());
    } else {
        std::string why;
        auto window = vl::CreateWindowBackend(engine, &why);
        if (!window) {
            std::fprintf(stderr, "versilo: cannot open the game window: %s (--headless runs without one)\n", why.c_str());
            return 1;
        }
        engine.SetBackend(std::move(window));
    }
    RegisterGameScenes(engine, state);
    // The one start-up of the run (the key store's values read and mended), before any scene.
    if (!GameStartup::DoWhenAppStartsUp(state, engine)) return engine.ExitStatus();
    if (opts.puzzle) {
        // No title screen brings the calendar up to date: done here, as its start would.
        GameStartup::StartUpWithoutTitleScene(state, engine);
        PuzzleLaunch::Prepare(state, *opts.puzzle);
        engine.LoadSceneNow("PuzzleScene");
    } else {
        engine.LoadSceneNow("TitleScreenScene");
    }
    // Before "started" is said: whoever waits for it may stop the game at once.
    vl::InstallStopSignals();
    vl::Log("Versilo v" + vl::Engine::Version() + " started" + (opts.headless ? " (headless)" : "") + ", data from " +
            opts.dataDir);
    // A script gives the frames' input in the device's place; the host's frame loop runs them.
    if (!opts.script.empty()) vl::ScriptedBackend::Around(engine).BeginFile(opts.script);
    return vl::RunFrameLoop(engine);
}
