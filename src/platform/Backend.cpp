/*
 * Holds the default share, which logs the text and reports that outcome.
 */
#include "platform/Backend.h"

#include "core/Log.h"

namespace vl {

ShareOutcome Backend::ShareText(const std::string& text) {
    Log("share: " + text);
    return ShareOutcome::Logged;
}

}  // namespace vl
