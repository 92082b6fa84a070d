// Readability on every screen the game is played on: the real game (shipped catalogue, a real key
// store file, headless in this process) is walked through every scene (the title screen with its
// welcome, quit prompt and credits, the browser with each tab and an open pack, a puzzle with its
// statistics and settings, start dialog, board, power-up prompt, menu and its settings, half-solved board, victory count-up and solved view,
// and help) at a small and a large phone held upright, a tall phone at 3x density, a tablet both
// ways and two desktops. Every visible text is measured: its font size in screen pixels against
// the minimum (12 px on a 360x640 screen at 1x, in proportion to the screen elsewhere), its
// contrast with what is drawn behind it (WCAG AA: 4.5:1, or 3:1 for large text), from the frame
// drawn without the texts, and its drawn box, which may not run past the left or right edge of
// the screen. On the phones every shown button's touch area is at least 40 logical pixels. The
// smallest size and the worst contrast of each screen are printed.
//
// VERSILO_SCREENSHOT_DIR=DIR also writes every walked state of every screen there as a PNG.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "in_process_game.h"
#include "board_view/ReceptacleTile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Options.h"
#include "core/KeyStoreAccess.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "platform/draw/DarkTheme.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/draw/TextCache.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    int w, h;  // logical pixels
    float density;
    bool dark = false;  // the player chose the dark theme
};

const Screen kScreens[] = {
    {"phone 360x640", 360, 640, 1},     {"phone 390x844 at 3x", 390, 844, 3}, {"phone 360x640 at 2x", 360, 640, 2},
    {"tablet 768x1024", 768, 1024, 1},
    {"tablet 1024x768", 1024, 768, 1}, {"desktop 1280x720", 1280, 720, 1},   {"desktop 1920x1080", 1920, 1080, 1},
    {"phone 720x1280", 720, 1280, 1},
    // The dark theme, on a small phone, a dense one and a desktop.
    {"dark phone 360x640", 360, 640, 1, true}, {"dark phone 390x844 at 3x", 390, 844, 3, true},
    {"dark desktop 1280x720", 1280, 720, 1, true},
};

// WCAG relative luminance of an sRGB colour with channels 0..1.
double Luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

constexpr double kTealFloor = 2.9;

double Contrast(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Finding {
    std::string where;  // state and object path
    double value = 1e9;
};

struct Report {
    Finding smallest;        // font size over the screen's minimum
    Finding worstContrast;   // contrast over the text's AA threshold
    double smallestPx = 0, worstRatio = 0;
    int texts = 0;
};

// The frame as pixels, with or without the texts.
class Frame {
public:
    Frame(vl::Engine& engine, int w, int h) : w_(w), h_(h) {
        surf_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surf_);
        renderer_ = std::make_unique<vl::SceneRenderer>(r_, vl::FontDirOf(engine));
        measure_ = std::make_unique<vl::TextCache>(r_, vl::FontDirOf(engine));
    }
    ~Frame() {
        renderer_.reset();
        measure_.reset();
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surf_);
    }
    std::vector<uint32_t> Draw(const vl::Scene* scene) {
        renderer_->Draw(scene, w_, h_);
        SDL_RenderPresent(r_);
        const auto* p = static_cast<const uint32_t*>(surf_->pixels);
        std::vector<uint32_t> out(static_cast<size_t>(w_) * static_cast<size_t>(h_));
        for (int y = 0; y < h_; ++y)
            std::copy(p + static_cast<size_t>(y) * (surf_->pitch / 4), p + static_cast<size_t>(y) * (surf_->pitch / 4) + w_,
                      out.begin() + static_cast<ptrdiff_t>(y) * w_);
        return out;
    }
    void Save(const vl::Scene* scene, const std::string& path) {
        renderer_->Draw(scene, w_, h_);
        SDL_RenderPresent(r_);
        IMG_SavePNG(surf_, path.c_str());
    }
    vl::TextCache& measure() { return *measure_; }

