// The puzzle of the day from one start of the game to the next, on the rules alone (an in-memory
// store): which daily puzzle a later day offers, when none is left, and what a start on a store
// whose calendar values or counts are damaged to the ends of the integer range (or do not fit the
// score strings beside them) stores afterwards. The title scene's showing of the day is tested
// through the real game in tests/title_calendar_test.cpp.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DailyPuzzleCalendar.h"
#include "starts_on_store.h"

namespace {

using V = vl::KeyValueStore::Value;
using CalendarStarts = StartsOnStore;

// The puzzle of the day moves on once per new day, and only past a puzzle that was opened.
struct DayCase {
    const char* name;
    vl::Date secondDay;
    bool openedFirst;  // daily puzzle 0 was opened (no longer NEW) before the second start
    int expectedDaily;
};

void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class NextDay : public CalendarStarts, public ::testing::WithParamInterface<DayCase> {};

TEST_P(NextDay, MovesOnOnlyPastAnOpenedPuzzle) {
    const DayCase& k = GetParam();
    Start({2014, 3, 15});
    if (k.openedFirst) Seed({{"POTDScoreKey0000", DailyScores('N', {{0, '0'}})}});
    const Session& s = Start(k.secondDay);
    EXPECT_EQ(s.progress.todaysPuzzleID, kDaily0 + k.expectedDaily);
    EXPECT_EQ(Text("POTDCurrentID"), std::to_string(kDaily0 + k.expectedDaily));
}

INSTANTIATE_TEST_SUITE_P(Days, NextDay,
                         ::testing::Values(DayCase{"SameDayOpened", {2014, 3, 15}, true, 0},
                                           DayCase{"NextDayUnopened", {2014, 3, 16}, false, 0},
                                           DayCase{"NextDayOpened", {2014, 3, 16}, true, 1},
                                           DayCase{"ClockSetBack", {2014, 3, 10}, true, 0},
                                           DayCase{"FiveDaysSkipped", {2014, 3, 20}, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

using Calendar = CalendarStarts;

TEST_F(Calendar, NoDailyPuzzleLeftAfterTheCurrentOneGivesAllDone) {
    Start({2014, 3, 15});
    // Daily puzzle 0 opened; every later one opened too, though an earlier one would be NEW.
    Seed({{"POTDScoreKey0000", DailyScores('0')}, {"POTDCurrentID", kDaily0 + 3}});
    Start({2014, 3, 16});
    EXPECT_EQ(Text("POTDCurrentID"), "-1");
    EXPECT_EQ(Text("POTDSearchType"), "2");
    // Later days keep "all done" even when a daily puzzle becomes new again behind the calendar.
    Seed({{"POTDScoreKey0000", DailyScores('N')}});
    Start({2014, 3, 17});
    EXPECT_EQ(Text("POTDCurrentID"), "-1");
}

// A week of daily play after the first start: days 0 and 2 solved, day 4 in progress.
const std::string kPlayedDays = "3N2N5" + std::string(kDaily - 5, 'N');
// A monthly puzzle in progress (the one saved under 000035) beside a solved one: the pack string of
// the first start (the starter pack and four monthly packs, two of them opened).
const std::string kPlayedPacks = std::string(15, '0') + "3" + std::string(19, '0') + "5" + std::string(14, '0');

struct DamageCase {
    const char* name;
    bool afterFirstStart;  // damage a store that a first start on 2014-03-15 left behind
    std::vector<std::pair<std::string, V>> damage;
    vl::Date today;
    std::map<std::string, std::string> expected;  // values in the store after the start, as text
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedCounts : public CalendarStarts, public ::testing::WithParamInterface<DamageCase> {};

// Each start finishes at once (no overflow, no walk over billions of positions), stores what a
// sound store would have given, and writes over or moves nothing the player had.
TEST_P(DamagedCounts, StartFinishesAndStoresSoundValues) {
    const DamageCase& k = GetParam();
    if (k.afterFirstStart) Start({2014, 3, 15});
    Seed(k.damage);
    Start(k.today);
    for (const auto& [key, value] : k.expected) EXPECT_EQ(Text(key), value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedCounts,
    ::testing::Values(
        // The last day far in the past: today is a new day, and the opened puzzle of the day moves on.
        DamageCase{"LastDayAtIntMin", true,
                   {{"POTDLastDateDelta", INT_MIN}, {"POTDScoreKey0000", "0" + std::string(kDaily - 1, 'N')}},
                   {2014, 3, 16},
                   {{"POTDLastDateDelta", Days({2014, 3, 16})}, {"POTDCurrentID", std::to_string(kDaily0 + 1)}}},
        // The last day far ahead and a clock before the first daily puzzle: not a new day.
        DamageCase{"LastDayAtIntMaxClockBefore2013", true,
                   {{"POTDLastDateDelta", INT_MAX}},
                   {2013, 1, 1},
                   {{"POTDLastDateDelta", std::to_string(INT_MAX)}, {"POTDCurrentID", std::to_string(kDaily0)}}},
        // Counts without the calendar: the first start's unlocking starts at daily puzzle 0 and pack 0.
        DamageCase{"DailyCountAtIntMin", false,
                   {{"numPOTDPuzzlesUnlocked", INT_MIN}},
                   {2014, 3, 15},
                   {{"numPOTDPuzzlesUnlocked", std::to_string(kDaily)}, {"POTDScoreKey0000", std::string(kDaily, 'N')}}},
        // Counts that do not fit the strings a first start wrote: the strings say what was made
        // available, and nothing they hold is made new again.
        DamageCase{"DailyCountZeroAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 0}, {"POTDScoreKey0000", kPlayedDays}},
                   {2014, 3, 16},
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(kDaily)}}},
        DamageCase{"DailyCountTwoAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 2}, {"POTDScoreKey0000", kPlayedDays}},
                   {2014, 3, 16},
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(kDaily)}}},
        DamageCase{"DailyCountAWordAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", std::string("abc")}, {"POTDScoreKey0000", kPlayedDays}},
                   {2014, 3, 16},
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(kDaily)}}},
        DamageCase{"DailyCountAFloatAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 2.5f}, {"POTDScoreKey0000", kPlayedDays}},
                   {2014, 3, 16},
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(kDaily)}}},
        DamageCase{"PackCountTooSmallAfterPlay", true,
                   {{"numPuzzlePacksAvailable", 3}, {"ArchScoreKey0000", kPlayedPacks},
                    {"PuzzlePackKey0000", std::string("UUUNN")}, {"000035timeElapsed", 12.0f}},
                   {2014, 3, 16},
                   {{"ArchScoreKey0000", kPlayedPacks},
                    {"PuzzlePackKey0000", "UUUNN"},
                    {"numPuzzlePacksAvailable", std::to_string(1 + kMonthlyPacks)},
                    {"000035timeElapsed", "12.0"},
                    {"000055timeElapsed", ""}}},  // not moved onto daily puzzle 5
        DamageCase{"PackCountBelowZeroAfterPlay", true,
                   {{"numPuzzlePacksAvailable", -1}, {"ArchScoreKey0000", kPlayedPacks}},
                   {2014, 3, 16},
                   {{"ArchScoreKey0000", kPlayedPacks}, {"numPuzzlePacksAvailable", std::to_string(1 + kMonthlyPacks)}}},
        DamageCase{"PackCountAtIntMin", false,
                   {{"numPuzzlePacksAvailable", INT_MIN}},
                   {2014, 3, 15},
                   {{"numPuzzlePacksAvailable", std::to_string(1 + kMonthlyPacks)},
                    {"PuzzlePackKey0000", std::string(1 + kMonthlyPacks, 'N')}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged calendar values and counts after a first start on 2014-03-15 chose daily puzzle 0, not
// opened since: the title still offers daily puzzle 0, and the counts the browser lists from reach
// every daily puzzle and pack.
struct CalendarShown {
    const char* name;
    std::vector<std::pair<std::string, V>> damage;
    vl::Date today;
};

void PrintTo(const CalendarShown& c, std::ostream* os) { *os << c.name; }

class DamagedCalendarShown : public CalendarStarts, public ::testing::WithParamInterface<CalendarShown> {};

TEST_P(DamagedCalendarShown, TheTitleOffersADailyPuzzleAndTheBrowserListsEverything) {
    Start({2014, 3, 15});
    Seed(GetParam().damage);
    const Session& s = Start(GetParam().today);
    EXPECT_EQ(s.progress.todaysPuzzleID, kDaily0);
    EXPECT_EQ(s.progress.numPuzzlesOfTheDayUnlocked, kDaily);
    EXPECT_EQ(s.progress.numPuzzlePacksAvailable, 1 + kMonthlyPacks);
    EXPECT_EQ(Text("POTDScoreKey0000"), DailyScores('N'));
    EXPECT_EQ(Text("PuzzlePackKey0000"), std::string(1 + kMonthlyPacks, 'N'));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedCalendarShown,
    ::testing::Values(CalendarShown{"SearchTypeSeven", {{"POTDSearchType", 7}}, {2014, 3, 16}},
                      CalendarShown{"SearchTypeAFloat", {{"POTDSearchType", 3.5f}}, {2014, 3, 16}},
                      CalendarShown{"NoneLeftWhileChoosing", {{"POTDCurrentID", -1}}, {2014, 3, 15}},
                      CalendarShown{"DailyCountBelowZero", {{"numPOTDPuzzlesUnlocked", -5}}, {2014, 3, 15}},
                      CalendarShown{"NoPacks", {{"numPuzzlePacksAvailable", 0}}, {2014, 3, 15}},
                      CalendarShown{"PackCountBelowZero", {{"numPuzzlePacksAvailable", -1}}, {2014, 3, 15}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
