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
    GameRun r = Play("2012-12-24", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    auto prefs = Prefs();
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(Fixture::kArchive));
    EXPECT_EQ(prefs["POTDLastDateDelta"], "1");
    const J d = ReadDump("title");
    EXPECT_EQ((*FindObject(d, "puzzleOfTheDayTitle"))["text"].s, "THE DAILY PUZZLE NO. 0");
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
    GameRun r = Play(GetParam().today, {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J d = ReadDump("title");
    auto text = [&](const std::string& path) {
        for (const J& o : d["objects"].a)
            if (o["path"].s == path) return o["text"].s;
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
    GameRun r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("title")});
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
    EXPECT_EQ((*FindObject(d, "puzzleOfTheDayTitle"))["text"].s, "THE DAILY PUZZLE NO. 7");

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
    GameRun r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Prefs()["POTDCurrentID"], std::to_string(Fixture::kArchive + 20));
    EXPECT_EQ((*FindObject(ReadDump("title"), "puzzleOfTheDayTitle"))["text"].s, "THE DAILY PUZZLE NO. 20");
}

}  // namespace
}  // namespace title_test
