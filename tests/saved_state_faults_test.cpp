// Saved state that a sound game never writes but a damaged, edited or older store holds, through
// the real game: a damaged calendar value on the title screen, a clock before the first daily
// puzzle, and a store written with a smaller catalogue. A damaged coin balance and a puzzle of the
// day the calendar could not have chosen are tested on the rules (tests/core/stored_values_test.cpp).
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "title_support.h"

namespace title_test {
namespace {

// A phone whose date is before 1 June 2013: the first start still chooses daily puzzle 0 and
// the daily card shows it; the calendar is set up once, as on any day.
using WrongClock = TitleGameTest;

TEST_F(WrongClock, BeforeTheFirstDailyPuzzleCountsAsItsDay) {
    auto r = Play("2012-12-24", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(Fixture::kArchive));
    EXPECT_EQ(prefs["POTDLastDateDelta"], "1");
    const J d = ReadDump("title");
    EXPECT_EQ((*FindObject(d, "puzzleOfTheDayTitle"))["text"].String(), "THE DAILY PUZZLE NO. 0");
    // A second start on that clock makes nothing available again.
    r = Play("2012-12-25", {"wait 0.1"});
    EXPECT_EQ(r.err.find("Unlocking daily puzzles"), std::string::npos) << r.err;
}

// A damaged calendar value on the title screen: the title still offers a daily puzzle and the
// browser lists every daily puzzle and pack. Every damaged value is tested on the rules in
// tests/core/daily_calendar_test.cpp. A first start on 2014-03-15 chose daily puzzle 0, not
// opened since.
using DamagedCalendar = TitleGameTest;

TEST_F(DamagedCalendar, TheTitleStillOffersADailyPuzzleAndTheBrowserListsEverything) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, {{"POTDSearchType", 7}, {"numPuzzlePacksAvailable", -1}});
    auto r = Play("2014-03-16", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J d = ReadDump("title");
    auto text = [&](const std::string& path) {
        for (const J& o : d["objects"].Items())
            if (o["path"].String() == path) return o["text"].String();
        return std::string("(no " + path + ")");
    };
    EXPECT_EQ(text("titleScreenObject/puzzleOfTheDayButton/puzzleOfTheDayTitle"), "THE DAILY PUZZLE NO. 0") << r.err;
    EXPECT_EQ(text("puzzleBrowserObject/tabDailyPuzzles/TabCount"), std::to_string(Fixture::kDaily) + " puzzles");
    EXPECT_EQ(text("puzzleBrowserObject/tabPuzzlePacks/TabCount"),
              std::to_string(10 * (Fixture::kExtraPacks + Fixture::kMonthlyPacks)) + " puzzles");
}

// The fixture catalogue cut short (two of its four monthly packs, twenty of its forty daily
// puzzles): a player of it, with scores, a daily puzzle in progress and a puzzle of the day, then
// starts with the whole catalogue.
class GrownCatalogue : public TitleGameTest {
protected:
    void CutShort() {
        auto keepLines = [](const fs::path& file, size_t lines) {
            std::ifstream in(file);
            std::string text, line;
            for (size_t i = 0; i < lines && std::getline(in, line); ++i) text += line + "\n";
            in.close();
            std::ofstream(file, std::ios::trunc) << text;
        };
        keepLines(data_ / "VLAppData-PuzzlePacks.txt", 11 * (1 + Fixture::kExtraPacks + 2));
        keepLines(data_ / "VLAppData-POTD.txt", 20);
    }
};

TEST_F(GrownCatalogue, BringsTheNewDailyPuzzlesAndPacksAndKeepsEverythingStored) {
    CutShort();
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    // Short layout: monthly puzzles 30-49, daily puzzle d at 50 + d; daily save prefixes 30 + d.
    auto old = Prefs();
    std::string daily = old["POTDScoreKey0000"];
    ASSERT_EQ(daily, std::string(20, 'N'));
    daily[3] = '2';
    daily[5] = '5';  // in progress, 1 star
    std::string arch = old["ArchScoreKey0000"];
    ASSERT_EQ(arch.size(), 30u);
    arch[15] = '3';  // monthly pack 0, puzzle 35 in the short list
    SeedPrefs(save_, {{"POTDScoreKey0000", daily},
                      {"ArchScoreKey0000", arch},
                      {"POTDCurrentID", 50 + 7},
                      {"000035timeElapsed", 33.0f},
                      {"000035placement0", std::string(":H- - - - ")}});

    WriteFixtureCatalogue(data_);  // the whole catalogue
    auto r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_EQ(prefs["numPOTDPuzzlesUnlocked"], std::to_string(Fixture::kDaily));
    EXPECT_EQ(prefs["numPuzzlePacksAvailable"], std::to_string(1 + Fixture::kMonthlyPacks));
    EXPECT_EQ(prefs["POTDScoreKey0000"], daily + std::string(20, 'N'));
    EXPECT_EQ(prefs["ArchScoreKey0000"], arch + std::string(20, '0'));
    EXPECT_EQ(prefs["PuzzlePackKey0000"], old["PuzzlePackKey0000"] + "NN");
    // Whole layout: daily puzzle d at 70 + d, its save prefix 50 + d.
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(Fixture::kArchive + 7));
    EXPECT_FALSE(prefs.count("000035timeElapsed")) << "the monthly puzzles of the new packs start there";
    EXPECT_EQ(prefs["000055timeElapsed"], "33.0");
    EXPECT_EQ(prefs["000055placement0"], ":H- - - - ");
    const J d = ReadDump("title");
    EXPECT_EQ((*FindObject(d, "puzzleOfTheDayTitle"))["text"].String(), "THE DAILY PUZZLE NO. 7");

