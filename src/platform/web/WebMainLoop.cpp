#include "platform/web/WebMainLoop.h"

#include <emscripten.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/Scene.h"

namespace vl {

namespace {

// The page's entry points reach the one loop of the page through this; it is set once, when the
// loop is handed to the browser, and lives as long as the page.
WebMainLoop* g_loop = nullptr;

void TickOf(void* loop) { static_cast<WebMainLoop*>(loop)->Tick(); }

EM_JS(void, PageFirstFrame, (const char* scene), {
    if (Module.versiloPage) Module.versiloPage.firstFrame(UTF8ToString(scene));
});
EM_JS(void, PageScriptDone, (int status, const char* error, const char* dumps), {
    if (Module.versiloPage) Module.versiloPage.scriptDone(status, UTF8ToString(error), UTF8ToString(dumps));
});
EM_JS(void, PageFrameTime, (double ms), {
    if (Module.versiloPage) Module.versiloPage.frameTime(ms);
});
EM_JS(void, PageLoopStarted, (), {
    if (Module.versiloPage) Module.versiloPage.looping = true;
});
EM_JS(void, PageGameEnded, (int status), {
    if (Module.versiloPage) Module.versiloPage.gameEnded(status);
});

}  // namespace

void WebMainLoop::Run() {
    g_loop = this;
    PageLoopStarted();
    // 0 frames a second: the browser's animation frames. The call unwinds out of main, leaving
    // main's objects (the engine, the game state) where they are for the frames to use.
    emscripten_set_main_loop_arg(TickOf, this, 0, EM_TRUE);
    __builtin_unreachable();
}

void WebMainLoop::Tick() {
    const double start = emscripten_get_now();
    if (driver_.Running()) {
        if (!driver_.Step()) ScriptEnded();
    } else {
        StepFrame(engine_);
    }
    // What one frame costs the page (events, the game's step, drawing), for the page's figures.
    PageFrameTime(emscripten_get_now() - start);
    if (!firstFrameTold_ && engine_.CurrentScene()) {
        firstFrameTold_ = true;
        PageFirstFrame(engine_.CurrentScene()->Name().c_str());
    }
    if (!engine_.Running()) {
        emscripten_cancel_main_loop();
        PageGameEnded(engine_.ExitStatus());
    }
}

bool WebMainLoop::StartScript(const char* text) {
    if (driver_.Running() || !engine_.Running()) return false;
    driver_.Begin(text ? text : "", ScriptDriver::Ending::KeepGoing, ScriptDriver::Dumps::Collected);
    return true;
}

void WebMainLoop::ScriptEnded() {
    std::string dumps = "[";
    for (const std::string& d : driver_.DumpsCollected()) {
        if (dumps.size() > 1) dumps += ",";
        dumps += d;
    }
    dumps += "]";
    PageScriptDone(driver_.Status(), driver_.Error().c_str(), dumps.c_str());
}

}  // namespace vl

// The page's window.versiloScript calls this; 1 when the script was started.
extern "C" EMSCRIPTEN_KEEPALIVE int versilo_run_script(const char* text) {
    return vl::g_loop && vl::g_loop->StartScript(text) ? 1 : 0;
}
