#include "platform/GameLoop.h"

#include <csignal>
#include <chrono>
#include <thread>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/ScriptDriver.h"

namespace vl {

namespace {
volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) { g_stop = 1; }

constexpr float kScriptFrame = 1.0f / 60.0f;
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

bool StepFrame(Engine& engine, const InputState* scripted) {
    if (!engine.Running()) return false;
    Backend* backend = engine.backend();
    bool minimised = false;
    bool open = backend ? backend->PollEvents(engine, minimised) : true;
    if (!open || StopRequested()) {
        engine.Quit();
        return false;
    }
    if (scripted) {
        engine.MutableInput() = *scripted;
        engine.Frame(kScriptFrame);
    } else {
        float dt = backend ? backend->FrameDuration() : kScriptFrame;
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

int RunGame(Engine& engine) {
    InstallStopSignals();
    if (!engine.options().script.empty()) {
        ScriptDriver driver(engine);
        return driver.RunFile(engine.options().script);
    }
    return RunFrameLoop(engine);
}

}  // namespace vl
