// Undo and redo through the real game (headless, scripts, a real key store file): placements,
// moves, swaps and take-backs go back one step at a time by the tool bar's buttons and by Ctrl+Z,
// Ctrl+Shift+Z and Ctrl+Y, the piles and counters matching the board after every step; the
// letter that solves the grid locks it as always and undo stops there, as it does at a power-up;
// and the game read back after an undo is the board the undo left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cats_fixture.h"

namespace {

// What the player sees of the board in a dump: every cell's letter and every pile's size.
std::string BoardSeen(const JsonValue& controller) {
    std::string s;
    for (const auto& [name, cell] : controller["cells"].Members()) s += name + "=" + cell["letter"].String() + " ";
    for (const auto& [name, pile] : controller["piles"].Members()) s += name + ":" + std::to_string(pile["sizeOfPile"].Int()) + " ";
    return s;
}

const std::string kStart = "wait 0.2\ntap startDialogStartPuzzleButton\nwait 0.3\n";

TEST(PuzzleUndo, PlacementsMovesSwapsAndTakeBacksGoBackAndComeAgainOneStepAtATime) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    // The steps of play, each dumped after it: C and A tapped into the top row, A moved along the
    // row, T tapped into the middle row's first cell... swapped with the A placed after it, and a
    // take-back of the C.
    const std::vector<std::string> play = {
        "tap Row00Clue01",           // C to (0,0)
        "tap Row00Clue00",           // A to (0,1)
        "drag Grid0001 Grid0002",    // A moved to (0,2)
        "tap Row01Clue02",           // T to (1,0)
        "tap Row01Clue00",           // A to (1,1)
        "drag Grid0100 Grid0101",    // T and A swap
        "tap Grid0000",              // C taken back
    };
    std::string script = kStart + "dump " + run.DumpPath("step0") + "\n";
    for (size_t i = 0; i < play.size(); ++i)
        script += play[i] + "\nwait 0.8\ndump " + run.DumpPath("step" + std::to_string(i + 1)) + "\n";
    // Back to the start by every way there is, then forward again.
    const std::vector<std::string> undos = {"key Ctrl+Z", "tap undoButton", "key Ctrl+Z", "tap undoButton",
                                            "key Ctrl+Z", "key Ctrl+Z", "tap undoButton"};
    const std::vector<std::string> redos = {"key Ctrl+Y", "tap redoButton", "key Ctrl+Shift+Z", "key Ctrl+Y",
                                            "tap redoButton", "key Ctrl+Shift+Z", "key Ctrl+Y"};
    for (size_t i = 0; i < undos.size(); ++i)
        script += undos[i] + "\nwait 0.3\ndump " + run.DumpPath("undo" + std::to_string(i + 1)) + "\n";
    script += "key Ctrl+Z\ndump " + run.DumpPath("nothingLeft") + "\n";
    for (size_t i = 0; i < redos.size(); ++i)
        script += redos[i] + "\nwait 0.3\ndump " + run.DumpPath("redo" + std::to_string(i + 1)) + "\n";
    // Two steps back, then a new step: what was undone is gone.
    script += "key Ctrl+Z\nkey Ctrl+Z\ntap Row02Clue00\nwait 0.3\ndump " + run.DumpPath("branched") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;

