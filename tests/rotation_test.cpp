// Turning the screen in the middle of a puzzle, through the real game binary and its script
// driver: the board is laid out again for the new screen within the frame, keeps every letter,
// the clock reads on without a jump, the menu stays up, a drag begun before the turn lands after
// it, everything shown stays on the screen, and the puzzle is then solved in the new orientation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game_run.h"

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

}  // namespace
