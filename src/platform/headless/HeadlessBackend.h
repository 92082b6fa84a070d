#pragma once
// The backend without a window or an audio device: every frame is exactly 1/60 s of game time,
// input comes only from a script played through a ScriptedBackend wrapped around it, and nothing
// is drawn unless a screenshot is asked for.
#include "platform/Backend.h"

namespace vl {

class HeadlessBackend : public Backend {
public:
    bool PollEvents(Engine& engine, bool& minimised) override;
    void Present(Engine&) override {}
    bool Screenshot(Engine& engine, const std::string& pngPath) override;
    float FrameDuration() override { return 1.0f / 60.0f; }
    bool IsHeadless() const override { return true; }
};

}  // namespace vl