    // The daily puzzle in progress opens where it was left, not on its start dialog.
    r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("puzzle")}, "--puzzle " + std::to_string(Fixture::kArchive + 5));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadDump("puzzle")["controller"]["controlMode"].Int(), 0);
}

TEST_F(GrownCatalogue, APlayerWhoHadSolvedEveryDailyPuzzleGetsTheFirstNewOne) {
    CutShort();
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, {{"POTDScoreKey0000", std::string(20, '3')}, {"POTDCurrentID", -1}, {"POTDSearchType", 2}});
    WriteFixtureCatalogue(data_);
    auto r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Prefs()["POTDCurrentID"], std::to_string(Fixture::kArchive + 20));
    EXPECT_EQ((*FindObject(ReadDump("title"), "puzzleOfTheDayTitle"))["text"].String(), "THE DAILY PUZZLE NO. 20");
}

// A player of the catalogue as it first shipped (its first 330 and 1,253 lines: packs to May 2015,
// days to 4 November 2016) starts the catalogue that runs to December 2027: everything stored
// keeps its puzzle, and the new days and packs arrive as a first start would have made them.
class FirstEditionPlayer : public TitleGameTest {
protected:
    void WriteShipped(size_t archiveLines, size_t dailyLines) {
        const fs::path shipped = fs::path(VERSILO_SOURCE_DIR) / "data";
        for (auto [file, lines] : {std::pair{"VLAppData-PuzzlePacks.txt", archiveLines}, {"VLAppData-POTD.txt", dailyLines}}) {
            std::ifstream in(shipped / file);
            std::string text, line;
            for (size_t i = 0; i < lines && std::getline(in, line); ++i) text += line + "\n";
            std::ofstream(data_ / file, std::ios::trunc) << text;
        }
    }
    // A score string kept 100 characters a key, read whole.
    static std::string Joined(std::map<std::string, std::string>& prefs, const std::string& key) {
        std::string out;
        char name[64];
        for (int k = 0;; ++k) {
            std::snprintf(name, sizeof name, "%s%04d", key.c_str(), k);
            if (!prefs.count(name)) return out;
            out += prefs[name];
        }
    }
};

TEST_F(FirstEditionPlayer, KeepsEverythingStoredAndGetsTheDaysAndPacksTo2027) {
    WriteShipped(330, 1253);
    ASSERT_EQ(Play("2016-11-04", {"wait 0.1"}).status, 0);
    auto old = Prefs();
    ASSERT_EQ(old["numPOTDPuzzlesUnlocked"], "1253");
    ASSERT_EQ(old["numPuzzlePacksAvailable"], "25");
    // First layout: 30 packs, daily puzzle d at 300 + d, its save prefix 250 + d. Daily puzzle 3
    // solved, daily puzzle 1000 in progress, every other one done: nothing left to choose.
    std::string d0 = old["POTDScoreKey0000"], d10 = old["POTDScoreKey0010"];
    d0[3] = '2';
    d10[0] = '5';
    SeedPrefs(save_, {{"POTDScoreKey0000", d0},
                      {"POTDScoreKey0010", d10},
                      {"POTDCurrentID", -1},
                      {"POTDSearchType", 2},
                      {"001250timeElapsed", 41.0f},
                      {"001250placement0", std::string(":H- - - - ")}});
    old = Prefs();
    const std::string dailyBefore = Joined(old, "POTDScoreKey"), archBefore = Joined(old, "ArchScoreKey"),
                      packsBefore = Joined(old, "PuzzlePackKey");
    ASSERT_EQ(dailyBefore.size(), 1253u);

    WriteShipped(1u << 20, 1u << 20);  // the whole catalogue
    auto r = Play("2027-01-02", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_EQ(prefs["numPOTDPuzzlesUnlocked"], "5327");
    EXPECT_EQ(prefs["numPuzzlePacksAvailable"], "176");
    EXPECT_EQ(Joined(prefs, "POTDScoreKey"), dailyBefore + std::string(5327 - 1253, 'N'));
    EXPECT_EQ(Joined(prefs, "PuzzlePackKey"), packsBefore + std::string(151, 'N'));
    const std::string arch = Joined(prefs, "ArchScoreKey");
    EXPECT_EQ(arch.substr(0, archBefore.size()), archBefore);
    EXPECT_EQ(arch.size(), 10u * 176);
    // New layout: 181 packs, daily puzzle d at 1810 + d, its save prefix 1760 + d.
    EXPECT_FALSE(prefs.count("001250timeElapsed")) << "a monthly puzzle of the new packs starts there";
    EXPECT_EQ(prefs["002760timeElapsed"], "41.0");
    EXPECT_EQ(prefs["002760placement0"], ":H- - - - ");
    EXPECT_EQ(prefs["POTDCurrentID"], "3063") << "the first new daily puzzle, 5 November 2016";
    // The daily card shows that puzzle's title: line 1254 of the daily file, in capitals.
    std::ifstream daily(data_ / "VLAppData-POTD.txt");
    std::string line;
    for (int i = 0; i < 1254; ++i) std::getline(daily, line);
    std::string title = line.substr(line.find('|') + 1);
    title = title.substr(0, title.find('|'));
    for (char& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ((*FindObject(ReadDump("title"), "puzzleOfTheDayTitle"))["text"].String(), title);
}

}  // namespace
}  // namespace title_test
