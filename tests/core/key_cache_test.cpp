// The write-back cache's rules on the in-memory store: which keys the game knows and of what type,
// the keys that bypass the cache, values of another type than asked for, and the backups a new
// version makes. What a flush writes into a real file is tested in tests/key_cache_test.cpp.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/Session.h"

#include "log_lines.h"

namespace {

using core_test::CaptureLog;
using core_test::g_log;

// Each test gets its own Session and its own in-memory store, so no key carries over from one test
// to the next. g_log and the log sink are shared by the whole test program, so SetUp and TearDown
// have to put those right by hand.
class KeyCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The session borrows the store by pointer, so a test can plant a value with
        // store.SetString, past the cache, and then read it through the key functions.
        state.progress.keyStore = &store;
        g_log.clear();
        vl::SetLogSink(CaptureLog);
    }
    void TearDown() override { vl::SetLogSink(nullptr); }
    Session state;
    vl::MemoryKeyStore store;
};

TEST_F(KeyCache, DirectKeysAndDeletionsBypassTheCache) {
    StoreKey(state.progress, "000004timeElapsed", 3.0f);
    // The flush moves the float out of the cache and into the store, so the deletion below has to
    // reach the store itself and not just forget a cached value.
    StoreAllUnsavedKeys(state.progress);
    StoreKeyDirect(state.progress, "POTDSearchType", 2);
    EXPECT_TRUE(HasStoredKey(state.progress, "POTDSearchType"));
    EXPECT_EQ(RetrieveKeyDirectInt(state.progress, "POTDSearchType"), 2);
    // An empty keyHash shows two things at once: the flush left nothing behind, and neither the
    // direct write nor the direct read put POTDSearchType in the cache.
    EXPECT_TRUE(state.progress.keyHash.empty());
    DeleteStoredKey(state.progress, "000004timeElapsed");
    EXPECT_FALSE(HasStoredKey(state.progress, "000004timeElapsed"));
    // Once deleted, the key reads like one that was never stored: 0.0f, and not the 3.0f flushed
    // earlier.
    EXPECT_EQ(RetrieveKeyFloat(state.progress, "000004timeElapsed"), 0.0f);
    EXPECT_TRUE(IsDirectKey("POTDLastDateDelta"));
    EXPECT_FALSE(IsDirectKey("numCurrency"));
}

TEST_F(KeyCache, AbsentAndMistypedKeysReadAsNothing) {
    EXPECT_EQ(RetrieveKeyInt(state.progress, "numCurrency"), 0);
    EXPECT_EQ(RetrieveKeyString(state.progress, "LastInstalledVersion"), "");
    EXPECT_EQ(RetrieveKeyFloat(state.progress, "B000003timeElapsed"), 0.0f);
    // The streamed message is evaluated only when the expectation fails, that is when g_log holds
    // at least one line, so front() is never called on an empty vector.
    EXPECT_TRUE(g_log.empty()) << g_log.front();

    // A value of another type than asked for (a foreign or old file) is no value, and says so.
    store.SetString("muteSound", "1");
    // muteSound was put straight into the store and numCurrency goes through StoreKey, so the type
    // check is met on both routes by which a wrong value can arrive.
    StoreKey(state.progress, "numCurrency", std::string("250"));
    EXPECT_EQ(RetrieveKeyInt(state.progress, "muteSound"), 0);
    EXPECT_EQ(RetrieveKeyInt(state.progress, "numCurrency"), 0);
    EXPECT_EQ(g_log.size(), 3u);  // the read of muteSound; for numCurrency the write and the read
}

