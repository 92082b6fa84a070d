#pragma once
// GameRun: runs the real game binary headless on a script, as a player's run of it, in a fresh
// temporary directory of its own (its save directory, fixture catalogues, scripts and dumps), and
// reads back the JSON files its `dump` lines wrote. The other road into the game, its scenes built
// in the test's own process, is InProcessGame.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "file_support.h"
#include "json_value.h"

class GameRun {
public:
    struct Result {
        int status = -1;
        std::string err;
    };

    GameRun() {
        char tmpl[] = "/tmp/versilo-run-XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::filesystem::create_directories(dir_ / "save");
    }
    ~GameRun() { std::filesystem::remove_all(dir_); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path SaveDir() const { return dir_ / "save"; }
    std::string DumpPath(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

    // Runs the game with `args` (e.g. "--puzzle 3") on the script text.
    Result Run(const std::string& args, const std::string& script) {
        {
            std::ofstream out(dir_ / "script.txt");
            out << script;
        }
        Result r;
        r.status = test_support::RunGameBinary("--headless --save-dir '" + (dir_ / "save").string() + "' " + args +
                                                   " --script '" + (dir_ / "script.txt").string() + "'",
                                               dir_ / "out", dir_ / "err");
        r.err = test_support::ReadFile(dir_ / "err");
        return r;
    }

    // Writes a catalogue of one starter pack whose ten puzzles, and the one daily puzzle, are all
    // `puzzleLine`, and returns the option that points the game at it.
    std::string FixtureData(const std::string& puzzleLine) const {
        const auto data = dir_ / "data";
        std::filesystem::create_directories(data);
        std::ofstream packs(data / "VLAppData-PuzzlePacks.txt");
        packs << "S|Fixture\n";
        for (int i = 0; i < 10; ++i) packs << puzzleLine << "\n";
        std::ofstream daily(data / "VLAppData-POTD.txt");
        daily << puzzleLine << "\n";
        return "--data-dir '" + data.string() + "'";
    }

    JsonValue Load(const std::string& name) const {
        return JsonValue::Parse(test_support::ReadFile(DumpPath(name)));
    }

    // The dumped object with this name that is shown (or the first one when none is shown).
    static const JsonValue* Object(const JsonValue& dump, const std::string& name) { return DumpedObject(dump, name); }

private:
    std::filesystem::path dir_;
};

