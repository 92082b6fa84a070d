#pragma once
// A platform backend: where frames, input and sound come from. The window backend uses SDL2
// (window, renderer, SDL2_ttf, SDL2_mixer); the headless one has no window and no audio device,
// steps exactly 1/60 s a frame and draws (with the same drawing code into a software surface)
// only when a screenshot is asked for.
#include <string>

namespace vl {

class Engine;

// What became of a shared text.
enum class ShareOutcome { Shared, Copied, Logged, Failed };

class Backend {
public:
    virtual ~Backend() = default;
    // Reads window/device events into the engine's input; returns false when the user closed the
    // window (or a signal asked to stop). Sets `minimised` while the window is minimised.
    virtual bool PollEvents(Engine& engine, bool& minimised) = 0;
    virtual void Present(Engine& engine) = 0;          // draws the frame (no-op headless)
    // Whether the last Present put a new picture on the screen (a still screen is not drawn
    // again); backends without a screen count every frame.
    virtual bool DrewLastFrame() const { return true; }
    virtual bool Screenshot(Engine& engine, const std::string& pngPath) = 0;
    virtual float FrameDuration() = 0;                 // seconds of game time for the next frame
    virtual bool IsHeadless() const = 0;
    // Opens a web address or mail link itself (a browser page does: a new tab, the mail
    // program); false leaves it to the engine, which starts the user's own program.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }
    // The share sheet where the platform has one, else the clipboard. A backend with neither
    // writes "share: TEXT" to the log (Backend.cpp), as the headless one does.
    virtual ShareOutcome ShareText(const std::string& text);
    // Whether sounds reach a device. The headless backend plays every sound into nothing by
    // design and counts as having one; a window without an audio device does not.
    virtual bool HasSoundDevice() const { return true; }
    // The system asks applications for less motion.
    virtual bool PrefersReducedMotion() const { return false; }
    // A scene takes text from now on: the keyboard's text (and on a phone its on-screen
    // keyboard) goes to InputState::textTyped or entryText. `text` is what the field holds;
    // (x, y, w, h) is the field on the screen in pixels, where a page puts its own input.
    virtual void BeginTextEntry(const std::string& /*text*/, bool /*multiLine*/, float /*x*/, float /*y*/, float /*w*/,
                                float /*h*/) {}
    virtual void EndTextEntry() {}
    // The address the game itself is served from, "" where it is not a web page.
    virtual std::string PageAddress() const { return {}; }
};

}  // namespace vl
