#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace vl {

namespace {

// The page's side (src/platform/web/site/page.js) is Module.versiloPage; without it (the module
// run some other way) these do nothing.
EM_JS(int, PageTakeBackPresses, (), {
    return Module.versiloPage ? Module.versiloPage.takeBackPresses() : 0;
});
EM_JS(void, PageOpenUrl, (const char* url), {
    if (Module.versiloPage) Module.versiloPage.openUrl(UTF8ToString(url));
});
// 1: handed to the share sheet, 2: put on the clipboard, 0: the page has neither.
EM_JS(int, PageShare, (const char* text), {
    return Module.versiloPage ? Module.versiloPage.share(UTF8ToString(text)) : 0;
});
EM_JS(int, PagePrefersReducedMotion, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
EM_JS(void, PagePersist, (), {
    if (Module.versiloPage) Module.versiloPage.persist();
});
EM_JS(void, PageNotice, (const char* kind, const char* detail), {
    if (Module.versiloPage) Module.versiloPage.notice(UTF8ToString(kind), UTF8ToString(detail));
});

EM_JS(void, PageBeginEntry, (const char* text, int multiLine, float x, float y, float w, float h), {
    if (Module.versiloPage) Module.versiloPage.beginEntry(UTF8ToString(text), multiLine != 0, x, y, w, h);
});
EM_JS(void, PageEndEntry, (), {
    if (Module.versiloPage) Module.versiloPage.endEntry();
});
// The entry's text in UTF-8 bytes when it changed since the last copy, else -1.
EM_JS(int, PageEntryLength, (), {
    return Module.versiloPage ? Module.versiloPage.entryLength() : -1;
});
EM_JS(void, PageCopyEntry, (char* buffer, int size), {
    if (Module.versiloPage) stringToUTF8(Module.versiloPage.takeEntry(), buffer, size);
});
// The link the page was opened with or has been given since (a new "#..."), once; else 0.
EM_JS(int, PageLinkLength, (), {
    return Module.versiloPage ? Module.versiloPage.linkLength() : 0;
});
EM_JS(void, PageCopyLink, (char* buffer, int size), {
    if (Module.versiloPage) stringToUTF8(Module.versiloPage.takeLink(), buffer, size);
});
EM_JS(int, PageAddressLength, (), {
    return lengthBytesUTF8(location.origin + location.pathname);
});
EM_JS(void, PageCopyAddress, (char* buffer, int size), {
    stringToUTF8(location.origin + location.pathname, buffer, size);
});

std::string Copied(int length, void (*copy)(char*, int)) {
    if (length < 0) return {};
    std::string s(static_cast<size_t>(length) + 1, '\0');
    copy(s.data(), length + 1);
    s.resize(static_cast<size_t>(length));
    return s;
}

// SDL's Web Audio output keeps a script processor running on the page's main thread for as long
// as its audio context runs, sound or no sound: the context is suspended while nothing plays and
// resumed for the next sound (before the player's first touch the browser holds it anyway).
EM_JS(void, PageAudioRunning, (int on), {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return;
    if (on && ctx.state === 'suspended') ctx.resume().catch(function() {});
    if (!on && ctx.state === 'running') ctx.suspend().catch(function() {});
});

// Silence this long suspends the audio context; short gaps between sounds keep it running.
constexpr double kSilenceMs = 1000;

// The one backend of the page, for the page's own events (pagehide, pageshow).
WebBackend* g_backend = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<WebBackend*>(self)->PageHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(Engine& engine, std::string* error) {
    // The page sizes the canvas (the whole viewport inside the safe areas); SDL follows it at the
    // device's pixel ratio, so drawing is crisp on a 3x phone.
    auto window = SdlBackend::Create(engine, error, SdlBackend::Pacing::Host);
    if (!window) return nullptr;
    return std::unique_ptr<WebBackend>(new WebBackend(engine, std::move(window)));
}

WebBackend::WebBackend(Engine& engine, std::unique_ptr<SdlBackend> window) : engine_(engine), window_(std::move(window)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    g_backend = this;
    engine.prefs().SetSavedHook([] { PagePersist(); });
    // Told by the page, which says it over the game; the title screen tells only what comes later.
    switch (engine.prefs().TakeSetAsideNotice()) {
        case KeyStore::SetAsideNotice::StartedEmpty: PageNotice("damaged", engine.prefs().SetAsidePath().c_str()); break;
        case KeyStore::SetAsideNotice::ValuesKept: PageNotice("damagedKept", engine.prefs().SetAsidePath().c_str()); break;
        case KeyStore::SetAsideNotice::None: break;
    }
    // What the key store holds now (a fresh file, a damaged one set aside) is kept from the start.
    PagePersist();
}

WebBackend::~WebBackend() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (g_backend == this) g_backend = nullptr;
    engine_.prefs().SetSavedHook(nullptr);
}

void WebBackend::PageHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine_.NotifyPause(hidden);
    // A pause with nothing to save still flushes what is pending, before the page may go away.
    if (hidden && engine_.prefs().HasUnsavedChanges()) engine_.prefs().Save();
    if (!hidden) window_->RestartFrameClock();
}

bool WebBackend::PollEvents(Engine& engine, bool& minimised) {
    bool open = window_->PollEvents(engine, minimised);
    if (PageTakeBackPresses() > 0) engine.MutableInput().backReleased = true;
    // A text longer than any field takes is cut by the field itself; the page bounds it too.
    if (const int n = PageEntryLength(); n >= 0) engine.MutableInput().entryText = Copied(n, PageCopyEntry);
    if (const int n = PageLinkLength(); n > 0) engine.OfferLink(Copied(n, PageCopyLink));
    return open;
}

void WebBackend::Present(Engine& engine) {
    window_->Present(engine);
    const double now = emscripten_get_now();
    if (window_->SoundPlaying()) {
        lastSound_ = now;
        PageAudioRunning(1);
    } else if (now - lastSound_ > kSilenceMs) {
        PageAudioRunning(0);
    }
}

bool WebBackend::DrewLastFrame() const { return window_->DrewLastFrame(); }

bool WebBackend::Screenshot(Engine& engine, const std::string& pngPath) { return window_->Screenshot(engine, pngPath); }

float WebBackend::FrameDuration() { return window_->FrameDuration(); }

bool WebBackend::OpenUrl(const std::string& url) {
    PageOpenUrl(url.c_str());
    return true;
}

ShareOutcome WebBackend::ShareText(const std::string& text) {
    switch (PageShare(text.c_str())) {
        case 1: Log("share (share sheet): " + text); return ShareOutcome::Shared;
        case 2: Log("share (clipboard): " + text); return ShareOutcome::Copied;
        default: Log("share: no share sheet and no clipboard in this browser"); return ShareOutcome::Failed;
    }
}

bool WebBackend::HasSoundDevice() const { return window_->HasSoundDevice(); }
void WebBackend::BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h) {
    PageBeginEntry(text.c_str(), multiLine ? 1 : 0, x, y, w, h);
}

void WebBackend::EndTextEntry() { PageEndEntry(); }

std::string WebBackend::PageAddress() const { return Copied(PageAddressLength(), PageCopyAddress); }

bool WebBackend::PrefersReducedMotion() const { return PagePrefersReducedMotion() != 0; }

}  // namespace vl

// The page calls this when it is hidden or closed (1: pagehide, which some browsers send without
// a visibility change) and shown again from the back-forward cache (0).
extern "C" EMSCRIPTEN_KEEPALIVE void versilo_page_hidden(int hidden) {
    if (vl::g_backend) vl::g_backend->PageHidden(hidden != 0);
}
