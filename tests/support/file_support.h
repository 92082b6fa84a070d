#pragma once
// Shared by the tests that run the game binary or read what a run left behind: a whole file's bytes
// ("" when there is no such file), the exit status of a finished child (-1 when it did not exit),
// a run of the game binary itself and the README's tables.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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

// The rows of the README table under the heading `section` whose first column is a name in
// backquotes ("| `tap NAME` | what it does |"): that name, and the rest of the row.
inline std::vector<std::pair<std::string, std::string>> ReadmeTable(const std::string& section) {
    const std::string readme = ReadFile(std::filesystem::path(VERSILO_SOURCE_DIR) / "README.md");
    std::vector<std::pair<std::string, std::string>> rows;
    size_t at = readme.find("\n## " + section + "\n");
    if (at == std::string::npos) return rows;
    const size_t end = readme.find("\n## ", at + 1);
    while ((at = readme.find("\n| `", at)) != std::string::npos && at < end) {
        const size_t nameEnd = readme.find("` | ", at + 4);
        const size_t lineEnd = readme.find('\n', at + 1);
        if (nameEnd == std::string::npos || nameEnd > lineEnd || readme.compare(lineEnd - 2, 2, " |") != 0) {
            rows.emplace_back(readme.substr(at + 1, lineEnd - at - 1), "(not a row)");
        } else {
            // A | inside a cell is written \| so as not to end the cell.
            std::string name = readme.substr(at + 4, nameEnd - at - 4);
            for (size_t bar; (bar = name.find("\\|")) != std::string::npos;) name.erase(bar, 1);
            rows.emplace_back(name, readme.substr(nameEnd + 4, lineEnd - 2 - nameEnd - 4));
        }
        at = lineEnd;
    }
    return rows;
}

}  // namespace test_support
