// One frame of the puzzle scene during the victory count-up on the largest puzzle of the shipped
// catalogue: the score bar and arrow moving, stars arriving, coins dropping and flying to the
// counter. Finishing the puzzle again for the next count-up is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/PuzzleCatalogue.h"
#include "scene_state/GameState.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Options.h"
#include "platform/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

void QuietLog(const std::string&) {}

// Opens the puzzle and finishes it at once, so the victory dialog starts counting up.
PuzzleHolder* FinishPuzzle(vl::Engine& engine, GameState& gs, int puzzle) {
    gs.handOver.selectedPuzzleNum = puzzle;
    gs.handOver.controlMode = gs.handOver.previousControlMode = PuzzleHolder::SOLVING_PUZZLE;
    gs.catalogue.puzzles[puzzle].score = 0;  // a first solution: the count-up pays coins
    engine.LoadSceneNow("PuzzleScene");
    auto* h = dynamic_cast<PuzzleHolder*>(engine.CurrentScene()->controller());
    if (!h || !h->selectedPuzzle) return nullptr;
    h->startDialogBox->SetActive(false);
    h->HideShroud();
    h->play.AddSeconds(30 - h->play.Seconds());  // a quick solve: three stars, the whole bar to count up
    const PuzzleData& p = *h->selectedPuzzle;
    for (int r = 0; r < h->view.numRows; ++r)
        for (int c = 0; c < h->view.numCols; ++c)
            if (h->board().IsCell(r, c) && h->board().Cell(r, c).status != RECEPTACLE_LOCKED)
                h->PlaceLetterAt(r, c, p.puzzleCharArray[r][c]);
    for (int k = 0; k < h->view.numAnsCols; ++k)
        if (h->board().IsAnsCell(k) && h->board().AnsCell(k).status != RECEPTACLE_LOCKED)
            h->PlaceAnsLetterAt(k, p.answerCharArray[k], -1);
    return h->play.Completion() == PUZZLE_COMPLETE ? h : nullptr;
}

void BM_VictoryCountUpFrame(benchmark::State& state) {
    vl::SetLogSink(QuietLog);
    GameState gs;
    vl::Options o;
    o.headless = true;
    o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
    vl::Engine engine(o);
    gs.progress.keyStore = &engine.prefs();
    engine.SetBackend(std::make_unique<vl::HeadlessBackend>());
    RegisterGameScenes(engine, gs);
    if (!LoadCatalogue(gs.catalogue, engine.resources()).ok) {
        state.SkipWithError("no catalogue");
        return;
    }
    gs.progress.soundMuted = true;
    int largest = 0, most = -1;
    for (size_t i = 0; i < gs.catalogue.puzzles.size(); ++i) {
        const PuzzleData& p = gs.catalogue.puzzles[i];
        const int cells = p.numRowsImmutable * p.numColsImmutable + p.numAnsColsImmutable;
        if (cells > most) {
            most = cells;
            largest = static_cast<int>(i);
        }
    }
    PuzzleHolder* h = FinishPuzzle(engine, gs, largest);
    if (!h) {
        state.SkipWithError("the puzzle did not finish");
        return;
    }
    long long coinsInFlight = 0;
    for (auto _ : state) {
        if (!engine.CurrentScene()->tweens().IsRunning("victory-countup") && engine.Time() > 1.0f) {
            state.PauseTiming();
            h = FinishPuzzle(engine, gs, largest);
            state.ResumeTiming();
            if (!h) break;
        }
        engine.Frame(1.0f / 60.0f);
        coinsInFlight += static_cast<long long>(h->victory.Coins().size());
    }
    state.counters["coins on screen"] =
        benchmark::Counter(static_cast<double>(coinsInFlight), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VictoryCountUpFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
