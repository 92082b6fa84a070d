#pragma once
// Shared by the progress, scoring, dialog and power-up tests: the key store file a run leaves
// behind, read and seeded through the sqlite3 C API, and the "Cats" fixture puzzle with the drags
// that solve it. The fixture's grid (a "!" fixed cell, the top row ringed into the answer line):
//
//   C A T !      row piles:    A C T | A E T | A E T       (pile names RowrrCluejj, A=00,
//   A T E        column piles: A C T | A E T | A E T        C or E=01, T=02; ColccCluejj alike)
//   T E A        answer line:  C A T (mirrors AnsClue0000-02) and O K (given AnsClue0100-01)
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "cats_fixture.h"
#include "key_store_file.h"

namespace progress_test {

// The fixture puzzle at another difficulty.
inline std::string CatsLine(int difficulty) { return std::to_string(difficulty) + (kCatsPuzzle + 1); }

// Every grid letter of the fixture from its row pile; the last one completes the quotation.
inline const char* kCatsGrid =
    "drag Row00Clue01 Grid0000\ndrag Row00Clue00 Grid0001\ndrag Row00Clue02 Grid0002\n"
    "drag Row01Clue00 Grid0100\ndrag Row01Clue02 Grid0101\ndrag Row01Clue01 Grid0102\n"
    "drag Row02Clue02 Grid0200\ndrag Row02Clue01 Grid0201\ndrag Row02Clue00 Grid0202\n";
// Every answer letter; the last one solves the puzzle.
inline const char* kCatsAnswer =
    "drag AnsClue0000 AnsBlank00\ndrag AnsClue0001 AnsBlank01\ndrag AnsClue0002 AnsBlank02\n"
    "drag AnsClue0100 AnsBlank04\ndrag AnsClue0101 AnsBlank05\n";
inline const char* kStart = "tap startDialogStartPuzzleButton\nwait 0.4\n";

using test_support::StoredValue;

// Every key of the run's key store file; empty when there is no file.
inline std::map<std::string, StoredValue> ReadStore(const GameRun& run) {
    return test_support::ReadKeyStoreFile(run.Dir() / "save");
}

// Puts keys into the run's key store file before the game first opens it.
inline void Seed(const GameRun& run, const std::map<std::string, StoredValue>& keys) {
    const std::string file = (run.Dir() / "save" / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                 "type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES (?1, ?2, ?3)", -1, &st, nullptr),
              SQLITE_OK);
    for (const auto& [k, v] : keys) {
        sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, v.type.c_str(), -1, SQLITE_TRANSIENT);
        if (v.type == "int")
            sqlite3_bind_int(st, 3, std::stoi(v.text));
        else
            sqlite3_bind_text(st, 3, v.text.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << k;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// The keys of a game that has started before on this version with the fixture's one pack and one
// daily puzzle, so the start-up neither upgrades nor opens packs, and seeded scores stay as seeded.
inline std::map<std::string, StoredValue> LaterStart(std::map<std::string, StoredValue> keys) {
    keys.insert({{"LastInstalledVersion", {"string", "v1.26"}},
                 {"numPuzzlePacksAvailable", {"int", "1"}},
                 {"numPOTDPuzzlesUnlocked", {"int", "1"}},
                 {"PuzzlePackKey0000", {"string", "U"}}});
    return keys;
}

inline bool Has(const std::map<std::string, StoredValue>& store, const std::string& key) { return store.count(key) > 0; }

inline std::string Text(const std::map<std::string, StoredValue>& store, const std::string& key) {
    auto it = store.find(key);
    return it == store.end() ? std::string("<absent>") : it->second.text;
}

// The committed text of the first shown object of that name in a dump ("" when there is none).
inline std::string ShownText(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    return o && (*o)["shown"].Bool() && o->Has("text") ? (*o)["text"].String() : "";
}

inline bool Shown(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    return o && (*o)["shown"].Bool();
}

}  // namespace progress_test
