// The puzzle browser on the catalogue as it first shipped and on the shipped one side by side: the
// title scene's start into the browser (its lists built from every daily puzzle and pack), and one
// frame while a fling scrolls a month of 31 daily puzzles: the column moved, re-stacked and its
// bars reused at both ends.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "catalogue_editions.h"
#include "core/Log.h"
#include "in_process_game.h"
#include "platform/Engine.h"
#include "title_scene/TitleScreen.h"

namespace {

void QuietLog(const std::string&) {}

// The shipped game (or its first edition) on a day of July 2014, its log quiet, before any scene.
std::unique_ptr<InProcessGame> BrowsingGame(bool firstEdition) {
    vl::SetLogSink(QuietLog);
    vl::Options o = InProcessGame::ShippedOptions();
    o.dataDir = bench_catalogue::DataDir(firstEdition);
    o.today = vl::Date{2014, 7, 20};
    return std::make_unique<InProcessGame>(o);
}

// A start of the title scene straight into the browser, as on the return from a puzzle.
void BM_TitleSceneStartIntoBrowser(benchmark::State& state, bool firstEdition) {
    std::unique_ptr<InProcessGame> game = BrowsingGame(firstEdition);
    vl::Engine& engine = game->engine();
    GameState& gs = game->state();
    gs.handOver.titleScreenControlMode = TitleScreen::BROWSING_PUZZLES;
    engine.LoadSceneNow("TitleScreenScene");  // the catalogue loaded once, as in a run
    for (auto _ : state) {
        gs.handOver.titleScreenControlMode = TitleScreen::BROWSING_PUZZLES;
        engine.LoadSceneNow("TitleScreenScene");
        benchmark::DoNotOptimize(engine.CurrentScene());
    }
}
BENCHMARK_CAPTURE(BM_TitleSceneStartIntoBrowser, first_edition, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TitleSceneStartIntoBrowser, through_2027, false)->Unit(benchmark::kMillisecond);

void BM_BrowserFrameDuringFling(benchmark::State& state, bool firstEdition) {
    std::unique_ptr<InProcessGame> game = BrowsingGame(firstEdition);
    vl::Engine& engine = game->engine();
    GameState& gs = game->state();
    // Open straight on the browser, then on the daily tab's newest month: July 2014, 31 puzzles.
    gs.handOver.titleScreenControlMode = TitleScreen::BROWSING_PUZZLES;
    engine.LoadSceneNow("TitleScreenScene");
    auto* title = dynamic_cast<TitleScreen*>(engine.CurrentScene()->controller());
    if (title) title->SetBrowserTab(TitleScreen::TAB_DAILY_PUZZLES);
    if (!title || title->browser.curPageSize != PuzzleBrowser::MAX_PAGE_SIZE) {
        state.SkipWithError("the browser did not open on a long month");
        return;
    }
    const size_t objects = engine.CurrentScene()->ObjectCount();
    float direction = 1;
    long long reused = 0;
    int lastTop = title->browser.minButtonIndex;
    for (auto _ : state) {
        // A new fling, the other way, whenever the last one has died away.
        if (std::fabs(title->browser.deltaY) < 1.0f) {
            title->browser.deltaY = direction * 150.0f;
            direction = -direction;
        }
        engine.Frame(1.0f / 60.0f);
        if (title->browser.minButtonIndex != lastTop) {
            ++reused;
            lastTop = title->browser.minButtonIndex;
        }
    }
    if (engine.CurrentScene()->ObjectCount() != objects) state.SkipWithError("scrolling made objects");
    state.counters["bar reuses per frame"] =
        benchmark::Counter(static_cast<double>(reused), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_BrowserFrameDuringFling, first_edition, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BrowserFrameDuringFling, through_2027, false)->Unit(benchmark::kMicrosecond);

}  // namespace