    std::vector<std::string> seen;
    for (size_t i = 0; i <= play.size(); ++i) {
        const JsonValue c = run.Load("step" + std::to_string(i))["controller"];
        ExpectConsistentBoard(c, "step " + std::to_string(i));
        seen.push_back(BoardSeen(c));
        if (i > 0) {
            EXPECT_NE(seen[i], seen[i - 1]) << "step " << i << " (" << play[i - 1] << ") changed nothing";
        }
        EXPECT_EQ(c["undoSteps"].Int(), static_cast<int>(i));
    }
    for (size_t i = 1; i <= undos.size(); ++i) {
        const JsonValue c = run.Load("undo" + std::to_string(i))["controller"];
        const std::string where = "after " + undos[i - 1] + " #" + std::to_string(i);
        ExpectConsistentBoard(c, where);
        EXPECT_EQ(BoardSeen(c), seen[play.size() - i]) << where;
        EXPECT_EQ(c["redoSteps"].Int(), static_cast<int>(i)) << where;
    }
    const JsonValue none = run.Load("nothingLeft")["controller"];
    EXPECT_EQ(BoardSeen(none), seen[0]);
    EXPECT_EQ(none["numPlacedLetters"].Int(), 0);
    for (size_t i = 1; i <= redos.size(); ++i) {
        const JsonValue c = run.Load("redo" + std::to_string(i))["controller"];
        const std::string where = "after " + redos[i - 1] + " #" + std::to_string(i);
        ExpectConsistentBoard(c, where);
        EXPECT_EQ(BoardSeen(c), seen[i]) << where;
    }
    const JsonValue branched = run.Load("branched")["controller"];
    ExpectConsistentBoard(branched, "branched");
    EXPECT_EQ(branched["redoSteps"].Int(), 0);
    EXPECT_EQ(branched["undoSteps"].Int(), static_cast<int>(play.size()) - 1);
    EXPECT_EQ(branched["cells"]["Grid0200"]["letter"].String(), "A");
}

TEST(PuzzleUndo, TheLetterThatSolvesTheGridLocksItAndUndoStopsThere) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    const size_t last = kCatsGridTaps.rfind("tap ");
    // The grid's eighth letter undone and done again; the ninth solves the grid, which locks: no
    // undo reaches past it.
    std::string script = kStart + kCatsGridTaps.substr(0, last) + "wait 0.5\nkey Ctrl+Z\nwait 0.3\ndump " +
                         run.DumpPath("gridUndone") + "\nkey Ctrl+Y\nwait 0.3\ndump " + run.DumpPath("gridRedone") + "\n" +
                         kCatsGridTaps.substr(last) + "wait 1\nkey Ctrl+Z\ntap undoButton\nwait 0.3\ndump " +
                         run.DumpPath("gridLocked") + "\n";
    // On the answer line: C placed, taken back, the take-back undone and redone, then the line
    // filled; the last tap solves the puzzle, after which there is nothing to undo.
    script += "tap AnsClue0000\nwait 0.3\ntap AnsBlank00\nwait 0.3\ndump " + run.DumpPath("answerTakenBack") +
              "\ntap undoButton\nwait 0.3\ndump " + run.DumpPath("answerUndone") + "\ntap redoButton\nwait 0.3\ndump " +
              run.DumpPath("answerRedone") + "\n" + kCatsAnswerTaps + "wait 0.5\nkey Ctrl+Z\nwait 0.2\ndump " +
              run.DumpPath("solved") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue undone = run.Load("gridUndone")["controller"];
    EXPECT_EQ(undone["numPlacedLetters"].Int(), undone["numTotalLetters"].Int() - 2);
    EXPECT_EQ(undone["redoSteps"].Int(), 1);
    ExpectConsistentBoard(undone, "grid undone");
    const JsonValue redone = run.Load("gridRedone")["controller"];
    EXPECT_EQ(redone["numPlacedLetters"].Int(), redone["numTotalLetters"].Int() - 1);
    EXPECT_EQ(redone["completionStatus"].Int(), 0);
    ExpectConsistentBoard(redone, "grid redone");
    const JsonValue locked = run.Load("gridLocked")["controller"];
    EXPECT_EQ(locked["completionStatus"].Int(), 1);
    EXPECT_EQ(locked["numCorrectLetters"].Int(), locked["numTotalLetters"].Int());
    EXPECT_EQ(locked["undoSteps"].Int(), 0);

    struct Stop {
        const char* dump;
        int placedAnswerLetters;
        const char* firstCell;
    };
    for (const Stop st : {Stop{"answerTakenBack", 0, " "}, Stop{"answerUndone", 1, "C"}, Stop{"answerRedone", 0, " "}}) {
        const JsonValue c = run.Load(st.dump)["controller"];
        ExpectConsistentBoard(c, st.dump);
        EXPECT_EQ(c["numPlacedAnsLetters"].Int(), st.placedAnswerLetters) << st.dump;
        EXPECT_EQ(c["cells"]["AnsBlank00"]["letter"].String(), st.firstCell) << st.dump;
    }
    const JsonValue solved = run.Load("solved")["controller"];
    EXPECT_EQ(solved["completionStatus"].Int(), 2);
    EXPECT_EQ(solved["numCorrectAnsLetters"].Int(), solved["numTotalAnsLetters"].Int());
}

