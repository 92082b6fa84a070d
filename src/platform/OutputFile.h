#pragma once
// Writes a whole file the player asked for (a screenshot, a dump) so that it is either there
// complete or not there: a regular file is written beside its place under a temporary name and
// renamed over it only once every byte went out, and removed when a write fails (a full disk, a
// file-size limit). A path that names something other than a regular file (a device such as
// /dev/stdout or /dev/full, a pipe) is written in place, and every failed write is reported.
#include <string>
#include <string_view>

namespace vl {

class OutputFile {
public:
    // False with the reason in `why` when the file could not be written whole.
    static bool Write(const std::string& path, std::string_view bytes, std::string& why);
};

}  // namespace vl
