/*
 * Moves the player's record and two settings between the key store and the session's progress.
 * Load reads each figure on its own, fills absent ones from the catalogue's scores or with 0, has
 * the record mended, and writes it back when anything was absent or wrong. Load and Store only put
 * values through StoreKey, while the two setters also call StoreAllUnsavedKeys at once. The
 * integers Load expects are the ones Store writes, so a figure added to one must be added to the
 * other.
 */
#include "core/PlayerStatsKeys.h"

#include <optional>
#include <string>

#include "core/KeyStoreAccess.h"
#include "core/PlayerStats.h"
#include "core/PuzzleCatalogue.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Session.h"

namespace {

// Key names count difficulties from 1, so index 0 gives the base name followed by "1".
std::string TimeKey(const char* base, int difficultyIndex) { return base + std::to_string(difficultyIndex + 1); }

// The stored integer, or nothing when the key is absent; another type is logged and reads as absent.
std::optional<int32_t> ReadInt(const vl::KeyValueStore& store, const std::string& key, bool& damaged) {
    // The flag is only ever raised here, never cleared, so one flag can gather the damage of many
    // reads.
    auto value = store.Get(key);
    if (!value) return std::nullopt;
    if (const int* v = std::get_if<int>(&*value)) return *v;
    vl::Log("Player record: key \"" + key + "\" does not hold a whole number; read as its default");
    damaged = true;
    return std::nullopt;
}

// A setting switched on (1) or off (0). Absent, it is `fallback` and stays absent (so a setting
// that follows the system's wish goes on following it); any other value reads as the nearest of
// the two (another type as `fallback`), logged, and is written back as read.
bool ReadSetting(ProgressState& progress, const std::string& key, bool fallback) {
    const vl::KeyValueStore& store = ActiveKeyStore(progress);
    bool damaged = false;
    const std::optional<int32_t> v = ReadInt(store, key, damaged);
    // Both an absent key and one of another type give no value; only the flag tells them apart,
    // and only the absent key must stay unwritten.
    if (!v && !damaged) return fallback;
    bool on = fallback;
    if (v) {
        if (*v == 0 || *v == 1) return *v == 1;
        // For example 5 reads as on and -2 as off.
        on = *v > 0;
        vl::Log("Setting \"" + key + "\" was " + std::to_string(*v) + ", read as " + (on ? "on" : "off"));
    }
    StoreKey(progress, key, on ? 1 : 0);
    return on;
}

}  // namespace

// Every type other than daily and starter counts as a pack puzzle, made puzzles included, so a
// caller that must not count those has to filter them out first, as FromScores does.
PlayerStats::Kind PlayerStatsKeys::KindOf(const CatalogueState& cat, int puzzleID) {
    switch (ReturnPuzzleType(cat, puzzleID)) {
        case POTD_PUZZLE: return PlayerStats::KIND_DAILY;
        case STARTER_PUZZLE: return PlayerStats::KIND_STARTER;
        default: return PlayerStats::KIND_PACK;
    }
}

// Rebuilds what the scores can still tell: solved counts by kind and the stars. Pack scores of 0,
// 2 and 3 give 2 solved and 5 stars. Solving times and streaks cannot be derived from scores and
// stay 0.
PlayerStats PlayerStatsKeys::FromScores(const CatalogueState& cat) {
    PlayerStats s;
    const auto& puzzles = cat.puzzles;
    for (int i = 0; i < static_cast<int>(puzzles.size()); ++i) {
        const int score = puzzles[i].score;
        if (score <= 0 || ReturnPuzzleType(cat, i) == MADE_PUZZLE) continue;
        s.Solved(KindOf(cat, i)) += 1;
        s.stars += score > 3 ? 3 : score;
    }
    return s;
}

