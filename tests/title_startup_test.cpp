// Start-up on real key store files: upgrades from the versions whose data is repaired, with the
// backups made first and the what's-new dialog, an unchanged version, and a refused catalogue that
// never meets the saves. The repair of v1.25's data and an earlier version's backups are tested on
// the rules (tests/core/upgrade_repairs_test.cpp).
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

// A key store as a player of `version` left it: everything made available, some scores, and
// saved games under six-digit prefixes: puzzle 3 (000003), monthly puzzle 57 (000037, its
// position less ten per extra pack), daily puzzles 7 and 22 (000057 and 000072, named the same
// way). 000072 is also the plain position of daily puzzle 2, the puzzle of the day, still new.
std::vector<std::pair<std::string, Value>> OldPlayer(const std::string& version) {
    std::string arch(10 * (1 + Fixture::kMonthlyPacks), '0');
    arch[3] = '6';                               // puzzle 3: in progress, 2 stars
    arch[57 - 10 * Fixture::kExtraPacks] = '5';  // puzzle 57 (monthly): in progress, 1 star
    arch[4] = '3';
    std::string daily(Fixture::kDaily, 'N');
    daily[7] = '5';   // in progress, 1 star
    daily[22] = '6';  // in progress, 2 stars
    return {{"LastInstalledVersion", version},
            {"numCurrency", 420},
            {"muteSound", 1},
            {"numPuzzlePacksAvailable", 1 + Fixture::kMonthlyPacks},
            {"numPOTDPuzzlesUnlocked", Fixture::kDaily},
            {"POTDLastDateDelta", DayNumber({2014, 3, 1})},
            {"POTDCurrentID", Fixture::kArchive + 2},
            {"POTDSearchType", 1},
            {"ArchScoreKey0000", arch},
            {"ArchBuyableScoreKey", std::string(10 * Fixture::kExtraPacks, '0')},
            {"PuzzlePackKey0000", std::string(1 + Fixture::kMonthlyPacks, 'U')},
            {"PuzzlePackBuyableKey", std::string(Fixture::kExtraPacks, 'N')},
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

class Upgrade : public TitleGameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Upgrade, FromACorruptingBuildErasesSixDigitSavesAndKeepsScores) {
    const std::string version = GetParam();
    SeedPrefs(save_, OldPlayer(version));
    const auto before = ReadPrefs(save_);
    auto r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("up")});
    ASSERT_EQ(r.status, 0) << r.err;

    auto prefs = Prefs();
    for (const char* gone : {"000003timeElapsed", "000003powerups", "000003placement0", "000037timeElapsed",
                             "000037ansPlacement", "000057timeElapsed", "000057placement0", "000072timeElapsed"})
        EXPECT_FALSE(prefs.count(gone)) << gone;
    EXPECT_TRUE(prefs.count("B000001timeElapsed"));  // not a six-digit prefix
    // Each record's own puzzle is no longer in progress and keeps its stars; nothing else changes.
    std::string arch = before.at("ArchScoreKey0000");
    arch[3] = '2';
    arch[57 - 10 * Fixture::kExtraPacks] = '1';
    EXPECT_EQ(prefs["ArchScoreKey0000"], arch);
    std::string daily = before.at("POTDScoreKey0000");
    daily[7] = '1';
    daily[22] = '2';
    EXPECT_EQ(prefs["POTDScoreKey0000"], daily) << "the puzzle of the day (daily 2) stays new";
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(Fixture::kArchive + 2));
    EXPECT_EQ(prefs["ArchScoreKey0000_backup"], before.at("ArchScoreKey0000"));  // the copy is of the data before repair
    EXPECT_EQ(prefs["PuzzlePackKey0000_backup"], prefs["PuzzlePackKey0000"]);
    EXPECT_EQ(prefs["POTDScoreKey0000_backup"], before.at("POTDScoreKey0000"));
    EXPECT_EQ(prefs["LastInstalledVersion"], "v1.26");
    EXPECT_EQ(prefs["numCurrency"], "420");
    EXPECT_NE(r.err.find("Upgrading from heavily corrupted build - delete all in-progress data"), std::string::npos);
    EXPECT_NE(r.err.find("Found save file for puzzle 57 (Archive puzzle 57)... deleting save"), std::string::npos);
    EXPECT_NE(r.err.find("Found save file for puzzle 92 (the daily puzzle no. 22)... deleting save"), std::string::npos);

    // An upgrade is no welcome: the what's-new dialog says what changed.
    const J d = ReadDump("up");
    EXPECT_EQ(d["controller"]["titleScreenControlMode"].Int(), 5);
    EXPECT_EQ((*FindObject(d, "whatsNewRibbon"))["clip"].String(), "WhatsNew");
    EXPECT_EQ((*FindObject(d, "RibbonText"))["text"].String(), "WHAT'S NEW");
    // The note names the last month of daily puzzles of the catalogue that ships, here the
    // fixture's forty days from 1 June 2013.
    EXPECT_NE((*FindObject(d, "DialogText"))["text"].String().find("daily puzzles through July 2013"), std::string::npos)
        << (*FindObject(d, "DialogText"))["text"].String();
    EXPECT_TRUE(d["controller"]["soundMuted"].Bool());
}

INSTANTIATE_TEST_SUITE_P(Versions, Upgrade, ::testing::Values("v1.23", "v1.24"),
                         [](const auto& info) { return std::string(info.param).substr(1, 1) + "_" +
                                                       std::string(info.param).substr(3); });

using Startup = TitleGameTest;

TEST_F(Startup, SameVersionMakesNoBackupAndNoRepair) {
    auto seed = OldPlayer("v1.26");
    SeedPrefs(save_, seed);
    auto r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("same")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_TRUE(prefs.count("000003timeElapsed"));
    for (const auto& [key, value] : prefs) EXPECT_EQ(key.find("_backup"), std::string::npos) << key;
    EXPECT_EQ(ReadDump("same")["controller"]["titleScreenControlMode"].Int(), 0);
}

TEST_F(Startup, ARefusedCatalogueExitsWith3BeforeTheKeyStoreIsOpened) {
    {
        std::ofstream bad(data_ / "VLAppData-POTD.txt", std::ios::app);
        bad << "7|Too hard|=A=B|Nobody|x|y|0A0B\n";
    }
    auto r = Play("2014-03-15", {"wait 0.1"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("VLAppData-POTD.txt:" + std::to_string(Fixture::kDaily + 1) + ":"), std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::is_empty(save_));
}

}  // namespace
}  // namespace title_test
