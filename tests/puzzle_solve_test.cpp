// A whole puzzle solved by finger through the real game: every grid letter dragged from its row
// or column pile, then every answer letter from the given and mirror tiles. After every step the
// piles stay at 0 or above and 0 <= correct <= placed <= total; the last grid letter locks the grid
// and flies the riddle in; the last answer letter finishes the puzzle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cats_fixture.h"

namespace {

struct SolveCase {
    const char* name;
    int puzzle;
    bool fixture;  // the small catalogue instead of the shipped one
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

// The pile of `letter` beside row r (or above column c), by its name.
std::string PileFor(const JsonValue& piles, const std::string& prefix, const std::string& letter) {
    for (const auto& [name, pile] : piles.Members())
        if (name.rfind(prefix, 0) == 0 && pile["letter"].String() == letter) return name;
    return "";
}

class PuzzleSolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(PuzzleSolve, EveryLetterByFingerFinishesThePuzzle) {
    const SolveCase& sc = GetParam();
    GameRun run;
    const std::string args = "--puzzle " + std::to_string(sc.puzzle) + (sc.fixture ? " " + run.FixtureData(kCatsPuzzle) : "");
    auto first = run.Run(args, "wait 0.1\ndump " + run.DumpPath("initial") + "\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const JsonValue initial = run.Load("initial")["controller"];
    const JsonValue& cells = initial["cells"];
    const JsonValue& piles = initial["piles"];

    // The grid, cell by cell, alternating row piles and column piles.
    std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\n";
    int step = 0;
    std::vector<std::string> gridSteps;
    for (const auto& [name, cell] : cells.Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        const std::string letter = cell["solution"].String();
        const std::string rr = name.substr(4, 2), cc = name.substr(6, 2);
        std::string pile = step % 2 == 0 ? PileFor(piles, "Row" + rr + "Clue", letter) : PileFor(piles, "Col" + cc + "Clue", letter);
        ASSERT_FALSE(pile.empty()) << "no pile of " << letter << " for " << name;
        script += "drag " + pile + " " + name + "\ndump " + run.DumpPath("grid" + std::to_string(step)) + "\n";
        gridSteps.push_back(name);
        ++step;
    }
    script += "frames 3\ndump " + run.DumpPath("quoteDone") + "\nwait 1\ndump " + run.DumpPath("riddleIn") + "\n";

    // The answer line: each cell from a tile of its word with its letter, given tiles and mirrors alike.
    std::set<std::string> used;
    int answerSteps = 0;
    for (const auto& [name, cell] : cells.Members()) {
        if (name.rfind("AnsBlank", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        const std::string letter = cell["solution"].String();
        const int word = cell["linkedWord"].Int();
        std::string tile;
        for (const auto& [pname, pile] : piles.Members())
            if (pname.rfind("AnsClue", 0) == 0 && !used.count(pname) && pile["myWord"].Int() == word &&
                pile["letter"].String() == letter) {
                tile = pname;
                break;
            }
        if (tile.empty())
            for (const auto& [gname, g] : cells.Members())
                if (g.Has("mirrorTile") && !used.count(g["mirrorTile"].String()) && g["solution"].String() == letter &&
                    piles[g["mirrorTile"].String()]["myWord"].Int() == word) {
                    tile = g["mirrorTile"].String();
                    break;
                }
        ASSERT_FALSE(tile.empty()) << "no clue tile of " << letter << " for " << name;
        used.insert(tile);
        script += "drag " + tile + " " + name + "\ndump " + run.DumpPath("ans" + std::to_string(answerSteps)) + "\n";
        ++answerSteps;
    }
    script += "wait 0.5\ndump " + run.DumpPath("final") + "\n";

    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;

    for (int i = 0; i < step; ++i) {
        const JsonValue c = run.Load("grid" + std::to_string(i))["controller"];
        const std::string where = "after grid step " + std::to_string(i) + " (" + gridSteps[i] + ")";
        ExpectConsistentBoard(c, where);
        if (i + 1 < step) {
            EXPECT_EQ(c["numPlacedLetters"].Int(), i + 1) << where;
            EXPECT_EQ(c["numCorrectLetters"].Int(), i + 1) << where;
            EXPECT_EQ(c["completionStatus"].Int(), 0) << where;
        }
    }

    // The last grid letter: the grid locks, the answer line opens, the riddle flies in from the left.
    const JsonValue done = run.Load("quoteDone"), landed = run.Load("riddleIn");
    const JsonValue& dc = done["controller"];
    EXPECT_EQ(dc["completionStatus"].Int(), 1);
    EXPECT_EQ(dc["numCorrectLetters"].Int(), dc["numTotalLetters"].Int());
    for (const auto& [name, cell] : dc["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0) continue;
        EXPECT_EQ(cell["letterStatus"].Int(), 2) << name;
        if (cell.Has("mirrorTile")) {
            EXPECT_EQ(dc["piles"][cell["mirrorTile"].String()]["letter"].String(), cell["solution"].String()) << name;
        }
    }
    const JsonValue* flying = GameRun::Object(done, "riddleBox");
    const JsonValue* home = GameRun::Object(landed, "riddleBox");
    ASSERT_TRUE(flying && home);
    EXPECT_TRUE((*flying)["shown"].Bool());
    EXPECT_LT((*flying)["position"][0].Number(), (*home)["position"][0].Number() - 0.5) << "the riddle box is not flying in";
    EXPECT_NEAR((*flying)["position"][1].Number(), (*home)["position"][1].Number(), 1e-5);
    EXPECT_NEAR((*GameRun::Object(landed, "ansBackground"))["color"][0].Number(), 0.105882, 1e-4);

    for (int i = 0; i < answerSteps; ++i) {
        const JsonValue c = run.Load("ans" + std::to_string(i))["controller"];
        const std::string where = "after answer step " + std::to_string(i);
        ExpectConsistentBoard(c, where);
        if (i + 1 < answerSteps) {
            EXPECT_EQ(c["numPlacedAnsLetters"].Int(), i + 1) << where;
            EXPECT_EQ(c["numCorrectAnsLetters"].Int(), i + 1) << where;
        }
    }
    const JsonValue fc = run.Load("final")["controller"];
    EXPECT_EQ(fc["numCorrectAnsLetters"].Int(), fc["numTotalAnsLetters"].Int());
    EXPECT_EQ(fc["completionStatus"].Int(), 2);
    EXPECT_EQ(fc["controlMode"].Int(), 1);
    for (const std::string& tile : used) EXPECT_EQ(fc["piles"][tile]["sizeOfPile"].Int(), 0) << tile;
}

INSTANTIATE_TEST_SUITE_P(Puzzles, PuzzleSolve,
                         ::testing::Values(SolveCase{"SmallFixture", 0, true}, SolveCase{"FirstStarterPuzzle", 0, false},
                                           SolveCase{"SixthStarterPuzzle", 5, false}),
                         [](const ::testing::TestParamInfo<SolveCase>& info) { return std::string(info.param.name); });

}  // namespace
