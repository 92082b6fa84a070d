#pragma once
// The player's progress in one session: coins, settings and calendar values, which outlive every
// scene, and the key store they are kept in. Built once per session by the start-up
// (AppStartup::ReadStateAndUpgrade), updated by the calendar (DailyPuzzleCalendar) at every title
// scene start; scenes read and set it to hand over.
#include <string>
#include <unordered_map>

#include "core/Calendar.h"
#include "core/KeyValueStore.h"
#include "core/MemoryKeyStore.h"
#include "core/PlayerStats.h"

// The look the player chose: the system's (a browser's prefers-color-scheme; on the desktop, which
// tells the game nothing, the light one), or light or dark whatever the system says.
enum class ThemeSetting { System, Light, Dark };

struct ProgressState {
    static constexpr int STARTING_CURRENCY = 250;

    // Start-up: set once DoWhenAppStartsUp has run in this process.
    bool startedUp = false;
    std::string versionPlatform;  // the platform the game runs on, shown after the version label
    // A new version (or a new installation) was found: the title screen shows the what's-new
    // dialog the first time it is shown, as a welcome when whatsNewIsWelcome.
    bool isFirstStartupWithNewVersion = false;
    bool whatsNewIsWelcome = false;

    // Coins and settings.
    int currencyLeft = 0;
    bool soundMuted = false;
    bool dontShowHintReminder = false;
    bool dontShowAutoReminder = false;
    bool dontShowInspReminder = false;
    bool reducedMotion = false;       // tweens end at once in their end states, clouds stand still
    bool colourSafePalette = false;   // marks in colours that colour-blind players tell apart
    bool haptics = true;              // a short vibration as a letter lands or a drop is refused
    ThemeSetting theme = ThemeSetting::System;

    // The player's record beside the scores: solved puzzles, stars, times, the daily streak.
    PlayerStats stats;

    // Calendar and the puzzle of the day.
    vl::Date todaysDate{2013, 6, 1};
    int todaysPuzzleID = -1;
    int numPuzzlesOfTheDayUnlocked = 0;
    int numPuzzlePacksAvailable = 0;
    bool browserNeedsUpdating = false;

    // The key store's write-back cache (keyHash): values put by StoreKey wait here until the next
    // StoreAllUnsavedKeys (core/KeyStoreAccess.h). keyStore is the store it flushes into, set by
    // the session's owner (the game gives it the engine's store); while it is null the session
    // keeps its keys in memoryKeyStore, which lasts as long as the session.
    std::unordered_map<std::string, vl::KeyValueStore::Value> keyHash;
    vl::KeyValueStore* keyStore = nullptr;
    vl::MemoryKeyStore memoryKeyStore;
    mutable bool toldMemoryOnly = false;  // the log has said once that nothing is kept
};
