// What a solved puzzle leaves in the player's progress: the coins of a first solution (stopping
// at the largest balance), the solve in the statistics and the daily streak, and stars that a
// replay never lowers; a made puzzle keeps its stars and stays out of the statistics.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/PlayerStatsKeys.h"
#include "core/ScoreKeys.h"
#include "core/SolveRecord.h"

#include "starts_on_store.h"

namespace {

class SolveRecordOnStore : public StartsOnStore {};

TEST_F(SolveRecordOnStore, ASolvePaysRecordsAndKeepsTheBestStars) {
    enum class Which { Today, Pack };
    struct Case {
        const char* name;
        Which which;
        int storedStars;  // the stars of an earlier solution, 0 for none
        PlayScore score;
        int balanceBefore;
        int balanceAfter;
        int starsAfter;
        int solvedDaily, solvedPack;  // statistics after
        int streak;
    };
    const Case cases[] = {
        {"first solution of today's puzzle", Which::Today, 0, {90, 80, 3, 45}, 250, 295, 3, 1, 0, 1},
        {"first solution of a pack puzzle", Which::Pack, 0, {300, 40, 1, 12}, 100, 112, 1, 0, 1, 0},
        {"a replay with fewer stars keeps the three", Which::Pack, 3, {400, 20, 1, 0}, 100, 100, 3, 0, 1, 0},
        {"a replay with more stars raises them", Which::Pack, 1, {60, 90, 3, 0}, 100, 100, 3, 0, 1, 0},
        {"the balance stops at the largest", Which::Today, 0, {90, 80, 3, 45}, INT_MAX - 10, INT_MAX, 3, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        Seed({{NUM_CURRENCY_KEY, c.balanceBefore}});
        Session& s = Start({2014, 3, 1});
        const int puzzle = c.which == Which::Today ? s.progress.todaysPuzzleID : kLastExtra;
        ASSERT_GE(puzzle, 0);
        PuzzleData& record = s.catalogue.puzzles.at(static_cast<size_t>(puzzle));
        record.puzzleDiff = 2;
        record.status = IN_PROGRESS;  // as the scene leaves a puzzle being played
        if (c.storedStars > 0) {
            s.progress.stats.RecordSolve(PlayerStatsKeys::KindOf(s.catalogue, puzzle), 2, 500, 0, c.storedStars);
            record.score = c.storedStars;
            SavePuzzleKey(s, puzzle);
        }
        ASSERT_EQ(s.progress.currencyLeft, c.balanceBefore);
        const int32_t today = DailyPuzzleCalendar::DayNumber({2014, 3, 1});

        SolveRecord::Write(s, puzzle, c.score, today);
        StoreAllUnsavedKeys(s.progress);

        EXPECT_EQ(s.progress.currencyLeft, c.balanceAfter);
        EXPECT_EQ(store.GetInt(NUM_CURRENCY_KEY), c.balanceAfter);
        EXPECT_EQ(record.score, c.starsAfter);
        const PlayerStats st = s.progress.stats;
        EXPECT_EQ(st.Solved(PlayerStats::KIND_DAILY), c.solvedDaily);
        EXPECT_EQ(st.Solved(PlayerStats::KIND_PACK), c.solvedPack);
        EXPECT_EQ(st.currentStreak, c.streak);

        // What reached the store: the star's character in its score string, and the statistics
        // as the next start reads them.
        const KeySlot slot = PuzzleKeySlot(s.catalogue, puzzle);
        int32_t storedScore = -1;
        PuzzleStatus status{};
        ReadPuzzleStatusChar(KeyStringChar(store.GetString(slot.keyName), slot.position), storedScore, status);
        EXPECT_EQ(storedScore, c.starsAfter);
        Session& again = Start({2014, 3, 1});  // replaces the session `s` and `record` belong to
        PlayerStatsKeys::Load(again, false);
        EXPECT_EQ(again.progress.currencyLeft, c.balanceAfter);
        EXPECT_EQ(again.progress.stats, st);
    }
}

TEST_F(SolveRecordOnStore, AMadePuzzleKeepsItsStarsOutsideTheStatistics) {
    Session& s = Start({2014, 3, 1});
    s.catalogue.puzzles.emplace_back();
    s.catalogue.madePuzzleSlot = static_cast<int32_t>(s.catalogue.puzzles.size() - 1);
    const PlayerStats before = s.progress.stats;
    s.progress.currencyLeft = 250;

    SolveRecord::Write(s, s.catalogue.madePuzzleSlot, {120, 60, 2, 0}, DailyPuzzleCalendar::DayNumber({2014, 3, 1}));

    EXPECT_EQ(s.catalogue.puzzles.back().score, 2);
    EXPECT_EQ(s.progress.stats, before);
    EXPECT_EQ(s.progress.currencyLeft, 250);
}

}  // namespace
