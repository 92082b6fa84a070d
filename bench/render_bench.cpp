// Drawing cost of the busiest frame the game draws: the largest puzzle of the catalogue, a tile in
// flight across the grid with its arrows and stripes, at 1280x720 and at 2560x1440.
// BM_FrameCopy is the floor the others are measured against: copying one 1280x720 RGBA frame from
// main memory (the buffers cycled through are larger than the last-level cache).
// BM_DrawBusyBoard draws that frame completely with SDL's software renderer (a window without a
// GPU, every headless screenshot), redrawing what changed since the frame before, and
// BM_DrawBusyBoardWhole the same with every pixel drawn again; BM_BusyBoardGeometry is what the CPU
// pays for the frame when a GPU renderer is behind it (everything built and walked, nothing handed
// to SDL). BM_DrawBusyBoardReference and BM_BusyBoardGeometryReference are the
// same frame drawn the way the game drew it before its looks were cached: every shape rebuilt as
// feathered triangles each frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/SceneRenderer.h"
#include "puzzle_bench.h"

namespace {

constexpr size_t kFrameBytes = 1280u * 720u * 4u;

void BM_FrameCopy(benchmark::State& state) {
    long l3 = sysconf(_SC_LEVEL3_CACHE_SIZE);
    size_t cache = l3 > 0 ? static_cast<size_t>(l3) : size_t{32} << 20;
    size_t total = std::clamp(cache * 3, size_t{96} << 20, size_t{256} << 20);
    size_t n = std::max<size_t>(total / kFrameBytes, 4);
    std::vector<std::vector<unsigned char>> frames(n, std::vector<unsigned char>(kFrameBytes, 1));
    size_t i = 0;
    for (auto _ : state) {
        std::memcpy(frames[(i + 1) % n].data(), frames[i].data(), kFrameBytes);
        benchmark::ClobberMemory();
        i = (i + 1) % n;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFrameBytes));
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

// One busy frame after another, each a step further along the drag, drawn by `renderer`.
void DrawFrames(benchmark::State& state, bool software, vl::SceneRenderer::Mode mode, bool whole = false) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    puzzle_bench::Bench b(w, h);
    if (b.largest < 0 || !b.StartDrag()) {
        state.SkipWithError("no catalogue or no row piles");
        return;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        vl::SceneRenderer renderer(r, vl::FontDirOf(*b.engine), mode);
        renderer.SetDryRun(!software);
        // The first sweep of the drag fills the cache; the frames measured are the game's
        // steady state while a tile is dragged to and fro.
        for (int i = 0; i < 240; ++i) {
            b.DragFrame();
            renderer.Draw(b.engine->CurrentScene(), w, h);
            SDL_RenderPresent(r);
        }
        const long long rendered = renderer.RenderedLooks();
        for (auto _ : state) {
            b.DragFrame();
            if (whole) renderer.ForgetFrame();
            renderer.Draw(b.engine->CurrentScene(), w, h);
            SDL_RenderPresent(r);
        }
        state.counters["pictures"] = static_cast<double>(renderer.CachedLooks());
        state.counters["rendered/frame"] =
            static_cast<double>(renderer.RenderedLooks() - rendered) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    }
    b.EndDrag();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}
void BM_DrawBusyBoard(benchmark::State& s) { DrawFrames(s, true, vl::SceneRenderer::Mode::Cached); }
void BM_DrawBusyBoardWhole(benchmark::State& s) { DrawFrames(s, true, vl::SceneRenderer::Mode::Cached, true); }
void BM_BusyBoardGeometry(benchmark::State& s) { DrawFrames(s, false, vl::SceneRenderer::Mode::Cached); }
void BM_DrawBusyBoardReference(benchmark::State& s) { DrawFrames(s, true, vl::SceneRenderer::Mode::Reference); }
void BM_BusyBoardGeometryReference(benchmark::State& s) { DrawFrames(s, false, vl::SceneRenderer::Mode::Reference); }
BENCHMARK(BM_DrawBusyBoard)->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBusyBoardWhole)->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBoardGeometry)->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBusyBoardReference)->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBoardGeometryReference)->Args({1280, 720})->Args({1920, 1080})->Args({2560, 1440})->Unit(benchmark::kMillisecond);

}  // namespace
