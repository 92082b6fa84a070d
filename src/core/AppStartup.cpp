#include "core/AppStartup.h"

#include "core/DailyPuzzleCalendar.h"

#include <cstdio>
#include <string>

#ifndef VERSILO_VERSION
#define VERSILO_VERSION "0"
#endif

#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Text.h"
#include "core/PlayerStatsKeys.h"

namespace {

std::string SixDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", n);
    return buf;
}

// Save-record keys under one prefix, deleted straight from the key store. The save takes the
// cache along (the backups, the version label and the statuses the repair set): a kill between
// two saves could otherwise leave records gone with their statuses still in progress, which no
// later start repairs.
void EraseSaveKeys(vl::KeyValueStore& store, const std::string& prefix) {
    store.DeleteKey(prefix + "timeElapsed");
    store.DeleteKey(prefix + "powerups");
    for (int r = 0; r <= 5; ++r) store.DeleteKey(prefix + "placement" + std::to_string(r));
    store.DeleteKey(prefix + "ansPlacement");
    StoreAllUnsavedKeys();
    store.Save();
}

void SetNotInProgress(int puzzle) {
    Session::Current().catalogue.puzzles[puzzle].status = NOT_IN_PROGRESS;
    SavePuzzleKey(puzzle);
}

}  // namespace

std::string AppStartup::VersionNumber() {
    std::string label = "v";
    label += VERSILO_VERSION;
    return label;
}

std::string AppStartup::LoadCatalogue(const vl::Resources& resources) {
    CatalogueState& cat = Session::Current().catalogue;
    if (cat.loaded) return "";
    CatalogueResult r = ::LoadCatalogue(cat, resources);
    return r.ok ? std::string() : r.message;
}

void AppStartup::ReadStateAndUpgrade(vl::KeyValueStore& store, bool systemPrefersReducedMotion) {
    Session& gs = Session::Current();
    ProgressState& pg = gs.progress;
    CatalogueState& cat = gs.catalogue;

    if (!cat.puzzlePacks.empty()) cat.puzzlePacks[0].status = 0;

    if (store.HasKey("numCurrency")) {
        pg.currencyLeft = RetrieveKeyInt("numCurrency");
    } else {
        pg.currencyLeft = ProgressState::STARTING_CURRENCY;
        StoreKey("numCurrency", ProgressState::STARTING_CURRENCY);
    }

    pg.dontShowHintReminder = store.HasKey("suppressHintReminder");
    pg.dontShowAutoReminder = store.HasKey("suppressAutoReminder");
    pg.dontShowInspReminder = store.HasKey("suppressInspReminder");

    if (store.HasKey("muteSound")) {
        pg.soundMuted = RetrieveKeyInt("muteSound") != 0;
    } else {
        StoreKey("muteSound", 0);
        pg.soundMuted = false;
    }

    if (store.HasKey("numPuzzlePacksAvailable")) {
        pg.numPuzzlePacksAvailable = RetrieveKeyInt("numPuzzlePacksAvailable");
        LoadPuzzlePackKeys();
        LoadArchiveScoreKeys();
    } else {
        pg.numPuzzlePacksAvailable = 0;
        CreateBuyablePackKeys();
    }

    if (store.HasKey("numPOTDPuzzlesUnlocked")) {
        pg.numPuzzlesOfTheDayUnlocked = RetrieveKeyInt("numPOTDPuzzlesUnlocked");
        LoadPOTDScoreKeys();
    } else {
        pg.numPuzzlesOfTheDayUnlocked = 0;
    }

    PlayerStatsKeys::Load(store, systemPrefersReducedMotion);

    const std::string label = VersionNumber();
    if (store.HasKey("LastInstalledVersion") && store.GetString("LastInstalledVersion") == label) {
        vl::Log("No new version installed... skipping popup");
        pg.isFirstStartupWithNewVersion = false;
        return;
    }
    vl::Log("New version installed (" + label + ")... displaying popup");
    pg.isFirstStartupWithNewVersion = true;
    BackupUserData();
    std::string previous;
    if (store.HasKey("LastInstalledVersion")) {
        previous = RetrieveKeyString("LastInstalledVersion");
        pg.whatsNewIsWelcome = false;
    } else {
        pg.whatsNewIsWelcome = true;
    }
    // The label goes into the cache before the repair saves, so the backups, the repair and the
    // label land together: a start that died half-way would otherwise back up the repaired strings
    // over the copies of the old ones.
    StoreKey("LastInstalledVersion", label);
    RepairFromVersion(store, previous);
}

void AppStartup::RepairFromVersion(vl::KeyValueStore& store, const std::string& previousLabel) {
    CatalogueState& cat = Session::Current().catalogue;
    if (previousLabel == "v1.23" || previousLabel == "v1.24") {
        vl::Log("Upgrading from heavily corrupted build - delete all in-progress data");
        const int count = static_cast<int>(cat.puzzles.size());
        for (int i = 0; i < count; ++i) {
            const std::string prefix = SixDigits(i);
            if (!store.HasKey(prefix + "timeElapsed")) continue;
            vl::Log("Found save file for puzzle " + std::to_string(i) + " (" + vl::U16ToUtf8(cat.puzzles[i].puzzleTitle) +
                    ")... deleting save");
            SetNotInProgress(i);
            EraseSaveKeys(store, prefix);
        }
    } else if (previousLabel == "v1.25") {
        const int lastExtra = 10 * cat.numBuyablePacks + 9;
        if (lastExtra < static_cast<int>(cat.puzzles.size()) && cat.puzzles[lastExtra].status == IN_PROGRESS) {
            vl::Log("UH OH... finalbuyable #9 is in progress. Data could be compromised. Deleting data.");
            SetNotInProgress(9);
            SetNotInProgress(lastExtra);
            EraseSaveKeys(store, "000009");
        } else {
            vl::Log("finalbuyable #9 is not in progress, so we're ok.");
        }
    }
}
