#pragma once
// The core's log as a rule test reads it: install CaptureLog with vl::SetLogSink (and remove it with
// SetLogSink(nullptr) in the test's tear-down), and every line logged in between is kept in g_log
// instead of going to standard error.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace core_test {

inline std::vector<std::string> g_log;
inline void CaptureLog(const std::string& line) { g_log.push_back(line); }

// Whether some line holds `part`.
inline bool Logged(const std::string& part) {
    return std::any_of(g_log.begin(), g_log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}
// How many lines are exactly `line`.
inline std::size_t LogCount(const std::string& line) {
    return static_cast<std::size_t>(std::count(g_log.begin(), g_log.end(), line));
}

}  // namespace core_test
