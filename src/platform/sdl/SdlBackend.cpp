#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/draw/AppIcon.h"
#include "platform/draw/SceneRenderer.h"
#include "platform/sdl/SdlAudioOutput.h"

namespace vl {

namespace {

// The window's icon: the game's tile.
void SetWindowIcon(SDL_Window* window, const std::string& fontDir) {
    if (SDL_Surface* icon = AppIcon::Render(64, fontDir, AppIcon::Backing::None)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// The name of the OpenGL renderer behind an SDL renderer when it is one that rasterises on the
// CPU; empty for a real GPU or a renderer that is not OpenGL.
std::string SoftwareGlName(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return {};
    std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (s.find(soft) != std::string::npos) return s;
    return {};
}

}  // namespace

SdlBackend::SdlBackend(Engine& engine, Pacing pacing, SurfacePresenter presenter)
    : engine_(engine), pacing_(pacing), presenter_(std::move(presenter)) {
    // Touches are read as touches; the mouse events SDL would synthesise from them are ignored
    // below, and no touch events are made up from the mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start video: ") + SDL_GetError();
        Log("Window: " + error_);
        return;
    }
    int w = std::max(engine.options().width, 64), h = std::max(engine.options().height, 64);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // A desktop window opens where the player left it; a browser's canvas is the page's.
    const bool remember = pacing_ == Pacing::Own && !engine.options().sizeGiven;
    if (remember) RememberedGeometry(x, y, w, h);
    window_ = SDL_CreateWindow("Versilo", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        Log("Window: " + error_);
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
    windowed_ = {x == SDL_WINDOWPOS_CENTERED ? 0 : x, y == SDL_WINDOWPOS_CENTERED ? 0 : y, w, h};
    if (remember && engine.prefs().GetInt(kWindowFullscreenKey) == 1) SetFullscreen(true);
    if (presenter_) {
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
        if (!MakeSurface(pw, ph)) {
            error_ = std::string("cannot create a renderer: ") + SDL_GetError();
            Log("Window: " + error_);
            return;
        }
        Log("Window: drawing with software, changed boxes handed on");
        scene_ = std::make_unique<SceneRenderer>(renderer_, FontDirOf(engine));
        scene_->SetTargetKeepsFrame(true);
        UpdateScreenSize(engine);
        audio_ = std::make_unique<SdlAudioOutput>(engine.audio());
        lastTicks_ = SDL_GetPerformanceCounter();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    bool softwareGl = false;
    if (renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // An OpenGL driver that rasterises on the CPU (a virtual machine, a remote desktop)
        // spends several cores on what SDL's own software renderer does on part of one, since
        // the game redraws only what changes.
        if (std::string gl = SoftwareGlName(renderer_); !gl.empty()) {
            Log("Window: the OpenGL driver draws in software (" + gl + "), so SDL's software renderer draws instead");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            softwareGl = true;
        }
    }
    if (!renderer_) {
        if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !softwareGl)
            Log(std::string("Window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        // The window's pixels go straight to the display, not through another renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        Log("Window: " + error_);
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        Log(std::string("Window: drawing with ") + info.name + ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ""));
    SetWindowIcon(window_, FontDirOf(engine));
    scene_ = std::make_unique<SceneRenderer>(renderer_, FontDirOf(engine));
    UpdateScreenSize(engine);
    audio_ = std::make_unique<SdlAudioOutput>(engine.audio());
    lastTicks_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    // The window's last place is kept for the next start, also when nothing else was saved.
    if (window_ && pacing_ == Pacing::Own) {
        RememberGeometry();
        if (engine_.prefs().IsOpen() && engine_.prefs().HasUnsavedChanges()) engine_.prefs().Save();
    }
    audio_.reset();
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine& engine, std::string* error, Pacing pacing, SurfacePresenter presenter) {
    auto b = std::make_unique<SdlBackend>(engine, pacing, std::move(presenter));
    if (b->IsOpen()) return b;
    if (error) *error = b->Error();
    return nullptr;
}

bool SdlBackend::MakeSurface(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (surface_ && surface_->w == w && surface_->h == h) return true;
    // The renderer draws on the surface it was made for: a new size needs both anew, and so the
    // scene's pictures, which belong to the renderer.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    return renderer_ != nullptr;
}

void SdlBackend::UpdateScreenSize(Engine& engine) {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (presenter_) {
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        if (!MakeSurface(w, h)) return;
        if (!scene_) {
            scene_ = std::make_unique<SceneRenderer>(renderer_, FontDirOf(engine));
            scene_->SetTargetKeepsFrame(true);
        }
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        w = ww;
        h = wh;
    }
    if (w <= 0 || h <= 0) return;
    engine.Resize(w, h);
    // A window's logical pixels are its points: the density is what the window system gives
    // (2 on a screen scaled 2x, 1 on X11, the device's pixel ratio in a browser), whatever the
    // options asked for, so sizes meant in logical pixels (a finger's touch area) stay true.
    if (ww > 0) engine.SetDensity(static_cast<float>(w) / static_cast<float>(ww));
}

bool SdlBackend::RememberedGeometry(int& x, int& y, int& w, int& h) const {
    const KeyStore& prefs = engine_.prefs();
    if (!prefs.HasKey(kWindowWidthKey) || !prefs.HasKey(kWindowHeightKey)) return false;
    const int rw = prefs.GetInt(kWindowWidthKey), rh = prefs.GetInt(kWindowHeightKey);
    const int rx = prefs.GetInt(kWindowXKey), ry = prefs.GetInt(kWindowYKey);
    if (rw < 320 || rh < 240 || rw > 16384 || rh > 16384) return false;
    // A window kept on a display that is gone (a laptop off its dock) would open out of sight:
    // it takes the remembered size but opens centred on the first display instead, and a size
    // larger than every display is not taken at all.
    bool sizeFits = false, placeFits = false;
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(d, &b) != 0) continue;
        if (rw <= b.w && rh <= b.h) sizeFits = true;
        // Its title bar's middle must lie on the display, so it can be dragged back.
        const int cx = rx + rw / 2;
        if (cx >= b.x && cx < b.x + b.w && ry >= b.y && ry < b.y + b.h - 40) placeFits = true;
    }
    if (!sizeFits) return false;
    w = rw;
    h = rh;
    if (placeFits && prefs.HasKey(kWindowXKey) && prefs.HasKey(kWindowYKey)) {
        x = rx;
        y = ry;
    }
    return true;
}

void SdlBackend::RememberGeometry() {
    if (!window_ || pacing_ != Pacing::Own) return;
    KeyStore& prefs = engine_.prefs();
    const Uint32 flags = SDL_GetWindowFlags(window_);
    const bool full = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    auto set = [&](const char* key, int v) {
        if (!prefs.HasKey(key) || prefs.GetInt(key) != v) prefs.SetInt(key, v);
    };
    set(kWindowFullscreenKey, full ? 1 : 0);
    // Fullscreen and minimised windows keep the place the window had before, to go back to.
    if (full || (flags & SDL_WINDOW_MINIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    set(kWindowXKey, x);
    set(kWindowYKey, y);
    set(kWindowWidthKey, w);
    set(kWindowHeightKey, h);
}

bool SdlBackend::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::SetFullscreen(bool on) {
    if (!window_ || on == IsFullscreen()) return;
    if (on) {
        // The windowed place to come back to: not every window manager restores it (and with
        // none at all nothing does).
        RememberGeometry();
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    if (!on && windowed_.w > 0 && windowed_.h > 0) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    if (renderer_) UpdateScreenSize(engine_);
    redraw_ = true;
    RememberGeometry();
}

bool SdlBackend::HasTouchScreen() const { return SDL_GetNumTouchDevices() > 0; }

void SdlBackend::PauseFor(bool& reason, bool on) {
    if (reason == on) return;
    const bool wasPaused = minimised_ || unfocused_;
    reason = on;
    const bool paused = minimised_ || unfocused_;
    if (paused == wasPaused) return;
    if (!paused) lastTicks_ = SDL_GetPerformanceCounter();  // the time away is not game time
    engine_.NotifyPause(paused);
}

bool SdlBackend::LatestDown(const Engine& engine) const {
    return fingerQueue_.empty() ? engine.input().touchDown : fingerQueue_.back().down;
}

void SdlBackend::Finger(Engine& engine, float px, float py, FingerEvent what, bool& settled) {
    InputState& in = engine.MutableInput();
    FingerState next;
    next.x = std::clamp(px, 0.0f, static_cast<float>(engine.ScreenWidth()));
    next.y = std::clamp(py, 0.0f, static_cast<float>(engine.ScreenHeight()));
    next.edge = what != FingerEvent::Move;
    if (!settled && fingerQueue_.empty()) {
        // This frame's finger is still open to change: a move moves it, and a press or a release
        // settles it, so that the frame sees them where they happened.
        in.touchX = next.x;
        in.touchY = next.y;
        if (what != FingerEvent::Move) {
            in.touchDown = what == FingerEvent::Press;
            settled = true;
        }
        return;
    }
    next.down = what == FingerEvent::Move ? LatestDown(engine) : what == FingerEvent::Press;
    if (what == FingerEvent::Move && !fingerQueue_.empty() && !fingerQueue_.back().edge) {
        fingerQueue_.back().x = next.x;
        fingerQueue_.back().y = next.y;
        return;
    }
    // A burst of presses within one poll cannot all be played out: the newest state stands for
    // the rest.
    if (fingerQueue_.size() >= kMaxQueuedFingerStates) fingerQueue_.back() = next;
    else fingerQueue_.push_back(next);
}

bool SdlBackend::PollEvents(Engine& engine, bool& minimised) {
    if (!IsOpen()) return false;
    InputState& in = engine.MutableInput();
    // A state that waited for this frame is what it sees; the events of this poll come after it.
    bool settled = false;
    if (!fingerQueue_.empty()) {
        const FingerState s = fingerQueue_.front();
        fingerQueue_.pop_front();
        in.touchX = s.x;
        in.touchY = s.y;
        in.touchDown = s.down;
        settled = true;
    }
    // Window points to drawable pixels (they differ on high-DPI screens).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(engine.ScreenWidth()) / static_cast<float>(std::max(ww, 1));
    const float sy = static_cast<float>(engine.ScreenHeight()) / static_cast<float>(std::max(wh, 1));

    SDL_Event e;
    bool running = true;
    // While minimised nothing is drawn: sleep until something happens instead of spinning.
    bool have = (minimised_ || unfocused_) && pacing_ == Pacing::Own ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
    for (; have; have = SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            running = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                UpdateScreenSize(engine);
                redraw_ = true;
                // A presenter's display may have lost what it was shown: it gets it whole.
                if (presenter_) RedrawWhole();
                RememberGeometry();
                break;
            case SDL_WINDOWEVENT_MOVED:
                RememberGeometry();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A desktop window the player has left stands still, as a minimised one does; a
                // browser's canvas pauses when its page is hidden instead.
                if (pacing_ == Pacing::Own) PauseFor(unfocused_, true);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                PauseFor(unfocused_, false);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                redraw_ = true;
                if (presenter_) RedrawWhole();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                PauseFor(minimised_, true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                PauseFor(minimised_, false);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                running = false;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
            Finger(engine, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy, FingerEvent::Press, settled);
            engine.MutableInput().touchIsFinger = false;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
            Finger(engine, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy, FingerEvent::Move, settled);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
            Finger(engine, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy, FingerEvent::Release, settled);
            break;
        case SDL_FINGERDOWN:
            if (fingerActive_ || LatestDown(engine)) break;  // only the first finger counts
            fingerActive_ = true;
            fingerId_ = static_cast<long long>(e.tfinger.fingerId);
            Finger(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), FingerEvent::Press, settled);
            engine.MutableInput().touchIsFinger = true;
            break;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            Finger(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), FingerEvent::Move, settled);
            break;
        case SDL_FINGERUP:
            if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            fingerActive_ = false;
            Finger(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), FingerEvent::Release, settled);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A touchpad's two-finger scroll comes as fractions of a notch.
            float y = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            in.wheelY += y;
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
            // The kept frame is gone: draw the next one whole.
            scene_->ForgetFrame();
            redraw_ = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone: start the drawing afresh.
            scene_ = std::make_unique<SceneRenderer>(renderer_, FontDirOf(engine));
            redraw_ = true;
            break;
        case SDL_TEXTINPUT:
            if (textEntry_) in.textTyped += e.text.text;
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) in.backReleased = true;
            break;
        case SDL_KEYDOWN:
            if (textEntry_ && e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                if (char* clip = SDL_GetClipboardText()) {
                    in.textTyped += clip;
                    SDL_free(clip);
                }
            } else if (e.key.keysym.scancode == SDL_SCANCODE_F12 && e.key.repeat == 0) {
                std::string path = NextScreenshotPath(engine);
                if (Screenshot(engine, path)) Log("Screenshot written: " + path);
            } else if (pacing_ == Pacing::Own && e.key.repeat == 0 &&
                       (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                        ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                         (e.key.keysym.mod & KMOD_ALT) && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))))) {
                SetFullscreen(!IsFullscreen());
            } else if (e.key.keysym.sym != SDLK_ESCAPE && !(e.key.keysym.mod & (KMOD_ALT | KMOD_GUI))) {
                // The game reads SDL's own key names, as scripts write them; Escape stays the back
                // key. Ctrl comes along for undo and redo; Alt and the system key are the desktop's.
                if (auto press = ParseKeyName(SDL_GetKeyName(e.key.keysym.sym))) {
                    press->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    press->ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
                    in.keysPressed.push_back(*press);
                }
            }
            break;
        default:
            break;
        }
    }
    minimised = minimised_ || unfocused_;
    // No frame runs while the game stands still, but a window left in view (another one has the
    // focus) is drawn again when it is uncovered.
    if (running && unfocused_ && !minimised_ && redraw_) Present(engine);
    return running;
}

