// One frame of the help scene while its pages scroll from one to the next (the page column moved
// by its tween, the index buttons re-tinted), in-process.
#include <benchmark/benchmark.h>

#include <string>

#include "scene_state/GameState.h"
#include "game/Scenes.h"
#include "scene_state/GameStartup.h"
#include "help_scene/HelpScreen.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"

namespace {

void QuietLog(const std::string&) {}

void BM_HelpFrameDuringPageTurn(benchmark::State& state) {
    vl::SetLogSink(QuietLog);
    GameState gs;
    vl::Options o;
    o.headless = true;
    o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
    vl::Engine engine(o);
    gs.progress.keyStore = &engine.prefs();
    RegisterGameScenes(engine, gs);
    GameStartup::DoWhenAppStartsUp(gs, engine);
    engine.LoadSceneNow("HelpScene");
    auto* help = dynamic_cast<HelpScreen*>(engine.CurrentScene()->controller());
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
