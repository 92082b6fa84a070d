// A key store save of a typical flush, on a real file: the store a player has after a first start
// on the shipped catalogue, and the flush of a puzzle in progress (its score string, the clock,
// the power-up flags and six grid rows), as a pause or the menu writes it. The file is synced on
// every save, so the figure is mostly the disk's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/AppStartup.h"
#include "scene_state/GameStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "core/Log.h"

namespace {

namespace fs = std::filesystem;

void QuietLog(const std::string&) {}

void BM_KeyStoreSaveOfATypicalFlush(benchmark::State& state) {
    vl::SetLogSink(QuietLog);
    char tmpl[] = "/var/tmp/versilo-bench-XXXXXX";  // on disk, not in memory, where there is a choice
    const fs::path dir = mkdtemp(tmpl);
    {
        GameState gs;
        vl::Options o;
        o.headless = true;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        vl::Engine engine(o);
        gs.progress.keyStore = &engine.prefs();
        if (engine.prefs().Open(dir.string()) != vl::KeyStore::OpenResult::Ok || !GameStartup::DoWhenAppStartsUp(gs, engine)) {
            state.SkipWithError("no key store or no catalogue");
            return;
        }
        DailyPuzzleCalendar::UpdateCalendar(gs, vl::Date{2014, 3, 15});
        StoreAllUnsavedKeys(gs.progress);
        const std::string row(32, ' ');
        int n = 0;
        for (auto _ : state) {
            ++n;
            StoreKey(gs.progress, "ArchScoreKey0000", std::string(n % 2 ? "4" : "5") + std::string(99, '0'));
            StoreKey(gs.progress, "000003timeElapsed", static_cast<float>(n));
            StoreKey(gs.progress, "000003powerups", std::string(n % 2 ? "100" : "000"));
            for (int r = 0; r < 6; ++r)
                StoreKey(gs.progress, "000003placement" + std::to_string(r), row + std::to_string(n));
            StoreAllUnsavedKeys(gs.progress);
        }
        state.counters["keys in the store"] = static_cast<double>(engine.prefs().All().size());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_KeyStoreSaveOfATypicalFlush)->Unit(benchmark::kMillisecond);

}  // namespace
