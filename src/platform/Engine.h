#pragma once
// The engine: the platform layer's object a run is made of. Whoever makes it (main, a test) hands
// it down; a component reaches it through its scene, never through a global. It owns the backend,
// the current scene, the key store, the resources, the calendar, the clip registry and the input
// of the frame.
// Frame() runs exactly one frame, so any main loop (a desktop one, a browser's) can drive the game:
//   input -> controller Update -> component Updates -> tweens -> routines -> destroys -> scene load
// A LoadScene takes effect at the end of the frame that asks for it. Tests create an Engine of
// their own (headless, in-memory or temporary key store) and register small scenes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Audio.h"
#include "FrameRateLog.h"
#include "core/Calendar.h"
#include "Backend.h"
#include "Input.h"
#include "KeyStore.h"
#include "Math.h"
#include "Options.h"
#include "core/Resources.h"
#include "Scene.h"

namespace vl {

class Backend;

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;  // authors the objects and sets the controller

    explicit Engine(Options options);
    ~Engine();

    const Options& options() const { return options_; }

    // Scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);  // deferred to the end of the frame
    void LoadSceneNow(const std::string& name);  // for start-up and tests: builds and starts at once
    Scene* CurrentScene() const { return scene_.get(); }
    const std::string& PendingScene() const { return pendingScene_; }

    // Time: seconds since the current scene loaded, and the frame's duration.
    float Time() const;
    float DeltaTime() const { return dt_; }
    long long FrameCount() const { return frames_; }

    // Screen and camera. The screen's size is in pixels; the density is pixels per logical pixel
    // (a phone's 3x screen), which the scenes' layouts, made in scene units, never need to know.
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    float Density() const { return density_; }
    void SetScreenSize(int w, int h) { width_ = w; height_ = h; }
    // The screen's pixels per logical pixel change (a window's drawable is what its window system
    // gives, a browser's the device's pixel ratio): laid out again as a resize is.
    void SetDensity(float density);
    // The screen changes size (a window resized, a phone turned): the current scene is laid out
    // again for it at the start of the next frame, keeping what it shows (see Relayout).
    void Resize(int w, int h);
    // Lays the current scene out for the screen now: its builder authors it afresh for the size,
    // its controller starts, then takes over the state of the scene it replaces (CarryOver), and
    // the old one ends. The scene's clock runs on. A touch the controller did not carry over is
    // ignored until the finger is lifted, so it can never act on a button it was not aimed at.
    void Relayout();
    // The current scene is laid out again at the start of the next frame, for the same screen, as
    // a resize does: for a scene whose layout follows what it shows.
    void RequestRelayout() { relayoutPending_ = true; }
    bool RelayoutPending() const { return relayoutPending_; }
    // True while a scene authored again for a new size starts and takes over from the old one.
    bool InRelayout() const { return inRelayout_; }
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    float VisibleWidth() const { return 2.0f * Aspect(); }
    Vec3 ScreenToWorld(float px, float py) const;   // pixels (y down) -> scene units at z 0
    void WorldToScreen(const Vec3& w, float& px, float& py) const;
    Ray ScreenPointToRay(float px, float py) const;  // origin at z -100 under the point, along +z

    // Input of this frame
    const InputState& input() const { return input_; }
    InputState& MutableInput() { return input_; }

    // Services
    KeyStore& prefs() { return prefs_; }
    Resources& resources() { return resources_; }
    Calendar& calendar() { return calendar_; }
    Audio& audio() { return audio_; }
    FrameRateLog& frameRate() { return frameRate_; }
    Backend* backend() const { return backend_.get(); }
    // Whether the game's sounds can be heard at all (see Backend::HasSoundDevice).
    bool HasSoundDevice() const { return !backend_ || backend_->HasSoundDevice(); }
    void SetBackend(std::unique_ptr<Backend> b);
    // Hands the backend over, to be wrapped in another (ScriptedBackend) and given back.
    std::unique_ptr<Backend> TakeBackend() { return std::move(backend_); }

