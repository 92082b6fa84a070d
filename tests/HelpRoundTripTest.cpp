// Help reached from the real scenes of the game binary and left back to them.
#include <gtest/gtest.h>

#include <string>

#include "cats_fixture.h"

namespace {

// Both puzzle tests append their next command straight to this text, so it must end in a newline;
// without it that command would run into "frames 3".
const char* const kOpenHelpFromPuzzle =
    "wait 0.5\n"
    "tap startDialogStartPuzzleButton\n"
    "wait 0.5\n"
    "tap mainMenuButton\n"
    "wait 0.5\n"
    "tap menuDialogHelpButton\n"
    "frames 3\n";

TEST(HelpRoundTrip, FromThePuzzleAndBackToTheSamePuzzle) {
    GameRun run;
    const std::string script = std::string(kOpenHelpFromPuzzle) + "dump " + run.DumpPath("opened") +
                               "\ntap ButtonIndex5\nwait 1.1\ndump " + run.DumpPath("paged") +
                               "\ntap doneButton\nframes 3\ndump " + run.DumpPath("back") + "\n";
    GameRun::Result r = run.Run("--puzzle 3", script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue opened = run.Load("opened");
    EXPECT_EQ(opened["scene"].String(), "HelpScene");
    EXPECT_EQ(opened["controller"]["currentPageNum"].Int(), 0);
    // Opening help from the puzzle records origin 1; the title screen test below expects 2.
    EXPECT_EQ(opened["controller"]["menuCallOrigin"].Int(), 1);

    const JsonValue paged = run.Load("paged");
    // Tabs are numbered from 1 and pages from 0, so ButtonIndex5 leads to page 4.
    EXPECT_EQ(paged["controller"]["currentPageNum"].Int(), 4);
    // Only the shown page's tab is drawn at full white.
    for (int i = 1; i <= 6; ++i) {
        const JsonValue* tab = GameRun::Object(paged, "ButtonIndex" + std::to_string(i));
        ASSERT_NE(tab, nullptr);
        // Comparing the two booleans checks both directions: tab 5 must have full red, and each
        // other tab must not.
        EXPECT_EQ(tab->operator[]("color")[0].Number() == 1.0, i == 5) << i;
    }

    const JsonValue back = run.Load("back");
    EXPECT_EQ(back["scene"].String(), "PuzzleScene");
    // Matches the "--puzzle 3" the game was started with, so help must not lose the selection.
    EXPECT_EQ(back["controller"]["selectedPuzzleNum"].Int(), 3);
}

TEST(HelpRoundTrip, BackKeyReturnsToThePuzzle) {
    GameRun run;
    GameRun::Result r = run.Run("--puzzle 0", std::string(kOpenHelpFromPuzzle) + "back\nframes 3\ndump " + run.DumpPath("back") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run.Load("back")["scene"].String(), "PuzzleScene");
}

TEST(HelpRoundTrip, FromTheTitleScreenAndBackToIt) {
    GameRun run;
    // The what's-new dialog is closed before help is tapped, and a page is turned so that leaving
    // is tried from a page other than the first.
    const std::string script = "wait 0.5\ntap whatsNewOKButton\nwait 0.5\ntap helpButton\nframes 3\ndump " +
                               run.DumpPath("opened") + "\ntap ButtonIndex2\nwait 1.1\ntap doneButton\nframes 3\ndump " +
                               run.DumpPath("back") + "\n";
    GameRun::Result r = run.Run("", script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue opened = run.Load("opened");
    EXPECT_EQ(opened["scene"].String(), "HelpScene");
    EXPECT_EQ(opened["controller"]["menuCallOrigin"].Int(), 2);
    const JsonValue back = run.Load("back");
    EXPECT_EQ(back["scene"].String(), "TitleScreenScene");
    // 0 is the title screen itself; the puzzle browser dumps as 1.
    EXPECT_EQ(back["controller"]["titleScreenControlMode"].Int(), 0);
}

}  // namespace