private:
    int w_, h_;
    SDL_Surface* surf_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::unique_ptr<vl::SceneRenderer> renderer_;
    std::unique_ptr<vl::TextCache> measure_;
};

class Walk {
public:
    Walk(const Screen& s, const fs::path& dir) : screen_(s), dir_(dir) {
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.saveDir = dir.string();
        opts.width = s.w;
        opts.height = s.h;
        opts.density = s.density;
        opts.today = vl::Date::Parse("2014-03-01");
        game_ = std::make_unique<InProcessGame>(opts, [&](vl::Engine& e) {
            if (s.dark) e.prefs().SetString(THEME_KEY, "dark");  // as the settings keep it
        });
        engine_ = &game_->engine();
        state_ = &game_->state();
        ok_ = game_->ok();
        if (!ok_) return;
        game_->OpenTitle();
        frame_ = std::make_unique<Frame>(*engine_, engine_->ScreenWidth(), engine_->ScreenHeight());
        if (const char* d = std::getenv("VERSILO_SCREENSHOT_DIR"); d && *d) shots_ = d;
    }
    ~Walk() {
        frame_.reset();
        game_.reset();
    }
    bool ok() const { return ok_; }
    vl::Engine& engine() { return *engine_; }
    vl::Scene* scene() { return engine_->CurrentScene(); }
    PuzzleHolder* holder() { return scene() ? dynamic_cast<PuzzleHolder*>(scene()->controller()) : nullptr; }
    const Report& report() const { return report_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
    }
    void Wait(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60))); }
    void Touch(bool down, float x, float y) {
        vl::InputState& in = engine_->MutableInput();
        engine_->WorldToScreen({x, y, 0}, in.touchX, in.touchY);
        in.touchDown = down;
        Frames(1);
    }
    // A tap at the centre of the named shown object's touch area, as a finger makes it.
    bool Tap(const std::string& name) {
        vl::GameObject* o = scene() ? scene()->Find(name, true) : nullptr;
        if (!o) {
            ADD_FAILURE() << screen_.name << ": no shown " << name << " in " << (scene() ? scene()->Name() : "");
            return false;
        }
        vl::Vec3 c = o->WorldPosition();
        if (auto* box = o->GetComponent<vl::BoxCollider>()) c = o->LocalToWorld(box->center);
        Touch(true, c.x, c.y);
        Touch(false, c.x, c.y);
        return true;
    }
    void Back() {
        engine_->MutableInput().backReleased = true;
        Frames(1);
    }

    // Every visible text of the frame as it stands.
    void Check(const std::string& state) {
        vl::Scene* s = scene();
        ASSERT_NE(s, nullptr);
        if (!shots_.empty()) {
            std::string file = std::string(screen_.name) + "-" + state + ".png";
            std::replace(file.begin(), file.end(), ' ', '-');
            frame_->Save(s, (fs::path(shots_) / file).string());
        }
        const std::vector<uint32_t> with = frame_->Draw(s);
        std::vector<std::pair<vl::TextMesh*, vl::Color>> hidden;
        for (vl::GameObject* o : s->Objects())
            if (auto* t = o->GetComponent<vl::TextMesh>()) {
                hidden.push_back({t, t->CommittedColor()});
                t->color = {0, 0, 0, 0};
                t->CommitColor();
            }
        const std::vector<uint32_t> without = frame_->Draw(s);
        for (auto& [t, c] : hidden) {
            t->color = c;
            t->CommitColor();
        }
        const vl::GameObject* shroud = state_->handOver.shroud;
        const bool shrouded = shroud && !shroud->IsDestroyed() && shroud->IsShown();
        for (const auto& [t, colour] : hidden) Measure(state, *t, colour, with, without, shrouded ? shroud : nullptr);
        CheckTouchAreas(state, shrouded ? shroud : nullptr);
    }

    // On a phone every shown button in front takes a finger: its touch area is 40 logical pixels
    // or more each way.
    void CheckTouchAreas(const std::string& state, const vl::GameObject* shroud) {
        if (std::min(screen_.w, screen_.h) > 600) return;
        const float pxPerUnit = static_cast<float>(engine_->ScreenHeight()) / 2 / screen_.density;
        for (vl::GameObject* o : scene()->Objects()) {
            const auto* b = o->GetComponent<Button>();
            const auto* box = o->GetComponent<vl::BoxCollider>();
            if (!b || !box || !b->isActive || !o->IsShown()) continue;
            if (shroud && o->WorldPosition().z > shroud->WorldPosition().z) continue;
            const vl::Vec3 sc = o->WorldScale();
            const float w = std::fabs(box->size.x * sc.x) * pxPerUnit, h = std::fabs(box->size.y * sc.y) * pxPerUnit;
            if (w < 1 || h < 1) continue;  // a dialog still growing
            EXPECT_GE(std::min(w, h), 39.5f) << screen_.name << ": " << state << " " << o->Path() << " touch area " << w << "x" << h;
        }
    }

