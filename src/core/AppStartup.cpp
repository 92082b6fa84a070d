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
#include "core/StoredCounts.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Text.h"
#include "core/PlayerStatsKeys.h"

namespace {

// Save-record keys under one prefix, deleted straight from the key store. The save takes the
// cache along (the backups, the version label and the statuses the repair set): a kill between
// two saves could otherwise leave records gone with their statuses still in progress, which no
// later start repairs.
void EraseSaveKeys(ProgressState& progress, const std::string& prefix) {
    vl::KeyValueStore& store = ActiveKeyStore(progress);
    for (const std::string& key : SaveRecord::Keys(prefix)) store.DeleteKey(key);
    StoreAllUnsavedKeys(progress);
    store.Save();
}

void SetNotInProgress(Session& session, int puzzle) {
    session.catalogue.puzzles[puzzle].status = NOT_IN_PROGRESS;
    SavePuzzleKey(session, puzzle);
}

}  // namespace

std::string AppStartup::VersionNumber() {
    std::string label = "v";
    label += VERSILO_VERSION;
    return label;
}

std::string AppStartup::LoadCatalogue(CatalogueState& cat, const vl::Resources& resources) {
    if (cat.loaded) return "";
    CatalogueResult r = ::LoadCatalogue(cat, resources);
    return r.ok ? std::string() : r.message;
}

void AppStartup::ReadStateAndUpgrade(Session& session, bool systemPrefersReducedMotion) {
    ProgressState& pg = session.progress;
    CatalogueState& cat = session.catalogue;
    const vl::KeyValueStore& store = ActiveKeyStore(pg);

    if (!cat.puzzlePacks.empty()) cat.puzzlePacks[0].status = PackStatus::OPENED;

    pg.currencyLeft = CoinBalance::ReadStored(pg);

    pg.dontShowHintReminder = store.HasKey("suppressHintReminder");
    pg.dontShowAutoReminder = store.HasKey("suppressAutoReminder");
    pg.dontShowInspReminder = store.HasKey("suppressInspReminder");

    if (store.HasKey("muteSound")) {
        pg.soundMuted = RetrieveKeyInt(pg, "muteSound") != 0;
    } else {
        StoreKey(pg, "muteSound", 0);
        pg.soundMuted = false;
    }

    // The counts are read against the strings that show them, so a damaged count can neither hide
    // what was made available nor make it available again over the scores.
    if (const StoredCounts::Count packs = StoredCounts::ReadPacks(pg); packs.present) {
        pg.numPuzzlePacksAvailable = packs.value;
        LoadPuzzlePackKeys(session);
        LoadArchiveScoreKeys(session);
    } else {
        pg.numPuzzlePacksAvailable = 0;
        CreateBuyablePackKeys(session);
    }

    if (const StoredCounts::Count daily = StoredCounts::ReadDaily(pg); daily.present) {
        pg.numPuzzlesOfTheDayUnlocked = daily.value;
        LoadPOTDScoreKeys(session);
    } else {
        pg.numPuzzlesOfTheDayUnlocked = 0;
    }

    PlayerStatsKeys::Load(session, systemPrefersReducedMotion);

    const std::string label = VersionNumber();
    std::string previous;
    if (store.HasKey("LastInstalledVersion") && store.GetString("LastInstalledVersion") == label) {
        vl::Log("No new version installed... skipping popup");
        pg.isFirstStartupWithNewVersion = false;
        previous = label;
    } else {
        vl::Log("New version installed (" + label + ")... displaying popup");
        pg.isFirstStartupWithNewVersion = true;
        BackupUserData(pg);
        if (store.HasKey("LastInstalledVersion")) {
            previous = RetrieveKeyString(pg, "LastInstalledVersion");
            pg.whatsNewIsWelcome = false;
        } else {
            pg.whatsNewIsWelcome = true;
        }
        // The label goes into the cache before the repair saves, so the backups, the repair and the
        // label land together: a start that died half-way would otherwise back up the repaired strings
        // over the copies of the old ones.
        StoreKey(pg, "LastInstalledVersion", label);
    }
    // After the backups, which keep the strings as the smaller catalogue left them, and before the
    // repairs, which read save prefixes by the catalogue that is loaded now.
    CatalogueGrowth::TakeInNewPuzzles(session);
    if (previous != label) RepairFromVersion(session, previous);
}

void AppStartup::RepairFromVersion(Session& session, const std::string& previousLabel) {
    const CatalogueState& cat = session.catalogue;
    vl::KeyValueStore& store = ActiveKeyStore(session.progress);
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
            SetNotInProgress(session, puzzle);
            EraseSaveKeys(session.progress, prefix);
        }
    } else if (previousLabel == "v1.25") {
        const int lastExtra = 10 * cat.numBuyablePacks + 9;
        if (lastExtra < static_cast<int>(cat.puzzles.size()) && cat.puzzles[lastExtra].status == IN_PROGRESS) {
            vl::Log("UH OH... finalbuyable #9 is in progress. Data could be compromised. Deleting data.");
            SetNotInProgress(session, 9);
            SetNotInProgress(session, lastExtra);
            // Both puzzles lose their records with their in-progress status: a record left under
            // the extra puzzle's own prefix would reopen it mid-game with no start dialog.
            for (const std::string& key : SaveRecord::Keys(SaveRecord::Prefix(cat, lastExtra))) store.DeleteKey(key);
            EraseSaveKeys(session.progress, "000009");
        } else {
            vl::Log("finalbuyable #9 is not in progress, so we're ok.");
        }
    }
}
