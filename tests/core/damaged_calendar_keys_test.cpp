// The start-up and the calendar on a store whose counts or calendar values are damaged, on the
// rules alone (an in-memory store): a player's scores, statuses and saved games survive every
// damaged count, the counts are mended from the strings that show them, and a damaged calendar
// value still offers a daily puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/Session.h"

#include "log_lines.h"

namespace {

using core_test::Logged;

// A starter pack, one extra pack and two monthly packs (puzzles 0-39), then `daily` daily puzzles
// from position 40: monthly puzzle n is saved under n - 10, daily puzzle d under 30 + d.
constexpr int kArchive = 40;

class DamagedCalendarKeys : public ::testing::Test {
protected:
    void SetUp() override {
        vl::SetLogSink(core_test::CaptureLog);
        Start({2014, 3, 1});
        // A week of play: daily puzzles 0, 2 and 6 solved, 4 in progress; a monthly puzzle solved,
        // one in progress; the first monthly pack opened.
        store.SetString("POTDScoreKey0000", "3N2N5N1NNN");
        store.SetFloat("000034timeElapsed", 40.0f);
        std::string arch = store.GetString("ArchScoreKey0000");
        ASSERT_EQ(arch, std::string(30, '0'));
        arch[15] = '3';
        arch[25] = '5';
        store.SetString("ArchScoreKey0000", arch);
        store.SetFloat("000025timeElapsed", 12.0f);
        store.SetString("PuzzlePackKey0000", "UUN");
        store.SetInt("POTDCurrentID", kArchive + 1);
        ASSERT_TRUE(store.Save());
        before = store.All();
    }
    void TearDown() override { vl::SetLogSink(nullptr); }

    // One run of the game: a fresh session on the store, its start-up, the calendar and a flush.
    Session& Start(const vl::Date& today, int daily = 10) {
        session = std::make_unique<Session>();
        session->progress.keyStore = &store;
        CatalogueState& cat = session->catalogue;
        cat.puzzlePacks.assign(4, PuzzlePackData{});
        cat.puzzles.assign(kArchive + daily, PuzzleData{});
        cat.numBuyablePacks = 1;
        cat.numArchivePuzzles = kArchive;
        cat.numPuzzlesOfTheDay = daily;
        cat.numPuzzlePacks = 4;
        cat.loaded = true;
        core_test::g_log.clear();
        AppStartup::ReadStateAndUpgrade(*session);
        DailyPuzzleCalendar::UpdateCalendar(*session, today);
        StoreAllUnsavedKeys(session->progress);
        return *session;
    }
    std::string Text(const std::string& key) const { return std::get<std::string>(*store.Get(key)); }

