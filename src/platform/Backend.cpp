#include "platform/Backend.h"

#include "platform/Log.h"

namespace vl {

ShareOutcome Backend::ShareText(const std::string& text) {
    Log("share: " + text);
    return ShareOutcome::Logged;
}

}  // namespace vl
