// Peak memory of a play session: the game binary, headless on the shipped catalogue and a fresh
// save directory, goes through the title screen, the browser, a puzzle (dragging about, the menu,
// help and back) and back to the title, drawing a frame at every stop as the window would. The
// figure is the process's peak resident set, reported by the kernel when it ends.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_PlaySessionPeakMemory(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("versilo-session-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "session.txt").string();
    {
        std::ofstream s(script);
        auto shot = [&](const char* name) { s << "screenshot " << (dir / name).string() << ".png\n"; };
        s << "wait 1\ntap whatsNewOKButton\nwait 0.5\n";
        shot("title");
        s << "tap browseButton\nwait 1\n";
        shot("browser");
        s << "back\nwait 0.5\ntap genericDialogButton1\nwait 0.5\ntap tabBackButton\nwait 1\n";
        s << "tap puzzleOfTheDayButton\nwait 1.5\n";
        shot("start");
        s << "tap startDialogStartPuzzleButton\nwait 0.5\n";
        for (int i = 0; i < 12; ++i)
            s << "press " << -1.2 + 0.2 * i << " 0.5\nmove " << -0.6 + 0.1 * i << " -0.1\nmove 0.1 " << 0.05 * i
              << "\nrelease\nwait 0.2\n";
        shot("puzzle");
        s << "tap mainMenuButton\nwait 0.5\ntap menuDialogHelpButton\nwait 1\n";
        shot("help");
        s << "back\nwait 1\n";
        shot("back");
        s << "back\nwait 1.5\n";  // from the start dialog a help visit returns to, back to the title
        shot("end");
    }
    long peakKiB = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "save");
        std::string bin = VERSILO_BINARY, save = (dir / "save").string();
        std::string a1 = "--headless", a2 = "--save-dir", a3 = "--script";
        char* argv[] = {bin.data(), a1.data(), a2.data(), save.data(), a3.data(), const_cast<char*>(script.c_str()), nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv, environ) != 0) {
            state.SkipWithError("cannot start the game binary");
            return;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        posix_spawn_file_actions_destroy(&fa);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the session did not end cleanly (a script line failed?)");
            return;
        }
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    state.counters["peak MiB"] = static_cast<double>(peakKiB) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_PlaySessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
