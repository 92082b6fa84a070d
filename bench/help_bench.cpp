// One frame of the help scene while its pages scroll from one to the next (the page column moved
// by its tween, the index buttons re-tinted), in-process.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Log.h"
#include "help_scene/HelpScreen.h"
#include "in_process_game.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace {

void QuietLog(const std::string&) {}

void BM_HelpFrameDuringPageTurn(benchmark::State& state) {
    vl::SetLogSink(QuietLog);
    InProcessGame game(InProcessGame::ShippedOptions());
    vl::Engine& engine = game.engine();
    engine.LoadSceneNow("HelpScene");
    auto* help = game.Controller<HelpScreen>();
    if (!help) {
        state.SkipWithError("no help scene");
        return;
    }
    int page = 0;
    for (auto _ : state) {
        // A new turn, to the next page round, whenever the last one has arrived.
        if (!engine.CurrentScene()->tweens().IsRunning(HelpScreen::kScrollTag)) {
            page = (page + 1) % HelpScreen::TOTAL_PAGES;
            help->AnimateToPage(page);
        }
        engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HelpFrameDuringPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
