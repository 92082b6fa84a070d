// The desktop: an SDL window, and a loop of our own that runs frames until the game quits.
#include <spawn.h>

#include <chrono>
#include <thread>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/Host.h"
#include "platform/sdl/SdlBackend.h"

extern char** environ;

namespace vl {

std::unique_ptr<Backend> CreateWindowBackend(Engine& engine, std::string* error) {
    return SdlBackend::Create(engine, error);
}

int RunFrameLoop(Engine& engine) {
    const bool headless = !engine.backend() || engine.backend()->IsHeadless();
    auto next = std::chrono::steady_clock::now();
    while (StepFrame(engine)) {
        if (!headless) continue;  // a window waits for its screen
        if (engine.backend() && engine.backend()->Unpaced()) {
            // Input that waits for frames (a script) gets them as fast as they can be made.
            next = std::chrono::steady_clock::now();
            continue;
        }
        // A headless run given its frames by nobody has nobody to wait for; keep it near real
        // time instead of spinning a core. Game time still comes from the backend.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return engine.ExitStatus();
}

std::string HostPlatformName() { return "Linux"; }

std::string HostQuitQuestion() { return "Would you like to close this application?"; }

bool StartUrlOpener(const std::string& url, int& pid) {
    // The address goes to xdg-open as one argument: no shell ever sees it.
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    pid = child;
    return true;
}

}  // namespace vl