TEST(KeyTable, EveryKeyOfTheGameHasItsType) {
    // The rows with nullopt are mostly near misses that fix the exact shape of a name: four digits
    // after ArchScoreKey (0003 is known, 03 is not), six before timeElapsed (000057 is known,
    // 00001 is not), and placement5 known where placement6 is not.
    const std::vector<std::pair<std::string, std::optional<KeyType>>> cases = {
        {"numCurrency", KeyType::Int},
        {"muteSound", KeyType::Int},
        {"suppressInspReminder", KeyType::Int},
        {"numPOTDPuzzlesUnlocked", KeyType::Int},
        {"POTDLastDateDelta", KeyType::Int},
        {"LastInstalledVersion", KeyType::String},
        {"ArchScoreKey0003", KeyType::String},
        {"POTDScoreKey0000_backup", KeyType::String},
        {"PuzzlePackBuyableKey_backup", KeyType::String},
        {"000057timeElapsed", KeyType::Float},
        {"B000019powerups", KeyType::String},
        {"000010placement5", KeyType::String},
        {"000010ansPlacement", KeyType::String},
        {"000010placement6", std::nullopt},
        {"ArchScoreKey03", std::nullopt},
        {"00001timeElapsed", std::nullopt},
        {"somethingElse", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(KeyTypeOf(name), type) << name;
    // The number is padded with zeros to four digits, the width KeyTypeOf expects in the table
    // above, so 12 gives 0012.
    EXPECT_EQ(NumberedKeyName("ArchScoreKey", 0), "ArchScoreKey0000");
    EXPECT_EQ(NumberedKeyName("POTDScoreKey", 12), "POTDScoreKey0012");
}

// Both lists name source keys without the _backup suffix, and they are compared sorted, so their
// order within a row does not matter.
struct BackupCase {
    const char* name;
    int potdUnlocked;
    int packsAvailable;
    std::vector<std::string> stored;    // score keys the store holds
    std::vector<std::string> backedUp;  // keys whose _backup is cached afterwards
};

// The rows fit one score string for each hundred daily puzzles or packs and one for each ten
// archive packs: 200 / 100 reaches daily key 2, 101 / 100 reaches pack key 1 and 101 / 10 reaches
// archive key 10. A key past that reach, such as POTDScoreKey0003 or ArchScoreKey0011, is left
// alone even though it is stored.
TEST_F(KeyCache, BackupUserDataCopiesTheScoreStringsTheCountsReach) {
    const std::vector<BackupCase> cases = {
        {"200 daily puzzles reach daily key 2, which is not stored", 200, 1,
         {"POTDScoreKey0000", "POTDScoreKey0001", "ArchScoreKey0000"},
         {"POTDScoreKey0000", "POTDScoreKey0001", "PuzzlePackKey0000", "ArchScoreKey0000"}},
        {"200 daily puzzles reach daily key 2, stored", 200, 1,
         {"POTDScoreKey0000", "POTDScoreKey0001", "POTDScoreKey0002", "POTDScoreKey0003"},
         {"POTDScoreKey0000", "POTDScoreKey0001", "POTDScoreKey0002", "PuzzlePackKey0000", "ArchScoreKey0000"}},
        {"no packs available still backs up archive key 0 only", 0, 0,
         {"ArchScoreKey0001", "PuzzlePackBuyableKey", "ArchBuyableScoreKey"},
         {"POTDScoreKey0000", "PuzzlePackBuyableKey", "PuzzlePackKey0000", "ArchBuyableScoreKey", "ArchScoreKey0000"}},
        {"101 packs reach pack key 1 (only cached, so skipped) and archive key 10", 0, 101,
         {"ArchScoreKey0010", "ArchScoreKey0011"},
         {"POTDScoreKey0000", "PuzzlePackKey0000", "ArchScoreKey0000", "ArchScoreKey0010"}},
    };
    // These are stored for each row and expected in each row's backedUp list, because key 0 of a
    // kind is backed up even when its count is 0.
    const std::vector<std::string> always = {"POTDScoreKey0000", "PuzzlePackKey0000", "ArchScoreKey0000"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the store and the cache are both emptied here. A _backup
        // entry left in keyHash by the row before would otherwise be counted as this row's.
        store.DeleteAll();
        state.progress.keyHash.clear();
        for (const auto& key : always) store.SetString(key, "from " + key);
        for (const auto& key : c.stored) store.SetString(key, "from " + key);
        // Scores only in the cache are not in the store yet, so they have nothing to back up.
        StoreKey(state.progress, "PuzzlePackKey0001", std::string("cached only"));
        state.progress.numPuzzlesOfTheDayUnlocked = c.potdUnlocked;
        state.progress.numPuzzlePacksAvailable = c.packsAvailable;
        const auto before = store.All();

        BackupUserData(state.progress);
        std::vector<std::string> backedUp;
        for (const auto& [key, value] : state.progress.keyHash) {
            const std::string suffix = "_backup";
            // The length is tested first because the sizes are unsigned: for a key shorter than
            // the suffix, the subtraction would wrap and substr would throw. PuzzlePackKey0001 is
            // long enough, but its last seven characters are Key0001, so it is skipped.
            if (key.size() <= suffix.size() || key.substr(key.size() - suffix.size()) != suffix) continue;
            const std::string source = key.substr(0, key.size() - suffix.size());
            backedUp.push_back(source);
            // Each stored string carries the name of its own key, so this catches a backup filled
            // from the wrong score key as well as one that is empty or of another type.
            EXPECT_TRUE(value == vl::KeyValueStore::Value("from " + source)) << key;
        }
        std::vector<std::string> want = c.backedUp;
        std::sort(want.begin(), want.end());
        std::sort(backedUp.begin(), backedUp.end());
        EXPECT_EQ(backedUp, want);
        EXPECT_TRUE(store.All() == before) << "backups go through the cache";
    }
}

TEST_F(KeyCache, DamagedCountsDoNotRunAwayInBackups) {
    // With no other key stored, a backup of this one shows that the walk over a huge count goes on
    // to the last four-digit number and does not give up early.
    store.SetString("POTDScoreKey9999", "x");
    state.progress.numPuzzlesOfTheDayUnlocked = std::numeric_limits<int>::max();
    state.progress.numPuzzlePacksAvailable = std::numeric_limits<int>::max();
    BackupUserData(state.progress);  // a 32-bit overflow would trip the sanitizer; key numbers end at 9999
    EXPECT_EQ(RetrieveKeyString(state.progress, "POTDScoreKey9999_backup"), "x");
    // Nothing is checked after the second call. The test only needs a negative count to return
    // without a throw or a crash.
    state.progress.numPuzzlePacksAvailable = -5;
    BackupUserData(state.progress);
}

}  // namespace
