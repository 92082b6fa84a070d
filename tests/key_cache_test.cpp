// The write-back cache over a real key store file: what readers and existence tests see before and
// after a flush, and what a flush writes. The cache's rules on their own (the key table, direct
// keys, mistyped values, the backups of a new version) are tested on the core
// (tests/core/key_cache_test.cpp).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine_support.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/Session.h"
#include "platform/KeyStore.h"
#include "core/Log.h"

namespace fs = std::filesystem;

namespace {

using test_support::g_log;
using test_support::CaptureLog;

class KeyCache : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/versilo-keycache-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_EQ(store.Open(dir), vl::KeyStore::OpenResult::Ok);
        state.progress.keyStore = &store;
        g_log.clear();
        vl::SetLogSink(CaptureLog);
    }
    void TearDown() override {
        vl::SetLogSink(nullptr);
        store.Close();
        fs::remove_all(dir);
    }
    // What a later process would find in the file.
    vl::KeyStore& Reopened() {
        reopened.Close();
        store.Close();
        EXPECT_EQ(reopened.Open(dir), vl::KeyStore::OpenResult::Ok);
        return reopened;
    }
    std::string dir;
    Session state;
    vl::KeyStore store, reopened;
};

TEST_F(KeyCache, CachedValuesAreReadBackButDoNotExistUntilTheFlush) {
    store.SetInt("numCurrency", 100);
    ASSERT_TRUE(store.Save());

    StoreKey(state.progress, "numCurrency", 75);
    StoreKey(state.progress, "numCurrency", 60);  // replaces the cached 75
    StoreKey(state.progress, "ArchScoreKey0000", std::string("3N"));
    StoreKey(state.progress, "000004timeElapsed", 12.5f);
    EXPECT_EQ(RetrieveKeyInt(state.progress, "numCurrency"), 60);
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0000"), "3N");
    EXPECT_EQ(RetrieveKeyFloat(state.progress, "000004timeElapsed"), 12.5f);
    EXPECT_TRUE(HasStoredKey(state.progress, "numCurrency"));  // from the earlier save, not the cache
    EXPECT_FALSE(HasStoredKey(state.progress, "ArchScoreKey0000"));
    EXPECT_FALSE(HasStoredKey(state.progress, "000004timeElapsed"));
    EXPECT_EQ(store.GetInt("numCurrency"), 100) << "nothing reaches the store before the flush";

    StoreAllUnsavedKeys(state.progress);
    EXPECT_TRUE(state.progress.keyHash.empty());
    EXPECT_TRUE(HasStoredKey(state.progress, "ArchScoreKey0000"));
    EXPECT_TRUE(HasStoredKey(state.progress, "000004timeElapsed"));
    EXPECT_EQ(RetrieveKeyInt(state.progress, "numCurrency"), 60);

    // Each value reached the file with its own type.
    vl::KeyStore& file = Reopened();
    EXPECT_TRUE(file.Get("numCurrency") == vl::KeyStore::Value(60));
    EXPECT_TRUE(file.Get("ArchScoreKey0000") == vl::KeyStore::Value(std::string("3N")));
    EXPECT_TRUE(file.Get("000004timeElapsed") == vl::KeyStore::Value(12.5f));
}

TEST_F(KeyCache, FlushWithAnEmptyCacheDoesNotSave) {
    store.SetInt("POTDCurrentID", 41);  // a direct write, waiting for the next save
    StoreAllUnsavedKeys(state.progress);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(Reopened().HasKey("POTDCurrentID"));
}

// The calendar saves its own keys at once. Whatever the start-up left in the cache must reach the
// file in that same save: a file with "POTDLastDateDelta" but without the counts and score strings
// of the first start would never be set up again.
TEST_F(KeyCache, TheCalendarsOwnSaveTakesTheCacheAlong) {
    CatalogueState& cat = state.catalogue;
    cat.puzzles.resize(13);  // the starter pack and three daily puzzles
    cat.puzzlePacks.resize(1);
    cat.numArchivePuzzles = 10;
    cat.numPuzzlesOfTheDay = 3;
    cat.numPuzzlePacks = 1;
    StoreKey(state.progress, "numCurrency", 250);

    DailyPuzzleCalendar::UpdateCalendar(state, vl::Date{2014, 3, 15});
    vl::KeyStore& file = Reopened();
    EXPECT_TRUE(file.HasKey("POTDLastDateDelta"));
    EXPECT_EQ(file.GetInt("POTDCurrentID"), 10);
    EXPECT_EQ(file.GetInt("numCurrency"), 250);
    EXPECT_EQ(file.GetInt("numPOTDPuzzlesUnlocked"), 3);
    EXPECT_EQ(file.GetInt("numPuzzlePacksAvailable"), 1);
    EXPECT_EQ(file.GetString("POTDScoreKey0000"), "NNN");
    EXPECT_EQ(file.GetString("PuzzlePackKey0000"), "N");
}

}  // namespace
