#pragma once
// A platform backend: where frames, input and sound come from. The window backend uses SDL2
// (window, renderer, SDL2_ttf, SDL2_mixer); the headless one has no window and no audio device,
// steps exactly 1/60 s a frame and draws (with the same drawing code into a software surface)
// only when a screenshot is asked for.
#include <string>
#include <vector>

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
    // Whether the events just read leave a frame to run. A backend that stands between the game
    // and the device may have none to give this once (a script whose last frame has run hands
    // the frames back to the device from the next one on): no frame runs, nothing is presented.
    virtual bool FrameDue() const { return true; }
    // Whether frames are wanted one after the other as fast as they can be made, whatever the
    // clock: input that waits for frames (a script) instead of a player who waits for the
    // screen. A frame loop then neither holds frames to real time nor rests on a still screen.
    virtual bool Unpaced() const { return false; }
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
    // The system's own colour scheme is dark (a browser's prefers-color-scheme); the desktop and
    // headless runs have no such wish the game can read, so the player's setting decides there.
    virtual bool PrefersDarkScheme() const { return false; }
    // Whether the player has a touch screen to tap on. Headless runs stand in for a phone; a
    // desktop window asks the system, a browser whether its main pointer is a finger.
    virtual bool HasTouchScreen() const { return true; }
    // A short buzz of the device for a haptic cue: a pattern of on and off times in milliseconds.
    // Only a phone's browser can do it; everywhere else nothing happens.
    virtual void Vibrate(const std::vector<int>& /*pattern*/) {}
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