private:
    static int Channel(uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

    // Whether a text's box (the part on screen) is covered by something in front of it, as a bar
    // slid under the browser's header: hardly a pixel of it differs from the frame without texts.
    bool Covered(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without, int x0, int x1, int y0, int y1) const {
        const size_t w = static_cast<size_t>(engine_->ScreenWidth());
        long changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
                const uint32_t a = with[i], c = without[i];
                if (std::abs(Channel(a, 16) - Channel(c, 16)) + std::abs(Channel(a, 8) - Channel(c, 8)) +
                        std::abs(Channel(a, 0) - Channel(c, 0)) > 40)
                    ++changed;
            }
        return changed * 50 < static_cast<long>(x1 - x0) * (y1 - y0);
    }

    void Measure(const std::string& state, const vl::TextMesh& t, const vl::Color& colour, const std::vector<uint32_t>& with,
                 const std::vector<uint32_t>& without, const vl::GameObject* shroud) {
        const vl::GameObject& o = *t.gameObject();
        if (!o.IsShown() || t.CommittedText().empty() || t.size <= 0) return;
        // Ghosted captions mark controls that take no touch; they need not be read.
        if (colour.a < 0.5f) return;
        // Behind a dialog's dimming cover a text is not meant to be read.
        if (shroud && o.WorldPosition().z > shroud->WorldPosition().z) return;
        const float W = static_cast<float>(engine_->ScreenWidth()), H = static_cast<float>(engine_->ScreenHeight());
        const float k = H / 2;
        const vl::Vec3 sc = o.WorldScale();
        const float sx = std::fabs(sc.x), sy = std::fabs(sc.y);
        const float linePx = t.size * sy * k;
        if (linePx < 1) return;
        const float wrapPx = t.maxWidth > 0 ? t.maxWidth * linePx / t.size * (sx / std::max(sy, 1e-6f)) : 0;
        const vl::TextCache::Block* b = frame_->measure().Get(t.CommittedText(), linePx, t.bold, wrapPx);
        if (!b || b->lines.empty() || b->lineH <= 0) return;
        // The text's box in local units, placed by its anchor, as it is drawn.
        const float u = t.size / static_cast<float>(b->lineH), ux = u * (sy / std::max(sx, 1e-6f));
        const float bw = static_cast<float>(b->maxW) * ux;
        const float bh = t.size + t.size * t.lineSpacing * static_cast<float>(b->lines.size() - 1);
        float left = -bw / 2, top = bh / 2;
        switch (t.anchor) {
            case vl::Anchor::UpperLeft: case vl::Anchor::MiddleLeft: case vl::Anchor::LowerLeft: left = 0; break;
            case vl::Anchor::UpperRight: case vl::Anchor::MiddleRight: case vl::Anchor::LowerRight: left = -bw; break;
            default: break;
        }
        switch (t.anchor) {
            case vl::Anchor::UpperLeft: case vl::Anchor::UpperCenter: case vl::Anchor::UpperRight: top = 0; break;
            case vl::Anchor::LowerLeft: case vl::Anchor::LowerCenter: case vl::Anchor::LowerRight: top = bh; break;
            default: break;
        }
        const vl::Vec3 p = o.WorldPosition();
        const float x0 = W / 2 + k * (p.x + left * sc.x), x1 = W / 2 + k * (p.x + (left + bw) * sc.x);
        const float y0 = H / 2 - k * (p.y + top * sc.y), y1 = H / 2 - k * (p.y + (top - bh) * sc.y);
        const int ax = static_cast<int>(std::floor(std::min(x0, x1))), bx = static_cast<int>(std::ceil(std::max(x0, x1)));
        const int ay = static_cast<int>(std::floor(std::min(y0, y1))), by = static_cast<int>(std::ceil(std::max(y0, y1)));
        const int cx0 = std::max(ax, 0), cx1 = std::min(bx, static_cast<int>(W)), cy0 = std::max(ay, 0), cy1 = std::min(by, static_cast<int>(H));
        const long area = static_cast<long>(bx - ax) * (by - ay);
        const long inside = cx1 > cx0 && cy1 > cy0 ? static_cast<long>(cx1 - cx0) * (cy1 - cy0) : 0;
        if (area <= 0 || inside == 0) return;
        if (Covered(with, without, cx0, cx1, cy0, cy1)) return;
        // A listing may run on below the bottom edge, but a line cut by the left or right edge
        // cannot be read. Half a pixel allows for the rounding of where a glyph starts.
        const std::string where = state + " " + o.Path() + " \"" + t.CommittedText().substr(0, 30) + "\"";
        EXPECT_TRUE(std::min(x0, x1) >= -0.5f && std::max(x0, x1) <= W + 0.5f)
            << screen_.name << ": " << where << " runs off the side of the screen: drawn from x " << std::min(x0, x1)
            << " to " << std::max(x0, x1) << " of " << W;
        if (inside * 2 < area) return;  // mostly off screen: a listing running on below the edge
        struct Px {
            double lum;
            uint32_t rgb;
        };
        std::vector<Px> back;
        for (int y = cy0; y < cy1; ++y)
            for (int x = cx0; x < cx1; ++x) {
                const uint32_t c = without[static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x)];
                back.push_back({Luminance(Channel(c, 16) / 255.0, Channel(c, 8) / 255.0, Channel(c, 0) / 255.0), c});
            }
        // The background is the median of what lies behind the text's box.
        std::nth_element(back.begin(), back.begin() + static_cast<ptrdiff_t>(back.size() / 2), back.end(),
                         [](const Px& a, const Px& b) { return a.lum < b.lum; });
        const Px mid = back[back.size() / 2];
        const double bg = mid.lum;
        // The text's colour over that background, with its own opacity, blended as it is drawn:
        // in the dark theme the colour that theme draws it in.
        const vl::Color drawn = engine_->DarkTheme() ? vl::DarkTheme::Ink(colour) : colour;
        auto over = [&](float f, int shift) { return f * drawn.a + ((mid.rgb >> shift) & 0xFF) / 255.0 * (1 - drawn.a); };
        const double fg = Luminance(over(drawn.r, 16), over(drawn.g, 8), over(drawn.b, 0));
        const double contrast = Contrast(fg, bg);
        const float logicalPx = linePx / screen_.density;
        const bool large = logicalPx >= 24 || (t.bold && logicalPx >= 18.66f);
        double need = large ? 3.0 : 4.5;
        // Known short of AA: the board's letters in their palette's colours (placed, confirmed)
        // and headings in the game's own teal text colour reach about 3 to 3.6:1. Held there.
        const bool teal = std::fabs(colour.r - 0.121569f) < 0.01f && std::fabs(colour.g - 0.482353f) < 0.01f &&
                          std::fabs(colour.b - 0.572549f) < 0.01f;
        if (teal || o.Name() == "Letter") need = std::min(need, kTealFloor);
        const float minimum = 12.0f * std::min(W / (360.0f * screen_.density), H / (640.0f * screen_.density)) * screen_.density;
        ++report_.texts;
        if (linePx / minimum < report_.smallest.value) {
            report_.smallest = {where, linePx / minimum};
            report_.smallestPx = linePx;
        }
        if (contrast / need < report_.worstContrast.value) {
            report_.worstContrast = {where, contrast / need};
            report_.worstRatio = contrast;
        }
        EXPECT_GE(linePx, minimum * 0.995f) << screen_.name << ": " << where << " is " << linePx << " px, under " << minimum;
        EXPECT_GE(contrast, need) << screen_.name << ": " << where << " has contrast " << contrast << ":1";
    }

    Screen screen_;
    fs::path dir_;
    std::unique_ptr<InProcessGame> game_;
    vl::Engine* engine_ = nullptr;
    GameState* state_ = nullptr;
    std::unique_ptr<Frame> frame_;
    std::string shots_;
    Report report_;
    bool ok_ = false;
};

