#pragma once
// GameRun: runs the real game binary headless on a script in a fresh temporary save directory and
// reads back the JSON files its `dump` lines wrote. ExpectConsistentBoard checks a dumped board.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_support.h"
#include "json_value.h"

// A small puzzle that is easy to reason about, for fixture catalogues (GameRun::FixtureData):
//
//   C A T !      row piles:    A C T | A E T | A E T
//   A T E        column piles: A C T | A E T | A E T   ("!" is a fixed cell, the rest of its
//   T E A                                               column gaps)
//
// The top row is ringed and lends C, A, T to answer word 0; word 1 is O K from given tiles.
// Pile names RowrrCluejj / ColccCluejj count the piles in letter order (A=00, C or E=01, T=02);
// cells are GridrrCC, answer cells AnsBlankkk, answer tiles AnsClueWWnn.
inline constexpr const char* kCatsPuzzle =
    "1|Cats|0C0A0T-!+=A=T=E- +=T=E=A- |Test Speaker|A small test~grid:|What is it?|#C#A#T- 1O1K";
// Taps that fill its grid from the row piles, the last one completing the quotation, and taps that
// then fill its answer line, the last one solving it.
inline const std::string kCatsGridTaps =
    "tap Row00Clue01\ntap Row00Clue00\ntap Row00Clue02\n"
    "tap Row01Clue00\ntap Row01Clue02\ntap Row01Clue01\n"
    "tap Row02Clue02\ntap Row02Clue01\ntap Row02Clue00\n";
inline const std::string kCatsAnswerTaps =
    "tap AnsClue0000\ntap AnsClue0001\ntap AnsClue0002\ntap AnsClue0100\ntap AnsClue0101\n";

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
    static const JsonValue* Object(const JsonValue& dump, const std::string& name) {
        const JsonValue* first = nullptr;
        for (const auto& o : dump["objects"].Items()) {
            if (o["name"].String() != name) continue;
            if (o["shown"].Bool()) return &o;
            if (!first) first = &o;
        }
        return first;
    }

private:
    std::filesystem::path dir_;
};

// Checks the counters against the board itself: every pile count is 0 or more, the placed and
// correct counts are what the cells show, and correct <= placed <= total.
inline void ExpectConsistentBoard(const JsonValue& c, const std::string& where) {
    int placed = 0, correct = 0;
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["fixed"].Bool()) continue;
        if (cell["letter"].String() != " ") ++placed;
        if (cell["letter"].String() == cell["solution"].String()) ++correct;
    }
    for (const auto& [name, pile] : c["piles"].Members()) EXPECT_GE(pile["sizeOfPile"].Int(), 0) << where << " " << name;
    if (c["completionStatus"].Int() == 0) {
        EXPECT_EQ(c["numPlacedLetters"].Int(), placed) << where;
        EXPECT_EQ(c["numCorrectLetters"].Int(), correct) << where;
    }
    EXPECT_LE(0, c["numCorrectLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectLetters"].Int(), c["numPlacedLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedLetters"].Int(), c["numTotalLetters"].Int()) << where;
    EXPECT_LE(0, c["numCorrectAnsLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectAnsLetters"].Int(), c["numPlacedAnsLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedAnsLetters"].Int(), c["numTotalAnsLetters"].Int()) << where;
}
