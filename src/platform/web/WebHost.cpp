// The browser: the page's canvas, and the browser's animation frames as the frame loop. The
// page's scripts (window.versiloScript) play into those frames through a ScriptedBackend wrapped
// around the canvas's backend, each one a visit to the running game: its dumps are collected and
// go back to the page with its status and error when it ends.
#include <emscripten.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/ScriptedBackend.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebMainLoop.h"

namespace vl {

namespace {

// The page's script entry point reaches the one backend of the page through this; it is set
// once, when the frames are handed to the browser (a game that never starts takes no script),
// and lives as long as the page.
ScriptedBackend* g_scripted = nullptr;

EM_JS(void, PageScriptDone, (int status, const char* error, const char* dumps), {
    if (Module.versiloPage) Module.versiloPage.scriptDone(status, UTF8ToString(error), UTF8ToString(dumps));
});
// The script the page holds for the game, as UTF-8 bytes: its length, then a copy of it into the
// game's memory. It goes by length, so a NUL byte reaches the script reader as the desktop's
// would, and a script of any size never touches the small stack a string argument would use.
EM_JS(int, PageScriptLength, (), {
    return Module.versiloPage && Module.versiloPage.scriptBytes ? Module.versiloPage.scriptBytes.length : 0;
});
EM_JS(void, PageScriptCopy, (char* to), {
    HEAPU8.set(Module.versiloPage.scriptBytes, to);
    Module.versiloPage.scriptBytes = null;
});

void TellPage(const ScriptDriver& script) {
    std::string dumps = "[";
    for (const std::string& d : script.DumpsCollected()) {
        if (dumps.size() > 1) dumps += ",";
        dumps += d;
    }
    dumps += "]";
    PageScriptDone(script.Status(), script.Error().c_str(), dumps.c_str());
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(Engine& engine, std::string* error) {
    auto page = WebBackend::Create(engine, error);
    if (!page) return nullptr;
    auto scripted = std::make_unique<ScriptedBackend>(engine, std::move(page));
    scripted->OnScriptEnded(TellPage);
    return scripted;
}

int RunFrameLoop(Engine& engine) {
    // Lives as long as the page: the browser calls it every frame after main has gone.
    static WebMainLoop loop(engine);
    g_scripted = dynamic_cast<ScriptedBackend*>(engine.backend());
    loop.Run();
}

std::string HostPlatformName() { return "Web"; }

std::string HostQuitQuestion() { return "Would you like to leave the game?"; }

bool StartUrlOpener(const std::string&, int&) { return false; }

}  // namespace vl

// The page's window.versiloScript calls this with the script in Module.versiloPage.scriptBytes;
// 1 when the script was started, 0 while another runs or once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int versilo_run_script() {
    std::string text(static_cast<size_t>(vl::PageScriptLength()), '\0');
    if (!text.empty()) vl::PageScriptCopy(text.data());
    if (!vl::g_scripted ||
        !vl::g_scripted->Begin(text, vl::ScriptDriver::Ending::KeepGoing, vl::ScriptDriver::Dumps::Collected))
        return 0;
    versilo_wake();
    return 1;
}
