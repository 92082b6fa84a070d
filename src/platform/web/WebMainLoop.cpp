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
EM_JS(void, PageFrameTime, (double ms, int drew, int resting), {
    if (Module.versiloPage) Module.versiloPage.frameTime(ms, drew, resting);
});
EM_JS(void, PageLoopStarted, (), {
    if (Module.versiloPage) Module.versiloPage.looping = true;
});
EM_JS(void, PageGameEnded, (int status), {
    if (Module.versiloPage) Module.versiloPage.gameEnded(status);
});

// While the game is at rest (nothing drawn), the loop ticks on a timer at a few frames a second
// instead of every animation frame: an animation frame costs the page's renderer and GPU
// process something even when nothing is drawn. The finger, a key, a resize or a script's frames
// (Backend::Unpaced) bring the animation frames back at once; so does anything that draws twice
// within kRestWindowMs.
constexpr int kRestFramesBeforeSlowing = 30;
constexpr int kRestTickMs = 50;
constexpr double kRestWindowMs = 500;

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
    StepFrame(engine_);
    // What one frame costs the page (events, the game's step, drawing), for the page's figures.
    const double spent = emscripten_get_now() - start;
    Pace(start);
    PageFrameTime(spent, engine_.backend() && engine_.backend()->DrewLastFrame() ? 1 : 0, resting_ ? 1 : 0);
    if (!firstFrameTold_ && engine_.CurrentScene()) {
        firstFrameTold_ = true;
        PageFirstFrame(engine_.CurrentScene()->Name().c_str());
    }
    if (!engine_.Running()) {
        emscripten_cancel_main_loop();
        PageGameEnded(engine_.ExitStatus());
    }
}

void WebMainLoop::Pace(double now) {
    const bool drew = engine_.backend() && engine_.backend()->DrewLastFrame();
    if ((engine_.backend() && engine_.backend()->Unpaced()) || engine_.input().touchDown) {
        Wake();
        return;
    }
    if (!resting_) {
        restFrames_ = drew ? 0 : restFrames_ + 1;
        if (restFrames_ >= kRestFramesBeforeSlowing) {
            resting_ = true;
            lastRestDraw_ = -kRestWindowMs;
            emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestTickMs);
        }
        return;
    }
    // One change now and then (the clock's seconds) is drawn at rest; a second one soon after is
    // an animation, which gets every animation frame again.
    if (!drew) return;
    if (now - lastRestDraw_ < kRestWindowMs) Wake();
    lastRestDraw_ = now;
}

void WebMainLoop::Wake() {
    restFrames_ = 0;
    if (!resting_ || !engine_.Running()) return;
    resting_ = false;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

}  // namespace vl

extern "C" EMSCRIPTEN_KEEPALIVE void versilo_wake() {
    if (vl::g_loop) vl::g_loop->Wake();
}