// The catalogue must already hold the player's scores, since they stand in for absent counts and
// stars.
void PlayerStatsKeys::Load(Session& session, bool systemPrefersReducedMotion) {
    ProgressState& pg = session.progress;
    const vl::KeyValueStore& store = ActiveKeyStore(pg);
    bool damaged = false, missing = false;
    const PlayerStats scores = FromScores(session.catalogue);
    PlayerStats s;
    // Each key falls back alone, so stored and rebuilt figures can end up side by side and
    // disagree. Mend then settles it: 10 solved with 8 stars becomes 10 stars, the least that 10
    // solutions can have earned.
    auto read = [&](const std::string& key, int32_t& field, int32_t fallback) {
        auto v = ReadInt(store, key, damaged);
        if (!v) missing = true;
        field = v.value_or(fallback);
    };
    read(STATS_SOLVED_DAILY_KEY, s.Solved(PlayerStats::KIND_DAILY), scores.Solved(PlayerStats::KIND_DAILY));
    read(STATS_SOLVED_PACK_KEY, s.Solved(PlayerStats::KIND_PACK), scores.Solved(PlayerStats::KIND_PACK));
    read(STATS_SOLVED_STARTER_KEY, s.Solved(PlayerStats::KIND_STARTER), scores.Solved(PlayerStats::KIND_STARTER));
    read(STATS_STARS_KEY, s.stars, scores.stars);
    for (int d = 0; d < PlayerStats::NUM_DIFFICULTIES; ++d) {
        read(TimeKey(STATS_TIME_COUNT_KEY, d), s.times[d].count, 0);
        read(TimeKey(STATS_TIME_TOTAL_KEY, d), s.times[d].totalSeconds, 0);
        read(TimeKey(STATS_TIME_BEST_KEY, d), s.times[d].bestSeconds, 0);
    }
    read(STREAK_CURRENT_KEY, s.currentStreak, 0);
    read(STREAK_LONGEST_KEY, s.longestStreak, 0);
    read(STREAK_LAST_DAY_KEY, s.lastStreakDay, 0);
    // Mend runs once, before the first pass of the loop, and changes s in place; the loop only
    // logs what it did.
    for (const std::string& mend : s.Mend()) {
        vl::Log("Player record damaged: " + mend);
        damaged = true;
    }
    pg.stats = s;
    // A complete and sound record is not rewritten. Writing after a gap fixes the rebuilt figures
    // in the store, so the next load reads them instead of deriving them again.
    if (missing || damaged) Store(pg, s);

    // The settings come after the record is stored because they take care of their own write-back
    // and do not share its flags.
    pg.reducedMotion = ReadSetting(pg, REDUCED_MOTION_KEY, systemPrefersReducedMotion);
    pg.colourSafePalette = ReadSetting(pg, COLOUR_SAFE_PALETTE_KEY, false);
}

// Writes the given record only; progress.stats is left as it is, so a caller with a changed copy
// has to assign it there too.
void PlayerStatsKeys::Store(ProgressState& progress, const PlayerStats& s) {
    StoreKey(progress, STATS_SOLVED_DAILY_KEY, s.Solved(PlayerStats::KIND_DAILY));
    StoreKey(progress, STATS_SOLVED_PACK_KEY, s.Solved(PlayerStats::KIND_PACK));
    StoreKey(progress, STATS_SOLVED_STARTER_KEY, s.Solved(PlayerStats::KIND_STARTER));
    StoreKey(progress, STATS_STARS_KEY, s.stars);
    for (int d = 0; d < PlayerStats::NUM_DIFFICULTIES; ++d) {
        StoreKey(progress, TimeKey(STATS_TIME_COUNT_KEY, d), s.times[d].count);
        StoreKey(progress, TimeKey(STATS_TIME_TOTAL_KEY, d), s.times[d].totalSeconds);
        StoreKey(progress, TimeKey(STATS_TIME_BEST_KEY, d), s.times[d].bestSeconds);
    }
    StoreKey(progress, STREAK_CURRENT_KEY, s.currentStreak);
    StoreKey(progress, STREAK_LONGEST_KEY, s.longestStreak);
    StoreKey(progress, STREAK_LAST_DAY_KEY, s.lastStreakDay);
}

// The choice is stored even when it equals the system's wish. From then on the key is present, so
// Load takes it and no longer follows the system.
void PlayerStatsKeys::SetReducedMotion(ProgressState& progress, bool reduced) {
    progress.reducedMotion = reduced;
    StoreKey(progress, REDUCED_MOTION_KEY, reduced ? 1 : 0);
    StoreAllUnsavedKeys(progress);
}

void PlayerStatsKeys::SetColourSafePalette(ProgressState& progress, bool on) {
    progress.colourSafePalette = on;
    StoreKey(progress, COLOUR_SAFE_PALETTE_KEY, on ? 1 : 0);
    StoreAllUnsavedKeys(progress);
}