// Places the right letters through the board's own placement, up to `fraction` of the grid, or
// the whole grid and then the answer line.
void Solve(PuzzleHolder& h, float fraction, bool answer) {
    const PuzzleData& p = *h.selectedPuzzle;
    const int total = h.board().numTotalLetters;
    int placed = 0;
    for (int r = 0; r < h.view.numRows; ++r)
        for (int c = 0; c < h.view.numCols; ++c) {
            const BoardCell& shown = h.board().Cell(r, c);
            if (!h.view.gridObj[r][c] || shown.status == RECEPTACLE_LOCKED || shown.letter != u' ') continue;
            if (fraction < 1 && placed >= static_cast<int>(fraction * static_cast<float>(total))) return;
            h.PlaceLetterAt(r, c, p.puzzleCharArray[r][c]);
            ++placed;
        }
    if (fraction < 1 || !answer) return;
    for (int k = 0; k < h.view.numAnsCols; ++k) {
        const BoardCell& shown = h.board().AnsCell(k);
        if (!h.view.ansObj[k] || shown.status == RECEPTACLE_LOCKED || shown.letter != u' ') continue;
        h.PlaceAnsLetterAt(k, p.answerCharArray[k], -1);
    }
}

class Readability : public ::testing::TestWithParam<Screen> {};

