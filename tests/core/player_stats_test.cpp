// The player's record beside the scores, on the rules alone: what a first solution and a replay
// count, how the daily streak grows and ends, how damaged figures are mended, and the share text;
// and the record and the settings as the start-up reads them from a store.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/PlayerStats.h"
#include "core/PlayerStatsKeys.h"
#include "core/Session.h"

#include "log_lines.h"

namespace {

// The fourth argument of RecordSolve is the stars already stored for the puzzle, and 0 there marks
// a first solution. The second picks the group of times, 1 to 3, which the record keeps in
// times[0] to times[2].
TEST(PlayerStats, FirstSolutionsCountAndReplaysOnlyRaiseStars) {
    PlayerStats s;
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 90, 0, 2);
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 30, 0, 3);
    s.RecordSolve(PlayerStats::KIND_STARTER, 1, 40, 0, 1);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_DAILY), 2);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_STARTER), 1);
    // 2 + 3 + 1 stars from three first solutions, out of a possible 3 * 3 = 9.
    EXPECT_EQ(s.stars, 6);
    EXPECT_EQ(s.StarsPossible(), 9);
    // (90 + 30) / 2 = 60. The 40 seconds of the starter puzzle belong to group 1 and do not enter.
    EXPECT_EQ(s.AverageSeconds(2), 60);
    EXPECT_EQ(s.BestSeconds(2), 30);
    EXPECT_EQ(s.AverageSeconds(3), -1);  // none timed

    // A replay that beats the stored stars adds the difference only; one that does not, nothing.
    s.RecordSolve(PlayerStats::KIND_STARTER, 1, 5, 1, 3);
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 5, 3, 1);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_STARTER), 1);
    // The starter replay goes from 1 star to 3 and adds 2, so 6 becomes 8. The daily replay earns
    // 1 against a stored 3, and the total does not drop.
    EXPECT_EQ(s.stars, 8);
    EXPECT_EQ(s.BestSeconds(1), 40);  // replays are not timed: the answer is known by then
    // A record built only by RecordSolve must give Mend nothing to report, otherwise sound figures
    // would be altered at the next load.
    EXPECT_TRUE(s.Mend().empty());
}

// The days are plain day numbers, recorded in the order given, which need not be ascending.
struct StreakCase {
    const char* name;
    std::vector<int> solveDays;
    int askedOn;
    int current;
    int longest;
};

// For {5, 6, 8} the streak goes 1, 2 and then back to 1, as day 7 is missing, while the longest
// stays 2. A streak still stands on the day after its last solve and reads 0 from the second day
// on. An earlier day, such as 4 after 6, changes neither the streak nor its last day.
TEST(PlayerStats, DailyStreakCountsDaysInARowAndEndsOnAMissedDay) {
    const StreakCase cases[] = {
        {"none yet", {}, 10, 0, 0},
        {"one day, asked that day", {5}, 5, 1, 1},
        {"one day, asked the next day", {5}, 6, 1, 1},
        {"one day, a day missed since", {5}, 7, 0, 1},
        {"three days in a row", {5, 6, 7}, 7, 3, 3},
        {"twice on one day counts once", {5, 5, 6}, 6, 2, 2},
        {"three days with one missed", {5, 6, 8}, 8, 1, 2},
        {"a clock set back counts nothing", {5, 6, 4}, 6, 2, 2},
        {"a new streak overtakes the old", {1, 2, 4, 5, 6}, 6, 3, 3},
    };
    for (const StreakCase& c : cases) {
        PlayerStats s;
        for (int day : c.solveDays) s.RecordDailySolve(day);
        // Asking does not change the record: a missed day makes the answer 0, but the stored
        // streak stays as it was and Mend still finds it sound.
        EXPECT_EQ(s.CurrentStreak(c.askedOn), c.current) << c.name;
        EXPECT_EQ(s.longestStreak, c.longest) << c.name;
        EXPECT_TRUE(s.Mend().empty()) << c.name;
    }
}

