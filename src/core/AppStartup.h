#pragma once
// AppStartup: the once-per-process set-up of the game's state. LoadCatalogue reads and checks the
// two catalogue resources (a faulty catalogue is refused whole, before any key store is opened);
// ReadStateAndUpgrade then reads the coins, settings, scores and statuses from the key store, gives
// a new player 250 coins and sound on, notices a new installation or version (backups first, then
// the repairs of data left by v1.23, v1.24 and v1.25) and marks the what's-new dialog due. What it
// puts into the cache reaches the key store with the next flush (the end of the title scene's
// start). Works on the session it is given and that session's key store; GameStartup runs it for
// the game.
#include <string>

#include "core/Session.h"

namespace vl {
class Resources;
}  // namespace vl

class AppStartup {
public:
    // The version label: "v" followed by the build's version string.
    static std::string VersionNumber();

    // Loads the catalogue into `cat` unless it is loaded already. Returns the empty string, or
    // "FILE:LINE: what is wrong" when the catalogue is refused.
    static std::string LoadCatalogue(CatalogueState& cat, const vl::Resources& resources);

    // The set-up proper on a loaded catalogue: settings, keys, version check and repairs. Reduced
    // motion starts as the system asks when the store holds no choice of the player's.
    static void ReadStateAndUpgrade(Session& session, bool systemPrefersReducedMotion = false);

    // The repair of the data a previous version left, by its label (no repair for other labels).
    static void RepairFromVersion(Session& session, const std::string& previousLabel);
};
