// Saved state that a sound game never writes but a damaged, edited or older store holds: a coin
// balance of the wrong type or below zero, a puzzle of the day the calendar could not have chosen,
// damaged calendar values and counts on the title screen, a clock before the first daily puzzle,
// and a store written with a smaller catalogue.
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoinBalance.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleStatus.h"
#include "core/Session.h"
#include "engine_support.h"
#include "scene_state/GameState.h"
#include "platform/KeyStore.h"
#include "core/Log.h"
#include "title_support.h"

namespace {

using test_support::CaptureLog;
using test_support::g_log;

TEST(CoinBalanceRead, ADamagedBalanceReadsAsAWholeNumberOfCoinsNeverBelowZero) {
    struct Case {
        const char* name;
        std::optional<vl::KeyStore::Value> stored;
        int coins;
        bool logged;  // and written back as an integer
    };
    const std::vector<Case> cases = {
        {"absent: a new player", std::nullopt, 250, false},
        {"a sound balance", vl::KeyStore::Value{420}, 420, false},
        {"none left", vl::KeyStore::Value{0}, 0, false},
        {"below zero", vl::KeyStore::Value{-40}, 0, true},
        {"a float", vl::KeyStore::Value{12.7f}, 12, true},
        {"a negative float", vl::KeyStore::Value{-3.0f}, 0, true},
        {"a float past the integers", vl::KeyStore::Value{1e20f}, INT_MAX, true},
        {"a number as a string", vl::KeyStore::Value{std::string("315")}, 315, true},
        {"a negative string", vl::KeyStore::Value{std::string("-40")}, 0, true},
        {"a string that is no number", vl::KeyStore::Value{std::string("lots")}, 250, true},
        {"an empty string", vl::KeyStore::Value{std::string()}, 250, true},
        {"a string with more after the number", vl::KeyStore::Value{std::string("12 coins")}, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session state;
        vl::KeyStore store;
        state.progress.keyStore = &store;
        if (c.stored) {
            if (auto* i = std::get_if<int>(&*c.stored)) store.SetInt("numCurrency", *i);
            else if (auto* f = std::get_if<float>(&*c.stored)) store.SetFloat("numCurrency", *f);
            else store.SetString("numCurrency", std::get<std::string>(*c.stored));
        }
        g_log.clear();
        vl::SetLogSink(CaptureLog);
        EXPECT_EQ(CoinBalance::ReadStored(state.progress), c.coins);
        vl::SetLogSink(nullptr);
        EXPECT_EQ(g_log.size(), c.logged ? 1u : 0u);
        const bool written = state.progress.keyHash.count("numCurrency") != 0;
        EXPECT_EQ(written, c.logged || !c.stored);
        if (written) {
            EXPECT_EQ(std::get<int>(state.progress.keyHash.at("numCurrency")), c.coins);
        }
    }
    EXPECT_EQ(CoinBalance::Add(30, -40), 0);
    EXPECT_EQ(CoinBalance::Add(INT_MAX - 5, 10), INT_MAX);
    EXPECT_EQ(CoinBalance::Add(50, -40), 10);
}

// A small catalogue for the calendar: a starter pack, one extra pack, two monthly packs and ten
// daily puzzles (positions 40 to 49), every daily puzzle new.
class CalendarOnStore : public ::testing::Test {
protected:
    void SetUp() override {
        state.progress.keyStore = &store;
        CatalogueState& cat = state.catalogue;
        cat.puzzlePacks.assign(4, PuzzlePackData{});
        cat.puzzles.assign(50, PuzzleData{});
        cat.numBuyablePacks = 1;
        cat.numArchivePuzzles = 40;
        cat.numPuzzlesOfTheDay = 10;
        cat.numPuzzlePacks = 4;
        for (int i = 40; i < 50; ++i) cat.puzzles[i].status = NEW;
        // Set up as a first start left it, a day ago.
        state.progress.numPuzzlesOfTheDayUnlocked = 10;
        state.progress.numPuzzlePacksAvailable = 3;
        store.SetInt("POTDLastDateDelta", DailyPuzzleCalendar::DayNumber({2014, 3, 1}));
        store.SetInt("POTDSearchType", 1);
    }
    Session state;
    vl::KeyStore store;
};

// Only a daily puzzle (or -1, none left) can have been chosen: any other stored puzzle of the day
// is chosen again, from the first new daily puzzle, the same day.
TEST_F(CalendarOnStore, AStoredPuzzleOfTheDayThatIsNoDailyPuzzleIsChosenAgain) {
    state.catalogue.puzzles[40].status = NOT_IN_PROGRESS;  // daily puzzle 0 opened already
    const std::vector<std::pair<const char*, vl::KeyStore::Value>> stored = {
        {"a starter puzzle", vl::KeyStore::Value{0}},
        {"a pack puzzle", vl::KeyStore::Value{25}},
        {"the last pack puzzle", vl::KeyStore::Value{39}},
        {"past the catalogue", vl::KeyStore::Value{50}},
        {"below -1", vl::KeyStore::Value{-2}},
        {"a string", vl::KeyStore::Value{std::string("45")}},
        {"a float", vl::KeyStore::Value{45.0f}},
    };
    for (const auto& [name, value] : stored) {
        SCOPED_TRACE(name);
        if (auto* i = std::get_if<int>(&value)) store.SetInt("POTDCurrentID", *i);
        else if (auto* f = std::get_if<float>(&value)) store.SetFloat("POTDCurrentID", *f);
        else store.SetString("POTDCurrentID", std::get<std::string>(value));
        DailyPuzzleCalendar::UpdateCalendar(state, {2014, 3, 1});  // the same day: no new choice due
        EXPECT_EQ(state.progress.todaysPuzzleID, 41);
        EXPECT_EQ(store.GetInt("POTDCurrentID"), 41);
    }
    store.SetInt("POTDCurrentID", 47);  // a sound choice stays
    DailyPuzzleCalendar::UpdateCalendar(state, {2014, 3, 1});
    EXPECT_EQ(state.progress.todaysPuzzleID, 47);
}

}  // namespace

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

// Damaged calendar values and counts on the title screen: each still offers a daily puzzle and
// lists every daily puzzle and pack. A first start on 2014-03-15 chose daily puzzle 0, not opened
// since.
struct CalendarShown {
    const char* name;
    std::vector<std::pair<std::string, Value>> damage;
    const char* today;
};

class DamagedCalendarShown : public TitleGameTest, public ::testing::WithParamInterface<CalendarShown> {};

void PrintTo(const CalendarShown& c, std::ostream* os) { *os << c.name; }

TEST_P(DamagedCalendarShown, TheTitleOffersADailyPuzzleAndTheBrowserListsEverything) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, GetParam().damage);
    auto r = Play(GetParam().today, {"wait 0.1", "dump " + DumpPath("title")});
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

INSTANTIATE_TEST_SUITE_P(
    Stores, DamagedCalendarShown,
    ::testing::Values(CalendarShown{"SearchTypeSeven", {{"POTDSearchType", 7}}, "2014-03-16"},
                      CalendarShown{"SearchTypeAFloat", {{"POTDSearchType", 3.5f}}, "2014-03-16"},
                      CalendarShown{"NoneLeftWhileChoosing", {{"POTDCurrentID", -1}}, "2014-03-15"},
                      CalendarShown{"DailyCountBelowZero", {{"numPOTDPuzzlesUnlocked", -5}}, "2014-03-15"},
                      CalendarShown{"NoPacks", {{"numPuzzlePacksAvailable", 0}}, "2014-03-15"},
                      CalendarShown{"PackCountBelowZero", {{"numPuzzlePacksAvailable", -1}}, "2014-03-15"}),
    [](const auto& info) { return std::string(info.param.name); });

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
