#pragma once
// Shared by the tests that look into the key store file a run of the game left in its save
// directory, read with the sqlite3 C API rather than the game's own key store.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

struct StoredValue {
    std::string type;  // "int", "float" or "string"
    std::string text;  // the value as SQLite gives it back as text
};

// Every key of saveDir/prefs.sqlite3; empty when there is no such file.
inline std::map<std::string, StoredValue> ReadKeyStoreFile(const std::filesystem::path& saveDir) {
    std::map<std::string, StoredValue> out;
    const std::string file = (saveDir / "prefs.sqlite3").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int col) {
                const unsigned char* t = sqlite3_column_text(st, col);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out[text(0)] = {text(1), text(2)};
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace test_support