    vl::MemoryKeyStore store;
    std::unique_ptr<Session> session;
    std::map<std::string, vl::KeyValueStore::Value> before;
};

using V = vl::KeyValueStore::Value;

struct CountDamage {
    const char* name;
    const char* key;
    std::optional<V> value;  // nothing: the key is deleted
};

// Every damaged count leaves every score, status and saved game where it was, and is written back
// as what the strings show. The daily cases once wrote "N" over the solved days; the pack cases
// reset a pack and moved a monthly puzzle's saved game onto a daily puzzle.
TEST_F(DamagedCalendarKeys, ADamagedCountIsMendedFromTheStringsAndOverwritesNothing) {
    const std::vector<CountDamage> cases = {
        {"no daily puzzles", "numPOTDPuzzlesUnlocked", V{0}},
        {"two daily puzzles", "numPOTDPuzzlesUnlocked", V{2}},
        {"daily count below zero", "numPOTDPuzzlesUnlocked", V{-5}},
        {"daily count past the strings", "numPOTDPuzzlesUnlocked", V{25}},
        {"daily count a word", "numPOTDPuzzlesUnlocked", V{std::string("abc")}},
        {"daily count a float", "numPOTDPuzzlesUnlocked", V{2.5f}},
        {"daily count missing", "numPOTDPuzzlesUnlocked", std::nullopt},
        {"one pack", "numPuzzlePacksAvailable", V{1}},
        {"two packs", "numPuzzlePacksAvailable", V{2}},
        {"no packs", "numPuzzlePacksAvailable", V{0}},
        {"pack count below zero", "numPuzzlePacksAvailable", V{-1}},
        {"pack count past the strings", "numPuzzlePacksAvailable", V{9}},
        {"pack count a word", "numPuzzlePacksAvailable", V{std::string("abc")}},
        {"pack count missing", "numPuzzlePacksAvailable", std::nullopt},
    };
    const auto sound = before;
    for (const CountDamage& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        for (const auto& [key, value] : sound) {
            if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
        store.DeleteKey(c.key);
        if (c.value) {
            if (const int* i = std::get_if<int>(&*c.value)) store.SetInt(c.key, *i);
            else if (const float* f = std::get_if<float>(&*c.value)) store.SetFloat(c.key, *f);
            else store.SetString(c.key, std::get<std::string>(*c.value));
        }
        store.Save();

        Session& s = Start({2014, 3, 2});
        EXPECT_TRUE(Logged(c.key));
        for (const char* key : {"POTDScoreKey0000", "ArchScoreKey0000", "PuzzlePackKey0000", "ArchBuyableScoreKey",
                                "PuzzlePackBuyableKey"})
            EXPECT_EQ(Text(key), std::get<std::string>(sound.at(key))) << key;
        EXPECT_EQ(store.GetInt("numPOTDPuzzlesUnlocked"), 10);
        EXPECT_EQ(store.GetInt("numPuzzlePacksAvailable"), 3);
        EXPECT_EQ(s.progress.numPuzzlesOfTheDayUnlocked, 10);
        EXPECT_EQ(s.progress.numPuzzlePacksAvailable, 3);
        // The saved games are where they were, and nothing was moved onto a daily puzzle.
        EXPECT_EQ(store.GetFloat("000034timeElapsed"), 40.0f);
        EXPECT_EQ(store.GetFloat("000025timeElapsed"), 12.0f);
        for (const char* moved : {"000044timeElapsed", "000054timeElapsed", "000035timeElapsed", "000045timeElapsed"})
            EXPECT_FALSE(store.HasKey(moved)) << moved;
        const auto& p = s.catalogue.puzzles;
        EXPECT_EQ(p[kArchive].score, 3);
        EXPECT_EQ(p[kArchive + 4].status, IN_PROGRESS);
        EXPECT_EQ(p[kArchive + 6].score, 1);
        EXPECT_EQ(p[kArchive + 9].status, NEW);
        EXPECT_EQ(p[35].status, IN_PROGRESS);
        EXPECT_EQ(p[25].score, 3);
        EXPECT_EQ(s.catalogue.puzzlePacks[2].status, PackStatus::OPENED);
        EXPECT_EQ(s.catalogue.puzzlePacks[3].status, PackStatus::NEW);
        // The puzzle of the day before was never opened: it stays.
        EXPECT_EQ(s.progress.todaysPuzzleID, kArchive + 1);
    }
}

// A store that lost its count after the catalogue grew: the strings tell how many there were, so
// the new daily puzzles still arrive new, and the old ones keep their scores.
TEST_F(DamagedCalendarKeys, ALostCountStillTellsTheNewDailyPuzzlesFromTheOld) {
    store.DeleteKey("numPOTDPuzzlesUnlocked");
    store.Save();
    Session& s = Start({2014, 3, 2}, 15);
    EXPECT_EQ(Text("POTDScoreKey0000"), "3N2N5N1NNNNNNNN");
    EXPECT_EQ(store.GetInt("numPOTDPuzzlesUnlocked"), 15);
    EXPECT_EQ(s.catalogue.puzzles[kArchive + 12].status, NEW);
    EXPECT_EQ(s.catalogue.puzzles[kArchive + 2].score, 2);
}

// A calendar that lost its last day is set up again as on a first start, but what the first start
// made available is only read back: no score is written over.
TEST_F(DamagedCalendarKeys, ALostCalendarDayMakesNothingNewOverTheScores) {
    store.DeleteKey("POTDLastDateDelta");
    store.DeleteKey("numPOTDPuzzlesUnlocked");
    store.DeleteKey("numPuzzlePacksAvailable");
    store.Save();
    Session& s = Start({2014, 3, 2});
    EXPECT_EQ(Text("POTDScoreKey0000"), "3N2N5N1NNN");
    EXPECT_EQ(Text("ArchScoreKey0000"), std::get<std::string>(before.at("ArchScoreKey0000")));
    EXPECT_EQ(Text("PuzzlePackKey0000"), "UUN");
    EXPECT_EQ(s.catalogue.puzzles[kArchive + 4].status, IN_PROGRESS);
}

struct CalendarDamage {
    const char* name;
    std::function<void(vl::KeyValueStore&)> damage;
    vl::Date today;
    int puzzleOfTheDay;  // offset from the first daily puzzle, or -1 for none left
    const char* logged;  // the key the log names, or nothing for a sound calendar
};

// Damaged calendar values read as the nearest sound ones: a search type other than 1 or 2 is still
// choosing, and "none left" only counts together with "all done". Daily puzzles 0 to 2 have been
// opened; the last one of them is the puzzle of the day.
TEST_F(DamagedCalendarKeys, ADamagedCalendarValueStillOffersADailyPuzzle) {
    const vl::Date sameDay{2014, 3, 1}, nextDay{2014, 3, 2};
    const std::vector<CalendarDamage> cases = {
        {"search type 7, a new day", [](vl::KeyValueStore& st) { st.SetInt("POTDSearchType", 7); }, nextDay, 3, "POTDSearchType"},
        {"search type 3.5, a new day", [](vl::KeyValueStore& st) { st.SetFloat("POTDSearchType", 3.5f); }, nextDay, 3,
         "POTDSearchType"},
        {"search type a word, a new day", [](vl::KeyValueStore& st) { st.SetString("POTDSearchType", "1"); }, nextDay,
         3, "POTDSearchType"},
        {"none left while choosing", [](vl::KeyValueStore& st) { st.SetInt("POTDCurrentID", -1); }, sameDay, 3, "POTDCurrentID"},
        {"none left without a search type",
         [](vl::KeyValueStore& st) {
             st.SetInt("POTDCurrentID", -1);
             st.DeleteKey("POTDSearchType");
         },
         sameDay, 3, "POTDCurrentID"},
        // Sound: all done stays all done.
        {"all done",
         [](vl::KeyValueStore& st) {
             st.SetInt("POTDCurrentID", -1);
             st.SetInt("POTDSearchType", 2);
         },
         nextDay, -1, nullptr},
    };
    const auto sound = before;
    for (const CalendarDamage& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        for (const auto& [key, value] : sound) {
            if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
        store.SetString("POTDScoreKey0000", "303NNNNNNN");
        store.SetInt("POTDCurrentID", kArchive + 2);
        c.damage(store);
        store.Save();
        Session& s = Start(c.today);
        EXPECT_EQ(s.progress.todaysPuzzleID, c.puzzleOfTheDay < 0 ? -1 : kArchive + c.puzzleOfTheDay);
        EXPECT_EQ(store.GetInt("POTDCurrentID"), s.progress.todaysPuzzleID);
        EXPECT_EQ(store.GetInt("POTDSearchType"), c.puzzleOfTheDay < 0 ? 2 : 1);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

}  // namespace
