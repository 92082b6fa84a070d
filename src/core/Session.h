#pragma once
// Session: the state of one run of the game that outlives every scene, the catalogue and the
// player's progress (coins, settings, calendar values, the key store and its write-back cache).
// One owner makes it (main, or a test that wants a fresh one) and hands it to whatever works on
// it; nothing finds a session by itself.
#include "core/CatalogueState.h"
#include "core/ProgressState.h"

class Session {
public:
    Session() = default;
    virtual ~Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CatalogueState catalogue;
    ProgressState progress;
};