ShareOutcome SdlBackend::ShareText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log(std::string("share: cannot copy to the clipboard: ") + SDL_GetError());
        return ShareOutcome::Failed;
    }
    Log("share (clipboard): " + text);
    return ShareOutcome::Copied;
}

void SdlBackend::BeginTextEntry(const std::string&, bool, float x, float y, float w, float h) {
    textEntry_ = true;
    // Where an input method shows what is being composed, in window points.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = static_cast<float>(std::max(ww, 1)) / static_cast<float>(std::max(engine_.ScreenWidth(), 1));
    const float sy = static_cast<float>(std::max(wh, 1)) / static_cast<float>(std::max(engine_.ScreenHeight(), 1));
    SDL_Rect rect{static_cast<int>(x * sx), static_cast<int>(y * sy), static_cast<int>(w * sx), static_cast<int>(h * sy)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void SdlBackend::Present(Engine& engine) {
    drew_ = false;
    if (!IsOpen() || minimised_) return;
    // An unfocused window stands still but stays in view: it is drawn again only when uncovered.
    if (unfocused_ && !redraw_) return;
    // A frame that shows exactly what the screen shows already is not drawn again, so a still
    // screen costs next to nothing; one that differs only by pictures gliding a few pixels
    // (the title's clouds) is drawn at a third of the rate while no finger is down.
    const SceneRenderer::Change change = scene_->Prepare(engine.CurrentScene(), engine.ScreenWidth(), engine.ScreenHeight());
    ++framesSinceDrawn_;
    if (redraw_ || change == SceneRenderer::Change::Frame ||
        (change == SceneRenderer::Change::Drift && (engine.input().touchDown || framesSinceDrawn_ >= kDriftFrames))) {
        scene_->Submit();
        SDL_RenderPresent(renderer_);
        if (presenter_) presenter_(surface_, scene_->LastDamage());
        drew_ = true;
        redraw_ = false;
        framesSinceDrawn_ = 0;
    }
    // A host that calls each frame (a browser's animation frames) keeps the pace itself.
    if (pacing_ == Pacing::Host) return;
    // Frames are held to about 60 a second: vsync does it when a frame is presented, this when
    // none is or the driver does not wait.
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 minTicks = freq / 60;
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now - lastPresent_ < minTicks) {
        SDL_Delay(static_cast<Uint32>((minTicks - (now - lastPresent_)) * 1000 / freq));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent_ = now;
}

bool SdlBackend::Screenshot(Engine& engine, const std::string& pngPath) { return RenderToPng(engine, pngPath); }

std::string SdlBackend::NextScreenshotPath(Engine& engine) {
    std::filesystem::path dir = engine.options().saveDir.empty() ? std::filesystem::path(".") : std::filesystem::path(engine.options().saveDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (;;) {
        std::filesystem::path p = dir / ("screenshot-" + std::to_string(++shotCounter_) + ".png");
        if (!std::filesystem::exists(p, ec)) return p.string();
    }
}

bool SdlBackend::HasSoundDevice() const { return audio_ && audio_->IsOpen(); }

bool SdlBackend::SoundPlaying() const { return audio_ && audio_->Playing(); }

void SdlBackend::RedrawWhole() {
    redraw_ = true;
    if (scene_) scene_->ForgetFrame();
}

void SdlBackend::RestartFrameClock() { lastTicks_ = SDL_GetPerformanceCounter(); }

float SdlBackend::FrameDuration() {
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

}  // namespace vl
