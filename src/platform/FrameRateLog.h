#pragma once
// The `--fps` log: counts the frames drawn and, once a second of real time has passed, writes
// "fps N" to the log, N being the frames drawn in that second. A still screen that needs no
// redraw counts nothing, so the line shows what the machine really draws.
#include <chrono>

namespace vl {

class FrameRateLog {
public:
    // One frame stepped; `drawn` when it was drawn to the screen.
    void Frame(bool drawn);

private:
    std::chrono::steady_clock::time_point start_{};
    bool started_ = false;
    int drawn_ = 0;
};

}  // namespace vl
