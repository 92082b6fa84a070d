// The puzzle scene's two hot paths on the largest puzzle of the shipped catalogue:
// BM_PuzzleSceneStart builds the whole scene and board (templates, piles, cells, answer line) as
// a launch does; BM_PuzzleFrameDuringDrag is one frame step while a finger drags a row tile
// across the grid (target search, arrows, stripe highlighting, tweens).
#include <benchmark/benchmark.h>

#include "puzzle_bench.h"

namespace {

using puzzle_bench::Bench;

void BM_PuzzleSceneStart(benchmark::State& st) {
    Bench b;
    if (b.largest < 0) {
        st.SkipWithError("no catalogue");
        return;
    }
    for (auto _ : st) {
        PuzzleHolder* h = b.Open();
        benchmark::DoNotOptimize(h);
    }
    st.SetLabel("puzzle " + std::to_string(b.largest));
}
BENCHMARK(BM_PuzzleSceneStart)->Unit(benchmark::kMillisecond);

void BM_PuzzleFrameDuringDrag(benchmark::State& st) {
    Bench b;
    if (b.largest < 0 || !b.StartDrag()) {
        st.SkipWithError("no catalogue or no row piles");
        return;
    }
    for (auto _ : st) b.DragFrame();
    b.EndDrag();
}
BENCHMARK(BM_PuzzleFrameDuringDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
