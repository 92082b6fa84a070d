#pragma once
// The diagnostic log: one line per call, to stderr and, when set, to the --log file. Lines the
// game writes for unknown modes and codes go here; the player never sees them.
#include <string>

namespace vl {

void Log(const std::string& line);
void SetLogFile(const std::string& path);  // empty closes it
// Tests capture lines with this; empty function restores normal output.
void SetLogSink(void (*sink)(const std::string&));

}  // namespace vl
