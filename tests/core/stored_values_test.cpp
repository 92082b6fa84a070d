// Stored values that a sound game never writes but a damaged, edited or older store holds, on the
// rules alone (an in-memory store): a coin balance of the wrong type or below zero, and a puzzle of
// the day the calendar could not have chosen.
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoinBalance.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/PuzzleStatus.h"
#include "core/Session.h"

#include "log_lines.h"

namespace {

using core_test::CaptureLog;
using core_test::g_log;

TEST(CoinBalanceRead, ADamagedBalanceReadsAsAWholeNumberOfCoinsNeverBelowZero) {
    struct Case {
        const char* name;
        std::optional<vl::KeyValueStore::Value> stored;
        int coins;
        bool logged;  // and written back as an integer
    };
    const std::vector<Case> cases = {
        {"absent: a new player", std::nullopt, 250, false},
        {"a sound balance", vl::KeyValueStore::Value{420}, 420, false},
        {"none left", vl::KeyValueStore::Value{0}, 0, false},
        {"below zero", vl::KeyValueStore::Value{-40}, 0, true},
        {"a float", vl::KeyValueStore::Value{12.7f}, 12, true},
        {"a negative float", vl::KeyValueStore::Value{-3.0f}, 0, true},
        {"a float past the integers", vl::KeyValueStore::Value{1e20f}, INT_MAX, true},
        {"a number as a string", vl::KeyValueStore::Value{std::string("315")}, 315, true},
        {"a negative string", vl::KeyValueStore::Value{std::string("-40")}, 0, true},
        {"a string that is no number", vl::KeyValueStore::Value{std::string("lots")}, 250, true},
        {"an empty string", vl::KeyValueStore::Value{std::string()}, 250, true},
        {"a string with more after the number", vl::KeyValueStore::Value{std::string("12 coins")}, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session state;
        vl::MemoryKeyStore store;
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
    vl::MemoryKeyStore store;
};

// Only a daily puzzle (or -1, none left) can have been chosen: any other stored puzzle of the day
// is chosen again, from the first new daily puzzle, the same day.
TEST_F(CalendarOnStore, AStoredPuzzleOfTheDayThatIsNoDailyPuzzleIsChosenAgain) {
    state.catalogue.puzzles[40].status = NOT_IN_PROGRESS;  // daily puzzle 0 opened already
    const std::vector<std::pair<const char*, vl::KeyValueStore::Value>> stored = {
        {"a starter puzzle", vl::KeyValueStore::Value{0}},
        {"a pack puzzle", vl::KeyValueStore::Value{25}},
        {"the last pack puzzle", vl::KeyValueStore::Value{39}},
        {"past the catalogue", vl::KeyValueStore::Value{50}},
        {"below -1", vl::KeyValueStore::Value{-2}},
        {"a string", vl::KeyValueStore::Value{std::string("45")}},
        {"a float", vl::KeyValueStore::Value{45.0f}},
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
