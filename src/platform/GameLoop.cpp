#include "platform/GameLoop.h"

#include <csignal>
#include <chrono>
#include <thread>

#include "platform/Backend.h"
#include "platform/Engine.h"

namespace vl {

namespace {
volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) { g_stop = 1; }

constexpr float kGivenFrame = 1.0f / 60.0f;
}  // namespace

void InstallStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // A closed terminal or a logout (SIGHUP) ends the game as politely as Ctrl+C does: saved.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

void IgnoreFileSizeLimit() {
    // Past a file-size limit the kernel would kill the game inside a save; ignored, the write
    // fails instead and the store keeps the values for the next save, as for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() { return g_stop != 0; }

void ClearStopRequest() { g_stop = 0; }

bool StepFrame(Engine& engine, const InputState* given) {
    if (!engine.Running()) return false;
    Backend* backend = engine.backend();
    bool minimised = false;
    bool open = backend ? backend->PollEvents(engine, minimised) : true;
    // The backend may also have ended the game while it read its events (a script that quit).
    if (!open || StopRequested() || !engine.Running()) {
        engine.Quit();
        return false;
    }
    if (backend && !backend->FrameDue()) return true;
    if (given) {
        engine.MutableInput() = *given;
        engine.Frame(kGivenFrame);
    } else {
        float dt = backend ? backend->FrameDuration() : kGivenFrame;
        if (minimised) {
            // Frames and game time stand still; the duration just measured is dropped.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return true;
        }
        engine.Frame(dt);
    }
    if (!engine.Running()) return false;
    if (backend) backend->Present(engine);
    if (engine.options().logFps) engine.frameRate().Frame(!backend || backend->DrewLastFrame());
    return true;
}

}  // namespace vl
