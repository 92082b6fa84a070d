// Peak memory of a play session: the game binary, headless on the shipped catalogue and a fresh
// save directory, goes through the title screen, the browser, a puzzle (dragging about, the menu,
// help and back) and back to the title, drawing a frame at every stop as the window would. The
// figure is the game's own peak resident set: its high-water mark read from /proc just before it
// exits, while its memory still exists. The kernel's resource usage of a child would not do: the
// peak it reports carries over what the process had before it started the game (this benchmark's
// own memory, at the spawn), so it grows with whatever other benchmarks ran first.
#include <benchmark/benchmark.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The "VmHWM" of a process in KiB, -1 when it cannot be read.
long HighWaterKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream in(line.substr(6));
            long kib = -1;
            in >> kib;
            return kib;
        }
    return -1;
}

// Runs argv[0] with stderr silenced; stops it on its way out to read its peak. Returns the peak in
// KiB, or -1 with *why set.
long RunForPeak(char* const argv[], std::string* why) {
    const pid_t pid = fork();
    if (pid < 0) {
        *why = "cannot start the game binary";
        return -1;
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(argv[0], argv);
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    // The first stop is the exec; from then on the child stops once more, as it exits.
    if (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    }
    while (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        int pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) peak = std::max(peak, HighWaterKiB(pid));
        else if (WSTOPSIG(status) != SIGTRAP) pass = WSTOPSIG(status);  // the child's own signals go on to it
        ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = "the session did not end cleanly (a script line failed?)";
        return -1;
    }
    if (peak < 0) *why = "the game's peak memory could not be read";
    return peak;
}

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
        std::string why;
        const long kib = RunForPeak(argv, &why);
        if (kib < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        peakKiB = std::max(peakKiB, kib);
    }
    state.counters["peak MiB"] = static_cast<double>(peakKiB) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_PlaySessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