TEST(PlayerStats, DamagedFiguresAreMendedToSoundOnes) {
    // The damage and check members are plain function pointers, so the lambdas in the table cannot
    // capture anything and work only on the record they are given.
    struct Case {
        const char* name;
        void (*damage)(PlayerStats&);
        void (*check)(const PlayerStats&);
    };
    // Times are listed as count, total and best. {3, 9, 50} has an average of 9 / 3 = 3, so its
    // best becomes 3. For {2, -5, 1} the total is raised to 0, which makes the average 0 and pulls
    // the best down to 0 as well.
    const Case cases[] = {
        {"negative solved count", [](PlayerStats& s) { s.solved[1] = -4; },
         [](const PlayerStats& s) { EXPECT_EQ(s.solved[1], 0); }},
        {"more stars than three a puzzle", [](PlayerStats& s) { s.stars = 99; },
         [](const PlayerStats& s) { EXPECT_EQ(s.stars, 3 * s.SolvedTotal()); }},
        {"fewer stars than one a puzzle", [](PlayerStats& s) { s.stars = 0; },
         [](const PlayerStats& s) { EXPECT_EQ(s.stars, s.SolvedTotal()); }},
        // A best slower than the average is read as the average; the count and total stay.
        {"best time above the average", [](PlayerStats& s) { s.times[0] = {3, 9, 50}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[0], (PlayerStats::Times{3, 9, 3})); }},
        {"best time above the total", [](PlayerStats& s) { s.times[0] = {1, 60, 61}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[0], (PlayerStats::Times{1, 60, 60})); }},
        {"negative total", [](PlayerStats& s) { s.times[1] = {2, -5, 1}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[1], (PlayerStats::Times{2, 0, 0})); }},
        {"time without a count", [](PlayerStats& s) { s.times[2] = {0, 100, 0}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[2], PlayerStats::Times{}); }},
        // The longest streak never falls below the current one: it is raised, the streak kept.
        {"streak longer than the longest", [](PlayerStats& s) { s.currentStreak = 10; s.longestStreak = 4; },
         [](const PlayerStats& s) {
             // Asking on the streak's own last day takes the calendar out of the check, so only
             // the mended figure is compared.
             EXPECT_EQ(s.CurrentStreak(s.lastStreakDay), 10);
             EXPECT_EQ(s.longestStreak, 10);
         }},
        {"streak without a day", [](PlayerStats& s) { s.lastStreakDay = 0; },
         [](const PlayerStats& s) {
             // A last day of 0 means no day at all, and a streak that ends on no day cannot be
             // continued, so it falls to 0. The longest streak does not depend on that day and is
             // kept.
             EXPECT_EQ(s.currentStreak, 0);
             EXPECT_EQ(s.longestStreak, 2);
         }},
        {"a day without a streak", [](PlayerStats& s) { s.currentStreak = 0; },
         [](const PlayerStats& s) {
             EXPECT_EQ(s.CurrentStreak(s.lastStreakDay), 0);
             EXPECT_EQ(s.longestStreak, 2);
         }},
        {"negative longest streak", [](PlayerStats& s) { s.longestStreak = -1; },
         [](const PlayerStats& s) {
             // The current streak of 2 is sound by itself, so the longest is raised to match it
             // and not merely to 0.
             EXPECT_EQ(s.currentStreak, 2);
             EXPECT_EQ(s.longestStreak, 2);
         }},
    };
    for (const Case& c : cases) {
        // The sound record that each row damages: two puzzles solved with 5 stars, which lies
        // between 2 and 6, times[0] at {1, 60, 60}, times[2] at {1, 120, 120}, and a streak of 2
        // that ended on day 101 and is also the longest.
        PlayerStats s;
        s.RecordSolve(PlayerStats::KIND_PACK, 1, 60, 0, 2);
        s.RecordSolve(PlayerStats::KIND_DAILY, 3, 120, 0, 3);
        s.RecordDailySolve(100);
        s.RecordDailySolve(101);
        c.damage(s);
        EXPECT_FALSE(s.Mend().empty()) << c.name;
        c.check(s);
        // Mending has to settle in one pass. If correcting one figure upset another, this second
        // call would report it.
        EXPECT_TRUE(s.Mend().empty()) << c.name << ": mended once is sound";
        EXPECT_GE(s.longestStreak, 0) << c.name;
    }
}

// The daily text is given the title Sunny Days but must leave it out and name the date instead,
// while a pack puzzle is named by its pack and title. The stars are filled up to three with hollow
// ones, and the second text, given a streak of 0, has no streak part.
TEST(PlayerStats, ShareTextNamesThePuzzleAndNothingOfItsSolution) {
    EXPECT_EQ(PlayerStats::ShareText(true, "2013-06-12", "", "Sunny Days", 2, "01:23", 4),
              "Versilo daily 2013-06-12\n\u2605\u2605\u2606 in 01:23, daily streak 4");
    EXPECT_EQ(PlayerStats::ShareText(false, "", "Starter Pack", "Cats", 3, "00:41", 0),
              "Versilo Starter Pack: Cats\n\u2605\u2605\u2605 in 00:41");
}

