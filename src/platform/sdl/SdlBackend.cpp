#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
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
    if (!renderer_) {
        Log(std::string("Window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error_ = std::string("cannot create a renderer: ") + SDL_GetError();
        Log("Window: " + error_);
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        Log(std::string("Window: drawing with ") + info.name);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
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
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) engine.Resize(w, h);
}

void SdlBackend::FingerAt(Engine& engine, float px, float py, bool down) {
    InputState& in = engine.MutableInput();
    in.touchX = std::clamp(px, 0.0f, static_cast<float>(engine.ScreenWidth()));
    in.touchY = std::clamp(py, 0.0f, static_cast<float>(engine.ScreenHeight()));
    if (down) {
        in.touchDown = true;
        releasePending_ = false;
    }
}

bool SdlBackend::PollEvents(Engine& engine, bool& minimised) {
    if (!IsOpen()) return false;
    InputState& in = engine.MutableInput();
    if (releasePending_) {
        in.touchDown = false;
        releasePending_ = false;
    }
    bool pressedThisPoll = false;
    auto release = [&] {
        // A press and its release in the same poll would never be seen down: let the game see
        // one frame of the press first.
        if (pressedThisPoll) releasePending_ = true;
        else in.touchDown = false;
    };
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
            FingerAt(engine, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy, true);
            pressedThisPoll = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
            FingerAt(engine, static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy, false);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
            FingerAt(engine, static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy, false);
            release();
            break;
        case SDL_FINGERDOWN:
            if (fingerActive_ || in.touchDown) break;  // only the first finger counts
            fingerActive_ = true;
            fingerId_ = static_cast<long long>(e.tfinger.fingerId);
            FingerAt(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), true);
            pressedThisPoll = true;
            break;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            FingerAt(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), false);
            break;
        case SDL_FINGERUP:
            if (!fingerActive_ || static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            fingerActive_ = false;
            FingerAt(engine, e.tfinger.x * static_cast<float>(engine.ScreenWidth()), e.tfinger.y * static_cast<float>(engine.ScreenHeight()), false);
            release();
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) in.backReleased = true;
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.scancode == SDL_SCANCODE_F12 && e.key.repeat == 0) {
                std::string path = NextScreenshotPath(engine);
                if (Screenshot(engine, path)) Log("Screenshot written: " + path);
            }
            break;
        default:
            break;
        }
    }
    minimised = minimised_;
    return running;
}

void SdlBackend::Present(Engine& engine) {
    if (!IsOpen() || minimised_) return;
    scene_->Draw(engine.CurrentScene(), engine.ScreenWidth(), engine.ScreenHeight());
    if (!vsync_ && pacing_ == Pacing::Own) {
        // Without vsync, hold frames to about 60 a second rather than spin a core.
        const Uint64 freq = SDL_GetPerformanceFrequency();
        const Uint64 minTicks = freq / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (lastPresent_ != 0 && now - lastPresent_ < minTicks)
            SDL_Delay(static_cast<Uint32>((minTicks - (now - lastPresent_)) * 1000 / freq));
        lastPresent_ = SDL_GetPerformanceCounter();
    }
    SDL_RenderPresent(renderer_);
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

void SdlBackend::RestartFrameClock() { lastTicks_ = SDL_GetPerformanceCounter(); }

float SdlBackend::FrameDuration() {
    unsigned long long now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTicks_ = now;
    return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

}  // namespace vl
