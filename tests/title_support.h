#pragma once
// Shared by the title scene's tests: runs the real game binary headless on a fresh save directory
// with a script, reads back its dumps (through the shared JSON reader) and its key store file
// (through the sqlite3 C API), seeds key store files for upgrade cases, and writes a small fixture
// catalogue of known shape (a starter pack, two extra packs, four monthly packs, forty daily puzzles).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "file_support.h"
#include "core/Calendar.h"
#include "platform/KeyStore.h"
#include "json_value.h"
#include "key_store_file.h"

namespace title_test {

namespace fs = std::filesystem;

// ---- The dumps, where a missing member or item reads as null ----
struct J {
    enum Kind { Null, Bool, Num, Str, Arr, Obj } kind = Null;
    bool b = false;
    double n = 0;
    std::string s;
    std::vector<J> a;
    std::vector<std::pair<std::string, J>> o;

    const J& operator[](const std::string& key) const {
        static const J none;
        for (auto& [k, v] : o)
            if (k == key) return v;
        return none;
    }
    const J& operator[](size_t i) const {
        static const J none;
        return i < a.size() ? a[i] : none;
    }
    bool Has(const std::string& key) const {
        for (auto& kv : o)
            if (kv.first == key) return true;
        return false;
    }
    int Int() const { return static_cast<int>(n); }
};

// The dump read by the shared reader, copied into the lenient shape above.
inline J ToJ(const JsonValue& v) {
    J out;
    switch (v.kind()) {
        case JsonValue::Kind::Null: break;
        case JsonValue::Kind::Bool:
            out.kind = J::Bool;
            out.b = v.Bool();
            break;
        case JsonValue::Kind::Number:
            out.kind = J::Num;
            out.n = v.Number();
            break;
        case JsonValue::Kind::String:
            out.kind = J::Str;
            out.s = v.String();
            break;
        case JsonValue::Kind::Array:
            out.kind = J::Arr;
            for (const JsonValue& item : v.Items()) out.a.push_back(ToJ(item));
            break;
        case JsonValue::Kind::Object:
            out.kind = J::Obj;
            for (const auto& [key, member] : v.Members()) out.o.emplace_back(key, ToJ(member));
            break;
    }
    return out;
}

using test_support::ReadFile;
using test_support::RunGameBinary;

// The first object of a dump with this name (shown or not), or null.
inline const J* FindObject(const J& dump, const std::string& name) {
    for (const J& o : dump["objects"].a)
        if (o["name"].s == name) return &o;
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
struct GameRun {
    int status = -1;
    std::string err;  // stderr, which carries the log
};

class TitleGameTest : public ::testing::Test {
protected:
    TitleGameTest() {
        char tmpl[] = "/tmp/versilo-title-XXXXXX";
        dir_ = mkdtemp(tmpl);
        save_ = dir_ / "save";
        data_ = dir_ / "data";
        fs::create_directories(save_);
        WriteFixtureCatalogue(data_);
    }
    ~TitleGameTest() override { fs::remove_all(dir_); }

    // Path of a dump file to write with "dump " + DumpPath(name).
    std::string DumpPath(const std::string& name) const { return (dir_ / (name + ".json")).string(); }
    J ReadDump(const std::string& name) const {
        const std::string text = ReadFile(DumpPath(name));
        if (text.empty()) return J{};
        return ToJ(JsonValue::Parse(text));
    }
    bool DumpExists(const std::string& name) const { return fs::exists(DumpPath(name)); }

    // Runs the game on `today` with the script lines; extra options are appended as given.
    GameRun Play(const std::string& today, const std::vector<std::string>& script,
                 const std::string& extraOptions = "") {
        const fs::path scriptFile = dir_ / ("script" + std::to_string(++runs_) + ".txt");
        {
            std::ofstream s(scriptFile);
            for (const auto& line : script) s << line << "\n";
        }
        const fs::path errFile = dir_ / "stderr.txt";
        GameRun r;
        r.status = RunGameBinary("--headless --save-dir '" + save_.string() + "' --data-dir '" + data_.string() +
                                     "' --today " + today + " --script '" + scriptFile.string() + "' " + extraOptions,
                                 "/dev/null", errFile);
        r.err = ReadFile(errFile);
        return r;
    }

    std::map<std::string, std::string> Prefs() const { return ReadPrefs(save_); }

    fs::path dir_, save_, data_;
    int runs_ = 0;
};

}  // namespace title_test
