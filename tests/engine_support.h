#pragma once
// Shared by the tests that run game code in their own process: the options of a headless engine,
// and a log sink that keeps every line for the test to read (clear g_log before what it checks).
#include <string>
#include <vector>

#include "platform/Options.h"

namespace test_support {

inline std::vector<std::string> g_log;
inline void CaptureLog(const std::string& line) { g_log.push_back(line); }

inline vl::Options HeadlessOptions() {
    vl::Options o;
    o.headless = true;
    return o;
}

}  // namespace test_support
