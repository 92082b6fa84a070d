// Key store files damaged in ways the store's first read does not see, or sees as something other
// than damage: a header of an unsupported format, an index that no longer matches its rows, a
// table whose rules were changed by damage, a header that allows reading only, a trigger that
// empties the table at every insert. Each is kept in the fuzz seed
// corpus. The store must still take a save of every type, and the file must afterwards read back
// what was saved, so the game never ends up unable to save.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/KeyStore.h"

namespace {

namespace fs = std::filesystem;

class DamagedStoreFile : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedStoreFile, StillTakesEverySaveAndReadsItBack) {
    char tmpl[] = "/tmp/versilo-damaged-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    fs::copy_file(fs::path(VERSILO_SOURCE_DIR) / "tests/fuzz/corpus/store_file" / GetParam(), dir / "prefs.sqlite3");
    // The player keeps the store private; a file written anew in its place must stay so.
    fs::permissions(dir / "prefs.sqlite3", fs::perms::owner_read | fs::perms::owner_write);
    std::map<std::string, vl::KeyStore::Value> readFromFile;
    {
        vl::KeyStore store;
        const auto opened = store.Open(dir.string());
        ASSERT_TRUE(opened == vl::KeyStore::OpenResult::Ok || opened == vl::KeyStore::OpenResult::RenamedCorrupt ||
                    opened == vl::KeyStore::OpenResult::RenamedRewritten);
        // A file set aside for what it is rather than for unreadable contents gives up none of them.
        if (opened == vl::KeyStore::OpenResult::RenamedRewritten) readFromFile = store.All();
        store.SetInt("numCurrency", 245);
        store.SetFloat("000001timeElapsed", 12.5f);
        store.SetString("ArchScoreKey0000", "N4L");
        store.SetString("PuzzlePackBuyableKey", "UNN");
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(fs::status(dir / "prefs.sqlite3").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    vl::KeyStore again;
    ASSERT_EQ(again.Open(dir.string()), vl::KeyStore::OpenResult::Ok);
    EXPECT_EQ(again.GetInt("numCurrency"), 245);
    EXPECT_EQ(again.GetFloat("000001timeElapsed"), 12.5f);
    EXPECT_EQ(again.GetString("ArchScoreKey0000"), "N4L");
    EXPECT_EQ(again.GetString("PuzzlePackBuyableKey"), "UNN");
    for (const auto& [key, value] : readFromFile) {
        if (key != "numCurrency" && key != "000001timeElapsed" && key != "ArchScoreKey0000" && key != "PuzzlePackBuyableKey") {
            EXPECT_TRUE(again.Get(key) == value) << key;
        }
    }
    again.Close();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreFile,
                         ::testing::Values("regression-unsupported-format.sqlite3", "regression-damaged-index.sqlite3",
                                           "regression-damaged-schema.sqlite3", "regression-read-only-header.sqlite3",
                                           "regression-wiping-trigger.sqlite3"),
                         [](const auto& info) {
                             std::string name = info.param;
                             name = name.substr(11, name.size() - 11 - 8);  // between "regression-" and ".sqlite3"
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
