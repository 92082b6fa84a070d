// The solving clock and the back key, through the real game: the clock runs only while the board
// is being solved, never while a dialog is up, and the back key does what the screen on show asks.
#include <gtest/gtest.h>

#include <string>

#include "cats_fixture.h"

namespace {

// Gives an empty string when the dump has no timerText object, so a missing label fails the
// caller's comparison instead of dereferencing null.
std::string TimerText(const JsonValue& dump) {
    const JsonValue* t = GameRun::Object(dump, "timerText");
    return t ? (*t)["text"].String() : "";
}

TEST(PuzzleClock, CountsOnlyWhileSolving) {
    GameRun run;
    // One script passes through every state in a single game, because the clock has to carry its
    // value from one dump to the next. The waits differ in length (1.5, 2, 3 and 1.5 seconds), so
    // time counted in the wrong state shows up as a recognisable surplus.
    const std::string script = "wait 1.5\ndump " + run.DumpPath("startDialog") +
                               "\ntap startDialogStartPuzzleButton\nwait 2\ndump " + run.DumpPath("solving") +
                               "\ntap mainMenuButton\nwait 3\ndump " + run.DumpPath("menu") +
                               "\ntap menuDialogReturnButton\nframes 1\ndump " + run.DumpPath("back") + "\nwait 1.5\ndump " +
                               run.DumpPath("later") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue start = run.Load("startDialog"), solving = run.Load("solving"), menu = run.Load("menu"),
                    back = run.Load("back"), later = run.Load("later");
    EXPECT_EQ(start["controller"]["controlMode"].Int(), 5);
    // The start dialog was up for 1.5 seconds by now, yet the clock must be at zero, with no
    // tolerance for stray frames.
    EXPECT_FLOAT_EQ(start["controller"]["accumulatedTime"].Number(), 0);
    EXPECT_EQ(TimerText(start), "00:00");

    const double atSolving = solving["controller"]["accumulatedTime"].Number();
    EXPECT_NEAR(atSolving, 2.0, 0.05);
    // Stricter than the check above: since the text truncates, a clock at 1.98 would pass the
    // tolerance but read 00:01.
    EXPECT_EQ(TimerText(solving), "00:02");

    // The menu was up for three seconds: none of them counts, now or on the frame after it closed.
    EXPECT_EQ(menu["controller"]["controlMode"].Int(), 2);
    const double atMenu = menu["controller"]["accumulatedTime"].Number();
    // Compared with the measured value rather than with 2.0, so the few frames around the tap are
    // not added to the earlier error.
    EXPECT_NEAR(atMenu, atSolving, 0.05);
    // Taken one frame after the menu closed. A clock that caught up on the paused time in a single
    // step would read about 5 here.
    EXPECT_NEAR(back["controller"]["accumulatedTime"].Number(), atMenu, 0.05);
    EXPECT_EQ(back["controller"]["controlMode"].Int(), 0);
    EXPECT_NEAR(later["controller"]["accumulatedTime"].Number(), atMenu + 1.5, 0.05);
    // About 2.0 + 1.5 = 3.5 seconds, in the middle of a second, so the timing tolerance cannot
    // change the text.
    EXPECT_EQ(TimerText(later), "00:03");
}

// The scene the back key asked for: the title scene when it exists, else the request shows as
// the loading caption over the puzzle scene.
void ExpectLeftForTitle(const JsonValue& dump, int titleMode) {
    if (dump["scene"].String() == "TitleScreenScene") {
        // Without this field in the dump, the scene's name alone is accepted as proof of the
        // switch.
        if (dump["controller"].Has("titleScreenControlMode")) {
            // On a new installation the title screen opens with its welcome (mode 5) over it.
            const int mode = dump["controller"]["titleScreenControlMode"].Int();
            // The welcome is accepted only for a request for mode 0; a caller expecting mode 1
            // still fails if it finds mode 5.
            if (titleMode == 0 && mode == 5) return;
            EXPECT_EQ(mode, titleMode);
        }
        return;
    }
    // Still in the puzzle scene, its controller carries the requested title mode, and both the
    // current and the previous field must hold it.
    EXPECT_EQ(dump["controller"]["titleScreenControlMode"].Int(), titleMode);
    EXPECT_EQ(dump["controller"]["titleScreenPreviousControlMode"].Int(), titleMode);
    const JsonValue* caption = GameRun::Object(dump, "loadingText");
    // A failed ASSERT leaves only this helper, not the calling test. It has to come before the
    // caption is dereferenced.
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE((*caption)["shown"].Bool());
}

TEST(PuzzleBackKey, OnTheStartDialogLeavesForTheTitleScreen) {
    GameRun run;
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle),
                     "wait 0.3\nback\nframes 2\ndump " + run.DumpPath("after") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Mode 0 is expected from the start dialog, whereas the victory dialog asks for mode 1.
    ExpectLeftForTitle(run.Load("after"), 0);
}

