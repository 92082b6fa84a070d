/*
 * Writes a line to the sink alone when one is set, otherwise to stderr and to the log file if one
 * is open.
 */
#include "core/Log.h"

#include <cstdio>

namespace vl {

namespace {
std::FILE* g_file = nullptr;
void (*g_sink)(const std::string&) = nullptr;
}  // namespace

void Log(const std::string& line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (g_file) {
        std::fprintf(g_file, "%s\n", line.c_str());
        std::fflush(g_file);
    }
}

void SetLogFile(const std::string& path) {
    // The old file closes first, so a failed open leaves lines going to stderr only.
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    if (path.empty()) return;
    g_file = std::fopen(path.c_str(), "ae");  // "e": programs we start do not inherit it
    if (!g_file) std::fprintf(stderr, "cannot open log file %s\n", path.c_str());
}

void SetLogSink(void (*sink)(const std::string&)) { g_sink = sink; }

}  // namespace vl
