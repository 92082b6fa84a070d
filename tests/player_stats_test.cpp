// The player's record beside the scores, on the rules alone: what a first solution and a replay
// count, how the daily streak grows and ends, how damaged figures are mended, and the share text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerStats.h"

namespace {

// Feeds solutions and day numbers to a fresh PlayerStats and compares its figures with ones worked
// out by hand, with no game or store behind it. Mend ties the tests together: it must find nothing
// to change in figures built up by ordinary calls, and must report and repair those that a test
// has damaged.
TEST(PlayerStats, FirstSolutionsCountAndReplaysOnlyRaiseStars) {
    PlayerStats s;
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 90, 0, 2);
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 30, 0, 3);
    s.RecordSolve(PlayerStats::KIND_STARTER, 1, 40, 0, 1);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_DAILY), 2);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_STARTER), 1);
    // 2 + 3 + 1 stars, out of three for each of the three puzzles. The average below is (90 + 30)
    // / 2.
    EXPECT_EQ(s.stars, 6);
    EXPECT_EQ(s.StarsPossible(), 9);
    EXPECT_EQ(s.AverageSeconds(2), 60);
    EXPECT_EQ(s.BestSeconds(2), 30);
    EXPECT_EQ(s.AverageSeconds(3), -1);  // none timed

    // A replay that beats the stored stars adds the difference only; one that does not, nothing.
    s.RecordSolve(PlayerStats::KIND_STARTER, 1, 5, 1, 3);
    s.RecordSolve(PlayerStats::KIND_DAILY, 2, 5, 3, 1);
    EXPECT_EQ(s.Solved(PlayerStats::KIND_STARTER), 1);
    EXPECT_EQ(s.stars, 8);
    EXPECT_EQ(s.BestSeconds(1), 40);  // replays are not timed: the answer is known by then
    EXPECT_TRUE(s.Mend().empty());
}

// Days are plain running numbers, listed in the order they are recorded; `current` is the streak
// as seen on the day `askedOn`.
struct StreakCase {
    const char* name;
    std::vector<int> solveDays;
    int askedOn;
    int current;
    int longest;
};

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
        // The streak depends on the day of asking: a solution on day 5 still counts on day 6, when
        // that day's puzzle may yet be solved, and is lost on day 7. The longest streak stays.
        EXPECT_EQ(s.CurrentStreak(c.askedOn), c.current) << c.name;
        EXPECT_EQ(s.longestStreak, c.longest) << c.name;
        EXPECT_TRUE(s.Mend().empty()) << c.name;
    }
}

TEST(PlayerStats, DamagedFiguresAreMendedToSoundOnes) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so the damage and its check
        // can sit side by side in the table.
        void (*damage)(PlayerStats&);
        void (*check)(const PlayerStats&);
    };
    const Case cases[] = {
        {"negative solved count", [](PlayerStats& s) { s.solved[1] = -4; },
         [](const PlayerStats& s) { EXPECT_EQ(s.solved[1], 0); }},
        {"more stars than three a puzzle", [](PlayerStats& s) { s.stars = 99; },
         [](const PlayerStats& s) { EXPECT_EQ(s.stars, 3 * s.SolvedTotal()); }},
        {"fewer stars than one a puzzle", [](PlayerStats& s) { s.stars = 0; },
         [](const PlayerStats& s) { EXPECT_EQ(s.stars, s.SolvedTotal()); }},
        {"best time above the average", [](PlayerStats& s) { s.times[0] = {2, 10, 50}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[0], PlayerStats::Times{}); }},
        {"time without a count", [](PlayerStats& s) { s.times[2] = {0, 100, 0}; },
         [](const PlayerStats& s) { EXPECT_EQ(s.times[2], PlayerStats::Times{}); }},
        {"streak longer than the longest", [](PlayerStats& s) { s.currentStreak = 9; },
         [](const PlayerStats& s) { EXPECT_EQ(s.CurrentStreak(s.lastStreakDay), 0); }},
        {"streak without a day", [](PlayerStats& s) { s.lastStreakDay = 0; },
         [](const PlayerStats& s) { EXPECT_EQ(s.currentStreak, 0); }},
    };
    for (const Case& c : cases) {
        // Sound figures to start from: two puzzles, 5 stars and a streak of 2 ending on day 101.
        // Stars may thus lie between 2 and 6, which is where 0 and 99 are brought.
        PlayerStats s;
        s.RecordSolve(PlayerStats::KIND_PACK, 1, 60, 0, 2);
        s.RecordSolve(PlayerStats::KIND_DAILY, 3, 120, 0, 3);
        s.RecordDailySolve(100);
        s.RecordDailySolve(101);
        c.damage(s);
        EXPECT_FALSE(s.Mend().empty()) << c.name;
        c.check(s);
        // One call must settle everything, including figures that depend on one just repaired.
        EXPECT_TRUE(s.Mend().empty()) << c.name << ": mended once is sound";
        EXPECT_GE(s.longestStreak, 0) << c.name;
    }
}

TEST(PlayerStats, ShareTextNamesThePuzzleAndNothingOfItsSolution) {
    // A daily puzzle goes by its date and leaves out its title; the row has three stars, with the
    // unearned ones hollow.
    EXPECT_EQ(PlayerStats::ShareText(true, "2013-06-12", "", "Sunny Days", 2, "01:23", 4),
              "Versilo daily 2013-06-12\n\u2605\u2605\u2606 in 01:23, daily streak 4");
    // Other puzzles go by pack and title, with no streak.
    EXPECT_EQ(PlayerStats::ShareText(false, "", "Starter Pack", "Cats", 3, "00:41", 0),
              "Versilo Starter Pack: Cats\n\u2605\u2605\u2605 in 00:41");
}

}  // namespace
