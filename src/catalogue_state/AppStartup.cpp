/*
 * Brings the process state up from the catalogue and the key store. DoWhenAppStartsUp loads the
 * catalogue first and stops the engine if it is refused; only then does ReadStateAndUpgrade fill
 * the state, using defaults where keys are absent. A changed version label leads to a backup and
 * then to RepairFromVersion, which acts on the label that was stored before. Writes made with
 * StoreKey wait in a cache until StoreAllUnsavedKeys, so the order of storing and erasing matters.
 */
#include "catalogue_state/AppStartup.h"

#include "catalogue_state/DailyPuzzleCalendar.h"

#include <cstdio>
#include <string>

#include "catalogue_state/KeyStoreAccess.h"
#include "catalogue_state/PlayerStatsKeys.h"
#include "catalogue_state/PuzzleCatalogue.h"
#include "catalogue_state/ScoreKeys.h"
#include "game/GameState.h"
#include "platform/Engine.h"
#include "platform/KeyStore.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {

// Pads with zeros to the width used in save prefixes: 9 becomes "000009". The buffer has room for
// any 32-bit int, sign and terminator included.
std::string SixDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", n);
    return buf;
}

// Save-record keys under one prefix, deleted straight from the key store. The save takes the
// cache along (the backups, the version label and the statuses the repair set): a kill between
// two saves could otherwise leave records gone with their statuses still in progress, which no
// later start repairs.
void EraseSaveKeys(vl::KeyStore& store, const std::string& prefix) {
    store.DeleteKey(prefix + "timeElapsed");
    store.DeleteKey(prefix + "powerups");
    // Six rows, 0 to 5: prefix "000009" covers "000009placement0" to "000009placement5".
    for (int r = 0; r <= 5; ++r) store.DeleteKey(prefix + "placement" + std::to_string(r));
    store.DeleteKey(prefix + "ansPlacement");
    StoreAllUnsavedKeys();
    store.Save();
}

// Indexes the list unchecked, so callers must pass a puzzle that exists. Call it before
// EraseSaveKeys, whose flush then carries the new status along with the deletions.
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
    // The leading :: selects the free function; without it the name would resolve to this member.
    CatalogueResult r = ::LoadCatalogue(cat, resources);
    return r.ok ? std::string() : r.message;
}

// The key store is not touched until the catalogue has been accepted. startedUp is set last, so
// after a refusal it stays as it was and StartUpWithoutTitleScene would try again.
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
    // Runs on every call, even when the start-up was done earlier, and before the flush so that
    // its cached changes are written too.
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

    // A missing key means a new player. The starting balance is stored as well as set, so later
    // starts take the first branch.
    if (store.HasKey("numCurrency")) {
        pg.currencyLeft = RetrieveKeyInt("numCurrency");
    } else {
        pg.currencyLeft = ProgressState::STARTING_CURRENCY;
        StoreKey("numCurrency", ProgressState::STARTING_CURRENCY);
    }

    // The presence of the key is the setting; its value is not read, so even a stored 0 suppresses
    // the reminder.
    pg.dontShowHintReminder = store.HasKey("suppressHintReminder");
    pg.dontShowAutoReminder = store.HasKey("suppressAutoReminder");
    pg.dontShowInspReminder = store.HasKey("suppressInspReminder");

    if (store.HasKey("muteSound")) {
        pg.soundMuted = RetrieveKeyInt("muteSound") != 0;
    } else {
        StoreKey("muteSound", 0);
        pg.soundMuted = false;
    }

    // This one key decides for the whole group: pack and archive score keys are loaded only if it
    // exists, otherwise the pack keys are created.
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

    // Works without a running engine too: HasCurrent is tested first, and the system preference
    // then counts as false. The engine is given pg.reducedMotion only after the load.
    PlayerStatsKeys::Load(store, vl::Engine::HasCurrent() && vl::Engine::Current().SystemPrefersReducedMotion());
    if (vl::Engine::HasCurrent()) vl::Engine::Current().SetReducedMotion(pg.reducedMotion);

    const std::string label = VersionNumber();
    if (store.HasKey("LastInstalledVersion") && store.GetString("LastInstalledVersion") == label) {
        vl::Log("No new version installed... skipping popup");
        pg.isFirstStartupWithNewVersion = false;
        // Same label as last time: no backup, no label write and no repair.
        return;
    }
    vl::Log("New version installed (" + label + ")... displaying popup");
    pg.isFirstStartupWithNewVersion = true;
    BackupUserData();
    std::string previous;
    if (store.HasKey("LastInstalledVersion")) {
        // Read before StoreKey below replaces the label. On a first installation `previous` stays
        // empty, which matches no repair.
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

// Labels are compared exactly, so any label other than these three changes nothing. Needs the
// catalogue and the puzzle statuses loaded, since it reads titles, counts and progress from them.
void AppStartup::RepairFromVersion(vl::KeyStore& store, const std::string& previousLabel) {
    CatalogueState& cat = GameState::Current().catalogue;
    if (previousLabel == "v1.23" || previousLabel == "v1.24") {
        vl::Log("Upgrading from heavily corrupted build - delete all in-progress data");
        const int count = static_cast<int>(cat.puzzles.size());
        for (int i = 0; i < count; ++i) {
            const std::string prefix = SixDigits(i);
            // timeElapsed stands for the whole record: without it the prefix is skipped and its
            // other keys stay.
            if (!store.HasKey(prefix + "timeElapsed")) continue;
            vl::Log("Found save file for puzzle " + std::to_string(i) + " (" + vl::U16ToUtf8(cat.puzzles[i].puzzleTitle) +
                    ")... deleting save");
            SetNotInProgress(i);
            EraseSaveKeys(store, prefix);
        }
    } else if (previousLabel == "v1.25") {
        // With 3 buyable packs this is index 39. The size test has to precede the status test, as
        // it guards the index; for a pack count of zero or more it covers index 9 too.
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