// The record and the settings read from a store that holds them damaged: each figure reads as the
// nearest sound value, and what was mended goes back into the cache to be written.
class RecordOnStore : public ::testing::Test {
protected:
    void SetUp() override {
        state.progress.keyStore = &store;
        vl::SetLogSink(core_test::CaptureLog);
        core_test::g_log.clear();
    }
    void TearDown() override { vl::SetLogSink(nullptr); }
    // Looks in the cache alone, so a value that is only in the store gives nullopt and the tests
    // can tell what Load wrote back. A cached value that is not an int makes std::get throw, which
    // fails the test.
    std::optional<int> Cached(const std::string& key) const {
        auto it = state.progress.keyHash.find(key);
        if (it == state.progress.keyHash.end()) return std::nullopt;
        return std::get<int>(it->second);
    }
    Session state;
    vl::MemoryKeyStore store;
};

TEST_F(RecordOnStore, TimesAndStreaksAreMendedNotForgotten) {
    // The "1" at the end of these keys is the time group, which Load reads into times[0].
    store.SetInt(STATS_TIME_COUNT_KEY + std::string("1"), 3);
    store.SetInt(STATS_TIME_TOTAL_KEY + std::string("1"), 9);
    store.SetInt(STATS_TIME_BEST_KEY + std::string("1"), 50);
    store.SetInt(STREAK_CURRENT_KEY, 10);
    store.SetInt(STREAK_LONGEST_KEY, 4);
    store.SetInt(STREAK_LAST_DAY_KEY, 200);
    // The second argument is the system's wish for reduced motion, which plays no part in the
    // times and streaks.
    PlayerStatsKeys::Load(state, false);
    const PlayerStats& s = state.progress.stats;
    EXPECT_EQ(s.times[0], (PlayerStats::Times{3, 9, 3}));
    EXPECT_EQ(s.CurrentStreak(200), 10);
    EXPECT_EQ(s.longestStreak, 10);
    EXPECT_EQ(Cached(STATS_TIME_BEST_KEY + std::string("1")), 3);
    // The count was sound, yet it is cached along with the corrected best, and so is the current
    // streak beside the raised longest. The figures that belong together are written back
    // together.
    EXPECT_EQ(Cached(STATS_TIME_COUNT_KEY + std::string("1")), 3);
    EXPECT_EQ(Cached(STREAK_LONGEST_KEY), 10);
    EXPECT_EQ(Cached(STREAK_CURRENT_KEY), 10);
}

// With the system asking for reduced motion; the palette has no such wish and is off by default.
TEST_F(RecordOnStore, ASettingReadsAsOnOrOffAndADamagedOneIsLoggedAndWrittenBack) {
    using V = vl::KeyValueStore::Value;
    struct Case {
        const char* name;
        std::optional<V> stored;
        bool motionOn, paletteOn;
        std::optional<int> motionWritten, paletteWritten;  // back into the cache, logged
    };
    // The defaults differ, on for motion because Load is told the system asks for it and off for
    // the palette. So a word or a float gives 1 for one key and 0 for the other, while a wrong int
    // keeps its meaning: 7 becomes 1 and -2 becomes 0 for both.
    const std::vector<Case> cases = {
        {"absent: the default, left absent", std::nullopt, true, false, std::nullopt, std::nullopt},
        {"off", V{0}, false, false, std::nullopt, std::nullopt},
        {"on", V{1}, true, true, std::nullopt, std::nullopt},
        {"seven: on", V{7}, true, true, 1, 1},
        {"below zero: off", V{-2}, false, false, 0, 0},
        {"a word: the default", V{std::string("yes")}, true, false, 1, 0},
        {"a float: the default", V{1.0f}, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value mended in the row before would still be in keyHash, where Cached would take it
        // for something this row wrote.
        state.progress.keyHash.clear();
        store.DeleteAll();
        for (const char* key : {REDUCED_MOTION_KEY, COLOUR_SAFE_PALETTE_KEY}) {
            // With nothing stored, both keys stay absent, which is a different case from a stored
            // 0: it gives the default and must not be written back.
            if (!c.stored) continue;
            if (auto* i = std::get_if<int>(&*c.stored)) store.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&*c.stored)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(*c.stored));
        }
        core_test::g_log.clear();
        PlayerStatsKeys::Load(state, true);
        EXPECT_EQ(state.progress.reducedMotion, c.motionOn);
        EXPECT_EQ(state.progress.colourSafePalette, c.paletteOn);
        EXPECT_EQ(Cached(REDUCED_MOTION_KEY), c.motionWritten);
        EXPECT_EQ(Cached(COLOUR_SAFE_PALETTE_KEY), c.paletteWritten);
        for (const char* key : {REDUCED_MOTION_KEY, COLOUR_SAFE_PALETTE_KEY}) {
            // motionWritten can stand for both keys because in each row either both settings are
            // written back or neither is. A row that damaged only one of them would need a check
            // of its own for each key.
            EXPECT_EQ(core_test::Logged(key), c.motionWritten.has_value()) << key;
        }
    }
}

}  // namespace
