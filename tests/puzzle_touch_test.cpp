// Touches on the board, played by script through the real game on the small catalogue of
// kCatsPuzzle (game_run.h), whose one grid is easy to reason about.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cats_fixture.h"

namespace {

// One row of the table below: PuzzleTouch plays the steps in a fresh game and compares the dumped
// controller with the remaining fields. The maps list only the cells and piles a case cares about,
// while the two counts cover the whole grid, so a stray letter in an unlisted cell still shows up
// in them.
struct TouchCase {
    const char* name;
    const char* steps;                          // script lines after the start dialog is closed
    // A blank cell is dumped as a single space, so " " here demands that nothing was placed or
    // that the letter was taken away again.
    std::map<std::string, std::string> cells;   // cell -> letter shown afterwards
    // A letter belongs to the pile of its row and to the pile of its column, and placing it takes
    // a copy from both whichever one was touched. Dragging the T of Row01Clue02 to Grid0101
    // therefore also brings Col01Clue02 to 0.
    std::map<std::string, int> piles;           // pile -> copies left afterwards
    // The locked "!" in Grid0003 is in neither count: the case that only touches it expects 0 and
    // 0.
    int placed, correct;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TouchCase& tc, std::ostream* os) { *os << tc.name; }

class PuzzleTouch : public ::testing::TestWithParam<TouchCase> {};

// The start dialog is closed first because it stands in front of the board. The case's steps
// follow, and one dump at the end supplies all the values compared, so a case can judge only the
// final state and not what happened between its steps.
TEST_P(PuzzleTouch, LeavesTheBoardAsExpected) {
    const TouchCase& tc = GetParam();
    GameRun run;
    // The wait before the dump lets motion and highlights started by the last step run out, so the
    // comparisons see a board at rest.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.5\n" + std::string(tc.steps) +
                               "\nwait 0.8\ndump " + run.DumpPath("after") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    // A failed run has to stop the test here, as the dump read next might not have been written.
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("after");
    const JsonValue& c = d["controller"];
    for (const auto& [cell, letter] : tc.cells) EXPECT_EQ(c["cells"][cell]["letter"].String(), letter) << cell;
    for (const auto& [pile, n] : tc.piles) EXPECT_EQ(c["piles"][pile]["sizeOfPile"].Int(), n) << pile;
    EXPECT_EQ(c["numPlacedLetters"].Int(), tc.placed);
    EXPECT_EQ(c["numCorrectLetters"].Int(), tc.correct);
    // With the finger up, no kind of object may remain pressed and no cell selected; a leftover
    // from one touch could be taken up by the next.
    EXPECT_EQ(c["objectTypePressed"].Int(), -1);
    EXPECT_TRUE(c["selectedReceptacle"].IsNull());
    ExpectConsistentBoard(c, tc.name);
    // No highlight outlives a touch.
    for (const char* stripe : {"Row00Stripe", "Row01Stripe", "Col00Stripe", "Col01Stripe", "Col02Stripe"}) {
        const JsonValue* s = GameRun::Object(d, stripe);
        // Object yields a pointer that is dereferenced on the next line, so a stripe that is not
        // found must end the test first.
        ASSERT_NE(s, nullptr) << stripe;
        // Green alone tells a resting stripe from a highlighted one here, and the number is its
        // resting value.
        EXPECT_NEAR((*s)["color"][1].Number(), 0.337255, 1e-4) << stripe << " is still highlighted";
    }
}

// Row 0 is solved by C, A, T and row 1 by A, T, E. In the row-swap case T goes to Grid0100 and A
// to Grid0101, then T is dragged onto A. Both stay in row 1, so its piles remain at 0, but the
// columns trade: column 0 gets its T back and gives an A, column 1 gets its A back and gives a T.
// When the displaced letter is an E, column 0 has none to give, so the E returns to its row and
// column piles and Grid0100 is left empty.
INSTANTIATE_TEST_SUITE_P(
    Fixture, PuzzleTouch,
    ::testing::Values(
        TouchCase{"DragFromRowPile", "drag Row01Clue02 Grid0101",
                  {{"Grid0101", "T"}}, {{"Row01Clue02", 0}, {"Col01Clue02", 0}, {"Row01Clue00", 1}}, 1, 1},
        TouchCase{"DragFromColumnPile", "drag Col02Clue01 Grid0102",
                  {{"Grid0102", "E"}}, {{"Col02Clue01", 0}, {"Row01Clue01", 0}, {"Row02Clue01", 1}}, 1, 1},
        TouchCase{"WrongLetterTakesFromBothPilesToo", "drag Row01Clue00 Grid0101",
                  {{"Grid0101", "A"}}, {{"Row01Clue00", 0}, {"Col01Clue00", 0}}, 1, 0},
        TouchCase{"TapOnRowTileFillsFirstEmptyCell", "tap Row00Clue01",
                  {{"Grid0000", "C"}}, {{"Row00Clue01", 0}, {"Col00Clue01", 0}}, 1, 1},
        TouchCase{"TapOnColumnTileFillsFirstEmptyCell", "tap Col01Clue00",
                  {{"Grid0001", "A"}}, {{"Col01Clue00", 0}, {"Row00Clue00", 0}}, 1, 1},
        // Row 1's first empty cell is in column 0, whose piles hold no E: nothing is placed even
        // though column 2 could take it.
        TouchCase{"TapWhoseFirstEmptyCellCannotTakeTheLetter", "tap Row01Clue01",
                  {{"Grid0100", " "}, {"Grid0102", " "}}, {{"Row01Clue01", 1}, {"Col02Clue01", 1}}, 0, 0},
        TouchCase{"TapOnAFullRowDoesNothing",
                  "drag Row00Clue01 Grid0000\ndrag Row00Clue00 Grid0001\ndrag Row00Clue02 Grid0002\ntap Row00Clue00",
                  {{"Grid0000", "C"}, {"Grid0001", "A"}, {"Grid0002", "T"}}, {{"Row00Clue00", 0}}, 3, 3},
        TouchCase{"MoveWithinRowSwapsWhenTheOtherLetterFits",
                  "drag Row01Clue02 Grid0100\ndrag Row01Clue00 Grid0101\ndrag Grid0100 Grid0101",
                  {{"Grid0100", "A"}, {"Grid0101", "T"}},
                  {{"Row01Clue00", 0}, {"Row01Clue02", 0}, {"Col00Clue00", 0}, {"Col00Clue02", 1}, {"Col01Clue02", 0},
                   {"Col01Clue00", 1}},
                  2, 2},
        TouchCase{"MoveWithinRowOntoALetterTheOriginCannotTake",
                  "drag Row01Clue02 Grid0100\ndrag Row01Clue01 Grid0101\ndrag Grid0100 Grid0101",
                  {{"Grid0100", " "}, {"Grid0101", "T"}}, {{"Row01Clue01", 1}, {"Col01Clue01", 1}, {"Col00Clue02", 1}},
                  1, 1},
        TouchCase{"MoveWithinRowToAnEmptyCell", "drag Row01Clue02 Grid0100\ndrag Grid0100 Grid0101",
                  {{"Grid0100", " "}, {"Grid0101", "T"}}, {{"Col00Clue02", 1}, {"Col01Clue02", 0}}, 1, 1},
        TouchCase{"MoveWithinColumnToAnEmptyCell", "drag Col01Clue02 Grid0001\ndrag Grid0001 Grid0101",
                  {{"Grid0001", " "}, {"Grid0101", "T"}}, {{"Row00Clue02", 1}, {"Row01Clue02", 0}}, 1, 1},
        TouchCase{"MoveWithinColumnSwaps",
                  "drag Col01Clue02 Grid0001\ndrag Col01Clue00 Grid0101\ndrag Grid0001 Grid0101",
                  {{"Grid0001", "A"}, {"Grid0101", "T"}}, {{"Col01Clue00", 0}, {"Col01Clue02", 0}}, 2, 2},
        TouchCase{"DropOnAnOccupiedCellReplacesIt", "drag Row01Clue00 Grid0101\ndrag Row01Clue02 Grid0101",
                  {{"Grid0101", "T"}}, {{"Row01Clue00", 1}, {"Col01Clue00", 1}, {"Row01Clue02", 0}}, 1, 1},
        TouchCase{"TapOnAPlacedLetterTakesItBack", "drag Row01Clue02 Grid0101\ntap Grid0101",
                  {{"Grid0101", " "}}, {{"Row01Clue02", 1}, {"Col01Clue02", 1}}, 0, 0},
        TouchCase{"PlacedLetterDraggedToNowhereGoesBack", "drag Row01Clue02 Grid0101\ndrag Grid0101 mainMenuButton",
                  {{"Grid0101", " "}}, {{"Row01Clue02", 1}, {"Col01Clue02", 1}}, 0, 0},
        TouchCase{"PileTileDraggedToNowherePlacesNothing", "drag Row01Clue02 mainMenuButton",
                  {{"Grid0100", " "}, {"Grid0101", " "}, {"Grid0102", " "}}, {{"Row01Clue02", 1}}, 0, 0},
        TouchCase{"LockedCellNeverTakesATouch", "tap Grid0003\ndrag Grid0003 Grid0000\ndrag Row00Clue00 Grid0003",
                  {{"Grid0003", "!"}, {"Grid0000", " "}}, {{"Row00Clue00", 1}}, 0, 0},
        TouchCase{"EmptiedPileTakesNoPress", "drag Row00Clue01 Grid0000\ndrag Row00Clue01 Grid0001",
                  {{"Grid0000", "C"}, {"Grid0001", " "}}, {{"Row00Clue01", 0}}, 1, 1}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

// The failed tap shows itself: the cell comes forward, shakes and flushes red with the error
// sound, then settles back at rest. A second failed tap while the first shake still runs ends
// the first one, whose settling must not pull the new shake back to rest.
TEST(PuzzleTouchFeedback, FailedTapShakesTheCellWithTheErrorSound) {
    GameRun run;
    // Row01Clue01 is an E and the first empty cell of row 1 is Grid0100, whose column has no E, so
    // both taps fail on the same cell. Three frames after the first tap its shake is still under
    // way, which is what makes the second tap overlap it; the final wait of 1 outlasts both.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.5\ntap Row01Clue01\nframes 3\ndump " +
                               run.DumpPath("shaking") + "\ntap Row01Clue01\nframes 2\ndump " + run.DumpPath("again") +
                               "\nwait 1\ndump " + run.DumpPath("settled") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue shaking = run.Load("shaking"), settled = run.Load("settled");
    const JsonValue* cell = GameRun::Object(shaking, "Grid0100");
    ASSERT_NE(cell, nullptr);
    // The resting depth is -0.1, as checked further down, so -0.5 shows that the cell has been
    // brought forward.
    EXPECT_NEAR((*cell)["position"][2].Number(), -0.5, 1e-5);
    // Had the first shake's settling been applied after the second tap, the depth would read -0.1
    // here.
    EXPECT_NEAR((*GameRun::Object(run.Load("again"), "Grid0100"))["position"][2].Number(), -0.5, 1e-5)
        << "the second shake fell back to rest";
    // The cell's green is 1.0 at rest, and a red tint shows as a drop in it.
    EXPECT_LT((*cell)["color"][1].Number(), 0.9) << "not tinted red while shaking";
    // The clip may be on whichever channel was picked, so all of them are searched, and a channel
    // counts only if it holds the error clip and is playing it.
    bool errorPlaying = false;
    for (const auto& ch : shaking["controller"]["sourceArray"].Items())
        errorPlaying |= ch["clip"].String() == "error" && ch["playing"].Bool();
    EXPECT_TRUE(errorPlaying);
    const JsonValue* rest = GameRun::Object(settled, "Grid0100");
    EXPECT_NEAR((*rest)["position"][2].Number(), -0.1, 1e-5);
    EXPECT_NEAR((*rest)["color"][1].Number(), 1.0, 1e-5);
    // Grid0000 was not touched in this script, so its scale serves as the resting size without
    // writing a number into the test.
    const JsonValue* same = GameRun::Object(settled, "Grid0000");
    EXPECT_NEAR((*rest)["scale"][0].Number(), (*same)["scale"][0].Number(), 1e-5) << "scale did not return to rest";
}

// With sound off, nothing plays, not even the error of a failed tap.
TEST(PuzzleTouchFeedback, MutedSoundPlaysNothing) {
    GameRun run;
    // Sound is switched off through the menu, as a player would do it. Then come a failed tap and
    // a successful drop, so both outcomes are tried, and the dump follows after two frames so that
    // a sound they started would still be caught playing.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.5\ntap mainMenuButton\nwait 0.5\n"
                               "tap menuDialogSoundOnButton\nwait 0.2\ntap menuDialogReturnButton\nwait 0.5\n"
                               "tap Row01Clue01\ndrag Row01Clue02 Grid0101\nframes 2\ndump " +
                               run.DumpPath("muted") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue c = run.Load("muted")["controller"];
    // This shows that the menu taps really muted the game, and the placed T below shows that the
    // touches reached the board; without both, silence would prove nothing.
    EXPECT_TRUE(c["soundMuted"].Bool());
    EXPECT_EQ(c["cells"]["Grid0101"]["letter"].String(), "T");
    for (const auto& ch : c["sourceArray"].Items()) EXPECT_FALSE(ch["playing"].Bool()) << ch["clip"].String();
}

}  // namespace

namespace {

// The last grid letter opens the answer line with the riddle flying in from the left. A full but
// wrong answer line tells the player only when a drop filled it; a swap that leaves it full and
// wrong says nothing.
TEST(PuzzleAnswerLine, OpensWithTheRiddleAndTellsAWrongLineOnlyOnADrop) {
    GameRun run;
    // Each tap fills the first empty cell of its row, so the order of the taps spells the row:
    // Row00Clue01, 00, 02 gives C, A, T. The "closed" dump falls after eight of the nine letters.
    // In the answer line K and O of the second word are dropped into each other's blanks, which
    // makes the line full but wrong.
    const std::string script =
        "tap startDialogStartPuzzleButton\nwait 0.4\n"
        "tap Row00Clue01\ntap Row00Clue00\ntap Row00Clue02\ntap Row01Clue00\ntap Row01Clue02\ntap Row01Clue01\n"
        "tap Row02Clue02\ntap Row02Clue01\nframes 1\ndump " + run.DumpPath("closed") +
        "\ntap Row02Clue00\nframes 2\ndump " + run.DumpPath("flying") + "\nwait 0.8\ndump " + run.DumpPath("open") +
        "\ndrag AnsClue0000 AnsBlank00\ndrag AnsClue0001 AnsBlank01\ndrag AnsClue0002 AnsBlank02\n"
        "drag AnsClue0101 AnsBlank04\ndrag AnsClue0100 AnsBlank05\nwait 0.5\ndump " + run.DumpPath("dropped") +
        "\ntap genericDialogButton1\nwait 0.5\ndrag AnsBlank00 AnsBlank01\nwait 0.5\ndump " + run.DumpPath("swapped") + "\n";
    // All five dumps come from one run, so each stage starts from the board the previous one left.
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue closed = run.Load("closed"), flying = run.Load("flying"), open = run.Load("open");
    const JsonValue *before = GameRun::Object(closed, "riddleBox"), *mid = GameRun::Object(flying, "riddleBox"),
                    *home = GameRun::Object(open, "riddleBox");
    ASSERT_TRUE(before && mid && home);
    // The box is hidden before the last letter but already has its final position, which is why
    // the landing place can be compared with this dump.
    EXPECT_FALSE((*before)["shown"].Bool());
    EXPECT_TRUE((*mid)["shown"].Bool());
    EXPECT_LT((*mid)["position"][0].Number(), -1.0) << "the riddle does not come in from off the left edge";
    EXPECT_NEAR((*home)["position"][0].Number(), (*before)["position"][0].Number(), 1e-4);
    EXPECT_NEAR((*home)["position"][1].Number(), (*before)["position"][1].Number(), 1e-4);
    // Status 1 means that the grid is solved and the answer is not; the finished puzzle has status
    // 2.
    EXPECT_EQ(open["controller"]["completionStatus"].Int(), 1);

    const JsonValue dropped = run.Load("dropped")["controller"], swapped = run.Load("swapped")["controller"];
    // Mode 3 is the message raised by the fifth drop. The script closes it with
    // genericDialogButton1 before the swap, so a later 3 could only come from the swap itself.
    EXPECT_EQ(dropped["controlMode"].Int(), 3);
    EXPECT_EQ(dropped["numPlacedAnsLetters"].Int(), 5);
    // The count must still be 5, since a line with a gap would give no reason for a message and
    // the check on the mode would be empty.
    EXPECT_EQ(swapped["numPlacedAnsLetters"].Int(), 5);
    // C was right in AnsBlank00 and the swap moves it away, so the line is still wrong.
    EXPECT_EQ(swapped["numCorrectAnsLetters"].Int(), 1);
    EXPECT_EQ(swapped["controlMode"].Int(), 0) << "a swap raised the wrong-spot message";
}

// With the grid solved, answer letters move only within their own word.
TEST(PuzzleAnswerLine, LettersMoveWithinTheirWordOnly) {
    GameRun run;
    // The wait gives the riddle time to fly in before the answer line is touched.
    const std::string grid = kCatsGridTaps + "wait 0.8\n";
    // The four dumps follow one O: tapped into AnsBlank04, moved to AnsBlank05, then dragged at
    // the other word. The last step tries a grid drag once the grid is solved.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\n" + grid + "tap AnsClue0100\nframes 1\ndump " +
                               run.DumpPath("tapped") + "\ndrag AnsBlank04 AnsBlank05\nframes 1\ndump " + run.DumpPath("moved") +
                               "\ndrag AnsBlank05 AnsBlank00\nframes 1\ndump " + run.DumpPath("otherWord") +
                               "\ndrag Row01Clue00 Grid0101\nframes 1\ndump " + run.DumpPath("gridLocked") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue tapped = run.Load("tapped")["controller"], moved = run.Load("moved")["controller"],
                    other = run.Load("otherWord")["controller"], locked = run.Load("gridLocked")["controller"];
    EXPECT_EQ(tapped["completionStatus"].Int(), 1);
    // The O lands in AnsBlank04, the first blank of its own word, although the blanks of word 0
    // are empty too.
    EXPECT_EQ(tapped["cells"]["AnsBlank04"]["letter"].String(), "O");
    EXPECT_EQ(tapped["piles"]["AnsClue0100"]["sizeOfPile"].Int(), 0);
    EXPECT_EQ(moved["cells"]["AnsBlank04"]["letter"].String(), " ");
    EXPECT_EQ(moved["cells"]["AnsBlank05"]["letter"].String(), "O");
    EXPECT_EQ(moved["numPlacedAnsLetters"].Int(), 1);
    // The O is right only in AnsBlank04, so after the move it still counts as placed but no longer
    // as correct.
    EXPECT_EQ(moved["numCorrectAnsLetters"].Int(), 0);
    // Word 0 is no target for word 1's O: it goes back to its tile.
    EXPECT_EQ(other["cells"]["AnsBlank00"]["letter"].String(), " ");
    // A refused drop does not put the letter back where the drag began: AnsBlank05 is emptied as
    // well, just as a grid letter dragged to nowhere leaves its cell.
    EXPECT_EQ(other["cells"]["AnsBlank05"]["letter"].String(), " ");
    EXPECT_EQ(other["piles"]["AnsClue0100"]["sizeOfPile"].Int(), 1);
    EXPECT_EQ(other["numPlacedAnsLetters"].Int(), 0);
    // And the locked grid takes no touch at all.
    EXPECT_EQ(locked["cells"]["Grid0101"]["letter"].String(), "T");
    EXPECT_EQ(locked["numCorrectLetters"].Int(), locked["numTotalLetters"].Int());
    ExpectConsistentBoard(locked, "after the grid was locked");
}

}  // namespace

namespace {

// The hint leaves its target in the selection fields; the next tap must not take it for its own.
TEST(PuzzleHintThenTap, TapAfterAHintGoesToItsOwnCell) {
    GameRun run;
    // The hint is confirmed in its dialog and fills Grid0000. The T of row 1 is tapped next, so
    // the hinted cell and the cell the tap should find lie in different rows.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\ntap hintButton\nwait 0.5\n"
                               "tap genericDialogButton2\nwait 0.5\ntap Row01Clue02\nwait 0.8\ndump " +
                               run.DumpPath("after") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue c = run.Load("after")["controller"];
    EXPECT_EQ(c["cells"]["Grid0000"]["letter"].String(), "C");
    // Status 2 is a locked letter, which is how the hint leaves its cell.
    EXPECT_EQ(c["cells"]["Grid0000"]["letterStatus"].Int(), 2);
    // T is not the solution of Grid0100, but column 0 has a T to give, so the tap is accepted. A
    // tap that reused the hint's target would leave this cell blank.
    EXPECT_EQ(c["cells"]["Grid0100"]["letter"].String(), "T");
    // The hinted C counts as placed along with the tapped T.
    EXPECT_EQ(c["numPlacedLetters"].Int(), 2);
    ExpectConsistentBoard(c, "after the hint and the tap");
}

}  // namespace

namespace {

// A ringed cell's mirror tile above the answer line shows whatever the cell shows, right or
// wrong, and goes blank when the cell is emptied.
TEST(PuzzleMirrorTiles, FollowTheirRingedCells) {
    GameRun run;
    // Row00Clue00 is an A while Grid0000 is solved by C, so the mirror is tested with a wrong
    // letter.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\ndrag Row00Clue00 Grid0000\nframes 1\ndump " +
                               run.DumpPath("wrong") + "\ntap Grid0000\nframes 1\ndump " + run.DumpPath("emptied") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue wrong = run.Load("wrong")["controller"], emptied = run.Load("emptied")["controller"];
    // The cell's own record names its mirror, and the name then serves as the key into the piles,
    // where mirror tiles sit among the other answer tiles.
    const std::string mirror = wrong["cells"]["Grid0000"]["mirrorTile"].String();
    EXPECT_EQ(mirror, "AnsClue0000");
    EXPECT_EQ(wrong["cells"]["Grid0000"]["letter"].String(), "A");
    EXPECT_EQ(wrong["piles"][mirror]["letter"].String(), "A");
    EXPECT_EQ(wrong["piles"][mirror]["sizeOfPile"].Int(), 1);
    EXPECT_EQ(emptied["piles"][mirror]["letter"].String(), " ");
    // The mirror has followed the cell while the grid is still unsolved, so it does not wait for
    // the answer line to open.
    EXPECT_EQ(wrong["completionStatus"].Int(), 0);
}

// A letter the inspector marked red turns back to normal once a drop replaces it.
TEST(PuzzleInspectedLetters, TurnNormalWhenReplaced) {
    GameRun run;
    // The A dropped first is wrong in Grid0101, which gives the inspector something to mark; the T
    // dropped afterwards is the right letter.
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\ndrag Row01Clue00 Grid0101\nwait 0.8\n"
                               "tap inspectorButton\nwait 0.5\ntap genericDialogButton2\nwait 1\ndump " +
                               run.DumpPath("marked") + "\ndrag Row01Clue02 Grid0101\nwait 0.8\ndump " +
                               run.DumpPath("replaced") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue marked = run.Load("marked"), replaced = run.Load("replaced");
    EXPECT_EQ(marked["controller"]["cells"]["Grid0101"]["letterStatus"].Int(), 1);
    const JsonValue* letter = nullptr;
    // The red is on the letter, a child object of the cell, so it is looked up by its path and not
    // by the cell's name.
    for (const auto& o : marked["objects"].Items())
        if (o["path"].String().find("Grid0101/Letter") != std::string::npos) letter = &o;
    ASSERT_NE(letter, nullptr);
    // Full red with no green is the marked colour.
    EXPECT_NEAR((*letter)["color"][0].Number(), 1.0, 1e-4);
    EXPECT_NEAR((*letter)["color"][1].Number(), 0.0, 1e-4);
    const JsonValue& rc = replaced["controller"];
    EXPECT_EQ(rc["cells"]["Grid0101"]["letter"].String(), "T");
    // The status goes back to 0 and not to 2: a right letter dropped by the player replaces the
    // mark but is not locked.
    EXPECT_EQ(rc["cells"]["Grid0101"]["letterStatus"].Int(), 0);
    // The replaced A has gone back to its row pile, so a marked letter is returned like an
    // unmarked one.
    EXPECT_EQ(rc["piles"]["Row01Clue00"]["sizeOfPile"].Int(), 1);
    ExpectConsistentBoard(rc, "after the replacing drop");
}

}  // namespace