TEST(PuzzleUndo, APowerupIsNotUndoneAndUndoStopsThere) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    // C placed, then a hint (asked first; OK uses it), then undo: the hint's letter and the C stay.
    std::string script = kStart + "tap Row00Clue01\nwait 0.5\ntap hintButton\nwait 0.5\ntap genericDialogButton2\nwait 1\n" +
                         "dump " + run.DumpPath("hinted") + "\nkey Ctrl+Z\ntap undoButton\nwait 0.3\ndump " +
                         run.DumpPath("afterUndo") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue hinted = run.Load("hinted")["controller"];
    ASSERT_EQ(hinted["numPlacedLetters"].Int(), 2);
    EXPECT_EQ(hinted["undoSteps"].Int(), 0);
    const JsonValue after = run.Load("afterUndo")["controller"];
    EXPECT_EQ(BoardSeen(after), BoardSeen(hinted));
    EXPECT_EQ(after["currencyLeft"].Int(), hinted["currencyLeft"].Int());
}

TEST(PuzzleUndo, TheGameReadBackAfterAnUndoIsTheBoardTheUndoLeft) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    auto r = run.Run(args, kStart + "tap Row00Clue01\ntap Row00Clue00\ndrag Grid0001 Grid0002\nwait 0.5\ntap undoButton\n"
                                    "wait 0.5\ndump " + run.DumpPath("left") + "\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto back = run.Run(args, "wait 0.5\ndump " + run.DumpPath("back") + "\n");
    ASSERT_EQ(back.status, 0) << back.err;
    const JsonValue left = run.Load("left")["controller"], restored = run.Load("back")["controller"];
    EXPECT_EQ(left["cells"]["Grid0001"]["letter"].String(), "A");
    EXPECT_EQ(BoardSeen(restored), BoardSeen(left));
    ExpectConsistentBoard(restored, "restored");
    // A new run starts with nothing to undo: the history is the visit's, never saved.
    EXPECT_EQ(restored["undoSteps"].Int(), 0);
}

}  // namespace

namespace {

TEST(PuzzleUndo, StepsSurviveARotationOfTheScreen) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    auto r = run.Run(args, kStart + "tap Row00Clue01\ntap Row00Clue00\nwait 0.5\nresize 720 1280\nwait 0.3\ndump " +
                               run.DumpPath("turned") + "\ntap undoButton\nwait 0.3\ndump " + run.DumpPath("undone") +
                               "\nkey Ctrl+Y\nwait 0.3\ndump " + run.DumpPath("redone") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue turned = run.Load("turned")["controller"], undone = run.Load("undone")["controller"],
                    redone = run.Load("redone")["controller"];
    EXPECT_EQ(turned["undoSteps"].Int(), 2);
    EXPECT_EQ(undone["cells"]["Grid0001"]["letter"].String(), " ");
    EXPECT_EQ(undone["cells"]["Grid0000"]["letter"].String(), "C");
    ExpectConsistentBoard(undone, "undone after the turn");
    EXPECT_EQ(BoardSeen(redone), BoardSeen(turned));
}

}  // namespace
