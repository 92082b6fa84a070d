// The first start of the game: the start-up proper (catalogue load, every key read, the calendar
// brought up to date) in-process, on the catalogue as it first shipped and on the shipped one side
// by side, and the whole process from launch to its first drawn frame.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue_editions.h"
#include "core/AppStartup.h"
#include "scene_state/GameStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "core/Log.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void QuietLog(const std::string&) {}

vl::Options BenchOptions(bool firstEdition = false) {
    vl::SetLogSink(QuietLog);
    vl::Options o;
    o.headless = true;
    o.dataDir = bench_catalogue::DataDir(firstEdition);
    return o;
}

// A new player's first start: nothing in the key store yet.
void BM_FirstStart(benchmark::State& state, bool firstEdition) {
    for (auto _ : state) {
        GameState gs;
        vl::Engine engine(BenchOptions(firstEdition));  // its key store is an empty in-memory one
        gs.progress.keyStore = &engine.prefs();
        if (!GameStartup::DoWhenAppStartsUp(gs, engine)) {
            state.SkipWithError("the shipped catalogue was refused");
            return;
        }
        DailyPuzzleCalendar::UpdateCalendar(gs, vl::Date{2014, 6, 1});
        StoreAllUnsavedKeys(gs.progress);
        benchmark::DoNotOptimize(gs.progress.todaysPuzzleID);
    }
}
BENCHMARK_CAPTURE(BM_FirstStart, first_edition, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstStart, through_2027, false)->Unit(benchmark::kMillisecond);

// A returning player's start: every key already written by an earlier start.
void BM_LaterStart(benchmark::State& state, bool firstEdition) {
    const fs::path dir = fs::temp_directory_path() / ("versilo-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        GameState gs;
        vl::Engine engine(BenchOptions(firstEdition));
        gs.progress.keyStore = &engine.prefs();
        engine.prefs().Open(dir.string());
        GameStartup::DoWhenAppStartsUp(gs, engine);
        DailyPuzzleCalendar::UpdateCalendar(gs, vl::Date{2014, 6, 1});
        StoreAllUnsavedKeys(gs.progress);
        engine.prefs().Close();
    }
    for (auto _ : state) {
        GameState gs;
        vl::Engine engine(BenchOptions(firstEdition));
        gs.progress.keyStore = &engine.prefs();
        engine.prefs().Open(dir.string());
        GameStartup::DoWhenAppStartsUp(gs, engine);
        DailyPuzzleCalendar::UpdateCalendar(gs, vl::Date{2014, 6, 2});
        StoreAllUnsavedKeys(gs.progress);
        benchmark::DoNotOptimize(gs.progress.todaysPuzzleID);
        engine.prefs().Close();
    }
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_LaterStart, first_edition, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaterStart, through_2027, false)->Unit(benchmark::kMillisecond);

// The game binary, launched headless on a fresh save directory, until its first frame has been
// drawn (a screenshot) and it has quit.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("versilo-launch-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "first-frame.txt").string();
    std::ofstream(script) << "screenshot " << (dir / "first.png").string() << "\n";
    for (auto _ : state) {
        fs::remove_all(dir / "save");
        std::string bin = VERSILO_BINARY, save = (dir / "save").string();
        std::string a1 = "--headless", a2 = "--save-dir", a3 = "--script", a4 = "--log", log = (dir / "log").string();
        char* argv[] = {bin.data(), a1.data(), a2.data(), save.data(), a3.data(), const_cast<char*>(script.c_str()),
                        a4.data(), log.data(), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the game binary");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&fa);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not end cleanly");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
