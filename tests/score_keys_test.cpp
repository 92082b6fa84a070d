// Score and status strings through a real key store file: every item the writers put into the
// strings reaches the file with a flush and reads back the same in a fresh process's start-up
// readers. The strings' rules themselves are tested on the core (tests/core/score_keys_test.cpp).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/EnumCode.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "engine_support.h"
#include "platform/KeyStore.h"

namespace fs = std::filesystem;

namespace {

using test_support::g_log;
using test_support::CaptureLog;

// Record lists shaped like a loaded catalogue: the starter pack, `extra` extra packs, `monthly`
// monthly packs, then `daily` daily puzzles. Records start as the loader leaves them.
void MakeCatalogue(CatalogueState& cat, int extra, int monthly, int daily) {
    // The starter pack is the 1, and each pack holds ten puzzles. With extra 2, monthly 10 and
    // daily 20 there are 13 packs, 130 pack puzzles and 150 records.
    const int packs = 1 + extra + monthly;
    cat.puzzlePacks.assign(static_cast<size_t>(packs), PuzzlePackData{});
    cat.puzzles.assign(static_cast<size_t>(packs * 10 + daily), PuzzleData{});
    cat.numBuyablePacks = extra;
    // Counts the puzzles of all packs, extra ones included, so it is also the index of the first
    // daily puzzle.
    cat.numArchivePuzzles = packs * 10;
    cat.numPuzzlesOfTheDay = daily;
    cat.numPuzzlePacks = packs;
    // The other packs keep the record's default status, which the tests below rely on being
    // LOCKED.
    cat.puzzlePacks[0].status = PackStatus::OPENED;
}

// Every stored item keeps its score and status through the writers, a flush, a real file and the
// start-up readers of a fresh process.
TEST(ScoreKeyRoundTrip, EveryItemSurvivesAFileAndAFreshStart) {
    // mkdtemp writes the chosen name over the X's, so this must be an array of its own and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/versilo-scores-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const int extra = 3, monthly = 120, daily = 250;  // more than one key of each numbered kind
    // 124 packs, of which 121 are in the numbered pack string, so it needs two keys; their 1210
    // puzzles need thirteen, and the 250 daily puzzles three.
    const int packs = 1 + extra + monthly;
    auto scoreOf = [](int i) { return (i * 7) % 4; };
    // NEW is tested first, so puzzle 15 is NEW although 3 divides it as well. Puzzle 6 is in
    // progress with score 42 % 4 = 2.
    auto statusOf = [](int i) { return i % 5 == 0 ? NEW : i % 3 == 0 ? IN_PROGRESS : NOT_IN_PROGRESS; };
    auto packStatusOf = [](int k) { return k % 3 == 0 ? PackStatus::OPENED : PackStatus::NEW; };
    {
        // The block ends the writing session and its store before the file is opened again, so
        // what is read below can have come only from the file.
        Session state;
        vl::KeyStore store;
        ASSERT_EQ(store.Open(dir), vl::KeyStore::OpenResult::Ok);
        state.progress.keyStore = &store;
        MakeCatalogue(state.catalogue, extra, monthly, daily);
        for (int i = 0; i < static_cast<int>(state.catalogue.puzzles.size()); ++i) {
            auto& p = state.catalogue.puzzles[static_cast<size_t>(i)];
            p.status = statusOf(i);
            // The character 'N' has no room for a score, so a NEW puzzle with one could not come
            // back the same.
            p.score = p.status == NEW ? 0 : scoreOf(i);
            SavePuzzleKey(state, i);
        }
        for (int k = 0; k < packs; ++k) {
            state.catalogue.puzzlePacks[static_cast<size_t>(k)].status = packStatusOf(k);
            StorePuzzlePackKey(state, k, false);
        }
        // Until this call the characters are only in the session's cache and would be lost with
        // it.
        StoreAllUnsavedKeys(state.progress);
    }
    Session state;
    vl::KeyStore store;
    ASSERT_EQ(store.Open(dir), vl::KeyStore::OpenResult::Ok);
    state.progress.keyStore = &store;
    MakeCatalogue(state.catalogue, extra, monthly, daily);
    // The readers go no further than these two counts; left at zero, the monthly and daily items
    // would not be read.
    state.progress.numPuzzlePacksAvailable = 1 + monthly;
    state.progress.numPuzzlesOfTheDayUnlocked = daily;
    g_log.clear();
    vl::SetLogSink(CaptureLog);
    LoadPuzzlePackKeys(state);
    LoadArchiveScoreKeys(state);
    LoadPOTDScoreKeys(state);
    vl::SetLogSink(nullptr);
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(g_log.empty()) << g_log.front();
    EXPECT_TRUE(state.progress.keyHash.empty()) << "nothing to create for a player who has the keys";
    int wrong = 0;
    for (int i = 0; i < static_cast<int>(state.catalogue.puzzles.size()); ++i) {
        const auto& p = state.catalogue.puzzles[static_cast<size_t>(i)];
        const int wantScore = statusOf(i) == NEW ? 0 : scoreOf(i);
        if (p.score != wantScore || p.status != statusOf(i)) {
            ADD_FAILURE() << "puzzle " << i << ": score " << p.score << " status " << vl::CodeOf(p.status);
            // Stops after six mismatches, so one broken key doesn't flood the output with hundreds
            // of failures.
            if (++wrong > 5) break;
        }
    }
    for (int k = 0; k < packs; ++k) EXPECT_EQ(state.catalogue.puzzlePacks[static_cast<size_t>(k)].status, packStatusOf(k)) << k;
    // The store is closed before its directory is deleted from under it.
    store.Close();
    fs::remove_all(dir);
}

}  // namespace
