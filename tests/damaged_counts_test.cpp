// The game binary on a key store file whose calendar values and counts are damaged to the ends of
// the integer range, or to values that do not fit the score strings beside them: the start
// finishes, what it stores afterwards is what a sound store would have given, and nothing the
// player had is written over or moved.
#include <climits>
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

// A monthly puzzle in progress (the one saved under 000035) beside a solved one: the pack string of
// the first start (the starter pack and four monthly packs, two of them opened).
const std::string kPlayedPacks = std::string(15, '0') + "3" + std::string(19, '0') + "5" + std::string(14, '0');

// A count that does not fit the strings beside it after some play, in the key store file: the
// start reads the strings, mends the count and keeps the saved game where it was. Every damaged
// count and calendar value is tested on the rules in tests/core/daily_calendar_test.cpp.
using DamagedCounts = TitleGameTest;

TEST_F(DamagedCounts, AStartOnADamagedFileStoresSoundValues) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, {{"numPuzzlePacksAvailable", 3},
                      {"ArchScoreKey0000", kPlayedPacks},
                      {"PuzzlePackKey0000", std::string("UUUNN")},
                      {"000035timeElapsed", 12.0f},
                      {"numPOTDPuzzlesUnlocked", INT_MIN},
                      {"POTDLastDateDelta", INT_MIN}});
    auto r = Play("2014-03-16", {"wait 0.1"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_EQ(prefs["ArchScoreKey0000"], kPlayedPacks);
    EXPECT_EQ(prefs["PuzzlePackKey0000"], "UUUNN");
    EXPECT_EQ(prefs["numPuzzlePacksAvailable"], std::to_string(1 + Fixture::kMonthlyPacks));
    EXPECT_EQ(prefs["numPOTDPuzzlesUnlocked"], std::to_string(Fixture::kDaily));
    EXPECT_EQ(prefs["POTDLastDateDelta"], std::to_string(DayNumber({2014, 3, 16})));
    EXPECT_EQ(prefs["000035timeElapsed"], "12.0");
    EXPECT_FALSE(prefs.count("000055timeElapsed")) << "not moved onto daily puzzle 5";
}

}  // namespace
}  // namespace title_test
