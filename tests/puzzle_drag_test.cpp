// Fingers held down and moved by exact amounts, through the real game on the small catalogue of
// kCatsPuzzle (game_run.h): how a drag picks its target (by the finger's position along the row or
// column only, within 0.1 units), how the arrows and stripes show it, and the dead zone that keeps
// a small wobble a tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cats_fixture.h"

namespace {

constexpr double kStripeRed = 0.337255;   // green channel of a stripe at rest
constexpr double kStripeLit = 0.596078;   // ... and highlighted

class PuzzleDrag : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = run_.FixtureData(kCatsPuzzle);
        auto r = run_.Run("--puzzle 0 " + data_, "wait 0.1\ndump " + run_.DumpPath("layout") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        layout_ = run_.Load("layout");
    }
    double X(const std::string& name) const { return (*GameRun::Object(layout_, name))["position"][0].Number(); }
    double Y(const std::string& name) const { return (*GameRun::Object(layout_, name))["position"][1].Number(); }
    static std::string At(double x, double y) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.5f %.5f", x, y);
        return buf;
    }
    // Runs the lines after the start dialog is closed, with a final dump named "after".
    JsonValue Play(const std::string& lines) {
        const std::string script = "tap startDialogStartPuzzleButton\nwait 0.4\n" + lines + "\ndump " + run_.DumpPath("after") + "\n";
        auto r = run_.Run("--puzzle 0 " + data_, script);
        EXPECT_EQ(r.status, 0) << r.err;
        return run_.Load("after");
    }
    GameRun run_;
    std::string data_;
    JsonValue layout_;
};

double Green(const JsonValue& dump, const std::string& name) { return (*GameRun::Object(dump, name))["color"][1].Number(); }

TEST_F(PuzzleDrag, TargetArrowsAndStripesFollowTheFinger) {
    // T from row 1's pile, held over column 1: the row's own stripe and the target column's light
    // up, the cell turns yellow, and both arrows end 0.12 short of the cell.
    const std::string tile = "Row01Clue02", cell = "Grid0101";
    const JsonValue d = Play("press " + At(X(tile), Y(tile)) + "\nmove " + At((X(tile) + X(cell)) / 2, Y(tile)) +
                             "\nmove " + At(X(cell), Y(tile) + 0.3) + "\nwait 1\ndump " + run_.DumpPath("held") +
                             "\nrelease\nframes 2");
    const JsonValue held = run_.Load("held");
    const JsonValue& c = held["controller"];
    EXPECT_EQ(c["objectTypePressed"].Int(), 1);
    EXPECT_EQ(c["selectedClueRow"].Int(), 1);
    EXPECT_EQ(c["selectedClueCol"].Int(), 1);
    EXPECT_EQ(c["selectedReceptacle"].String(), cell);
    EXPECT_EQ(c["selectedClueComplement"].String(), "Col01Clue02");
    EXPECT_NEAR(Green(held, cell), 0.92156863, 1e-4);
    EXPECT_NEAR(Green(held, "Row01Stripe"), kStripeLit, 1e-4);
    EXPECT_NEAR(Green(held, "Col01Stripe"), kStripeLit, 1e-4);
    EXPECT_NEAR(Green(held, "Col00Stripe"), kStripeRed, 1e-4);
    EXPECT_NEAR(Green(held, "Row00Stripe"), kStripeRed, 1e-4);

    const JsonValue* mainArrow = GameRun::Object(held, "arrowMain");
    const JsonValue* compArrow = GameRun::Object(held, "arrowComp");
    EXPECT_NEAR((*mainArrow)["position"][0].Number(), X(cell) - 0.12, 1e-3);
    EXPECT_NEAR((*mainArrow)["position"][1].Number(), Y(tile), 1e-3);
    EXPECT_NEAR((*compArrow)["position"][0].Number(), X("Col01Clue02"), 1e-3);
    EXPECT_NEAR((*compArrow)["position"][1].Number(), Y(cell) + 0.12, 1e-3);
    EXPECT_NEAR((*mainArrow)["position"][2].Number(), -0.5, 1e-5);

    // Released: the letter is in, both arrows are parked off screen and nothing stays lit.
    EXPECT_EQ(d["controller"]["cells"][cell]["letter"].String(), "T");
    for (const char* arrow : {"arrowMain", "arrowComp"}) {
        const JsonValue* a = GameRun::Object(d, arrow);
        EXPECT_NEAR((*a)["position"][1].Number(), -5, 1e-5) << arrow;
    }
    EXPECT_NEAR(Green(d, "Col01Stripe"), kStripeRed, 1e-4);
    EXPECT_NEAR(Green(d, cell), 1.0, 1e-4);
}

