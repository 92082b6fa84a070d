// A thumb on an upright phone and a mouse on a desktop: the real game (the shipped catalogue,
// headless in this process) is solved through the script driver by a finger that presses the right
// letter's tile (in its row's piles or its column's, by a seeded coin) and lets go over the centre of
// the cell it belongs in, missing the centre by a seeded Gaussian scatter of 8 logical pixels in x
// and in y. A drop counts as landed when exactly that cell took the letter; a drop that went
// elsewhere is taken back and the letter is then dropped dead on the centre, so the board goes on to
// its end as a player's would. Measured on the smallest puzzle, the first daily puzzle and the widest
// one, at both phone sizes upright and on a desktop: the drops that land, how far apart the cells
// are while a letter is dragged, how much of the screen's height the board and the answer line
// cover, and the size of the board's letters. The figures are printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "in_process_game.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Options.h"
#include "platform/Scene.h"
#include "platform/ScriptedBackend.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"

namespace {

namespace fs = std::filesystem;

struct ThumbScreen {
    const char* name;
    int w, h;
    float density;
    bool upright;
    double minSpacing;  // logical pixels between neighbouring cells while a letter is dragged
};

const ThumbScreen kThumbScreens[] = {
    {"360x640", 360, 640, 1, true, 20},
    {"390x844at3x", 390, 844, 3, true, 22},
    {"1280x720", 1280, 720, 1, false, 0},
};

struct ThumbPuzzle {
    const char* name;
    int number;
};

// The smallest grid of the catalogue (2 x 9), the first daily puzzle (4 x 12), the widest (6 x 16).
const ThumbPuzzle kThumbPuzzles[] = {{"Smallest", 2280}, {"FirstDaily", 1810}, {"Widest", 17}};

constexpr double kScatterPx = 8;
constexpr double kLandedShare = 0.97;

// One game on one screen, started on one puzzle with its start dialog closed.
class ThumbGame {
public:
    ThumbGame(const ThumbScreen& screen, int puzzle) {
        char tmpl[] = "/tmp/versilo-thumb-XXXXXX";
        dir_ = mkdtemp(tmpl);
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.saveDir = dir_.string();
        opts.width = screen.w;
        opts.height = screen.h;
        opts.density = screen.density;
        game_ = std::make_unique<InProcessGame>(opts);
        engine_ = &game_->engine();
        ok_ = game_->ok() && game_->OpenPuzzle(puzzle);
        if (ok_) ok_ = Run("frames 2\ntap startDialogStartPuzzleButton\nwait 0.5\n");
    }
    ~ThumbGame() {
        game_.reset();
        fs::remove_all(dir_);
    }
    bool Ok() const { return ok_; }

    PuzzleHolder& Holder() const { return *dynamic_cast<PuzzleHolder*>(engine_->CurrentScene()->controller()); }
    vl::Engine& Engine() const { return *engine_; }

    bool Run(const std::string& script) {
        vl::ScriptedBackend& scripted = vl::ScriptedBackend::Around(*engine_);
        scripted.Begin(script, vl::ScriptDriver::Ending::KeepGoing, vl::ScriptDriver::Dumps::Written);
        while (vl::StepFrame(*engine_) && scripted.Running()) {
        }
        const vl::ScriptDriver& driver = scripted.Script();
        if (driver.Status() != 0) ADD_FAILURE() << driver.Error();
        return driver.Status() == 0;
    }

