// The game binary against what its surroundings may do to it: a script that arrives through a pipe
// and never ends, every stop signal a desktop sends (each must save the puzzle in progress), input
// that is not a script at all, and a file-size limit hit while saving.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "progress_support.h"

namespace {

using namespace progress_test;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Long enough for a sanitizer build on a loaded machine; only reached when the game hangs.
constexpr auto kHangLimit = std::chrono::seconds(90);

// The game binary as a child process: headless, in the run's save directory, its log in a file.
class Child {
public:
    struct Setup {
        std::string script;       // the --script path
        std::string extraArgs;    // words joined by blanks, no quoting
        std::optional<rlim_t> fileSizeLimit = std::nullopt;
    };

    Child(const GameRun& run, const Setup& setup) : log_(run.Dir() / "log.txt") {
        std::vector<std::string> args = {VERSILO_BINARY, "--headless", "--save-dir", (run.Dir() / "save").string(),
                                         "--script", setup.script};
        size_t at = 0;
        while (at < setup.extraArgs.size()) {
            size_t blank = setup.extraArgs.find(' ', at);
            if (blank == std::string::npos) blank = setup.extraArgs.size();
            if (blank > at) args.push_back(setup.extraArgs.substr(at, blank - at));
            at = blank + 1;
        }
        pid_ = fork();
        if (pid_ == 0) {
            const int err = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            if (setup.fileSizeLimit) {
                rlimit lim{*setup.fileSizeLimit, *setup.fileSizeLimit};
                setrlimit(RLIMIT_FSIZE, &lim);
            }
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    pid_t Pid() const { return pid_; }
    std::string Log() const { return test_support::ReadFile(log_); }

    // The raw wait status, or nothing when the game did not end in time (it is killed then).
    std::optional<int> Wait() {
        const auto until = Clock::now() + kHangLimit;
        int status = 0;
        while (Clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

bool WaitForFile(const fs::path& p) {
    const auto until = Clock::now() + kHangLimit;
    while (Clock::now() < until) {
        if (fs::exists(p)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

struct StopCase {
    const char* name;
    int signal;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopSignal : public ::testing::TestWithParam<StopCase> {};

// The script comes through a pipe that stays open: the game places a letter, says so with a dump,
// and then waits for a next line that never comes. The signal must end it there, saved.
TEST_P(StopSignal, EndsAGameWaitingOnAScriptPipeAndSavesThePuzzle) {
    GameRun run;
    run.FixtureData(kCatsPuzzle);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);  // the writing end stays with the test alone
    Child child(run, {"/dev/fd/" + std::to_string(fds[0]), "--puzzle 0 --data-dir " + (run.Dir() / "data").string()});
    close(fds[0]);
    const std::string lines =
        std::string(kStart) + "drag Row00Clue01 Grid0000\ndump " + run.DumpPath("placed") + "\n";
    ASSERT_EQ(write(fds[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ASSERT_TRUE(WaitForFile(run.DumpPath("placed"))) << child.Log();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let it settle into waiting for input
    kill(child.Pid(), GetParam().signal);
    const std::optional<int> status = child.Wait();
    close(fds[1]);
    ASSERT_TRUE(status) << "the game did not end on the signal\n" << child.Log();
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status) << "\n" << child.Log();
    const auto store = ReadStore(run);
    EXPECT_EQ(Text(store, "000000placement0").substr(0, 2), ":C") << "the placed letter was not saved";
    EXPECT_TRUE(Has(store, "000000timeElapsed"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         ::testing::Values(StopCase{"SIGTERM", SIGTERM}, StopCase{"SIGINT", SIGINT},
                                           StopCase{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// Input that is no script is refused at its first bad line, at once and without growing.
TEST(ScriptInput, AnEndlessStreamOrABinaryFileIsRefusedAtItsFirstLine) {
    GameRun run;
    struct Case {
        std::string script;
        const char* message;
    };
    const fs::path binary = run.Dir() / "binary.txt";
    {
        std::ofstream out(binary, std::ios::binary);
        out << "frames 1\nfra" << '\0' << "mes 1\n";
    }
    for (const Case& c : {Case{"/dev/zero", "script:1: the line is longer than 65536 bytes"},
                          Case{binary.string(), "script:2: the line holds a NUL byte"}}) {
        Child child(run, {c.script, ""});
        const std::optional<int> status = child.Wait();
        ASSERT_TRUE(status) << c.script << ": the game kept reading";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << c.script << ": " << Describe(*status);
        EXPECT_NE(child.Log().find(c.message), std::string::npos) << child.Log();
    }
}

// Past the file-size limit a save fails like one on a full disk: logged, and the game plays on
// to its ordinary end. The limit is per file: the log fits under it, a store's first page does not.
TEST(FileSizeLimit, ASaveThatHitsItIsLoggedAndTheGamePlaysOn) {
    GameRun run;
    const fs::path script = run.Dir() / "script.txt";
    std::ofstream(script) << "frames 3\ntap browseButton\nframes 3\n";
    Child child(run, {script.string(), "", rlim_t{3000}});
    const std::optional<int> status = child.Wait();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status) << "\n" << child.Log();
    EXPECT_NE(child.Log().find("Key store: could not save"), std::string::npos) << child.Log();
}

}  // namespace
