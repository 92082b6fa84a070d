// The cached drawing path against the reference one: every scene of the real game (title with its
// welcome, browser, help, the puzzle before, during, with a tile in flight and after its grid is
// solved, its dialogs and the victory count-up), at a wide, a 4:3 and a portrait screen, is drawn
// by both in the same run and the two pictures must agree. Agreeing means: at most 0.01% of the
// pixels (92 of a 1280x720 frame) find no pixel within one pixel of them in the other picture
// that matches to 48 of 255 in every channel, and the mean difference stays under 1.5 of 255. The
// cached path places pictures to an eighth of a pixel and keeps them with 8-bit straight alpha,
// so an edge may move by a sixteenth of a pixel and a translucent colour by a step or two; a
// missing, stale or wrong item or a wrong stacking order costs the whole area it covers.
// The frames a window would have drawn all along (only when something changed, and only where)
// are checked against the same reference at every stop. VERSILO_RENDER_COMPARE_DIR=DIR writes the
// pictures of every stop there as PNGs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "in_process_game.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/draw/SceneRenderer.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

namespace fs = std::filesystem;

struct Difference {
    double mean = 0;   // mean of the largest channel difference, of 255
    double far = 0;    // share of pixels that no pixel of the other picture within one pixel matches to 48 of 255
    int firstX = -1, firstY = -1;
};

int PixelDistance(const uint8_t* p, const uint8_t* q) {
    return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// Both ways: each pixel against its nearest match among the other picture's pixels around it, so
// an edge that moved by a fraction of a pixel costs nothing and a missing or wrong item costs its
// whole area.
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w) {
    Difference d;
    if (a.size() != b.size() || a.empty() || w <= 0) {
        d.mean = d.far = 1e9;
        return d;
    }
    const int h = static_cast<int>(a.size() / 4 / static_cast<size_t>(w));
    size_t far = 0;
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            sum += PixelDistance(&a[i], &b[i]);
            for (const auto* pair : {&a, &b}) {
                const auto& p = *pair;
                const auto& q = pair == &a ? b : a;
                int best = 255;
                for (int dy = -1; dy <= 1 && best > 48; ++dy)
                    for (int dx = -1; dx <= 1 && best > 48; ++dx) {
                        const int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                        best = std::min(best, PixelDistance(&p[i], &q[(static_cast<size_t>(ny) * w + nx) * 4]));
                    }
                if (best > 48) {
                    if (far++ == 0) d.firstX = x, d.firstY = y;
                    break;
                }
            }
        }
    d.mean = sum / static_cast<double>(static_cast<size_t>(w) * h);
    d.far = static_cast<double>(far) / static_cast<double>(static_cast<size_t>(w) * h);
    return d;
}

