#pragma once
// The `--fps` log: counts the frames drawn and, once a second of real time has passed, writes
// "fps N" to the log, N being the frames drawn in that second. A still screen that needs no
// redraw counts nothing, so the line shows what the machine really draws.
#include <chrono>

namespace vl {

class FrameRateLog {
public:
    using Clock = std::chrono::steady_clock;
    // One frame stepped at real time `now`; `drawn` when it was drawn to the screen.
    void Frame(bool drawn, Clock::time_point now = Clock::now());

private:
    Clock::time_point start_{};
    bool started_ = false;
    int drawn_ = 0;
};

}  // namespace vl
