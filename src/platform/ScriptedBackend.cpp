#include "platform/ScriptedBackend.h"

#include "platform/Engine.h"

namespace vl {

namespace {
constexpr float kScriptFrame = 1.0f / 60.0f;
}  // namespace

ScriptedBackend::ScriptedBackend(Engine& engine, std::unique_ptr<Backend> device)
    : engine_(engine), device_(std::move(device)), driver_(engine) {}

ScriptedBackend::~ScriptedBackend() = default;

ScriptedBackend& ScriptedBackend::Around(Engine& engine) {
    if (auto* scripted = dynamic_cast<ScriptedBackend*>(engine.backend())) return *scripted;
    auto wrapper = std::make_unique<ScriptedBackend>(engine, engine.TakeBackend());
    ScriptedBackend& made = *wrapper;
    engine.SetBackend(std::move(wrapper));
    return made;
}

void ScriptedBackend::BeginFile(const std::string& path) { driver_.BeginFile(path); }

bool ScriptedBackend::Begin(const std::string& text, ScriptDriver::Ending ending, ScriptDriver::Dumps dumps) {
    if (driver_.Running() || !engine_.Running()) return false;
    driver_.Begin(text, ending, dumps);
    return true;
}

bool ScriptedBackend::PollEvents(Engine& engine, bool& minimised) {
    frameDue_ = true;
    scriptFrame_ = false;
    if (!driver_.Running()) return device_->PollEvents(engine, minimised);
    // The commands before the frame run first (a screenshot, a dump, a resize), then the
    // device's events are read, and the script's input takes their place.
    InputState input;
    if (!driver_.NextFrame(input)) {
        frameDue_ = false;
        if (told_) told_(driver_);
        return true;
    }
    const bool open = device_->PollEvents(engine, minimised);
    minimised = false;  // a script's frames run whatever the window does
    engine.MutableInput() = input;
    scriptFrame_ = true;
    return open;
}

float ScriptedBackend::FrameDuration() { return scriptFrame_ ? kScriptFrame : device_->FrameDuration(); }

}  // namespace vl