class Game {
public:
    Game(const fs::path& saveDir, int width, int height) : saveDir_(saveDir) {
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.saveDir = saveDir.string();
        opts.today = vl::Date{2014, 3, 15};
        opts.width = width;
        opts.height = height;
        game_ = std::make_unique<InProcessGame>(opts);
        engine_ = &game_->engine();
        state_ = &game_->state();
        ok_ = game_->ok();
        if (ok_) game_->OpenTitle();
    }
    ~Game() {
        kept_.reset();
        if (keptRenderer_) SDL_DestroyRenderer(keptRenderer_);
        if (keptSurface_) SDL_FreeSurface(keptSurface_);
        if (shownSurface_) SDL_FreeSurface(shownSurface_);
        live_.reset();
        if (liveRenderer_) SDL_DestroyRenderer(liveRenderer_);
        if (liveSurface_) SDL_FreeSurface(liveSurface_);
        game_.reset();
    }
    // From now on every frame is also drawn, as a window draws it: only when it changed, and
    // then only where it changed.
    void DrawEveryFrame() {
        liveSurface_ = SDL_CreateRGBSurfaceWithFormat(0, engine_->ScreenWidth(), engine_->ScreenHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        liveRenderer_ = SDL_CreateSoftwareRenderer(liveSurface_);
        live_ = std::make_unique<vl::SceneRenderer>(liveRenderer_, vl::FontDirOf(*engine_));
        // And as a browser's page shows it: drawn straight into a kept surface, of which only
        // the boxes said to have changed reach what is shown.
        keptSurface_ = SDL_CreateRGBSurfaceWithFormat(0, engine_->ScreenWidth(), engine_->ScreenHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        shownSurface_ = SDL_CreateRGBSurfaceWithFormat(0, engine_->ScreenWidth(), engine_->ScreenHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(keptSurface_, SDL_BLENDMODE_NONE);
        keptRenderer_ = SDL_CreateSoftwareRenderer(keptSurface_);
        kept_ = std::make_unique<vl::SceneRenderer>(keptRenderer_, vl::FontDirOf(*engine_));
        kept_->SetTargetKeepsFrame(true);
    }
    std::vector<uint8_t> LivePicture() const { return vl::SurfaceToRgba(liveSurface_); }
    std::vector<uint8_t> ShownPicture() const { return vl::SurfaceToRgba(shownSurface_); }
    void SaveLivePicture(const std::string& path) const { IMG_SavePNG(liveSurface_, path.c_str()); }
    bool Ok() const { return ok_; }
    vl::Engine& Engine() { return *engine_; }
    std::string SceneName() const { return engine_->CurrentScene() ? engine_->CurrentScene()->Name() : ""; }
    PuzzleHolder* Puzzle() const {
        return engine_->CurrentScene() ? dynamic_cast<PuzzleHolder*>(engine_->CurrentScene()->controller()) : nullptr;
    }

    void Frames(int n, bool down = false) {
        for (int i = 0; i < n; ++i) {
            in_.touchDown = down;
            vl::StepFrame(*engine_, &in_);
            if (live_ && live_->Prepare(engine_->CurrentScene(), engine_->ScreenWidth(), engine_->ScreenHeight()) !=
                             vl::SceneRenderer::Change::None) {
                live_->Submit();
                SDL_RenderPresent(liveRenderer_);
            }
            if (kept_ && kept_->Prepare(engine_->CurrentScene(), engine_->ScreenWidth(), engine_->ScreenHeight()) !=
                             vl::SceneRenderer::Change::None) {
                kept_->Submit();
                SDL_RenderPresent(keptRenderer_);
                for (SDL_Rect r : kept_->LastDamage()) SDL_BlitSurface(keptSurface_, &r, shownSurface_, &r);
            }
        }
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60)); }
    void At(const vl::GameObject* obj) {
        vl::Vec3 c = obj->WorldPosition();
        if (auto* box = obj->GetComponent<vl::BoxCollider>()) c = obj->LocalToWorld(box->center);
        engine_->WorldToScreen(c, in_.touchX, in_.touchY);
    }
    // Taps the first shown object of that name; false when there is none.
    bool Tap(const std::string& name) {
        const vl::GameObject* o = engine_->CurrentScene() ? engine_->CurrentScene()->Find(name, true) : nullptr;
        if (!o) return false;
        At(o);
        Frames(1, true);
        Frames(1);
        return true;
    }
    // Presses `from` and moves the finger most of the way to `to` in a few frames, holding on.
    void DragPart(const vl::GameObject* from, const vl::GameObject* to, float part) {
        float x1, y1, x2, y2;
        At(from);
        x1 = in_.touchX, y1 = in_.touchY;
        At(to);
        x2 = in_.touchX, y2 = in_.touchY;
        in_.touchX = x1, in_.touchY = y1;
        Frames(1, true);
        for (int i = 1; i <= 8; ++i) {
            const float t = part * static_cast<float>(i) / 8;
            in_.touchX = x1 + (x2 - x1) * t;
            in_.touchY = y1 + (y2 - y1) * t;
            Frames(1, true);
        }
    }
    void Release() { Frames(1); }

    // Right letters dragged from their piles into the first `count` empty cells of the grid, or
    // of the answer line once the grid is solved, stopping when that part is complete. The last
    // one can be left in flight.
    void RightMoves(int count, bool lastInFlight = false) {
        const auto part = Puzzle() ? Puzzle()->play.Completion() : static_cast<CompletionStatus>(-1);
        for (int k = 0; k < count; ++k) {
            PuzzleHolder* h = Puzzle();
            if (!h || !h->selectedPuzzle || h->play.Completion() != part) return;
            const PuzzleData& p = *h->selectedPuzzle;
            const vl::GameObject *from = nullptr, *to = nullptr;
            if (h->play.Completion() == QUOTE_INCOMPLETE) {
                for (int r = 0; r < h->view.numRows && !from; ++r)
                    for (int c = 0; c < h->view.numCols && !from; ++c) {
                        ReceptacleTile* cell = h->view.gridObj[r][c];
                        const BoardCell& shown = h->board().Cell(r, c);
                        if (!cell || shown.letter != u' ' || shown.status == RECEPTACLE_LOCKED) continue;
                        if (Tile* pile = h->view.FindAvailableRowLetter(r, p.puzzleCharArray[r][c])) {
                            from = pile->gameObject();
                            to = cell->gameObject();
                        }
                    }
            } else if (h->play.Completion() == QUOTE_COMPLETE) {
                for (int c = 0; c < h->view.numAnsCols && !from; ++c) {
                    ReceptacleTile* cell = h->view.ansObj[c];
                    const BoardCell& shown = h->board().AnsCell(c);
                    if (!cell || shown.letter != u' ' || shown.status == RECEPTACLE_LOCKED) continue;
                    if (Tile* tile = h->view.FindAvailableAnsLetter(cell->linkedWord, p.answerCharArray[c])) {
                        from = tile->gameObject();
                        to = cell->gameObject();
                    }
                }
            }
            if (!from) return;
            const bool hold = lastInFlight && k + 1 == count;
            DragPart(from, to, hold ? 0.6f : 1.0f);
            if (hold) return;
            Release();
            Frames(20);
        }
    }

private:
    fs::path saveDir_;
    std::unique_ptr<InProcessGame> game_;
    vl::Engine* engine_ = nullptr;
    GameState* state_ = nullptr;
    vl::InputState in_;
    bool ok_ = false;
    SDL_Surface* liveSurface_ = nullptr;
    SDL_Renderer* liveRenderer_ = nullptr;
    std::unique_ptr<vl::SceneRenderer> live_;
    SDL_Surface* keptSurface_ = nullptr;
    SDL_Surface* shownSurface_ = nullptr;
    SDL_Renderer* keptRenderer_ = nullptr;
    std::unique_ptr<vl::SceneRenderer> kept_;
};

// The stated tolerance.
constexpr double kMeanTolerance = 1.5;
constexpr double kFarTolerance = 0.0001;

class RenderCompare : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("versilo-compare-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Both pictures of the current frame, compared.
    void Check(Game& g, const std::string& shot) {
        SCOPED_TRACE(shot);
        vl::Engine& e = g.Engine();
        std::vector<uint8_t> cached = vl::RenderToRgba(e, vl::SceneRenderer::Mode::Cached);
        std::vector<uint8_t> reference = vl::RenderToRgba(e, vl::SceneRenderer::Mode::Reference);
        ASSERT_FALSE(cached.empty());
        const Difference d = Compare(cached, reference, e.ScreenWidth());
        const std::string name = shot + "-" + std::to_string(e.ScreenWidth()) + "x" + std::to_string(e.ScreenHeight());
        // The frame drawn bit by bit since the game started shows the same as one drawn whole.
        const Difference live = Compare(g.LivePicture(), reference, e.ScreenWidth());
        EXPECT_LT(live.mean, kMeanTolerance) << name << ": mean difference of the frame drawn where it changed";
        EXPECT_LT(live.far, kFarTolerance) << name << ": frame drawn where it changed, the first far off at " << live.firstX << ","
                                           << live.firstY;
        // Only the changed boxes of a frame drawn straight into a kept target, shown one frame
        // after another, make the same picture.
        const Difference shown = Compare(g.ShownPicture(), reference, e.ScreenWidth());
        EXPECT_LT(shown.mean, kMeanTolerance) << name << ": mean difference of the changed boxes shown";
        EXPECT_LT(shown.far, kFarTolerance) << name << ": changed boxes shown, the first far off at " << shown.firstX << ","
                                            << shown.firstY;
        if (const char* out = std::getenv("VERSILO_RENDER_COMPARE_DIR"); out && *out) {
            fs::create_directories(out);
            vl::RenderToPng(e, (fs::path(out) / (name + ".png")).string(), vl::SceneRenderer::Mode::Cached);
            vl::RenderToPng(e, (fs::path(out) / (name + "-reference.png")).string(), vl::SceneRenderer::Mode::Reference);
            g.SaveLivePicture((fs::path(out) / (name + "-live.png")).string());
        }
        EXPECT_LT(d.mean, kMeanTolerance) << name << ": mean difference";
        EXPECT_LT(d.far, kFarTolerance) << name << ": share of pixels far off, the first at " << d.firstX << "," << d.firstY;
        std::printf("  %-34s mean %.3f, far off %.4f%%; drawn where changed: %.3f, %.4f%%\n", name.c_str(), d.mean, d.far * 100, live.mean,
                    live.far * 100);
        ++checked_;
    }

    fs::path dir_;
    int checked_ = 0;
};

TEST_P(RenderCompare, EverySceneDrawsAsTheReferenceDoes) {
    const auto [w, h] = GetParam();
    Game g(dir_ / "save", w, h);
    ASSERT_TRUE(g.Ok());
    g.DrawEveryFrame();
    g.Wait(1.0f);
    Check(g, "title-welcome");
    ASSERT_TRUE(g.Tap("whatsNewOKButton"));
    g.Wait(0.6f);
    Check(g, "title");

    ASSERT_TRUE(g.Tap("browseButton"));
    g.Wait(1.0f);
    Check(g, "browser");
    ASSERT_TRUE(g.Tap("tabBackButton"));
    g.Wait(1.0f);

    ASSERT_TRUE(g.Tap("helpButton"));
    g.Wait(1.0f);
    ASSERT_EQ(g.SceneName(), "HelpScene");
    Check(g, "help");
    ASSERT_TRUE(g.Tap("doneButton"));
    g.Wait(1.0f);

    ASSERT_TRUE(g.Tap("puzzleOfTheDayButton"));
    g.Wait(1.0f);
    ASSERT_EQ(g.SceneName(), "PuzzleScene");
    Check(g, "puzzle-start-dialog");
    ASSERT_TRUE(g.Tap("startDialogStartPuzzleButton"));
    g.Wait(0.6f);
    Check(g, "puzzle-before");

    PuzzleHolder* p = g.Puzzle();
    ASSERT_NE(p, nullptr);
    const int cells = p->view.numRows * p->view.numCols;
    g.RightMoves(cells / 3, true);
    Check(g, "puzzle-during-in-flight");
    g.Release();
    g.Wait(0.5f);

    ASSERT_TRUE(g.Tap("hintButton"));
    g.Frames(6);
    Check(g, "puzzle-dialog-growing");
    g.Wait(0.6f);
    Check(g, "puzzle-powerup-prompt");
    ASSERT_TRUE(g.Tap("genericDialogButton2"));
    g.Wait(0.6f);

    // The rest of the grid, then half the answer line.
    g.RightMoves(cells);
    g.Wait(2.0f);
    ASSERT_EQ(g.Puzzle()->play.Completion(), QUOTE_COMPLETE);
    g.RightMoves(g.Puzzle()->view.numAnsCols / 2);
    g.Wait(0.5f);
    Check(g, "puzzle-after");

    ASSERT_TRUE(g.Tap("mainMenuButton"));
    g.Wait(0.6f);
    Check(g, "puzzle-menu");
    ASSERT_TRUE(g.Tap("menuDialogReturnButton"));
    g.Wait(0.6f);

    g.RightMoves(g.Puzzle()->view.numAnsCols);
    g.Wait(1.6f);
    ASSERT_EQ(g.Puzzle()->play.Completion(), PUZZLE_COMPLETE);
    Check(g, "puzzle-victory");
    g.Wait(3.0f);
    Check(g, "puzzle-victory-later");
    EXPECT_EQ(checked_, 13);
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderCompare,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

}  // namespace

namespace {

// A still scene is not drawn again; a picture gliding a pixel is a drift; anything else, and a
// frame the renderer was told to forget, is a new frame.
TEST(SceneRendererChange, StillDriftingOrNew) {
    vl::Options o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
    vl::Engine engine(o);
    vl::GameObject* box = nullptr;
    engine.RegisterScene("T", [&box](vl::Scene& s) {
        box = s.CreateObject("box");
        vl::SpriteLook look;
        look.shape = vl::Shape::RoundedRect;
        look.width = look.height = 0.3f;
        look.fill = {0.9f, 0.4f, 0.2f, 1};
        box->AddComponent<vl::Sprite>(look);
    });
    engine.LoadSceneNow("T");
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        vl::SceneRenderer renderer(r, vl::FontDirOf(engine));
        using Change = vl::SceneRenderer::Change;
        auto step = [&] {
            const Change c = renderer.Prepare(engine.CurrentScene(), 320, 180);
            if (c != Change::None) renderer.Submit();
            return c;
        };
        EXPECT_EQ(step(), Change::Frame);
        EXPECT_EQ(step(), Change::None);
        box->localPosition.x += 1.0f / 90;  // one pixel: 90 pixels a unit on a 180-pixel-high screen
        EXPECT_EQ(step(), Change::Drift);
        EXPECT_EQ(step(), Change::None);
        box->localPosition.x += 0.2f;
        EXPECT_EQ(step(), Change::Frame);
        box->GetComponent<vl::Sprite>()->color = {1, 1, 1, 0.5f};
        EXPECT_EQ(step(), Change::Frame);
        renderer.ForgetFrame();
        EXPECT_EQ(step(), Change::Frame);
        EXPECT_EQ(step(), Change::None);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}


// The title's clouds glide in scene units, so the pixels they cover a frame grow with the screen:
// a glide is a drift (drawn a third as often) by its size on the screen, not by a pixel count
// made for 1280x720.
TEST(SceneRendererChange, AGlideIsADriftAtEveryScreenSize) {
    struct Case { int w, h; float units; vl::SceneRenderer::Change expected; };
    using Change = vl::SceneRenderer::Change;
    const Case cases[] = {
        {320, 180, 1.0f / 90, Change::Drift},    // one pixel
        {1280, 720, 0.005f, Change::Drift},      // 1.8 pixels
        {2560, 1440, 0.005f, Change::Drift},     // 3.6 pixels
        {1170, 2532, 0.005f, Change::Drift},     // a dense phone upright: 6.3 pixels
        {1280, 720, 0.012f, Change::Frame},
        {2560, 1440, 0.012f, Change::Frame},
    };
    for (const Case& c : cases) {
        vl::Options o;
        o.headless = true;
        o.width = c.w;
        o.height = c.h;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        vl::Engine engine(o);
        vl::GameObject* box = nullptr;
        engine.RegisterScene("T", [&box](vl::Scene& s) {
            box = s.CreateObject("box");
            vl::SpriteLook look;
            look.shape = vl::Shape::RoundedRect;
            look.width = look.height = 0.3f;
            look.fill = {0.9f, 0.4f, 0.2f, 1};
            box->AddComponent<vl::Sprite>(look);
        });
        engine.LoadSceneNow("T");
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
        {
            vl::SceneRenderer renderer(r, vl::FontDirOf(engine));
            renderer.Prepare(engine.CurrentScene(), c.w, c.h);
            renderer.Submit();
            box->localPosition.x += c.units;
            EXPECT_EQ(renderer.Prepare(engine.CurrentScene(), c.w, c.h), c.expected) << c.w << "x" << c.h << ", " << c.units;
        }
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surf);
    }
}

}  // namespace
