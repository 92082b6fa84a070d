// One frame of the puzzle scene during the victory count-up on the largest puzzle of the shipped
// catalogue: the score bar and arrow moving, stars arriving, coins dropping and flying to the
// counter. Finishing the puzzle again for the next count-up is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/Log.h"
#include "in_process_game.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

void QuietLog(const std::string&) {}

// Opens the puzzle and finishes it at once, so the victory dialog starts counting up.
PuzzleHolder* FinishPuzzle(InProcessGame& game, int puzzle) {
    game.state().catalogue.puzzles[puzzle].score = 0;  // a first solution: the count-up pays coins
    game.OpenPuzzle(puzzle);
    auto* h = game.Controller<PuzzleHolder>();
    if (!h || !h->selectedPuzzle) return nullptr;
    h->startDialog.box->SetActive(false);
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
    InProcessGame game(InProcessGame::ShippedOptions());
    vl::Engine& engine = game.engine();
    GameState& gs = game.state();
    if (!game.ok()) {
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
    PuzzleHolder* h = FinishPuzzle(game, largest);
    if (!h) {
        state.SkipWithError("the puzzle did not finish");
        return;
    }
    long long coinsInFlight = 0;
    for (auto _ : state) {
        if (!engine.CurrentScene()->tweens().IsRunning("victory-countup") && engine.Time() > 1.0f) {
            state.PauseTiming();
            h = FinishPuzzle(game, largest);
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
