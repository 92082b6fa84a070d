#pragma once
// Shared by the title scene's tests: the real game binary run headless (GameRun) on a small fixture
// catalogue of known shape (a starter pack, two extra packs, four monthly packs, forty daily
// puzzles) with a script and a date, its dumps read by the shared reader and its key store file
// read through the sqlite3 C API, and key store files seeded for upgrade cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "core/Calendar.h"
#include "game_run.h"
#include "key_store_file.h"
#include "platform/KeyStore.h"

namespace title_test {

namespace fs = std::filesystem;

// ---- The dumps ----
using J = JsonValue;  // the shared dump reader, by the short name these tests use

// The first object of a dump with this name (shown or not), or null.
inline const J* FindObject(const J& dump, const std::string& name) {
    for (const J& o : dump["objects"].Items())
        if (o["name"].String() == name) return &o;
    return nullptr;
}

// ---- Key store files ----
using Value = std::variant<int, float, std::string>;

// Every key of dir/prefs.sqlite3 with its value as text.
inline std::map<std::string, std::string> ReadPrefs(const fs::path& saveDir) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : test_support::ReadKeyStoreFile(saveDir)) out[key] = value.text;
    return out;
}

// Writes values into dir/prefs.sqlite3 with the game's own key store, as an older version would
// have left them.
inline void SeedPrefs(const fs::path& saveDir, const std::vector<std::pair<std::string, Value>>& values) {
    vl::KeyStore store;
    ASSERT_EQ(store.Open(saveDir.string()), vl::KeyStore::OpenResult::Ok);
    for (const auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            store.SetInt(k, *i);
        else if (auto* f = std::get_if<float>(&v))
            store.SetFloat(k, *f);
        else
            store.SetString(k, std::get<std::string>(v));
    }
    ASSERT_TRUE(store.Save());
    store.Close();
}

// ---- The fixture catalogue ----
struct Fixture {
    static constexpr int kExtraPacks = 2;
    static constexpr int kMonthlyPacks = 4;
    static constexpr int kDaily = 40;
    static constexpr int kArchive = 10 * (1 + kExtraPacks + kMonthlyPacks);  // 70
    static constexpr int kLastExtra = 10 * kExtraPacks + 9;                  // 29
};

// One small real puzzle line: "HI AM / BE US" with its speaker Ann Bee as the answer line.
inline std::string PuzzleLine(int diff, const std::string& title) {
    return std::to_string(diff) + "|" + title + "|=H=I- =A=M+1B=E- =U=S|Ann Bee|Said by *|Who said it?|0A0N0N- #B1E1E";
}

inline void WriteFixtureCatalogue(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream arch(dir / "VLAppData-PuzzlePacks.txt", std::ios::binary);
    auto pack = [&](const std::string& head, int first) {
        arch << head << "\n";
        for (int i = 0; i < 10; ++i) arch << PuzzleLine(1 + (first + i) % 3, "Archive puzzle " + std::to_string(first + i)) << "\n";
    };
    pack("S|Starter Pack", 0);
    for (int e = 0; e < Fixture::kExtraPacks; ++e) pack("$|Extra pack " + std::to_string(e), 10 * (1 + e));
    for (int m = 0; m < Fixture::kMonthlyPacks; ++m) pack("*|Monthly pack " + std::to_string(m), 10 * (1 + Fixture::kExtraPacks + m));
    std::ofstream potd(dir / "VLAppData-POTD.txt", std::ios::binary);
    for (int d = 0; d < Fixture::kDaily; ++d) potd << PuzzleLine(1 + d % 3, "the daily puzzle no. " + std::to_string(d)) << "\n";
}

// Day number of a date: 1 June 2013 is day 1.
inline int DayNumber(const vl::Date& d) { return static_cast<int>(d.SerialDay() - vl::Date{2013, 6, 1}.SerialDay()) + 1; }

// ---- Running the game ----
class TitleGameTest : public ::testing::Test {
protected:
    TitleGameTest() : save_(run_.SaveDir()), data_(run_.Dir() / "data") { WriteFixtureCatalogue(data_); }

    // Path of a dump file to write with "dump " + DumpPath(name).
    std::string DumpPath(const std::string& name) const { return run_.DumpPath(name); }
    J ReadDump(const std::string& name) const { return run_.Load(name); }
    bool DumpExists(const std::string& name) const { return fs::exists(DumpPath(name)); }

    // Runs the game on `today` with the script lines; extra options are appended as given.
    GameRun::Result Play(const std::string& today, const std::vector<std::string>& script,
                         const std::string& extraOptions = "") {
        std::string text;
        for (const auto& line : script) text += line + "\n";
        return run_.Run("--data-dir '" + data_.string() + "' --today " + today + " " + extraOptions, text);
    }

    std::map<std::string, std::string> Prefs() const { return ReadPrefs(save_); }

    GameRun run_;
    fs::path save_, data_;
};

}  // namespace title_test
