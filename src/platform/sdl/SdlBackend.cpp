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

SdlBackend::SdlBackend(Engine& engine, Pacing pacing) : engine_(engine), pacing_(pacing) {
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
    window_ = SDL_CreateWindow("Versilo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        Log("Window: " + error_);
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 240);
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
    audio_.reset();
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlBackend> SdlBackend::Create(Engine& engine, std::string* error, Pacing pacing) {
    auto b = std::make_unique<SdlBackend>(engine, pacing);
    if (b->IsOpen()) return b;
    if (error) *error = b->Error();
    return nullptr;
}

void SdlBackend::UpdateScreenSize(Engine& engine) {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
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
    bool have = minimised_ && pacing_ == Pacing::Own ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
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
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                redraw_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!minimised_) {
                    minimised_ = true;
                    engine.NotifyPause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                if (minimised_) {
                    minimised_ = false;
                    lastTicks_ = SDL_GetPerformanceCounter();  // the time away is not game time
                    engine.NotifyPause(false);
                }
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
            } else if (e.key.keysym.sym != SDLK_ESCAPE && !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
                // The game reads SDL's own key names, as scripts write them; Escape stays the back key.
                if (auto press = ParseKeyName(SDL_GetKeyName(e.key.keysym.sym))) {
                    press->shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
                    in.keysPressed.push_back(*press);
                }
            }
            break;
        default:
            break;
        }
    }
    minimised = minimised_;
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
    // A frame that shows exactly what the screen shows already is not drawn again, so a still
    // screen costs next to nothing; one that differs only by pictures gliding a few pixels
    // (the title's clouds) is drawn at a third of the rate while no finger is down.
    const SceneRenderer::Change change = scene_->Prepare(engine.CurrentScene(), engine.ScreenWidth(), engine.ScreenHeight());
    ++framesSinceDrawn_;
    if (redraw_ || change == SceneRenderer::Change::Frame ||
        (change == SceneRenderer::Change::Drift && (engine.input().touchDown || framesSinceDrawn_ >= kDriftFrames))) {
        scene_->Submit();
        SDL_RenderPresent(renderer_);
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

void SdlBackend::RestartFrameClock() { lastTicks_ = SDL_GetPerformanceCounter(); }

float SdlBackend::FrameDuration() {
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

}  // namespace vl
