// The board's sizing on real screens: the tile height is the smallest of the four bounds (answer
// line beside the riddle, board width, board height, 0.13), and whatever bound wins, the whole
// board stays on screen, inside its band, with no two cells overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cats_fixture.h"

namespace {

struct LayoutCase {
    const char* name;
    const char* line;  // the fixture puzzle
    int width, height;
    const char* bound;  // which bound should decide the tile height
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PuzzleLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PuzzleLayout, TileHeightAndPlacement) {
    const LayoutCase& lc = GetParam();
    GameRun run;
    auto r = run.Run("--puzzle 0 --size " + std::to_string(lc.width) + "x" + std::to_string(lc.height) + " " +
                         run.FixtureData(lc.line),
                     "wait 0.1\ndump " + run.DumpPath("layout") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("layout");
    const JsonValue& c = d["controller"];
    const double A = 2.0 * lc.width / lc.height;

    // The four bounds, from the puzzle's shape as the scene reports it.
    const double R = c["numRows"].Int(), C = c["numCols"].Int(), N = c["numAnsCols"].Int();
    int mR = 0, mC = 0;
    for (const auto& [name, pile] : c["piles"].Members()) {
        (void)pile;
        if (name.rfind("Row", 0) == 0) mR = std::max(mR, std::stoi(name.substr(9, 2)) + 1);
        if (name.rfind("Col", 0) == 0) mC = std::max(mC, std::stoi(name.substr(9, 2)) + 1);
    }
    const double Hu = (R + mC) + 0.05 * (R + mC - 2) + 0.3;
    const double Wu = 0.9 * (C + mR) + 0.05 * (C + mR - 2) + 0.3;
    const double Nu = 0.9 * N + 0.05 * (N - 1) + 0.2;
    const bool portrait = A < 2.0;
    // Upright the grid alone spans the width (each row's piles lie in a tray under it) and the
    // answer line sizes its own tiles.
    const double WuUpright = 0.9 * C + 0.05 * (C - 1) + 0.2;
    const double bAnswer = ((portrait ? A : A - 0.93) - 0.04) / Nu, bWidth = (A - 0.04) / (portrait ? WuUpright : Wu);
    const double bHeight = 1.34 / Hu;
    const double g = portrait ? std::min(bWidth, 0.2) : std::min({bAnswer, bWidth, bHeight, 0.13});
    EXPECT_NEAR(c["calcHeightOfTile"].Number(), g, 1e-5);
    const std::string bound = lc.bound;
    const double decided = bound == "answer" ? bAnswer : bound == "width" ? bWidth : bound == "height" ? bHeight : 0.13;
    EXPECT_NEAR(decided, g, 1e-9) << "another bound decided the size";

    // Everything of the board on screen; grid and piles within the band under the tool bar.
    const double W = 0.9 * g;
    std::vector<std::pair<double, double>> cells;
    for (const auto& o : d["objects"].Items()) {
        const std::string name = o["name"].String();
        const bool board = name.rfind("Grid", 0) == 0 || name.rfind("Row", 0) == 0 || name.rfind("Col", 0) == 0;
        const bool answer = name.rfind("AnsBlank", 0) == 0 || name.rfind("AnsClue", 0) == 0;
        if (!(board || answer) || !o["shown"].Bool()) continue;
        const double x = o["position"][0].Number(), y = o["position"][1].Number();
        EXPECT_GE(x - W / 2, -A / 2 - 1e-4) << name;
        EXPECT_LE(x + W / 2, A / 2 + 1e-4) << name;
        if (board && name.find("Stripe") == std::string::npos) {
            // Under the tool bar; on a wide screen above the riddle's band, upright above the
            // answer line, which stands over the bottom margin.
            EXPECT_LE(y + g / 2, (portrait ? 0.68 : 0.7) + 1e-4) << name;
            EXPECT_GE(y - g / 2, (portrait ? -0.97 : -0.64) - 1e-4) << name;
        }
        if (answer) {
            EXPECT_GE(y - g / 2, -1 - 1e-4) << name;
        }
        if (name.rfind("Grid", 0) == 0) {
            EXPECT_NEAR(o["scale"][0].Number(), 10 * W, 1e-4) << name;
            EXPECT_NEAR(o["scale"][1].Number(), 10 * g, 1e-4) << name;
            for (const auto& [cx, cy] : cells)
                EXPECT_TRUE(std::fabs(cx - x) >= W - 1e-5 || std::fabs(cy - y) >= g - 1e-5) << name << " overlaps a cell";
            cells.emplace_back(x, y);
        }
    }
    // The answer line stands centred right of the riddle box on landscape screens, centred under
    // it on portrait ones.
    const JsonValue* ans = GameRun::Object(d, "ansBackground");
    ASSERT_NE(ans, nullptr);
    EXPECT_NEAR((*ans)["position"][0].Number(), portrait ? 0.0 : 0.465, 1e-4);
}

// Fixture puzzles of telling shapes. "Cats" is short and small; "Tall" has six rows and six piles
// above each column; "Wide" one row of thirty cells; "Answer" an answer line of twenty-six letters.
const char* kCats = "1|Cats|0C0A0T-!+=A=T=E- +=T=E=A- |S|Intro|Riddle?|#C#A#T- 1O1K";
const char* kTall = "1|Tall|=A=B+=B=C+=C=D+=D=E+=E=F+=F=A|S|Intro|Riddle?|0O0K";
const char* kWide = "1|Wide|=A=B=C=D=E=A=B=C=D=E=A=B=C=D=E=A=B=C=D=E=A=B=C=D=E=A=B=C=D=E|S|Intro|Riddle?|0O0K";
const char* kAnswer =
    "1|Answer|=A=B+=B=A|S|Intro|Riddle?|0A0B0C0D0E0F0G0H0I0J0K0L0M0N0O0P0Q0R0S0T0U0V0W0X0Y0Z";

INSTANTIATE_TEST_SUITE_P(
    Shapes, PuzzleLayout,
    ::testing::Values(LayoutCase{"ShortAnswerOnAWideScreenStaysAtTheCap", kCats, 1280, 720, "cap"},
                      LayoutCase{"SmallPuzzleOnATablet", kCats, 1024, 768, "cap"},
                      LayoutCase{"TallGridByItsHeight", kTall, 1280, 720, "height"},
                      LayoutCase{"WideGridByTheScreenWidth", kWide, 1280, 720, "width"},
                      LayoutCase{"WideGridOnATablet", kWide, 1024, 768, "width"},
                      LayoutCase{"LongAnswerLineBesideTheRiddle", kAnswer, 1280, 720, "answer"},
                      LayoutCase{"PortraitUsesTheWholeWidth", kWide, 720, 1280, "width"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace

// Piles stand against the grid: a row with fewer piles than the longest row fills its rightmost
// slots, a column with fewer piles its lowest; the stripes span every slot either way, and each
// cell lines up with its row's and its column's piles. A gap leaves no cell.
TEST(PuzzleLayoutPiles, ShortRowsAndColumnsStandAgainstTheGrid) {
    GameRun run;
    // Row 0 holds A B C (three piles), row 1 A A and a gap (one pile of two); column 0 holds one
    // pile (A A), column 1 two (A, B), column 2 one (C).
    auto r = run.Run("--puzzle 0 " + run.FixtureData("1|Short|=A=B=C+=A=A- |S|Intro|Riddle?|0O0K"),
                     "wait 0.1\ndump " + run.DumpPath("layout") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("layout");
    auto pos = [&](const char* name, int axis) {
        const JsonValue* o = GameRun::Object(d, name);
        EXPECT_NE(o, nullptr) << name;
        return o ? (*o)["position"][axis].Number() : 0.0;
    };
    const double eps = 1e-4;
    EXPECT_NEAR(pos("Row01Clue00", 0), pos("Row00Clue02", 0), eps) << "short row not right-aligned";
    EXPECT_NEAR(pos("Row01Stripe", 0), pos("Row00Stripe", 0), eps) << "short row's stripe does not span every slot";
    EXPECT_NEAR(pos("Col00Clue00", 1), pos("Col01Clue01", 1), eps) << "short column not bottom-aligned";
    EXPECT_NEAR(pos("Col02Clue00", 1), pos("Col01Clue01", 1), eps);
    EXPECT_NEAR(pos("Col00Stripe", 1), pos("Col01Stripe", 1), eps);
    EXPECT_GT(pos("Col01Clue00", 1), pos("Col01Clue01", 1)) << "column piles run top to bottom";
    EXPECT_GT(pos("Row00Clue01", 0), pos("Row00Clue00", 0)) << "row piles run left to right";
    for (const char* cell : {"Grid0000", "Grid0101"}) {
        const std::string n = cell;
        const std::string row = "Row" + n.substr(4, 2) + "Stripe", col = "Col" + n.substr(6, 2) + "Stripe";
        EXPECT_NEAR(pos(cell, 1), pos(row.c_str(), 1), eps) << cell;
        EXPECT_NEAR(pos(cell, 0), pos(col.c_str(), 0), eps) << cell;
    }
    EXPECT_FALSE(d["controller"]["cells"].Has("Grid0102")) << "a gap made a cell";
    EXPECT_EQ(GameRun::Object(d, "Grid0102"), nullptr);
}
