#include "platform/headless/HeadlessBackend.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace vl {

bool HeadlessBackend::PollEvents(Engine&, bool& minimised) {
    minimised = false;
    return true;
}

bool HeadlessBackend::Screenshot(Engine&, const std::string& pngPath) {
    Log("screenshot " + pngPath + ": this build cannot draw yet");
    return false;
}

}  // namespace vl