TEST_F(PuzzleDrag, ColumnTileWithNoTargetLightsTheRowUnderTheFinger) {
    const std::string tile = "Col01Clue02";
    // Just below the bottom row, too far from it: no target and no row lit. Then over row 2, far
    // left among the row piles: row 2's cell in column 1 can take the T, so it is the target and
    // its row is the one lit.
    Play("press " + At(X(tile), Y(tile)) + "\nmove " + At(X("Row02Clue00"), Y("Row02Stripe") - 0.11) + "\nframes 2\ndump " +
         run_.DumpPath("none") + "\nmove " + At(X("Row02Clue00"), Y("Row02Stripe")) + "\nframes 2\ndump " +
         run_.DumpPath("over") + "\nrelease\nframes 1");
    const JsonValue none = run_.Load("none"), over = run_.Load("over");
    EXPECT_EQ(none["controller"]["selectedClueRow"].Int(), -1);
    EXPECT_NEAR(Green(none, "Col01Stripe"), kStripeLit, 1e-4);
    for (const char* row : {"Row00Stripe", "Row01Stripe", "Row02Stripe"}) EXPECT_NEAR(Green(none, row), kStripeRed, 1e-4) << row;
    // Over row 2 the T has a cell (2,1) whose row still holds a T: it is selected and lit.
    EXPECT_EQ(over["controller"]["selectedClueRow"].Int(), 2);
    EXPECT_NEAR(Green(over, "Row02Stripe"), kStripeLit, 1e-4);
    EXPECT_NEAR(Green(over, "Row00Stripe"), kStripeRed, 1e-4);
}

TEST_F(PuzzleDrag, SelectsOnlyWithinATenthOfAUnit) {
    // Column 2 is the last one that can take row 1's T; nothing lies to its right.
    const std::string tile = "Row01Clue02";
    const double x = X("Col02Stripe");
    Play("press " + At(X(tile), Y(tile)) + "\nmove " + At(x + 0.1005, Y(tile)) + "\nframes 1\ndump " + run_.DumpPath("far") +
         "\nmove " + At(x + 0.0995, Y(tile)) + "\nframes 1\ndump " + run_.DumpPath("near") + "\nrelease\nframes 1");
    EXPECT_EQ(run_.Load("far")["controller"]["selectedClueCol"].Int(), -1);
    EXPECT_EQ(run_.Load("near")["controller"]["selectedClueCol"].Int(), 2);
}

TEST_F(PuzzleDrag, ColumnsWithoutTheLetterAreNeverTargets) {
    // Row 1's E held right over column 0, whose piles hold no E: nothing is selected.
    const std::string e = "Row01Clue01";
    Play("press " + At(X(e), Y(e)) + "\nmove " + At(X("Col00Stripe"), Y(e)) + "\nframes 1\ndump " + run_.DumpPath("noPile") +
         "\nrelease\nframes 1");
    EXPECT_EQ(run_.Load("noPile")["controller"]["selectedClueCol"].Int(), -1);
}

TEST_F(PuzzleDrag, PlacedLetterMovedUpAimsAlongItsColumn) {
    // The T put at (1,0) and dragged straight up: the move runs along column 0 and picks row 0,
    // whose pile still has a T; its own cell, holding the T, is never a target.
    Play("drag Row01Clue02 Grid0100\npress " + At(X("Grid0100"), Y("Grid0100")) + "\nmove " +
         At(X("Grid0100"), Y("Grid0000")) + "\nframes 1\ndump " + run_.DumpPath("moving") + "\nrelease\nframes 1");
    const JsonValue m = run_.Load("moving")["controller"];
    EXPECT_EQ(m["objectTypePressed"].Int(), 2);
    EXPECT_EQ(m["selectedClueType"].Int(), 1);
    EXPECT_EQ(m["selectedClueRow"].Int(), 0);
    EXPECT_EQ(m["selectedClueComplement"].String(), "Row00Clue02");
}

