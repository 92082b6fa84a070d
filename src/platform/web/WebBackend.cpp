#include "platform/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <vector>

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
EM_JS(int, PagePrefersDark, (), {
    return typeof matchMedia === 'function' && matchMedia('(prefers-color-scheme: dark)').matches ? 1 : 0;
});
// A finger, not a mouse, is the main pointer: a phone or a tablet.
EM_JS(int, PageHasTouch, (), {
    if (typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches) return 1;
    return typeof navigator !== 'undefined' && navigator.maxTouchPoints > 0 ? 1 : 0;
});
// Browsers without the Vibration API (desktop Safari, Firefox on a desktop) simply do nothing.
EM_JS(void, PageVibrate, (const int* pattern, int count), {
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return;
    const times = [];
    for (let i = 0; i < count; ++i) times.push(HEAP32[(pattern >> 2) + i]);
    try { navigator.vibrate(times.length === 1 ? times[0] : times); } catch (e) {}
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

// The canvas is a 2D canvas, and a frame reaches it as the boxes that changed, each copied from
// the frame's RGBA bytes: a WebGL canvas is shown whole every time it is drawn, which for a
// clock's second on a 3x phone screen cost a software GPU more than all else at rest.
// Giving a canvas a size clears it, even its own size again (SDL does on every resize event of
// the window, changed or not): the canvas' width and height are watched, and a cleared canvas
// is told by PageCanvasCleared and shown the next frame whole.
EM_JS(void, PageWatchCanvas, (), {
    var canvas = Module.canvas;
    var page = Module.versiloCanvas || (Module.versiloCanvas = {});
    if (!canvas || page.watched === canvas) return;
    page.watched = canvas;
    page.cleared = true;
    ['width', 'height'].forEach(function(name) {
        var d = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, name);
        if (!d || !d.set) return;
        Object.defineProperty(canvas, name, {
            configurable: true,
            get: function() { return d.get.call(this); },
            set: function(v) { page.cleared = true; d.set.call(this, v); },
        });
    });
});
EM_JS(int, PageCanvasCleared, (), {
    var page = Module.versiloCanvas;
    return page && page.cleared ? 1 : 0;
});
// `boxes` holds x, y, w, h for each of `count` boxes, inside the frame; `whole` shows it all.
EM_JS(void, PageShowBoxes, (const unsigned char* pixels, int pitch, int width, int height, const int* boxes, int count, int whole), {
    var canvas = Module.canvas;
    var page = Module.versiloCanvas || (Module.versiloCanvas = {});
    if (page.canvas !== canvas) {
        page.ctx = canvas.getContext('2d', { alpha: false });
        page.canvas = canvas;
    }
    if (!page.ctx) return;
    if (canvas.width !== width || canvas.height !== height) return;  // a resize is on its way
    if (whole) page.cleared = false;
    for (var i = 0; i < (whole ? 1 : count); ++i) {
        var x = whole ? 0 : HEAP32[(boxes >> 2) + 4 * i], y = whole ? 0 : HEAP32[(boxes >> 2) + 4 * i + 1];
        var w = whole ? width : HEAP32[(boxes >> 2) + 4 * i + 2], h = whole ? height : HEAP32[(boxes >> 2) + 4 * i + 3];
        if (w <= 0 || h <= 0) continue;
        var image = page.ctx.createImageData(w, h);
        var rowBytes = w * 4;
        for (var row = 0; row < h; ++row) {
            var from = pixels + (y + row) * pitch + x * 4;
            image.data.set(HEAPU8.subarray(from, from + rowBytes), row * rowBytes);
        }
        page.ctx.putImageData(image, x, y);
    }
});

void ShowBoxes(SDL_Surface* frame, const std::vector<SDL_Rect>& changed) {
    if (!frame) return;
    std::vector<int> boxes;
    boxes.reserve(changed.size() * 4);
    bool whole = false;
    for (const SDL_Rect& r : changed) {
        SDL_Rect on, all{0, 0, frame->w, frame->h};
        if (!SDL_IntersectRect(&r, &all, &on)) continue;
        whole = whole || (on.w == frame->w && on.h == frame->h);
        boxes.insert(boxes.end(), {on.x, on.y, on.w, on.h});
    }
    PageShowBoxes(static_cast<const unsigned char*>(frame->pixels), frame->pitch, frame->w, frame->h, boxes.data(),
                  static_cast<int>(boxes.size() / 4), whole ? 1 : 0);
}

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
    auto window = SdlBackend::Create(engine, error, SdlBackend::Pacing::Host, ShowBoxes);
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
    PageWatchCanvas();
    if (PageCanvasCleared()) window_->RedrawWhole();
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

bool WebBackend::PrefersDarkScheme() const { return PagePrefersDark() != 0; }

bool WebBackend::HasTouchScreen() const { return PageHasTouch() != 0; }

void WebBackend::Vibrate(const std::vector<int>& pattern) {
    PageVibrate(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace vl

// The page calls this when it is hidden or closed (1: pagehide, which some browsers send without
// a visibility change) and shown again from the back-forward cache (0).
extern "C" EMSCRIPTEN_KEEPALIVE void versilo_page_hidden(int hidden) {
    if (vl::g_backend) vl::g_backend->PageHidden(hidden != 0);
}
