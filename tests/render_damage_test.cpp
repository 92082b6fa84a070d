// What the window redraws of a frame: only the boxes where it changed, merged so that a text is
// never cut by a box (it gets a box of its own) and the damage stays near what changed. Checked
// on a few boxes, and on the busiest frame of the game (a tile dragged across the largest board)
// at the usual screen sizes, where the redrawn picture must also equal the frame drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../bench/puzzle_bench.h"
#include "platform/draw/SceneRenderer.h"

namespace {

std::string Str(const std::vector<SDL_Rect>& boxes) {
    std::string s;
    for (const SDL_Rect& r : boxes)
        s += "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + ")";
    return s;
}

TEST(DamageMerge, StaysNearWhatChangedAndNeverCutsAText) {
    // Three rows of three letters, 10x30 each, 40 apart: the board's cells in small.
    std::vector<SDL_Rect> letters;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) letters.push_back({col * 20, row * 40, 10, 30});
    struct Case {
        const char* what;
        std::vector<SDL_Rect> changed, texts, expected;
    };
    const Case cases[] = {
        {"a stripe lit across the middle row: its letters get boxes of their own, the other rows none",
         {{0, 50, 60, 6}},
         letters,
         {{0, 50, 60, 6}, {0, 40, 10, 30}, {20, 40, 10, 30}, {40, 40, 10, 30}}},
        {"a stripe that holds the letters it touches needs nothing more", {{0, 38, 60, 34}}, letters, {{0, 38, 60, 34}}},
        {"overlapping boxes become one, boxes apart stay apart",
         {{100, 100, 20, 20}, {110, 110, 20, 20}, {200, 0, 5, 5}},
         {},
         {{100, 100, 30, 30}, {200, 0, 5, 5}}},
        {"a letter's own box takes in a text it would cut in its turn",
         {{0, 0, 6, 4}},
         {{0, 0, 10, 10}, {8, 2, 10, 10}},
         {{0, 0, 6, 4}, {0, 0, 18, 12}}},
        {"what lies off the screen is left out, and a text is held by its part on the screen",
         {{-50, -50, 60, 60}, {400, 400, 10, 10}},
         {{-5, 5, 10, 10}},
         {{0, 0, 10, 10}, {0, 5, 5, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(vl::SceneRenderer::MergeDamage(c.changed, c.texts, 320, 240)), Str(c.expected)) << c.what;
}

// The busiest frame at three sizes: drawn where it changed, then the same frame drawn whole by a
// second renderer, frame after frame along the drag.
TEST(DamageMerge, ADragRedrawsLittleOfTheScreenAtEverySize) {
    struct Size { int w, h; };
    for (Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2560, 1440}}) {
        const int w = size.w, h = size.h;
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        puzzle_bench::Bench b(w, h);
        ASSERT_GE(b.largest, 0);
        ASSERT_TRUE(b.StartDrag()) << at;
        SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* rk = SDL_CreateSoftwareRenderer(kept);
        SDL_Renderer* rw = SDL_CreateSoftwareRenderer(whole);
        {
            vl::SceneRenderer changed(rk, vl::FontDirOf(*b.engine)), every(rw, vl::FontDirOf(*b.engine));
            double most = 0;
            for (int i = 0; i < 150; ++i) {
                b.DragFrame();
                changed.Draw(b.engine->CurrentScene(), w, h);
                SDL_RenderPresent(rk);
                if (i < 20) continue;  // the first frames draw the board whole
                long long area = 0;
                for (const SDL_Rect& r : changed.LastDamage()) area += static_cast<long long>(r.w) * r.h;
                most = std::max(most, static_cast<double>(area) / (static_cast<double>(w) * h));
                if (i % 50 != 49) continue;
                every.ForgetFrame();
                every.Draw(b.engine->CurrentScene(), w, h);
                SDL_RenderPresent(rw);
                size_t differ = 0;
                for (int y = 0; y < h; ++y) {
                    const auto* a = static_cast<const Uint32*>(kept->pixels) + static_cast<size_t>(y) * (kept->pitch / 4);
                    const auto* e = static_cast<const Uint32*>(whole->pixels) + static_cast<size_t>(y) * (whole->pitch / 4);
                    for (int x = 0; x < w; ++x) differ += a[x] != e[x];
                }
                EXPECT_EQ(differ, 0u) << at << ", frame " << i;
            }
            // What changes: the tile, its two arrows and the stripes of a row and a column (some
            // 5 % of the screen at the most, at every size; a sixth of it when the merge took in
            // the rows the stripes touched).
            EXPECT_LT(most, 0.08) << at;
        }
        b.EndDrag();
        SDL_DestroyRenderer(rk);
        SDL_DestroyRenderer(rw);
        SDL_FreeSurface(kept);
        SDL_FreeSurface(whole);
    }
}

}  // namespace
