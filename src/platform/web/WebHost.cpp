// The browser: the page's canvas, and the browser's animation frames as the frame loop.
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebMainLoop.h"

namespace vl {

std::unique_ptr<Backend> CreateWindowBackend(Engine& engine, std::string* error) {
    return WebBackend::Create(engine, error);
}

int RunFrameLoop(Engine& engine) {
    // Lives as long as the page: the browser calls it every frame after main has gone.
    static WebMainLoop loop(engine);
    loop.Run();
}

std::string HostPlatformName() { return "Web"; }

std::string HostQuitQuestion() { return "Would you like to leave the game?"; }

bool StartUrlOpener(const std::string&, int&) { return false; }

}  // namespace vl