    // Application
    static std::string Version();        // "1.26"
    static std::string PlatformName();   // "Linux", or "Web" in a browser
    static std::string QuitQuestion();   // the quit prompt's question, worded for the platform
    // Opens a web address or mailto: link with the user's own program, no shell in between;
    // headless runs write it to the log instead.
    // Returns false when the link could not be handed over; a program that starts but then
    // fails (no browser, no mail program installed) is noticed when it ends. Either way the
    // failure waits in TakeOpenUrlFailure for the scene to tell the player.
    bool OpenUrl(const std::string& url);
    // The failure of an earlier OpenUrl not yet told to the player ("" when none); clears it.
    std::string TakeOpenUrlFailure();
    // Hands a short text to the platform's share sheet (or the clipboard where there is none);
    // headless runs write "share: TEXT" to the log. Says what became of it, for the on-screen note.
    ShareOutcome Share(const std::string& text);
    // Text entry for the current scene's field (see Backend::BeginTextEntry); ended by
    // EndTextEntry or by the scene's end.
    void BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h);
    void EndTextEntry();
    bool TextEntryActive() const { return textEntry_; }
    // The web build's own address ("" on the desktop and headless).
    std::string PageAddress() const;
    // A puzzle link to open (`--open LINK`, or a page opened or given a new "#..."): offered by
    // the options and the backend, taken once by the scene that opens links.
    void OfferLink(const std::string& link) { pendingLink_ = link; }
    std::string TakeLink() { return std::exchange(pendingLink_, std::string()); }
    bool HasLink() const { return !pendingLink_.empty(); }
    // The system's own wish for less motion (a browser's prefers-reduced-motion); false elsewhere.
    bool SystemPrefersReducedMotion() const;
    // The system's wish for a dark look (a browser's prefers-color-scheme); false elsewhere.
    bool SystemPrefersDark() const;
    // Whether the player can tap (a touch screen, or a headless run standing in for a phone) or
    // clicks with a mouse, so texts can speak of what the player does.
    bool HasTouchScreen() const;
    // A haptic cue where the device has one (a phone's browser); nothing elsewhere.
    void Vibrate(const std::vector<int>& pattern);
    // Reduced motion: every moving tween of this and later scenes ends at once in its end state.
    void SetReducedMotion(bool reduced);
    bool ReducedMotion() const { return reducedMotion_; }
    // The dark theme: every scene is drawn in the game's dark look (platform/draw/DarkTheme).
    void SetDarkTheme(bool dark) { darkTheme_ = dark; }
    bool DarkTheme() const { return darkTheme_; }
    // Pause notification: tells the controller (true, then false when resumed).
    void NotifyPause(bool paused);
    // Ends the process as closing the window does: a pause (so the game saves), a key store save,
    // then the main loop stops.
    void Quit();
    bool Running() const { return running_; }
    int ExitStatus() const { return exitStatus_; }
    void SetExitStatus(int s) { exitStatus_ = s; }

    // One frame with duration dt (the backend supplies it: 1/60 headless).
    void Frame(float dt);

private:
    void SwitchScene();
    void ReapChildren();
    Options options_;
    std::unique_ptr<Backend> backend_;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    KeyStore prefs_;
    Resources resources_;
    Calendar calendar_;
    Audio audio_;
    FrameRateLog frameRate_;
    InputState input_;
    int width_ = 1280, height_ = 720;
    float density_ = 1;
    bool relayoutPending_ = false;
    bool inRelayout_ = false;
    bool touchCancelled_ = false;  // a touch that began before a relayout, ignored until lifted
    std::string openUrlFailure_;
    float dt_ = 1.0f / 60.0f;
    long long frames_ = 0;
    bool running_ = true;
    bool inFrame_ = false;
    int exitStatus_ = 0;
    bool reducedMotion_ = false;
    bool darkTheme_ = false;
    bool textEntry_ = false;
    std::string pendingLink_;
    struct Child {
        int pid;
        std::string url;
    };
    std::vector<Child> children_;  // programs started by OpenUrl, reaped without waiting
};

}  // namespace vl
