/*
 * Serves a run without a window: polling reports no input and keeps running, and screenshots go to
 * RenderToPng.
 */
#include "platform/headless/HeadlessBackend.h"

#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/draw/SceneRenderer.h"

namespace vl {

bool HeadlessBackend::PollEvents(Engine&, bool& minimised) {
    minimised = false;
    return true;
}

bool HeadlessBackend::Screenshot(Engine& engine, const std::string& pngPath) { return RenderToPng(engine, pngPath); }

}  // namespace vl
