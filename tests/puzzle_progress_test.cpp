// Saving and restoring an unfinished puzzle through the real game and its key store file: a
// puzzle left mid-grid (by the menu, the back key, an application pause, a closed window) or at
// the answer stage reopens as it was left; an empty board erases its record; the record sits
// under the save prefix of the puzzle's kind.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "progress_support.h"

namespace {

using namespace progress_test;

struct LeaveCase {
    const char* name;
    const char* leave;  // script lines that leave the puzzle (the script's end closes the window)
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeftMidGrid : public ::testing::TestWithParam<LeaveCase> {};

// A wrong T in the top row, a right A below it, the inspector marking the T, a hint locking the
// C; then the puzzle is left and opened again in a new process.
TEST_P(LeftMidGrid, ReopensWithTheSameLettersStatusesClockAndPowerups) {
    const LeaveCase& lc = GetParam();
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    const std::string play = std::string(kStart) +
                             "drag Row00Clue02 Grid0001\ndrag Row01Clue00 Grid0100\n"
                             "tap inspectorButton\nwait 0.4\ntap genericDialogButton2\nwait 0.5\n"
                             "tap hintButton\nwait 0.4\ntap genericDialogButton2\nwait 1.5\n"
                             "dump " + run.DumpPath("left") + "\n" + lc.leave;
    auto first = run.Run("--puzzle 0 " + data, play);
    ASSERT_EQ(first.status, 0) << first.err;
    const JsonValue left = run.Load("left")["controller"];
    ASSERT_EQ(left["cells"]["Grid0001"]["letterStatus"].Int(), 1) << "the inspector did not mark the wrong T";
    ASSERT_EQ(left["cells"]["Grid0000"]["letterStatus"].Int(), 2) << "the hint did not lock the C";

    const auto store = ReadStore(run);
    EXPECT_EQ(Text(store, "000000placement0"), "*CxT- *!");
    EXPECT_EQ(Text(store, "000000placement1"), ":A- - - ");
    EXPECT_EQ(Text(store, "000000placement2"), "- - - - ");
    EXPECT_FALSE(Has(store, "000000placement3"));
    EXPECT_FALSE(Has(store, "000000ansPlacement"));
    EXPECT_EQ(Text(store, "000000powerups"), "110");
    ASSERT_TRUE(Has(store, "000000timeElapsed"));
    EXPECT_EQ(store.at("000000timeElapsed").type, "float");
    const double saved = std::stod(store.at("000000timeElapsed").text);
    EXPECT_NEAR(saved, left["accumulatedTime"].Number(), 0.05);
    EXPECT_EQ(Text(store, "ArchScoreKey0000").substr(0, 1), "4") << "in progress with no stars";
    EXPECT_EQ(Text(store, "numCurrency"), "235");

    auto second = run.Run("--puzzle 0 " + data, "frames 2\ndump " + run.DumpPath("reopened") + "\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const JsonValue d = run.Load("reopened");
    const JsonValue& c = d["controller"];
    EXPECT_EQ(c["controlMode"].Int(), 0) << "a saved puzzle goes straight to the board";
    EXPECT_FALSE(Shown(d, "startDialogBox"));
    EXPECT_NEAR(c["accumulatedTime"].Number(), saved, 0.05);
    struct Cell {
        const char* name;
        const char* letter;
        int status;
    };
    for (const Cell& cell : {Cell{"Grid0000", "C", 2}, Cell{"Grid0001", "T", 1}, Cell{"Grid0002", " ", 0},
                             Cell{"Grid0003", "!", 2}, Cell{"Grid0100", "A", 0}, Cell{"Grid0101", " ", 0},
                             Cell{"Grid0202", " ", 0}}) {
        EXPECT_EQ(c["cells"][cell.name]["letter"].String(), cell.letter) << cell.name;
        EXPECT_EQ(c["cells"][cell.name]["letterStatus"].Int(), cell.status) << cell.name;
    }
    EXPECT_EQ(c["numPlacedLetters"].Int(), 3);
    EXPECT_EQ(c["numCorrectLetters"].Int(), 2);
    EXPECT_TRUE(c["powerupsUsed"][0].Bool());
    EXPECT_TRUE(c["powerupsUsed"][1].Bool());
    EXPECT_FALSE(c["powerupsUsed"][2].Bool());
    EXPECT_EQ(c["piles"]["Row00Clue02"]["sizeOfPile"].Int(), 0) << "the wrong T still holds its copies";
    EXPECT_EQ(c["piles"]["Col01Clue02"]["sizeOfPile"].Int(), 0);
    for (const auto& [name, pile] : c["piles"].Members()) EXPECT_GE(pile["sizeOfPile"].Int(), 0) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeftMidGrid,
    ::testing::Values(LeaveCase{"MenuThenTitle", "tap mainMenuButton\nwait 0.4\ntap menuDialogTitleButton\nwait 0.5\n"},
                      LeaveCase{"BackKeyThenTitle", "back\nwait 0.4\ntap menuDialogTitleButton\nwait 0.5\n"},
                      LeaveCase{"ApplicationPause", "pause\n"},
                      LeaveCase{"ClosedWindow", "quit\n"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

// The quotation done, one right answer letter and one wrong one the inspector marked: the record
// holds the answer line instead of the grid, and the mark does not come back.
TEST(LeftAtTheAnswerStage, ReopensWithTheSolvedGridAndTheAnswerLettersUnmarked) {
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    const std::string play = std::string(kStart) + kCatsGrid +
                             "wait 1\ndrag AnsClue0000 AnsBlank00\ndrag AnsClue0101 AnsBlank04\n"
                             "tap inspectorButton\nwait 0.4\ntap genericDialogButton2\nwait 0.5\n"
                             "dump " + run.DumpPath("left") + "\n";
    auto first = run.Run("--puzzle 0 " + data, play);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(run.Load("left")["controller"]["cells"]["AnsBlank04"]["letterStatus"].Int(), 1);

    const auto store = ReadStore(run);
    EXPECT_EQ(Text(store, "000000ansPlacement"), ":C: : - xK: ");
    for (int r = 0; r < 6; ++r) EXPECT_FALSE(Has(store, "000000placement" + std::to_string(r))) << r;
    EXPECT_EQ(Text(store, "000000powerups"), "010");

    auto second = run.Run("--puzzle 0 " + data, "frames 2\ndump " + run.DumpPath("reopened") + "\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const JsonValue d = run.Load("reopened");
    const JsonValue& c = d["controller"];
    EXPECT_EQ(c["completionStatus"].Int(), 1);
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0) continue;
        EXPECT_EQ(cell["letter"].String(), cell["solution"].String()) << name;
        EXPECT_EQ(cell["letterStatus"].Int(), 2) << name;
    }
    EXPECT_EQ(c["cells"]["AnsBlank00"]["letter"].String(), "C");
    EXPECT_EQ(c["cells"]["AnsBlank04"]["letter"].String(), "K");
    EXPECT_EQ(c["cells"]["AnsBlank04"]["letterStatus"].Int(), 0) << "the inspector's mark must not survive";
    EXPECT_EQ(c["cells"]["AnsBlank01"]["letter"].String(), " ");
    EXPECT_EQ(c["numPlacedAnsLetters"].Int(), 2);
    EXPECT_EQ(c["numCorrectAnsLetters"].Int(), 1);
    EXPECT_EQ(c["piles"]["AnsClue0101"]["sizeOfPile"].Int(), 0);
    EXPECT_EQ(c["piles"]["AnsClue0100"]["sizeOfPile"].Int(), 1);
    EXPECT_TRUE(Shown(d, "riddleBox"));
    // Auto-complete works on the grid only, so it stays ghosted at the answer stage.
    const JsonValue* autoButton = GameRun::Object(d, "autoCompleteButton");
    ASSERT_NE(autoButton, nullptr);
    EXPECT_LT((*autoButton)["color"][3].Number(), 0.9);
}

// A letter placed and saved, then taken back: the next save finds nothing placed and erases the
// record, and the puzzle, NEW before, is no longer in progress nor new.
TEST(SavingAnEmptyBoard, ErasesTheRecordAndLeavesThePuzzleNotInProgress) {
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    Seed(run, LaterStart({{"ArchScoreKey0000", {"string", "N000000000"}}}));
    const std::string play = std::string(kStart) +
                             "drag Row00Clue01 Grid0000\ntap mainMenuButton\nwait 0.4\n"
                             "dump " + run.DumpPath("saved") + "\ntap menuDialogReturnButton\nwait 0.4\n"
                             "tap Grid0000\nwait 0.4\nback\nwait 0.4\ntap menuDialogTitleButton\nwait 0.5\n";
    auto r = run.Run("--puzzle 0 " + data, play);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto store = ReadStore(run);
    for (const auto& [key, value] : store) EXPECT_NE(key.rfind("000000", 0), 0u) << key << " outlived the erase";
    EXPECT_EQ(Text(store, "ArchScoreKey0000").substr(0, 1), "0");

    auto again = run.Run("--puzzle 0 " + data, "frames 2\ndump " + run.DumpPath("again") + "\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(run.Load("again")["controller"]["controlMode"].Int(), 5) << "an erased puzzle starts with the start dialog";
}

// The save prefix by the kind of puzzle, counted from the shipped catalogue: starter puzzles by
// number, extra-pack puzzles after a "B", monthly-pack and daily puzzles with the extra packs
// left out of the count.
TEST(SavePrefixOfEachKind, NamesTheRecordInTheKeyStoreFile) {
    std::ifstream packs(std::string(VERSILO_SOURCE_DIR) + "/data/VLAppData-PuzzlePacks.txt");
    int extraPacks = 0, packLines = 0;
    for (std::string line; std::getline(packs, line);) {
        if (line.size() > 1 && line[1] == '|' && (line[0] < '0' || line[0] > '9')) ++packLines;
        if (line.rfind("$|", 0) == 0) ++extraPacks;
    }
    ASSERT_GT(extraPacks, 0);
    const int archive = 10 * packLines;
    auto six = [](int n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", n);
        return std::string(buf);
    };
    struct Row {
        int puzzle;
        std::string prefix;
    };
    const Row rows[] = {{3, six(3)},
                        {10, "B" + six(0)},
                        {10 * extraPacks + 9, "B" + six(10 * extraPacks - 1)},
                        {10 * extraPacks + 10, six(10)},
                        {archive, six(archive - 10 * extraPacks)}};
    for (const Row& row : rows) {
        GameRun run;
        auto r = run.Run("--puzzle " + std::to_string(row.puzzle),
                         std::string(kStart) + "tap hintButton\nwait 0.4\ntap genericDialogButton2\nwait 0.5\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const auto store = ReadStore(run);
        EXPECT_TRUE(Has(store, row.prefix + "timeElapsed")) << "puzzle " << row.puzzle << " under " << row.prefix;
        EXPECT_TRUE(Has(store, row.prefix + "placement0")) << "puzzle " << row.puzzle;
        EXPECT_EQ(Text(store, row.prefix + "powerups"), "100") << "puzzle " << row.puzzle;
    }
}

}  // namespace
