// The game binary on key store files whose calendar values and counts are damaged to the ends of
// the integer range: the start finishes at once (no overflow, no walk over billions of positions)
// and what it stores afterwards is what a sound store would have given.
#include <climits>
#include <map>
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

constexpr int kDaily0 = Fixture::kArchive;  // list position of daily puzzle 0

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
        DamageCase{"PackCountAtIntMin", false,
                   {{"numPuzzlePacksAvailable", INT_MIN}},
                   "2014-03-15",
                   {{"numPuzzlePacksAvailable", std::to_string(1 + Fixture::kMonthlyPacks)},
                    {"PuzzlePackKey0000", std::string(1 + Fixture::kMonthlyPacks, 'N')}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace title_test
