#pragma once
// Shared by the tests that run the game binary or read what a run left behind: a whole file's bytes
// ("" when there is no such file), the exit status of a finished child (-1 when it did not exit)
// and a run of the game binary itself.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_support {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Runs the game binary with `args` (paths in them quoted by the caller), its standard output to
// the file `out` and its log to the file `err`, and returns its exit status.
inline int RunGameBinary(const std::string& args, const std::filesystem::path& out, const std::filesystem::path& err) {
    const std::string cmd = std::string("'") + VERSILO_BINARY + "' " + args + " >'" + out.string() + "' 2>'" +
                            err.string() + "'";
    return ExitStatus(std::system(cmd.c_str()));
}

}  // namespace test_support
