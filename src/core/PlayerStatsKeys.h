#pragma once
// PlayerStatsKeys: the player's record (PlayerStats) and the comfort settings in the key store,
// read once at start-up into the session's progress and written back through its cache.
//
// A store from before the record existed starts from what the scores show: the solved puzzles
// of each kind and their stars, no times, no streak. A key holding another type, or figures that
// break the record's rules, reads as the sound value (PlayerStats::Mend) and the log says which.
// Settings absent from the store take their defaults: reduced motion follows the system's wish,
// the colour-blind-safe palette is off. A setting holding anything but 0 or 1 reads as the nearest
// of the two (another type as its default), logged and written back.
#include "core/Session.h"

#include "core/PlayerStats.h"

class PlayerStatsKeys {
public:
    // Reads the record and the settings; puts into the cache every figure it had to make or mend,
    // so the next flush writes a sound record.
    static void Load(Session& session, bool systemPrefersReducedMotion);
    // Puts the whole record into the cache; the caller flushes.
    static void Store(ProgressState& progress, const PlayerStats& stats);
    // The record as the scores show it: solved puzzles by kind and their stars.
    static PlayerStats FromScores(const CatalogueState& cat);
    // The kind a catalogue puzzle is counted as.
    static PlayerStats::Kind KindOf(const CatalogueState& cat, int puzzleID);
    // Settings: sets, stores and flushes.
    static void SetReducedMotion(ProgressState& progress, bool reduced);
    static void SetColourSafePalette(ProgressState& progress, bool on);
};
