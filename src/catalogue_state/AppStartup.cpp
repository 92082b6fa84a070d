#include "catalogue_state/AppStartup.h"

#include "catalogue_state/DailyPuzzleCalendar.h"

#include <cstdio>
#include <string>

#include "catalogue_state/KeyStoreAccess.h"
#include "catalogue_state/CatalogueGrowth.h"
#include "catalogue_state/CoinBalance.h"
#include "catalogue_state/PuzzleCatalogue.h"
#include "catalogue_state/SaveRecord.h"
#include "catalogue_state/ScoreKeys.h"
#include "game/GameState.h"
#include "platform/Engine.h"
#include "platform/KeyStore.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

// Save-record keys under one prefix, deleted straight from the key store. The save takes the
// cache along (the backups, the version label and the statuses the repair set): a kill between
// two saves could otherwise leave records gone with their statuses still in progress, which no
// later start repairs.
void EraseSaveKeys(vl::KeyStore& store, const std::string& prefix) {
    for (const std::string& key : SaveRecord::Keys(prefix)) store.DeleteKey(key);
    StoreAllUnsavedKeys();
    store.Save();
}

void SetNotInProgress(int puzzle) {
    GameState::Current().catalogue.puzzles[puzzle].status = NOT_IN_PROGRESS;
    SavePuzzleKey(puzzle);
}

}  // namespace

std::string AppStartup::VersionNumber() {
    std::string label = "v";
    label += vl::Engine::Version();
    return label;
}

std::string AppStartup::LoadCatalogue(const vl::Resources& resources) {
    CatalogueState& cat = GameState::Current().catalogue;
    if (cat.loaded) return "";
    CatalogueResult r = ::LoadCatalogue(cat, resources);
    return r.ok ? std::string() : r.message;
}

bool AppStartup::DoWhenAppStartsUp(vl::Engine& engine) {
    GameState& gs = GameState::Current();
    const std::string fault = LoadCatalogue(engine.resources());
    if (!fault.empty()) {
        vl::Log(fault);
        engine.SetExitStatus(3);
        engine.Quit();
        return false;
    }
    ReadStateAndUpgrade(ActiveKeyStore());
    gs.progress.startedUp = true;
    return true;
}

bool AppStartup::StartUpWithoutTitleScene(vl::Engine& engine) {
    if (!GameState::Current().progress.startedUp && !DoWhenAppStartsUp(engine)) return false;
    DailyPuzzleCalendar::UpdateCalendar(ActiveKeyStore(), engine.calendar().Today());
    StoreAllUnsavedKeys();
    return true;
}

void AppStartup::ReadStateAndUpgrade(vl::KeyStore& store) {
    GameState& gs = GameState::Current();
    ProgressState& pg = gs.progress;
    TitleSceneState& ts = gs.title;
    CatalogueState& cat = gs.catalogue;

    pg.versionPlatform = vl::Engine::PlatformName();
    ts.selectedTab = 2;
    ts.selectorSetting = {-1, -1, -1};
    ts.selectorMin = {0, 0, 0};
    ts.selectorMax = {0, 0, 0};
    // Setting 0 of the pack tab is the extra packs, so its years count from 1.
    ts.selectorMax[1] += 1;
    if (!cat.puzzlePacks.empty()) cat.puzzlePacks[0].status = 0;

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

void AppStartup::RepairFromVersion(vl::KeyStore& store, const std::string& previousLabel) {
    CatalogueState& cat = GameState::Current().catalogue;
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
