#pragma once
// StartsOnStore: starts of the game on one in-memory key store, each as the game makes it on the
// title screen: a fresh session on a catalogue of the title tests' fixture shape (a starter pack,
// two extra packs and four monthly packs, puzzles 0-69, then forty daily puzzles), its start-up
// (settings, keys, version check and repairs), the calendar brought to the day and a flush. The log
// of the last start is kept for the test to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AppStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/Session.h"

#include "log_lines.h"

constexpr int kExtraPacks = 2;
constexpr int kMonthlyPacks = 4;
constexpr int kDaily = 40;
constexpr int kDaily0 = 10 * (1 + kExtraPacks + kMonthlyPacks);  // catalogue position of daily puzzle 0
constexpr int kLastExtra = 10 * kExtraPacks + 9;                  // the last extra pack's last puzzle

class StartsOnStore : public ::testing::Test {
protected:
    using V = vl::KeyValueStore::Value;

    void SetUp() override {
        vl::SetLogSink(core_test::CaptureLog);
    }
    void TearDown() override { vl::SetLogSink(nullptr); }

    Session& Start(const vl::Date& today) {
        session = std::make_unique<Session>();
        session->progress.keyStore = &store;
        CatalogueState& cat = session->catalogue;
        const int packs = 1 + kExtraPacks + kMonthlyPacks;
        cat.puzzlePacks.assign(packs, PuzzlePackData{});
        cat.puzzles.assign(kDaily0 + kDaily, PuzzleData{});
        cat.numBuyablePacks = kExtraPacks;
        cat.numArchivePuzzles = kDaily0;
        cat.numPuzzlesOfTheDay = kDaily;
        cat.numPuzzlePacks = packs;
        cat.loaded = true;
        core_test::g_log.clear();
        AppStartup::ReadStateAndUpgrade(*session);
        DailyPuzzleCalendar::UpdateCalendar(*session, today);
        StoreAllUnsavedKeys(session->progress);
        return *session;
    }

    void Seed(const std::vector<std::pair<std::string, V>>& values) {
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
            else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
            else store.SetString(key, std::get<std::string>(value));
        }
    }

    // A stored value as text, as SQLite gives it back ("" when absent).
    std::string Text(const std::string& key) const {
        const auto v = store.Get(key);
        if (!v) return "";
        if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
        if (const float* f = std::get_if<float>(&*v)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.15g", static_cast<double>(*f));
            std::string s = buf;
            return s.find_first_of(".e") == std::string::npos ? s + ".0" : s;
        }
        return std::get<std::string>(*v);
    }

    // Whether a line the last start logged holds `what`.
    static bool Logged(const std::string& what) { return core_test::Logged(what); }

    vl::MemoryKeyStore store;
    std::unique_ptr<Session> session;
};

inline std::string Days(const vl::Date& d) { return std::to_string(DailyPuzzleCalendar::DayNumber(d)); }

// The daily score string with the positions in `changes` replaced.
inline std::string DailyScores(char fill, const std::vector<std::pair<int, char>>& changes = {}) {
    std::string s(kDaily, fill);
    for (auto [pos, c] : changes) s[static_cast<size_t>(pos)] = c;
    return s;
}
