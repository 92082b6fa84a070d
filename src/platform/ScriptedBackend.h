#pragma once
// A backend wrapped around the device's (the headless one, a window, a browser page) that plays
// a script into the game. While a script runs, each frame's input is the script's (ScriptDriver):
// the device's events are still read, so a window can be closed, but the script's finger, keys
// and text take their place, and every frame lasts exactly 1/60 s of game time. Drawing,
// screenshots, sound and everything else the device does pass through unchanged. When the
// script is over its end is told (OnScriptEnded) and no frame runs that once; from the next frame
// on the device's own events drive the game again, so a script may be one visit to a running
// game (a browser page's) as well as the whole run (--script, which quits at the end).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ScriptDriver.h"

namespace vl {

class Engine;

class ScriptedBackend : public Backend {
public:
    ScriptedBackend(Engine& engine, std::unique_ptr<Backend> device);
    ~ScriptedBackend() override;

    // The engine's backend as a ScriptedBackend: the one it has, or a new one wrapped around it.
    static ScriptedBackend& Around(Engine& engine);

    // Starts a run of a script file, as --script does (ScriptDriver::BeginFile).
    void BeginFile(const std::string& path);
    // Starts a run of a script text; false while another runs or once the game has ended.
    bool Begin(const std::string& text, ScriptDriver::Ending ending, ScriptDriver::Dumps dumps);
    bool Running() const { return driver_.Running(); }
    // The script of the run: its status, its error, its dumps.
    const ScriptDriver& Script() const { return driver_; }
    // Told once a script is over, before the frames go back to the device.
    void OnScriptEnded(std::function<void(const ScriptDriver&)> told) { told_ = std::move(told); }

    bool PollEvents(Engine& engine, bool& minimised) override;
    bool FrameDue() const override { return frameDue_; }
    float FrameDuration() override;
    bool Unpaced() const override { return driver_.Running() || device_->Unpaced(); }
    void Present(Engine& engine) override { device_->Present(engine); }
    bool DrewLastFrame() const override { return device_->DrewLastFrame(); }
    bool Screenshot(Engine& engine, const std::string& pngPath) override { return device_->Screenshot(engine, pngPath); }
    bool IsHeadless() const override { return device_->IsHeadless(); }
    bool OpenUrl(const std::string& url) override { return device_->OpenUrl(url); }
    ShareOutcome ShareText(const std::string& text) override { return device_->ShareText(text); }
    bool HasSoundDevice() const override { return device_->HasSoundDevice(); }
    bool PrefersReducedMotion() const override { return device_->PrefersReducedMotion(); }
    bool PrefersDarkScheme() const override { return device_->PrefersDarkScheme(); }
    bool HasTouchScreen() const override { return device_->HasTouchScreen(); }
    void Vibrate(const std::vector<int>& pattern) override { device_->Vibrate(pattern); }
    void BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h) override {
        device_->BeginTextEntry(text, multiLine, x, y, w, h);
    }
    void EndTextEntry() override { device_->EndTextEntry(); }
    std::string PageAddress() const override { return device_->PageAddress(); }

private:
    Engine& engine_;
    std::unique_ptr<Backend> device_;
    ScriptDriver driver_;
    std::function<void(const ScriptDriver&)> told_;
    bool frameDue_ = true;
    bool scriptFrame_ = false;  // the frame being run is the script's
};

}  // namespace vl
