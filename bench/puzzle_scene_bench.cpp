// The puzzle scene's two hot paths on the largest puzzle of the shipped catalogue:
// BM_PuzzleSceneStart builds the whole scene and board (templates, piles, cells, answer line) as
// a launch does; BM_PuzzleFrameDuringDrag is one frame step while a finger drags a row tile
// across the grid (target search, arrows, stripe highlighting, tweens).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/BoardModel.h"
#include "board_view/Tile.h"
#include "core/PuzzleCatalogue.h"
#include "scene_state/GameState.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/Options.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

struct Bench {
    GameState state;
    std::unique_ptr<vl::Engine> engine;
    int largest = -1;

    Bench() {
        vl::Options opts;
        opts.headless = true;
        opts.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        engine = std::make_unique<vl::Engine>(opts);
        engine->SetBackend(std::make_unique<vl::HeadlessBackend>());
        RegisterGameScenes(*engine);
        if (!LoadCatalogue(state.catalogue, engine->resources()).ok) return;
        // The largest puzzle: the most cells of grid and answer line together.
        int most = -1;
        for (size_t i = 0; i < state.catalogue.puzzles.size(); ++i) {
            PuzzleData& p = state.catalogue.puzzles[i];
            const int cells = p.numRowsImmutable * p.numColsImmutable + p.numAnsColsImmutable;
            if (cells > most) {
                most = cells;
                largest = static_cast<int>(i);
            }
        }
        state.progress.currencyLeft = 250;
        state.progress.soundMuted = true;
    }

    PuzzleHolder* Open() {
        state.puzzle.selectedPuzzleNum = largest;
        state.puzzle.controlMode = state.puzzle.previousControlMode = 0;
        engine->LoadSceneNow("PuzzleScene");
        return dynamic_cast<PuzzleHolder*>(engine->CurrentScene()->controller());
    }
};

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
    if (b.largest < 0) {
        st.SkipWithError("no catalogue");
        return;
    }
    PuzzleHolder* h = b.Open();
    // Straight to the board, as the start button would.
    h->startDialogBox->SetActive(false);
    h->HideShroud();
    b.state.puzzle.controlMode = PuzzleHolder::SOLVING_PUZZLE;

    // Press the fullest row's first pile, then sweep the finger over the grid's columns.
    size_t row = 0;
    while (row < h->rowLetterObj.size() && h->rowLetterObj[row].empty()) ++row;
    if (row == h->rowLetterObj.size()) {
        st.SkipWithError("no row piles");
        return;
    }
    const vl::Vec3 from = h->rowLetterObj[row].front()->gameObject()->WorldPosition();
    const float left = h->gridX, right = h->gridX + h->tileHorSpacing * (h->numCols - 1);
    auto& input = b.engine->MutableInput();
    b.engine->WorldToScreen(from, input.touchX, input.touchY);
    input.touchDown = true;
    b.engine->Frame(1.0f / 60);
    int step = 0;
    for (auto _ : st) {
        const float t = static_cast<float>(step++ % 120) / 119.0f;
        b.engine->WorldToScreen({left + (right - left) * t, from.y, 0}, input.touchX, input.touchY);
        b.engine->Frame(1.0f / 60);
    }
    input.touchDown = false;
    b.engine->Frame(1.0f / 60);
}
BENCHMARK(BM_PuzzleFrameDuringDrag)->Unit(benchmark::kMicrosecond);

}  // namespace
