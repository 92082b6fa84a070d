// Turning the screen in the middle of a puzzle, through the real game binary and its script
// driver: the board is laid out again for the new screen within the frame, keeps every letter,
// the clock reads on without a jump, the menu stays up, a drag begun before the turn lands after
// it, everything shown stays on the screen, and the puzzle is then solved in the new orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cats_fixture.h"

namespace {

std::string At(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    if (!o) return "0 0";
    return std::to_string(o->operator[]("position")[0].Number()) + " " + std::to_string(o->operator[]("position")[1].Number());
}

// Every shown board piece and tool-bar button lies on the screen of the given aspect.
void ExpectOnScreen(const JsonValue& dump, float aspect, const std::string& where) {
    for (const auto& o : dump["objects"].Items()) {
        if (!o["shown"].Bool()) continue;
        const std::string name = o["name"].String();
        const bool piece = name.rfind("Grid", 0) == 0 || name.rfind("Row", 0) == 0 || name.rfind("AnsBlank", 0) == 0 ||
                           name == "mainMenuButton" || name == "hintButton" || name == "currencyButton" || name == "timerText";
        if (!piece) continue;
        const double x = o["position"][0].Number(), y = o["position"][1].Number();
        EXPECT_LE(std::fabs(x), aspect + 1e-3) << where << " " << name << " at x " << x;
        EXPECT_LE(std::fabs(y), 1 + 1e-3) << where << " " << name << " at y " << y;
    }
}

std::string CellLetter(const JsonValue& dump, const std::string& cell) {
    return dump["controller"]["cells"][cell]["letter"].String();
}

TEST(Rotation, APuzzleTurnedMidGameKeepsItsLettersClockMenuAndDrag) {
    GameRun layout;
    const std::string data = layout.FixtureData(kCatsPuzzle);
    // Where the pieces stand in each orientation, for the finger of the second run.
    auto r0 = layout.Run("--puzzle 0 --size 1280x720 " + data,
                         "wait 0.5\ntap startDialogStartPuzzleButton\nwait 0.5\ndump " + layout.DumpPath("wide") +
                             "\nresize 360 640\ndump " + layout.DumpPath("tall") + "\n");
    ASSERT_EQ(r0.status, 0) << r0.err;
    const JsonValue wide = layout.Load("wide"), tall = layout.Load("tall");
    ExpectOnScreen(tall, 360.0f / 640.0f, "portrait");

    GameRun run;
    const std::string data2 = run.FixtureData(kCatsPuzzle);
    const std::string script =
        "wait 0.5\ntap startDialogStartPuzzleButton\n"
        "tap Row00Clue01\ntap Row00Clue00\nwait 2\n"
        "dump " + run.DumpPath("before") + "\n"
        "resize 360 640\n"
        "dump " + run.DumpPath("turned") + "\n"
        // A drag from the second row's A pile, turned back halfway and dropped on its first cell.
        "resize 1280 720\n"
        "press " + At(wide, "Row01Clue00") + "\nmove " + At(wide, "Grid0101") + "\n"
        "resize 360 640\n"
        "move " + At(tall, "Grid0100") + "\nmove " + At(tall, "Grid0100") + "\nrelease\nwait 0.5\n"
        "dump " + run.DumpPath("dropped") + "\n"
        // The menu stays up through a turn; the clock stands still under it.
        "tap mainMenuButton\nwait 0.5\nresize 1024 768\nwait 1\n"
        "dump " + run.DumpPath("menu") + "\n"
        "tap menuDialogReturnButton\nwait 0.3\nresize 390 844\n" +
        kCatsGridTaps + "wait 2\n" + kCatsAnswerTaps + "wait 1\n" +
        "dump " + run.DumpPath("solved") + "\n";
    auto r = run.Run("--puzzle 0 --size 1280x720 " + data2, script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue before = run.Load("before"), turned = run.Load("turned");
    EXPECT_EQ(turned["scene"].String(), "PuzzleScene");
    EXPECT_EQ(CellLetter(turned, "Grid0000"), CellLetter(before, "Grid0000"));
    EXPECT_EQ(CellLetter(turned, "Grid0001"), CellLetter(before, "Grid0001"));
    EXPECT_NE(CellLetter(turned, "Grid0000"), " ");
    EXPECT_EQ(turned["controller"]["numPlacedLetters"].Int(), before["controller"]["numPlacedLetters"].Int());
    // One frame passed: the clock reads on from where it was, and the scene's time with it.
    EXPECT_NEAR(turned["controller"]["accumulatedTime"].Number(), before["controller"]["accumulatedTime"].Number(), 0.05);
    EXPECT_NEAR(turned["time"].Number(), before["time"].Number(), 0.05);
    ExpectOnScreen(turned, 360.0f / 640.0f, "turned");
    ExpectConsistentBoard(turned["controller"], "turned");

    const JsonValue dropped = run.Load("dropped");
    EXPECT_EQ(CellLetter(dropped, "Grid0100"), "A") << "the drag begun before the turn did not land";
    ExpectConsistentBoard(dropped["controller"], "dropped");

    const JsonValue menu = run.Load("menu");
    EXPECT_EQ(menu["controller"]["controlMode"].Int(), 2);
    const JsonValue* box = GameRun::Object(menu, "menuDialogBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["shown"].Bool());
    EXPECT_NEAR(menu["controller"]["accumulatedTime"].Number(), dropped["controller"]["accumulatedTime"].Number(), 0.2);

    const JsonValue solved = run.Load("solved");
    EXPECT_EQ(solved["controller"]["completionStatus"].Int(), 2);
    EXPECT_EQ(solved["controller"]["controlMode"].Int(), 1);
}

// A drag carried through a turn from a desktop window to an upright phone goes on in the phone's
// layout: the lifted tile above the finger, the target picked from the new cells and highlighted,
// and the letter lands there.
TEST(Rotation, ADragTurnedOntoAPhoneAimsInTheNewLayout) {
    GameRun layout;
    const std::string data = layout.FixtureData(kCatsPuzzle);
    auto r0 = layout.Run("--puzzle 0 --size 1280x720 " + data,
                         "wait 0.5\ntap startDialogStartPuzzleButton\nwait 0.5\ndump " + layout.DumpPath("wide") +
                             "\nresize 390 844\ndump " + layout.DumpPath("tall") + "\n");
    ASSERT_EQ(r0.status, 0) << r0.err;
    const JsonValue wide = layout.Load("wide"), tall = layout.Load("tall");

    GameRun run;
    const std::string script = "wait 0.5\ntap startDialogStartPuzzleButton\nwait 0.5\n"
                               "press " + At(wide, "Row01Clue00") + "\nmove " + At(wide, "Grid0101") + "\n"
                               "resize 390 844\nmove " + At(tall, "Grid0100") + "\nmove " + At(tall, "Grid0100") +
                               "\nwait 0.3\ndump " + run.DumpPath("held") + "\nrelease\nwait 0.5\ndump " +
                               run.DumpPath("dropped") + "\n";
    auto r = run.Run("--puzzle 0 --size 1280x720 " + run.FixtureData(kCatsPuzzle), script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue held = run.Load("held");
    EXPECT_EQ(held["controller"]["objectTypePressed"].Int(), 1);
    EXPECT_EQ(held["controller"]["selectedReceptacle"].String(), "Grid0100");
    const JsonValue* lifted = GameRun::Object(held, "draggedTile");
    const JsonValue* cell = GameRun::Object(held, "Grid0100");
    ASSERT_NE(lifted, nullptr);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE((*lifted)["shown"].Bool());
    // 844 logical pixels to 2 scene units: the lifted tile stands at least 32 px above the finger.
    const double above = ((*lifted)["position"][1].Number() - (*cell)["position"][1].Number()) * 844 / 2;
    EXPECT_GE(above, 32.0);
    EXPECT_NEAR((*lifted)["position"][0].Number(), (*cell)["position"][0].Number(), 1e-3);
    EXPECT_EQ(CellLetter(run.Load("dropped"), "Grid0100"), "A");
}

// The solved view turned with the screen, reached from the victory (the puzzle finished) and from
// the start dialog of a puzzle solved before (nothing played): the answer line keeps its letters
// and the riddle, the power-ups stay ghosted, and the play's completion is what it was.
TEST(Rotation, TheSolvedViewTurnsWithItsAnswerLine) {
    GameRun run;
    const std::string data = "--puzzle 0 --size 1280x720 " + run.FixtureData(kCatsPuzzle);
    auto solved = run.Run(data, "wait 0.5\ntap startDialogStartPuzzleButton\n" + kCatsGridTaps + "wait 2\n" + kCatsAnswerTaps +
                                    "wait 8\ntap victoryDialogReReadQuoteButton\nwait 1\nresize 360 640\nwait 0.5\ndump " +
                                    run.DumpPath("reread") + "\n");
    ASSERT_EQ(solved.status, 0) << solved.err;
    auto shown = run.Run(data, "wait 0.5\ntap startDialogShowAnswerButton\nwait 1\nresize 360 640\nwait 0.5\ndump " +
                                   run.DumpPath("shown") + "\n");
    ASSERT_EQ(shown.status, 0) << shown.err;

    struct Case {
        const char* dump;
        int completion;
    };
    for (const Case& c : {Case{"reread", 2}, Case{"shown", 0}}) {
        const JsonValue d = run.Load(c.dump);
        const JsonValue& ctl = d["controller"];
        EXPECT_EQ(ctl["controlMode"].Int(), 6) << c.dump << ": the solved view";
        EXPECT_EQ(ctl["completionStatus"].Int(), c.completion) << c.dump;
        int answerCells = 0;
        for (const auto& [name, cell] : ctl["cells"].Members()) {
            if (name.rfind("AnsBlank", 0) != 0) continue;
            ++answerCells;
            EXPECT_EQ(cell["letter"].String(), cell["solution"].String()) << c.dump << " " << name;
        }
        EXPECT_EQ(answerCells, 5) << c.dump;
        const JsonValue* riddle = GameRun::Object(d, "riddleBox");
        ASSERT_NE(riddle, nullptr);
        EXPECT_TRUE((*riddle)["shown"].Bool()) << c.dump << ": the riddle stays up";
        const JsonValue* hint = GameRun::Object(d, "hintButton");
        ASSERT_NE(hint, nullptr);
        EXPECT_LT((*hint)["color"][3].Number(), 1) << c.dump << ": the hint button stays ghosted";
        ExpectConsistentBoard(ctl, c.dump);
    }
}

}  // namespace

namespace {

double Y(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    return o ? (*o)["position"][1].Number() : -99;
}

// The title scene and help turned with the screen in the middle of things: a flung listing keeps
// its place and glides on, the quit prompt stays up over the browser, the credits keep scrolling
// from where they were, and help keeps its page.
// What the player reads and where the keyboard stands survive a turn: the intro line (under the
// tool bar on a wide screen, in the riddle's place upright, until the riddle takes it), the
// keyboard's cursor on its cell and a dialog's focus on its button.
TEST(Rotation, TheIntroLineTheCursorAndADialogsFocusTurnWithTheScreen) {
    GameRun run;
    const std::string data = run.FixtureData(kCatsPuzzle);
    const std::string script = "wait 0.2\nkey Return\nwait 0.4\nkey C\nkey Down\ndump " + run.DumpPath("wide") +
                               "\nresize 390 844\nwait 0.3\ndump " + run.DumpPath("upright") +
                               "\nresize 1280 720\nwait 0.3\ndump " + run.DumpPath("wideAgain") +
                               "\nresize 390 844\nwait 0.3\nkey T\nkey Up\nkey Left\nkey A\nkey T\nkey A\nkey Right\nkey E\nkey T\nkey E\nkey A\nwait 1.5\ndump " +
                               run.DumpPath("solvedGrid") + "\nback\nwait 0.5\nkey Tab\nkey Tab\ndump " + run.DumpPath("menu") +
                               "\nresize 1280 720\nwait 0.3\ndump " + run.DumpPath("menuTurned") + "\n";
    auto r = run.Run("--puzzle 0 " + data, script);
    ASSERT_EQ(r.status, 0) << r.err;
    auto shown = [](const JsonValue& d, const std::string& name) {
        const JsonValue* o = GameRun::Object(d, name);
        return o && (*o)["shown"].Bool();
    };
    for (const char* dump : {"wide", "upright", "wideAgain"}) {
        SCOPED_TRACE(dump);
        const JsonValue d = run.Load(dump);
        // Upright the riddle's place holds the column piles until the grid is solved: the intro
        // reads above the board when a line fits there, and this small board fills the column, so
        // the intro is left to the start dialog.
        EXPECT_EQ(shown(d, "introText"), std::string(dump) != "upright");
        EXPECT_EQ((*GameRun::Object(d, "introText"))["text"].String(), "A small test grid:");
        // The cursor went on from the first cell to the row below: on Grid0101 after C and Down.
        EXPECT_TRUE(shown(d, "keyCursor"));
        EXPECT_EQ(At(d, "keyCursor").substr(0, 6), At(d, "Grid0101").substr(0, 6));
    }
    // The grid solved upright: the riddle has the place, the intro has gone.
    const JsonValue solved = run.Load("solvedGrid");
    EXPECT_EQ(solved["controller"]["completionStatus"].Int(), 1);
    EXPECT_FALSE(shown(solved, "introText"));
    EXPECT_TRUE(shown(solved, "riddleBox"));
    // The menu's focus, moved by Tab, is on the same button after the turn.
    const JsonValue menu = run.Load("menu"), turned = run.Load("menuTurned");
    ASSERT_TRUE(shown(menu, "keyFocusRing"));
    ASSERT_TRUE(shown(turned, "keyFocusRing"));
    std::string before, after;
    for (const char* b : {"menuDialogReturnButton", "menuDialogTitleButton", "menuDialogHelpButton", "menuDialogResetButton",
                          "menuDialogSoundOnButton", "menuDialogSettingsButton"}) {
        if (At(menu, "keyFocusRing").substr(0, 12) == At(menu, b).substr(0, 12)) before = b;
        if (At(turned, "keyFocusRing").substr(0, 12) == At(turned, b).substr(0, 12)) after = b;
    }
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(after, before);
}

TEST(Rotation, TheBrowserItsPromptTheCreditsAndHelpTurnWithTheScreen) {
    GameRun run;
    const std::string script =
        "wait 0.3\ntap whatsNewOKButton\nwait 0.3\ntap browseButton\nframes 2\ntap tabDailyPuzzles\nframes 2\n"
        "press 0 -0.6\nmove 0 -0.4\nmove 0 -0.2\nmove 0 0\nmove 0 0.2\nrelease\nframes 2\n"
        "dump " + run.DumpPath("flung") + "\nresize 360 640\ndump " + run.DumpPath("flungTurned") + "\nwait 1\n" +
        "dump " + run.DumpPath("glided") + "\n"
        "back\nwait 0.4\nresize 1280 720\ndump " + run.DumpPath("prompt") + "\n"
        "back\nwait 0.3\ndump " + run.DumpPath("closed") + "\n"
        "tap tabBackButton\nframes 2\ntap aboutUsButton\nwait 3\ndump " + run.DumpPath("credits") + "\n"
        "resize 390 844\ndump " + run.DumpPath("creditsTurned") + "\nwait 1\ndump " + run.DumpPath("creditsOn") + "\n"
        "press 0 0\nrelease\nwait 0.3\ntap helpButton\nframes 2\ntap ButtonIndex3\nwait 1.5\n"
        "resize 768 1024\ndump " + run.DumpPath("help") + "\n";
    auto r = run.Run("--today 2014-03-01 --size 1280x720", script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue flung = run.Load("flung"), turned = run.Load("flungTurned"), glided = run.Load("glided");
    const auto& before = flung["controller"];
    const auto& after = turned["controller"];
    ASSERT_EQ(after["titleScreenControlMode"].Int(), 1);
    EXPECT_EQ(after["selectedTab"].Int(), 0);
    // Laid out for the upright screen: the right tab stands on it.
    const JsonValue* tab = GameRun::Object(turned, "tabStarterPack");
    ASSERT_NE(tab, nullptr);
    EXPECT_LT((*tab)["position"][0].Number(), 360.0 / 640.0);
    EXPECT_GT((*tab)["position"][0].Number(), 0.1);
    // The turn's frame glides on a little: the same entries, or the next one at the top.
    EXPECT_GE(after["minPuzzleIndex"][0].Int(), before["minPuzzleIndex"][0].Int());
    EXPECT_LE(after["minPuzzleIndex"][0].Int(), before["minPuzzleIndex"][0].Int() + 1);
    ASSERT_GT(before["deltaY"].Number(), 0) << "the fling did not fling";
    EXPECT_GT(after["deltaY"].Number(), 0) << "the glide stopped at the turn";
    // Gliding on upwards: the column's top stands higher, or its bars were passed on down the list.
    const int firstBefore = after["minPuzzleIndex"][0].Int(), firstAfter = glided["controller"]["minPuzzleIndex"][0].Int();
    EXPECT_TRUE(firstAfter > firstBefore || Y(glided, "PuzzleListing00") > Y(turned, "PuzzleListing00"))
        << "the listing stood still after the turn";

    const JsonValue prompt = run.Load("prompt");
    EXPECT_EQ(prompt["controller"]["titleScreenControlMode"].Int(), 2);
    EXPECT_EQ(prompt["controller"]["titleScreenPreviousControlMode"].Int(), 1);
    const JsonValue* box = GameRun::Object(prompt, "genericDialogBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["shown"].Bool());
    EXPECT_NEAR((*box)["scale"][0].Number(), (*box)["scale"][1].Number(), 1e-6);
    EXPECT_GT((*box)["scale"][0].Number(), 0.5) << "the prompt is not up at its size";
    EXPECT_EQ(GameRun::Object(prompt, "genericDialogTitle")->operator[]("text").String(), "Quit");
    EXPECT_EQ(run.Load("closed")["controller"]["titleScreenControlMode"].Int(), 1) << "closing it left the browser";

    const JsonValue credits = run.Load("credits"), creditsTurned = run.Load("creditsTurned"), creditsOn = run.Load("creditsOn");
    EXPECT_EQ(creditsTurned["controller"]["titleScreenControlMode"].Int(), 4);
    EXPECT_NEAR(Y(creditsTurned, "rootLogoObject"), Y(credits, "rootLogoObject"), 0.01);
    EXPECT_GT(Y(creditsOn, "rootLogoObject"), Y(creditsTurned, "rootLogoObject") + 0.05) << "the credits stopped";

    const JsonValue help = run.Load("help");
    EXPECT_EQ(help["scene"].String(), "HelpScene");
    EXPECT_EQ(help["controller"]["currentPageNum"].Int(), 2);
    EXPECT_NEAR(help["controller"]["scrollY"].Number(), 2 * 1.96, 0.01);
}

}  // namespace
