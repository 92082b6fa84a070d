#pragma once
// The window backend: an SDL2 window (the engine's options give its size, 1280x720 by default),
// resizable and high-DPI aware (the game draws at the drawable's real pixel size), drawn with a
// vsync renderer by SceneRenderer, at most 60 frames a second, and only when the picture changed. The mouse and real
// touches both drive the one finger; Escape and the Android back key set backReleased when
// released; minimising pauses the game (and restoring resumes it); closing the window or SIGINT /
// SIGTERM make PollEvents return false. F12 writes screenshot-<n>.png into the save directory.
// Sound goes out through SdlAudioOutput; without an audio device the game plays silently and
// HasSoundDevice says so, so that the sound switches can.
#include <deque>
#include <memory>
#include <string>

#include "platform/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vl {

class SceneRenderer;
class SdlAudioOutput;

class SdlBackend : public Backend {
public:
    // Who keeps frames to the display's pace: the backend itself (a desktop loop: vsync, or a
    // wait when there is none) or the host that calls each frame (a browser's animation frames,
    // where waiting would only stall the page).
    enum class Pacing { Own, Host };

    // Opens the window on the engine's screen size and sets the engine's screen size to the
    // drawable size in pixels. Check IsOpen(): without a display it stays closed and logs why.
    explicit SdlBackend(Engine& engine, Pacing pacing = Pacing::Own);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // A backend, or null (with the reason in *error) when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(Engine& engine, std::string* error = nullptr,
                                              Pacing pacing = Pacing::Own);

    bool IsOpen() const { return window_ && renderer_; }
    const std::string& Error() const { return error_; }

    bool PollEvents(Engine& engine, bool& minimised) override;
    void Present(Engine& engine) override;
    bool DrewLastFrame() const override { return drew_; }
    bool Screenshot(Engine& engine, const std::string& pngPath) override;
    float FrameDuration() override;
    bool IsHeadless() const override { return false; }
    bool HasSoundDevice() const override;
    // The next frame's duration counts from now: the time the game was away is not game time.
    void RestartFrameClock();
    // Whether a sound is being played now.
    bool SoundPlaying() const;
    ShareOutcome ShareText(const std::string& text) override;  // the desktop's clipboard
    // SDL's text input: typed text (an input method's too) and Ctrl+V's paste reach textTyped.
    void BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h) override;
    void EndTextEntry() override { textEntry_ = false; }

private:
    void UpdateScreenSize(Engine& engine);
    enum class FingerEvent { Press, Move, Release };
    // One event of the finger, in the order events arrive. The frame sees a press or a release at
    // the point it happened: whatever follows it in the same poll waits for the next frames.
    void Finger(Engine& engine, float px, float py, FingerEvent what, bool& settled);
    bool LatestDown(const Engine& engine) const;
    std::string NextScreenshotPath(Engine& engine);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::string error_;
    Pacing pacing_ = Pacing::Own;
    bool minimised_ = false;
    // What the finger does in the frames after this one, oldest first: a press, a move and a
    // release that arrive in one poll are seen in three frames, each where it happened.
    struct FingerState {
        float x = 0, y = 0;
        bool down = false;
        bool edge = false;  // a press or a release: later moves do not change it
    };
    std::deque<FingerState> fingerQueue_;
    static constexpr size_t kMaxQueuedFingerStates = 16;
    bool fingerActive_ = false;     // a real touch is the finger now
    long long fingerId_ = 0;        // which touch it is
    unsigned long long lastTicks_ = 0;
    unsigned long long lastPresent_ = 0;
    bool textEntry_ = false;
    bool redraw_ = true;   // the window needs a new picture even if the scene did not change
    bool drew_ = false;
    int framesSinceDrawn_ = 0;
    static constexpr int kDriftFrames = 3;  // a drifting picture is drawn every third frame
    int shotCounter_ = 0;
};

}  // namespace vl
