// The repairs a start makes on the data an older version left, on the rules alone (an in-memory
// store): the v1.25 repair of starter puzzle 9, which only a last extra puzzle in progress calls
// for, and an earlier version without a repair, which is only backed up. The upgrades through
// the real game, with the what's-new dialog they bring, are tested in tests/title_startup_test.cpp.
#include <string>
#include <utility>
#include <vector>

#include "starts_on_store.h"

namespace {

using V = vl::KeyValueStore::Value;

// A key store as a player of `version` left it: everything made available, some scores, and
// saved games: puzzle 3 (000003), monthly puzzle 57 (000037), daily puzzles 7 and 22 (000057 and
// 000072), and an extra puzzle (B000001).
std::vector<std::pair<std::string, V>> OldPlayer(const std::string& version) {
    std::string arch(10 * (1 + kMonthlyPacks), '0');
    arch[3] = '6';                      // puzzle 3: in progress, 2 stars
    arch[57 - 10 * kExtraPacks] = '5';  // puzzle 57 (monthly): in progress, 1 star
    arch[4] = '3';
    std::string daily(kDaily, 'N');
    daily[7] = '5';   // in progress, 1 star
    daily[22] = '6';  // in progress, 2 stars
    return {{"LastInstalledVersion", version},
            {"numCurrency", 420},
            {"muteSound", 1},
            {"numPuzzlePacksAvailable", 1 + kMonthlyPacks},
            {"numPOTDPuzzlesUnlocked", kDaily},
            {"POTDLastDateDelta", DailyPuzzleCalendar::DayNumber({2014, 3, 1})},
            {"POTDCurrentID", kDaily0 + 2},
            {"POTDSearchType", 1},
            {"ArchScoreKey0000", arch},
            {"ArchBuyableScoreKey", std::string(10 * kExtraPacks, '0')},
            {"PuzzlePackKey0000", std::string(1 + kMonthlyPacks, 'U')},
            {"PuzzlePackBuyableKey", std::string(kExtraPacks, 'N')},
            {"POTDScoreKey0000", daily},
            {"000003timeElapsed", 61.5f},
            {"000003powerups", std::string("100")},
            {"000003placement0", std::string(":H- - - - ")},
            {"000037timeElapsed", 12.0f},
            {"000037ansPlacement", std::string(":A- - ")},
            {"000057timeElapsed", 8.0f},
            {"000057placement0", std::string(":H- - - - ")},
            {"000072timeElapsed", 9.0f},
            {"B000001timeElapsed", 5.0f}};
}

struct V125Case {
    const char* name;
    char lastExtraPuzzle;  // its score character
    bool repaired;
};

void PrintTo(const V125Case& c, std::ostream* os) { *os << c.name; }

class UpgradeFrom125 : public StartsOnStore, public ::testing::WithParamInterface<V125Case> {};

TEST_P(UpgradeFrom125, ClearsStarterPuzzle9OnlyWhenTheLastExtraPuzzleIsInProgress) {
    const V125Case& k = GetParam();
    auto seed = OldPlayer("v1.25");
    std::string buy(10 * kExtraPacks, '0');
    buy[kLastExtra - 10] = k.lastExtraPuzzle;
    std::string arch(10 * (1 + kMonthlyPacks), '0');
    arch[9] = '7';  // starter puzzle 9: in progress, 3 stars
    for (auto& [key, v] : seed) {
        if (key == "ArchBuyableScoreKey") v = buy;
        if (key == "ArchScoreKey0000") v = arch;
    }
    seed.push_back({"000009timeElapsed", 30.0f});
    seed.push_back({"000009placement0", std::string(":H- - - - ")});
    seed.push_back({"B000019timeElapsed", 40.0f});  // the last extra puzzle's own record
    seed.push_back({"B000019placement0", std::string(":H- - - - ")});
    Seed(seed);
    Start({2014, 3, 15});

    if (k.repaired) {
        EXPECT_TRUE(Logged("UH OH... finalbuyable #9 is in progress. Data could be compromised. Deleting data."));
        EXPECT_FALSE(store.HasKey("000009timeElapsed"));
        EXPECT_FALSE(store.HasKey("000009placement0"));
        EXPECT_FALSE(store.HasKey("B000019timeElapsed")) << "a record left without its in-progress status";
        EXPECT_FALSE(store.HasKey("B000019placement0"));
        EXPECT_EQ(Text("ArchScoreKey0000")[9], '3');
        EXPECT_EQ(Text("ArchBuyableScoreKey")[kLastExtra - 10], k.lastExtraPuzzle - 4);
    } else {
        EXPECT_TRUE(Logged("finalbuyable #9 is not in progress, so we're ok."));
        EXPECT_TRUE(store.HasKey("000009timeElapsed"));
        EXPECT_TRUE(store.HasKey("B000019timeElapsed"));
        EXPECT_EQ(Text("ArchScoreKey0000"), arch);
        EXPECT_EQ(Text("ArchBuyableScoreKey"), buy);
    }
    // Other old saves are never touched by this repair.
    EXPECT_TRUE(store.HasKey("000057timeElapsed"));
    EXPECT_EQ(Text("LastInstalledVersion"), "v1.26");
    EXPECT_EQ(Text("ArchBuyableScoreKey_backup"), buy);
}

INSTANTIATE_TEST_SUITE_P(Branches, UpgradeFrom125,
                         ::testing::Values(V125Case{"InProgress", '6', true}, V125Case{"Solved", '2', false}),
                         [](const auto& info) { return std::string(info.param.name); });

using Startup = StartsOnStore;

TEST_F(Startup, AnotherEarlierVersionOnlyBacksUpAndShowsWhatsNew) {
    Seed(OldPlayer("v1.10"));
    Start({2014, 3, 15});
    EXPECT_TRUE(store.HasKey("000003timeElapsed"));
    EXPECT_TRUE(store.HasKey("ArchScoreKey0000_backup"));
    EXPECT_FALSE(Logged("Upgrading from"));
    EXPECT_FALSE(Logged("finalbuyable"));
}

}  // namespace