    // Screen pixels of a world point, and back.
    void ToScreen(vl::Vec3 w, double& px, double& py) const {
        float x = 0, y = 0;
        engine_->WorldToScreen(w, x, y);
        px = x;
        py = y;
    }
    std::string At(double px, double py) const {
        const vl::Vec3 w = engine_->ScreenToWorld(static_cast<float>(px), static_cast<float>(py));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.6f %.6f", w.x, w.y);
        return buf;
    }
    std::string At(const vl::GameObject* obj) const {
        double px, py;
        ToScreen(obj->WorldPosition(), px, py);
        return At(px, py);
    }

private:
    fs::path dir_;
    std::unique_ptr<InProcessGame> game_;
    vl::Engine* engine_ = nullptr;
    bool ok_ = false;
};

// What one screen and puzzle measured.
struct ThumbFigures {
    int drops = 0, landed = 0;        // on the grid
    int ansDrops = 0, ansLanded = 0;  // on the answer line
    double spacingX = 1e9, spacingY = 1e9;  // logical pixels, while a letter is dragged
    double coverage = 0;                    // share of the screen's height
    double answerCoverage = 0;              // ... once the answer line is in play
    double smallestLetterPx = 1e9;          // logical pixels
};

std::vector<std::u16string> Letters(const PuzzleHolder& h) {
    std::vector<std::u16string> out;
    for (int r = 0; r < h.view.numRows; ++r) {
        std::u16string s;
        for (int c = 0; c < h.view.numCols; ++c) s += h.view.gridObj[r][c] ? h.board().Cell(r, c).letter : u'#';
        out.push_back(s);
    }
    return out;
}

// The share of the screen's height under the board's blocks and the answer line.
double Coverage(ThumbGame& game) {
    PuzzleHolder& h = game.Holder();
    std::vector<std::pair<double, double>> spans;
    for (vl::GameObject* block : {h.view.rowBackground, h.view.colBackground, h.view.gridBackground, h.view.ansBackground}) {
        if (!block || !block->IsShown()) continue;
        const auto* sprite = block->GetComponent<vl::Sprite>();
        if (!sprite || sprite->color.a <= 0) continue;
        const float half = (sprite->look.layers.empty() ? sprite->look.height : sprite->look.layers[0].height) / 2;
        const vl::Vec3 p = block->WorldPosition();
        spans.emplace_back(p.y - half, p.y + half);
    }
    std::sort(spans.begin(), spans.end());
    double covered = 0, top = -1e9;
    for (auto [lo, hi] : spans) {
        lo = std::max(lo, top);
        if (hi > lo) covered += hi - lo;
        top = std::max(top, hi);
    }
    return covered / 2.0;
}

// The finger: press the tile, slide to the aim in a few frames, hold, let go.
std::string Drop(const ThumbGame& game, const vl::GameObject* tile, double px, double py) {
    double tx, ty;
    game.ToScreen(tile->WorldPosition(), tx, ty);
    std::string s = "press " + game.At(tx, ty) + "\n";
    for (int i = 1; i <= 6; ++i) s += "move " + game.At(tx + (px - tx) * i / 6, ty + (py - ty) * i / 6) + "\n";
    s += "move " + game.At(px, py) + "\n";
    return s;
}

void Measure(ThumbGame& game, ThumbFigures& f) {
    PuzzleHolder& h = game.Holder();
    const double logical = game.Engine().Density();
    // Cell spacing: neighbouring cell centres in a row and in a column.
    for (int r = 0; r < h.view.numRows; ++r)
        for (int c = 0; c < h.view.numCols; ++c) {
            const ReceptacleTile* cell = h.view.gridObj[r][c];
            if (!cell) continue;
            double x0, y0;
            game.ToScreen(cell->gameObject()->WorldPosition(), x0, y0);
            if (c + 1 < h.view.numCols && h.view.gridObj[r][c + 1]) {
                double x1, y1;
                game.ToScreen(h.view.gridObj[r][c + 1]->gameObject()->WorldPosition(), x1, y1);
                f.spacingX = std::min(f.spacingX, std::fabs(x1 - x0) / logical);
            }
            if (r + 1 < h.view.numRows && h.view.gridObj[r + 1][c]) {
                double x1, y1;
                game.ToScreen(h.view.gridObj[r + 1][c]->gameObject()->WorldPosition(), x1, y1);
                f.spacingY = std::min(f.spacingY, std::fabs(y1 - y0) / logical);
            }
        }
}

ThumbFigures Play(const ThumbScreen& screen, const ThumbPuzzle& puzzle, unsigned seed) {
    ThumbFigures f;
    ThumbGame game(screen, puzzle.number);
    if (!game.Ok()) {
        ADD_FAILURE() << "the puzzle did not start";
        return f;
    }
    std::mt19937 random(seed);
    std::normal_distribution<double> scatter(0, kScatterPx * screen.density);
    f.coverage = Coverage(game);
    {
        PuzzleHolder& h = game.Holder();
        for (const auto& row : h.view.rowLetterObj)
            for (const Tile* t : row)
                if (const auto* text = PuzzleHolder::TextOf(t->gameObject())) {
                    const double px = std::fabs(text->size * text->gameObject()->WorldScale().y) *
                                      game.Engine().ScreenHeight() / 2.0 / screen.density;
                    f.smallestLetterPx = std::min(f.smallestLetterPx, px);
                }
    }
    const PuzzleData& p = *game.Holder().selectedPuzzle;
    for (int r = 0; r < game.Holder().view.numRows; ++r) {
        for (int c = 0; c < game.Holder().view.numCols; ++c) {
            PuzzleHolder& h = game.Holder();
            ReceptacleTile* cell = h.view.gridObj[r][c];
            if (!cell || h.board().Cell(r, c).status == RECEPTACLE_LOCKED || h.board().Cell(r, c).letter != u' ') continue;
            const char16_t letter = p.puzzleCharArray[r][c];
            const bool fromRow = std::uniform_int_distribution<int>(0, 1)(random) == 0;
            Tile* tile = fromRow ? h.view.FindAvailableRowLetter(r, letter) : h.view.FindAvailableColLetter(c, letter);
            if (!tile) tile = fromRow ? h.view.FindAvailableColLetter(c, letter) : h.view.FindAvailableRowLetter(r, letter);
            if (!tile) {
                ADD_FAILURE() << "no tile for " << r << "," << c;
                continue;
            }
            const auto before = Letters(h);
            double cx, cy;
            game.ToScreen(cell->gameObject()->WorldPosition(), cx, cy);
            const double ax = cx + scatter(random), ay = cy + scatter(random);
            game.Run(Drop(game, tile->gameObject(), ax, ay) + "frames 1\n");
            if (f.drops == 0) Measure(game, f);
            game.Run("release\nframes 1\n");
            ++f.drops;
            PuzzleHolder& after = game.Holder();
            auto now = Letters(after);
            auto expected = before;
            expected[r][c] = letter;
            if (now == expected) {
                ++f.landed;
                continue;
            }
            // Missed: every changed cell is taken back, every lost letter put back, and the letter
            // dropped dead on its cell.
            for (int rr = 0; rr < after.view.numRows; ++rr)
                for (int cc = 0; cc < after.view.numCols; ++cc)
                    if (now[rr][cc] != before[rr][cc] && now[rr][cc] != u' ')
                        game.Run("press " + game.At(after.view.gridObj[rr][cc]->gameObject()) + "\nrelease\nframes 1\n");
            auto fix = [&](int rr, int cc, char16_t l) {
                PuzzleHolder& hh = game.Holder();
                Tile* t = hh.view.FindAvailableRowLetter(rr, l);
                if (!t) return;
                double fx, fy;
                game.ToScreen(hh.view.gridObj[rr][cc]->gameObject()->WorldPosition(), fx, fy);
                game.Run(Drop(game, t->gameObject(), fx, fy) + "release\nframes 1\n");
            };
            now = Letters(game.Holder());
            for (int rr = 0; rr < after.view.numRows; ++rr)
                for (int cc = 0; cc < after.view.numCols; ++cc)
                    if (before[rr][cc] != u' ' && before[rr][cc] != u'#' && now[rr][cc] == u' ') fix(rr, cc, before[rr][cc]);
            fix(r, c, letter);
            EXPECT_EQ(Letters(game.Holder()), expected) << "the board could not be put right after a missed drop";
        }
    }
    // The answer line, once the quotation is done: each letter from its word's clue tiles.
    game.Run("wait 1.5\n");
    EXPECT_EQ(game.Holder().play.Completion(), QUOTE_COMPLETE);
    f.answerCoverage = Coverage(game);
    auto answerLetters = [&] {
        std::u16string out;
        const PuzzleHolder& h = game.Holder();
        for (int k = 0; k < h.view.numAnsCols; ++k) out += h.view.ansObj[k] ? h.board().AnsCell(k).letter : u'#';
        return out;
    };
    for (int k = 0; k < game.Holder().view.numAnsCols; ++k) {
        PuzzleHolder& h = game.Holder();
        ReceptacleTile* cell = h.view.ansObj[k];
        if (!cell || h.board().AnsCell(k).status == RECEPTACLE_LOCKED || h.board().AnsCell(k).letter != u' ') continue;
        const char16_t letter = p.answerCharArray[k];
        auto dropOn = [&](int col, char16_t l, double sx, double sy) {
            PuzzleHolder& hh = game.Holder();
            Tile* tile = hh.view.FindAvailableAnsLetter(hh.view.ansObj[col]->linkedWord, l);
            if (!tile) return false;
            double cx, cy;
            game.ToScreen(hh.view.ansObj[col]->gameObject()->WorldPosition(), cx, cy);
            game.Run(Drop(game, tile->gameObject(), cx + sx, cy + sy) + "release\nframes 1\n");
            return true;
        };
        const std::u16string before = answerLetters();
        std::u16string expected = before;
        expected[k] = letter;
        if (!dropOn(k, letter, scatter(random), scatter(random))) {
            ADD_FAILURE() << "no answer tile for position " << k;
            continue;
        }
        ++f.ansDrops;
        std::u16string now = answerLetters();
        if (now == expected) {
            ++f.ansLanded;
            continue;
        }
        for (int j = 0; j < h.view.numAnsCols; ++j)
            if (now[j] != before[j] && now[j] != u' ')
                game.Run("press " + game.At(game.Holder().view.ansObj[j]->gameObject()) + "\nrelease\nframes 1\n");
        now = answerLetters();
        for (int j = 0; j < h.view.numAnsCols; ++j)
            if (before[j] != u' ' && before[j] != u'#' && now[j] == u' ') dropOn(j, before[j], 0, 0);
        dropOn(k, letter, 0, 0);
        if (game.Holder().play.Completion() == QUOTE_COMPLETE) {
            EXPECT_EQ(answerLetters(), expected) << "the answer line could not be put right after a missed drop";
        }
    }
    game.Run("wait 0.5\n");
    EXPECT_EQ(game.Holder().play.Completion(), PUZZLE_COMPLETE) << "the finger did not solve the puzzle";
    return f;
}

struct ThumbCase {
    ThumbScreen screen;
    ThumbPuzzle puzzle;
};

void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.puzzle.name << " on " << c.screen.name; }

