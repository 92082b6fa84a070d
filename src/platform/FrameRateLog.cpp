#include "platform/FrameRateLog.h"

#include <string>

#include "platform/Log.h"

namespace vl {

void FrameRateLog::Frame(bool drawn) {
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    if (drawn) ++drawn_;
    if (now - start_ >= std::chrono::seconds(1)) {
        Log("fps " + std::to_string(drawn_));
        drawn_ = 0;
        // Whole seconds on from the first, so a slow frame does not shift every later count.
        while (now - start_ >= std::chrono::seconds(1)) start_ += std::chrono::seconds(1);
    }
}

}  // namespace vl