TEST_F(PuzzleDrag, ArrowOfAMovedLetterRestartsWhenTheDirectionChanges) {
    // The T at (1,1) pulled right, then up: the arrow runs along the row, then starts again from
    // just above the cell and runs up the column.
    const std::string cell = "Grid0101";
    const double x = X(cell), y = Y(cell);
    Play("drag Row01Clue02 " + cell + "\nwait 0.2\npress " + At(x, y) + "\nmove " + At(x + 0.2, y) + "\nwait 0.5\ndump " +
         run_.DumpPath("sideways") + "\nmove " + At(x, y + 0.25) + "\nframes 1\ndump " + run_.DumpPath("up") +
         "\nrelease\nframes 1");
    const JsonValue sideways = run_.Load("sideways"), up = run_.Load("up");
    const JsonValue* a = GameRun::Object(sideways, "arrowMain");
    EXPECT_NEAR((*a)["position"][1].Number(), y, 1e-4);
    EXPECT_GT((*a)["position"][0].Number(), x + 0.04 - 1e-4);
    const JsonValue* b = GameRun::Object(up, "arrowMain");
    EXPECT_NEAR((*b)["position"][0].Number(), x, 1e-4);
    EXPECT_GE((*b)["position"][1].Number(), y + 0.04 - 1e-4);
    EXPECT_LT((*b)["position"][1].Number(), y + 0.2) << "the head jumped instead of gliding from the new tail";
    EXPECT_EQ(up["controller"]["selectedClueType"].Int(), 1);
}

TEST_F(PuzzleDrag, SmallWobbleOfAPlacedLetterIsATap) {
    const std::string cell = "Grid0101";
    const JsonValue d = Play("drag Row01Clue02 " + cell + "\nwait 0.2\npress " + At(X(cell), Y(cell)) + "\nmove " +
                             At(X(cell) + 0.03, Y(cell) - 0.03) + "\nframes 2\ndump " + run_.DumpPath("wobble") +
                             "\nrelease\nframes 2");
    const JsonValue w = run_.Load("wobble")["controller"];
    EXPECT_EQ(w["objectTypePressed"].Int(), 2);
    EXPECT_EQ(w["selectedClueType"].Int(), -1);
    EXPECT_EQ(d["controller"]["cells"][cell]["letter"].String(), " ");
    EXPECT_EQ(d["controller"]["piles"]["Row01Clue02"]["sizeOfPile"].Int(), 1);
}

TEST_F(PuzzleDrag, TileDraggedAwayAndBackIsATap) {
    const std::string tile = "Row00Clue01";  // the C: the first empty cell of row 0 takes it
    const JsonValue d = Play("press " + At(X(tile), Y(tile)) + "\nmove " + At(X(tile), Y(tile) + 0.4) + "\nframes 2\nmove " +
                             At(X(tile), Y(tile)) + "\nframes 1\nrelease\nframes 2");
    EXPECT_EQ(d["controller"]["cells"]["Grid0000"]["letter"].String(), "C");
}

TEST_F(PuzzleDrag, ButtonReleasedElsewhereDoesNothing) {
    const std::string button = "startDialogStartPuzzleButton";
    const std::string script = "wait 0.2\npress " + At(X(button), Y(button)) + "\nframes 2\nmove " +
                               At(X(button), Y(button) + 0.5) + "\nrelease\nframes 2\ndump " + run_.DumpPath("after") + "\n";
    auto r = run_.Run("--puzzle 0 " + data_, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run_.Load("after");
    EXPECT_EQ(d["controller"]["controlMode"].Int(), 5);
    EXPECT_TRUE((*GameRun::Object(d, "startDialogBox"))["shown"].Bool());
    EXPECT_EQ((*GameRun::Object(d, button))["clip"].String(), "Up");
}

}  // namespace