class ThumbAim : public ::testing::TestWithParam<ThumbCase> {};

TEST_P(ThumbAim, DropsLandWhereTheFingerMeans) {
    const ThumbCase& tc = GetParam();
    ThumbFigures total;
    const char* seedsEnv = std::getenv("VERSILO_THUMB_SEEDS");
    const unsigned seeds = seedsEnv && *seedsEnv ? static_cast<unsigned>(std::strtoul(seedsEnv, nullptr, 10)) : 4u;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        const ThumbFigures f = Play(tc.screen, tc.puzzle, seed * 7919u + static_cast<unsigned>(tc.puzzle.number));
        total.drops += f.drops;
        total.landed += f.landed;
        total.ansDrops += f.ansDrops;
        total.ansLanded += f.ansLanded;
        total.spacingX = std::min(total.spacingX, f.spacingX);
        total.spacingY = std::min(total.spacingY, f.spacingY);
        total.coverage = f.coverage;
        total.answerCoverage = f.answerCoverage;
        total.smallestLetterPx = std::min(total.smallestLetterPx, f.smallestLetterPx);
    }
    const double share = total.drops ? static_cast<double>(total.landed) / total.drops : 0;
    const double ansShare = total.ansDrops ? static_cast<double>(total.ansLanded) / total.ansDrops : 0;
    std::printf("[thumb] %-12s %-10s grid: landed %3d of %3d (%5.1f%%)  answer: %3d of %3d (%5.1f%%)  cells %.1f x %.1f px "
                "apart  covers %.0f%% (answer in play %.0f%%)  letters %.1f px\n",
                tc.screen.name, tc.puzzle.name, total.landed, total.drops, 100 * share, total.ansLanded, total.ansDrops,
                100 * ansShare, total.spacingX, total.spacingY, 100 * total.coverage, 100 * total.answerCoverage, total.smallestLetterPx);
    EXPECT_GE(share, kLandedShare) << "on the grid";
    EXPECT_GE(ansShare, kLandedShare) << "on the answer line";
    EXPECT_GE(std::min(total.spacingX, total.spacingY), tc.screen.minSpacing);
    if (tc.screen.upright) {
        EXPECT_GE(total.coverage, 0.5);
        EXPECT_GE(total.answerCoverage, 0.5) << "once the answer line is in play";
    }
}

