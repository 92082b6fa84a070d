#include "platform/FrameRateLog.h"

#include <string>

#include "core/Log.h"

namespace vl {

void FrameRateLog::Frame(bool drawn, Clock::time_point now) {
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    // Each second counts the frames that fell in it; a second without any frame (the game stood
    // still, or a frame took that long) is written as such.
    while (now - start_ >= std::chrono::seconds(1)) {
        Log("fps " + std::to_string(drawn_));
        drawn_ = 0;
        start_ += std::chrono::seconds(1);
    }
    if (drawn) ++drawn_;
}

}  // namespace vl