TEST(PuzzleBackKey, WhileSolvingOpensTheMenuAndClosesItAgain) {
    GameRun run;
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.3\nback\nframes 1\ndump " + run.DumpPath("menu") +
                               "\nwait 0.5\nback\nwait 0.3\ndump " + run.DumpPath("board") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue menu = run.Load("menu"), board = run.Load("board");
    EXPECT_EQ(menu["controller"]["controlMode"].Int(), 2);
    // The menu remembers the mode it was opened from, and the second back key must lead there
    // again: 0 here, 6 when it is opened from the solved view.
    EXPECT_EQ(menu["controller"]["previousControlMode"].Int(), 0);
    EXPECT_TRUE((*GameRun::Object(menu, "menuDialogBox"))["shown"].Bool());
    EXPECT_EQ(board["controller"]["controlMode"].Int(), 0);
    EXPECT_FALSE((*GameRun::Object(board, "menuDialogBox"))["shown"].Bool());
    // The mode alone would not reveal a box or shroud left on screen over the board, so both are
    // checked as well.
    EXPECT_FALSE((*GameRun::Object(board, "shroud"))["shown"].Bool());
}

TEST(PuzzleBackKey, IsIgnoredWhileAFingerIsDown) {
    GameRun run;
    // A first run only reads the layout, since press takes coordinates rather than an object's
    // name. The second run loads the same puzzle with the same options, so the tile is in the same
    // place.
    auto first = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), "wait 0.1\ndump " + run.DumpPath("layout") + "\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const JsonValue layout = run.Load("layout");
    const JsonValue* tile = GameRun::Object(layout, "Row01Clue02");
    ASSERT_NE(tile, nullptr);
    const std::string at = std::to_string((*tile)["position"][0].Number()) + " " + std::to_string((*tile)["position"][1].Number());
    const std::string script = "tap startDialogStartPuzzleButton\nwait 0.3\npress " + at + "\nback\nframes 2\ndump " +
                               run.DumpPath("held") + "\nrelease\nframes 2\ndump " + run.DumpPath("released") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue held = run.Load("held")["controller"], released = run.Load("released")["controller"];
    EXPECT_EQ(held["controlMode"].Int(), 0);
    // Shows that the press landed on a tile and that the back key did not end it.
    EXPECT_EQ(held["objectTypePressed"].Int(), 1);
    // Still solving after the release: the key was dropped, not kept until the finger lifted.
    EXPECT_EQ(released["controlMode"].Int(), 0);
    EXPECT_EQ(released["objectTypePressed"].Int(), -1);
}