std::vector<ThumbCase> AllThumbCases() {
    std::vector<ThumbCase> out;
    for (const ThumbPuzzle& p : kThumbPuzzles)
        for (const ThumbScreen& s : kThumbScreens) out.push_back({s, p});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, ThumbAim, ::testing::ValuesIn(AllThumbCases()),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) {
                             return std::string(info.param.puzzle.name) + "On" + info.param.screen.name;
                         });

// The lifted copy of a dragged letter: above a finger (the script driver's, and a touch screen's),
// at the pointer for a mouse; it carries the letter and goes when the letter is let go.
struct LiftCase {
    const char* name;
    bool finger;
    bool placedLetter;  // a letter moved from its cell instead of a pile tile
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

class DraggedTile : public ::testing::TestWithParam<LiftCase> {};

TEST_P(DraggedTile, ShowsAboveAFingerAndAtAPointer) {
    const LiftCase& lc = GetParam();
    const ThumbScreen phone = kThumbScreens[1];
    ThumbGame game(phone, kThumbPuzzles[1].number);
    ASSERT_TRUE(game.Ok());
    PuzzleHolder& h = game.Holder();
    const PuzzleData& p = *h.selectedPuzzle;
    // Row 0's first letter, from its tray; for a placed letter, first put in its cell.
    int col = 0;
    while (!h.view.gridObj[0][col] || h.board().Cell(0, col).status == RECEPTACLE_LOCKED) ++col;
    const char16_t letter = p.puzzleCharArray[0][col];
    vl::GameObject* from = h.view.FindAvailableRowLetter(0, letter)->gameObject();
    if (lc.placedLetter) {
        double cx, cy;
        game.ToScreen(h.view.gridObj[0][col]->gameObject()->WorldPosition(), cx, cy);
        ASSERT_TRUE(game.Run(Drop(game, from, cx, cy) + "release\nframes 1\n"));
        ASSERT_EQ(game.Holder().board().Cell(0, col).letter, letter);
        from = game.Holder().view.gridObj[0][col]->gameObject();
    }
    double x0, y0;
    game.ToScreen(from->WorldPosition(), x0, y0);
    // Pressed, then moved down a row's height and a little sideways, by hand, frame by frame.
    auto frame = [&](bool down, double px, double py) {
        vl::InputState in;
        in.touchDown = down;
        in.touchX = static_cast<float>(px);
        in.touchY = static_cast<float>(py);
        in.touchIsFinger = lc.finger;
        vl::StepFrame(game.Engine(), &in);
    };
    const double d = phone.density;
    frame(true, x0, y0);
    for (int i = 1; i <= 4; ++i) frame(true, x0 + 10 * d * i, y0 + 12 * d * i);
    const double fx = x0 + 40 * d, fy = y0 + 48 * d;
    PuzzleHolder& held = game.Holder();
    ASSERT_NE(held.effects.DraggedTile(), nullptr);
    ASSERT_TRUE(held.effects.DraggedTile()->IsShown());
    double tx, ty;
    game.ToScreen(held.effects.DraggedTile()->WorldPosition(), tx, ty);
    EXPECT_NEAR(tx, fx, 0.5);
    if (lc.finger) {
        EXPECT_GE((fy - ty) / d, 32.0) << "the lifted tile is under the finger";
    } else {
        EXPECT_NEAR(ty, fy, 0.5) << "the lifted tile is not at the pointer";
    }
    const Tile* lifted = held.effects.DraggedTile()->GetComponent<Tile>();
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->tileLetter, letter);
    frame(false, fx, fy);
    EXPECT_FALSE(game.Holder().effects.DraggedTile()->IsShown()) << "the lifted tile outlived the drag";
}

INSTANTIATE_TEST_SUITE_P(Pointers, DraggedTile,
                         ::testing::Values(LiftCase{"FingerWithATile", true, false}, LiftCase{"MouseWithATile", false, false},
                                           LiftCase{"FingerWithAPlacedLetter", true, true},
                                           LiftCase{"MouseWithAPlacedLetter", false, true}),
                         [](const ::testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

}  // namespace
