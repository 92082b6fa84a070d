#include "core/AppStartup.h"

#include "core/DailyPuzzleCalendar.h"

#include <cstdio>
#include <string>

#ifndef VERSILO_VERSION
#define VERSILO_VERSION "0"
#endif

#include "core/CatalogueGrowth.h"
#include "core/CoinBalance.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Text.h"
#include "core/PlayerStatsKeys.h"

namespace {

// Save-record keys under one prefix, deleted straight from the key store. The save takes the
// cache along (the backups, the version label and the statuses the repair set): a kill between
// two saves could otherwise leave records gone with their statuses still in progress, which no
// later start repairs.
void EraseSaveKeys(vl::KeyValueStore& store, const std::string& prefix) {
    for (const std::string& key : SaveRecord::Keys(prefix)) store.DeleteKey(key);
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

    if (!cat.puzzlePacks.empty()) cat.puzzlePacks[0].status = PackStatus::OPENED;

    pg.currencyLeft = CoinBalance::ReadStored(store);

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
    std::string previous;
    if (store.HasKey("LastInstalledVersion") && store.GetString("LastInstalledVersion") == label) {
        vl::Log("No new version installed... skipping popup");
        pg.isFirstStartupWithNewVersion = false;
        previous = label;
    } else {
        vl::Log("New version installed (" + label + ")... displaying popup");
        pg.isFirstStartupWithNewVersion = true;
        BackupUserData();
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
    }
    // After the backups, which keep the strings as the smaller catalogue left them, and before the
    // repairs, which read save prefixes by the catalogue that is loaded now.
    CatalogueGrowth::TakeInNewPuzzles(store);
    if (previous != label) RepairFromVersion(store, previous);
}

void AppStartup::RepairFromVersion(vl::KeyValueStore& store, const std::string& previousLabel) {
    CatalogueState& cat = Session::Current().catalogue;
    if (previousLabel == "v1.23" || previousLabel == "v1.24") {
        vl::Log("Upgrading from heavily corrupted build - delete all in-progress data");
        // Every six-digit prefix that can name a puzzle of the catalogue, each taken for the puzzle
        // it names (a daily puzzle's prefix is not its position): the statuses changed are those
        // of the records deleted, and no other.
        const int count = static_cast<int>(cat.puzzles.size());
        for (int p = 0; SaveRecord::PuzzleOfSixDigitPrefix(cat, p) < count; ++p) {
            const int puzzle = SaveRecord::PuzzleOfSixDigitPrefix(cat, p);
            const std::string prefix = SaveRecord::SixDigits(p);
            if (!store.HasKey(prefix + "timeElapsed")) continue;
            vl::Log("Found save file for puzzle " + std::to_string(puzzle) + " (" +
                    vl::U16ToUtf8(cat.puzzles[puzzle].puzzleTitle) + ")... deleting save");
            SetNotInProgress(puzzle);
            EraseSaveKeys(store, prefix);
        }
    } else if (previousLabel == "v1.25") {
        const int lastExtra = 10 * cat.numBuyablePacks + 9;
        if (lastExtra < static_cast<int>(cat.puzzles.size()) && cat.puzzles[lastExtra].status == IN_PROGRESS) {
            vl::Log("UH OH... finalbuyable #9 is in progress. Data could be compromised. Deleting data.");
            SetNotInProgress(9);
            SetNotInProgress(lastExtra);
            // Both puzzles lose their records with their in-progress status: a record left under
            // the extra puzzle's own prefix would reopen it mid-game with no start dialog.
            for (const std::string& key : SaveRecord::Keys(SaveRecord::Prefix(cat, lastExtra))) store.DeleteKey(key);
            EraseSaveKeys(store, "000009");
        } else {
            vl::Log("finalbuyable #9 is not in progress, so we're ok.");
        }
    }
}