// A full answer line with two letters swapped, filled by a drop, brings up the wrong-spot message;
// the back key closes it without anything else happening.
TEST(PuzzleBackKey, ClosesTheMessageOfAWrongAnswerLine) {
    GameRun run;
    // The grid is filled first, then the answer line by drags. The first three letters go to their
    // own cells; the last two, 0100 and 0101, go to each other's. AnsBlank03 is skipped, and the
    // fifth drop fills the line and triggers the check.
    const std::string script =
        "tap startDialogStartPuzzleButton\nwait 0.3\n" + kCatsGridTaps + "wait 0.5\n" +
        "drag AnsClue0000 AnsBlank00\ndrag AnsClue0001 AnsBlank01\ndrag AnsClue0002 AnsBlank02\n"
        "drag AnsClue0101 AnsBlank04\ndrag AnsClue0100 AnsBlank05\nwait 0.5\ndump " +
        run.DumpPath("message") + "\nback\nwait 0.3\ndump " + run.DumpPath("closed") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue message = run.Load("message"), closed = run.Load("closed");
    const JsonValue& mc = message["controller"];
    EXPECT_EQ(mc["completionStatus"].Int(), 1);
    EXPECT_EQ(mc["numPlacedAnsLetters"].Int(), 5);
    // Five placed less three correct gives the two letters named in the message below.
    EXPECT_EQ(mc["numCorrectAnsLetters"].Int(), 3);
    EXPECT_EQ(mc["controlMode"].Int(), 3);
    EXPECT_EQ((*GameRun::Object(message, "genericDialogText"))["text"].String(),
              "You've got 2 letters in the wrong spot! (You can use an Inspector to find them!)");
    EXPECT_EQ(closed["controller"]["controlMode"].Int(), 0);
    // All five letters are still placed, so closing the message took none back.
    EXPECT_EQ(closed["controller"]["numPlacedAnsLetters"].Int(), 5);
    EXPECT_FALSE((*GameRun::Object(closed, "genericDialogBox"))["shown"].Bool());
}

TEST(PuzzleBackKey, OnTheVictoryDialogLeavesForTheBrowser) {
    GameRun run;
    const std::string script =
        "tap startDialogStartPuzzleButton\nwait 0.3\n" + kCatsGridTaps + "wait 0.5\n" +
        kCatsAnswerTaps + "wait 0.5\ndump " +
        run.DumpPath("victory") + "\nback\nframes 2\ndump " + run.DumpPath("after") + "\n";
    auto r = run.Run("--puzzle 0 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue victory = run.Load("victory");
    // Status 2 marks a line that is full and right; the swapped letters in the test above give 1.
    EXPECT_EQ(victory["controller"]["completionStatus"].Int(), 2);
    EXPECT_EQ(victory["controller"]["controlMode"].Int(), 1);
    ExpectLeftForTitle(run.Load("after"), 1);
}

// Solved once, the puzzle offers its answer on the start dialog; in that read-only view the back key
// opens the menu (the previous mode being the solved view) and the clock stays still.
TEST(PuzzleBackKey, InTheSolvedViewOpensTheMenu) {
    GameRun run;
    // Both runs share this data and the same GameRun, because the second depends on the progress
    // the first one stored.
    const std::string data = run.FixtureData(kCatsPuzzle);
    const std::string solve =
        "tap startDialogStartPuzzleButton\nwait 0.3\n" + kCatsGridTaps + "wait 0.5\n" +
        kCatsAnswerTaps + "wait 3\n";
    auto first = run.Run("--puzzle 0 " + data, solve);
    ASSERT_EQ(first.status, 0) << first.err;
    auto r = run.Run("--puzzle 0 " + data, "wait 0.5\ntap startDialogShowAnswerButton\nwait 0.5\ndump " +
                                               run.DumpPath("solved") + "\nback\nwait 1\ndump " + run.DumpPath("menu") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue solved = run.Load("solved")["controller"], menu = run.Load("menu")["controller"];
    EXPECT_EQ(solved["controlMode"].Int(), 6);
    EXPECT_EQ(solved["numCorrectLetters"].Int(), solved["numTotalLetters"].Int());
    EXPECT_EQ(menu["controlMode"].Int(), 2);
    EXPECT_EQ(menu["previousControlMode"].Int(), 6);
    // Exactly zero: neither the time spent solving in the first run nor the waits in the solved
    // view and the menu may reach this clock.
    EXPECT_FLOAT_EQ(menu["accumulatedTime"].Number(), 0);
}

}  // namespace