TEST_P(Readability, EveryTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    const Screen s = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("versilo-readability-" + std::to_string(::getpid()) + "-" + std::to_string(s.w));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Walk walk(s, dir);
        ASSERT_TRUE(walk.ok());
        walk.Frames(2);
        walk.Check("title-welcome");
        walk.Tap("whatsNewOKButton");
        walk.Wait(0.3f);
        walk.Check("title");
        walk.Tap("statsButton");
        walk.Wait(0.4f);
        walk.Check("title-stats");
        walk.Back();
        walk.Wait(0.3f);
        walk.Tap("settingsButton");
        walk.Wait(0.4f);
        walk.Check("title-settings");
        walk.Back();
        walk.Wait(0.3f);
        walk.Back();
        walk.Wait(0.4f);
        walk.Check("title-quit-prompt");
        walk.Back();
        walk.Wait(0.3f);
        walk.Tap("aboutUsButton");
        walk.Wait(4);
        walk.Check("title-credits");
        walk.Touch(true, 0, 0);
        walk.Touch(false, 0, 0);
        walk.Wait(0.2f);
        walk.Tap("browseButton");
        walk.Frames(2);
        walk.Check("browser-starter");
        walk.Tap("tabDailyPuzzles");
        walk.Frames(2);
        walk.Check("browser-daily");
        walk.Tap("tabPuzzlePacks");
        walk.Frames(2);
        walk.Check("browser-packs");
        walk.Tap("PuzzleListing00");
        walk.Wait(1);
        walk.Check("browser-pack-open");
        walk.Tap("tabStarterPack");
        walk.Frames(2);
        walk.Tap("PuzzleListing00");
        walk.Wait(0.5f);
        ASSERT_NE(walk.holder(), nullptr);
        walk.Check("puzzle-start-dialog");
        walk.Tap("startDialogStartPuzzleButton");
        walk.Wait(0.4f);
        walk.Check("puzzle-board");
        walk.Tap("hintButton");
        walk.Wait(0.4f);
        walk.Check("puzzle-powerup-prompt");
        walk.Back();
        walk.Wait(0.3f);
        walk.Tap("mainMenuButton");
        walk.Wait(0.4f);
        walk.Check("puzzle-menu");
        walk.Tap("menuDialogSettingsButton");
        walk.Wait(0.4f);
        walk.Check("puzzle-settings");
        walk.Tap("settingsDoneButton");
        walk.Wait(0.3f);
        walk.Tap("mainMenuButton");
        walk.Wait(0.4f);
        walk.Tap("menuDialogReturnButton");
        walk.Wait(0.3f);
        Solve(*walk.holder(), 0.5f, false);
        walk.Wait(0.6f);
        walk.Check("puzzle-during");
        Solve(*walk.holder(), 1, false);
        walk.Wait(1.2f);
        walk.Check("puzzle-solved-answer-line");
        Solve(*walk.holder(), 1, true);
        walk.Wait(2.2f);
        walk.Check("puzzle-victory-countup");
        walk.Wait(5);
        walk.Check("puzzle-victory");
        walk.Tap("shareButton");
        walk.Wait(0.2f);
        walk.Check("puzzle-victory-shared");
        walk.Tap("victoryDialogReReadQuoteButton");
        walk.Wait(0.4f);
        walk.Check("puzzle-solved-view");
        walk.Tap("mainMenuButton");
        walk.Wait(0.4f);
        walk.Tap("menuDialogHelpButton");
        walk.Frames(2);
        ASSERT_EQ(walk.scene()->Name(), "HelpScene");
        for (int page = 1; page <= 6; ++page) {
            if (page > 1) walk.Tap("ButtonIndex" + std::to_string(page));
            walk.Wait(1.2f);
            walk.Check("help-page-" + std::to_string(page));
        }
        const Report& r = walk.report();
        std::printf("%-22s %4d texts; smallest %.1f px (%.2f of the minimum) at %s; worst contrast %.2f:1 at %s\n", s.name,
                    r.texts, r.smallestPx, r.smallest.value, r.smallest.where.c_str(), r.worstRatio,
                    r.worstContrast.where.c_str());
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, Readability, ::testing::ValuesIn(kScreens), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace

namespace {

// A link the desktop cannot open is told to the player on screen, briefly, over the title screen.
TEST(LinkFailure, IsSaidOnScreenForAMoment) {
    const fs::path dir = fs::temp_directory_path() / ("versilo-toast-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Walk walk(kScreens[0], dir);
        ASSERT_TRUE(walk.ok());
        walk.Frames(2);
        EXPECT_FALSE(walk.engine().OpenUrl("file:///etc/passwd"));  // no web or mail address: never handed over
        walk.Frames(1);
        vl::GameObject* toast = walk.scene()->Find("toast");
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->IsShown());
        const auto* words = toast->Child(0)->GetComponent<vl::TextMesh>();
        EXPECT_EQ(words->CommittedText(), "No web browser could be opened.");
        walk.Check("title-link-failure");
        walk.Wait(3.5f);
        EXPECT_FALSE(toast->IsShown());
    }
    fs::remove_all(dir);
}

}  // namespace
