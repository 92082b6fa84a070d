// The game binary on key store files whose calendar values and counts are damaged to the ends of
// the integer range, or to values that do not fit the score strings beside them: the start
// finishes at once (no overflow, no walk over billions of positions), what it stores afterwards is
// what a sound store would have given, and nothing the player had is written over or moved.
#include <climits>
#include <map>
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

constexpr int kDaily0 = Fixture::kArchive;  // list position of daily puzzle 0

// A week of daily play after the first start: days 0 and 2 solved, day 4 in progress.
const std::string kPlayedDays = "3N2N5" + std::string(Fixture::kDaily - 5, 'N');
// A monthly puzzle in progress (the one saved under 000035) beside a solved one: the pack string of
// the first start (the starter pack and four monthly packs, two of them opened).
const std::string kPlayedPacks = std::string(15, '0') + "3" + std::string(19, '0') + "5" + std::string(14, '0');

struct DamageCase {
    const char* name;
    bool afterFirstStart;  // damage a store that a first start on 2014-03-15 left behind
    std::vector<std::pair<std::string, Value>> damage;
    const char* today;
    std::map<std::string, std::string> expected;  // values in the store after the start
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

std::string Days(const vl::Date& d) { return std::to_string(DayNumber(d)); }

class DamagedCounts : public TitleGameTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedCounts, StartFinishesAndStoresSoundValues) {
    const DamageCase& k = GetParam();
    if (k.afterFirstStart) {
        ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    }
    SeedPrefs(save_, k.damage);
    GameRun r = Play(k.today, {"wait 0.1"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    for (const auto& [key, value] : k.expected) EXPECT_EQ(prefs[key], value) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedCounts,
    ::testing::Values(
        // The last day far in the past: today is a new day, and the opened puzzle of the day moves on.
        DamageCase{"LastDayAtIntMin", true,
                   {{"POTDLastDateDelta", INT_MIN}, {"POTDScoreKey0000", "0" + std::string(Fixture::kDaily - 1, 'N')}},
                   "2014-03-16",
                   {{"POTDLastDateDelta", Days({2014, 3, 16})}, {"POTDCurrentID", std::to_string(kDaily0 + 1)}}},
        // The last day far ahead and a clock before the first daily puzzle: not a new day.
        DamageCase{"LastDayAtIntMaxClockBefore2013", true,
                   {{"POTDLastDateDelta", INT_MAX}},
                   "2013-01-01",
                   {{"POTDLastDateDelta", std::to_string(INT_MAX)}, {"POTDCurrentID", std::to_string(kDaily0)}}},
        // Counts without the calendar: the first start's unlocking starts at daily puzzle 0 and pack 0.
        DamageCase{"DailyCountAtIntMin", false,
                   {{"numPOTDPuzzlesUnlocked", INT_MIN}},
                   "2014-03-15",
                   {{"numPOTDPuzzlesUnlocked", std::to_string(Fixture::kDaily)},
                    {"POTDScoreKey0000", std::string(Fixture::kDaily, 'N')}}},
        // Counts that do not fit the strings a first start wrote: the strings say what was made
        // available, and nothing they hold is made new again.
        DamageCase{"DailyCountZeroAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 0}, {"POTDScoreKey0000", kPlayedDays}},
                   "2014-03-16",
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(Fixture::kDaily)}}},
        DamageCase{"DailyCountTwoAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 2}, {"POTDScoreKey0000", kPlayedDays}},
                   "2014-03-16",
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(Fixture::kDaily)}}},
        DamageCase{"DailyCountAWordAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", std::string("abc")}, {"POTDScoreKey0000", kPlayedDays}},
                   "2014-03-16",
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(Fixture::kDaily)}}},
        DamageCase{"DailyCountAFloatAfterPlay", true,
                   {{"numPOTDPuzzlesUnlocked", 2.5f}, {"POTDScoreKey0000", kPlayedDays}},
                   "2014-03-16",
                   {{"POTDScoreKey0000", kPlayedDays}, {"numPOTDPuzzlesUnlocked", std::to_string(Fixture::kDaily)}}},
        DamageCase{"PackCountTooSmallAfterPlay", true,
                   {{"numPuzzlePacksAvailable", 3}, {"ArchScoreKey0000", kPlayedPacks},
                    {"PuzzlePackKey0000", std::string("UUUNN")}, {"000035timeElapsed", 12.0f}},
                   "2014-03-16",
                   {{"ArchScoreKey0000", kPlayedPacks},
                    {"PuzzlePackKey0000", "UUUNN"},
                    {"numPuzzlePacksAvailable", std::to_string(1 + Fixture::kMonthlyPacks)},
                    {"000035timeElapsed", "12.0"},
                    {"000055timeElapsed", ""}}},  // not moved onto daily puzzle 5
        DamageCase{"PackCountBelowZeroAfterPlay", true,
                   {{"numPuzzlePacksAvailable", -1}, {"ArchScoreKey0000", kPlayedPacks}},
                   "2014-03-16",
                   {{"ArchScoreKey0000", kPlayedPacks},
                    {"numPuzzlePacksAvailable", std::to_string(1 + Fixture::kMonthlyPacks)}}},
        DamageCase{"PackCountAtIntMin", false,
                   {{"numPuzzlePacksAvailable", INT_MIN}},
                   "2014-03-15",
                   {{"numPuzzlePacksAvailable", std::to_string(1 + Fixture::kMonthlyPacks)},
                    {"PuzzlePackKey0000", std::string(1 + Fixture::kMonthlyPacks, 'N')}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace title_test
