#include "core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/Printable.h"

namespace vl {

namespace {
std::FILE* g_file = nullptr;
std::string g_path;
void (*g_sink)(const std::string&) = nullptr;

// A log file that stops taking lines (a full disk, /dev/full, a file-size limit) is said once on
// stderr and then left alone: the game plays on, logging to stderr only.
void DropLogFile(int error) {
    std::fprintf(stderr, "cannot write the log file %s (%s); logging to stderr only\n", Printable(g_path).c_str(),
                 std::strerror(error));
    std::fflush(stderr);
    std::fclose(g_file);
    g_file = nullptr;
}
}  // namespace

void Log(const std::string& line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (g_file) {
        errno = 0;
        const bool written = std::fprintf(g_file, "%s\n", line.c_str()) >= 0;
        if (std::fflush(g_file) != 0 || !written || std::ferror(g_file)) DropLogFile(errno ? errno : EIO);
    }
}

void SetLogFile(const std::string& path) {
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    g_path = path;
    if (path.empty()) return;
    g_file = std::fopen(path.c_str(), "ae");  // "e": programs we start do not inherit it
    if (!g_file)
        std::fprintf(stderr, "cannot open the log file %s (%s); logging to stderr only\n", Printable(path).c_str(),
                     std::strerror(errno));
}

void SetLogSink(void (*sink)(const std::string&)) { g_sink = sink; }

}  // namespace vl
