#pragma once
// AppStartup: the once-per-process set-up of the game's state. LoadCatalogue reads and checks the
// two catalogue resources (a faulty catalogue is refused whole, before any key store is opened);
// DoWhenAppStartsUp then reads the coins, settings, scores and statuses from the key store, gives
// a new player 250 coins and sound on, notices a new installation or version (backups first, then
// the repairs of data left by v1.23, v1.24 and v1.25) and marks the what's-new dialog due. What it
// puts into the cache reaches the key store with the next flush (the end of the title scene's
// start). Works on GameState::Current() and the engine's key store.
#include <string>

namespace vl {
class Engine;
class KeyStore;
class Resources;
}  // namespace vl

class AppStartup {
public:
    // The version label: "v" followed by the build's version string.
    static std::string VersionNumber();

    // Loads the catalogue into GameState::Current() unless it is loaded already. Returns the empty
    // string, or "FILE:LINE: what is wrong" when the catalogue is refused.
    static std::string LoadCatalogue(const vl::Resources& resources);

    // Start-up for a process: loads the catalogue when it is not loaded yet (a refused catalogue
    // is logged, the engine's exit status set to 3 and it stops running), then runs the set-up.
    // Returns false when the catalogue was refused.
    static bool DoWhenAppStartsUp(vl::Engine& engine);

    // For a road into the game that skips the title scene (--puzzle N): the start-up, the calendar
    // brought up to date and a flush, so the state is what a title scene start would leave (and a
    // later first title start cannot make puzzles "new" again over progress made meanwhile).
    static bool StartUpWithoutTitleScene(vl::Engine& engine);

    // The set-up proper on a loaded catalogue: settings, keys, version check and repairs.
    static void ReadStateAndUpgrade(vl::KeyStore& store);

    // The repair of the data a previous version left, by its label (no repair for other labels).
    static void RepairFromVersion(vl::KeyStore& store, const std::string& previousLabel);
};
