#pragma once
// Session: the state of one run of the game that outlives every scene, the catalogue and the
// player's progress (coins, settings, calendar values, the key store's write-back cache). One owner
// makes it (main, or a test that wants a fresh one); the rules find the newest alive one through
// Current(), and a session ending hands Current() back to the one before it.
#include "core/CatalogueState.h"
#include "core/ProgressState.h"

class Session {
public:
    Session();
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    static Session& Current();
    static bool HasCurrent();

    CatalogueState catalogue;
    ProgressState progress;

private:
    Session* previous_;
};
