#include "core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef VERSILO_SOURCE_DATA_DIR
#define VERSILO_SOURCE_DATA_DIR "data"
#endif

namespace vl {

namespace fs = std::filesystem;

std::string Resources::PathOf(const std::string& name) const { return (fs::path(dir_) / (name + ".txt")).string(); }

std::optional<std::string> Resources::LoadText(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::string Resources::DefaultDataDir() {
    // A copied build finds data/ by walking up from the binary, and a build tree inside the
    // source tree finds the source's data/ the same way; an installed one (PREFIX/bin/versilo)
    // finds PREFIX/share/versilo.
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            for (fs::path data : {dir / "data", dir / "share" / "versilo"})
                if (fs::exists(data / "VLAppData-POTD.txt", ec) || fs::is_directory(data / "fonts", ec)) return data.string();
            if (dir == dir.root_path()) break;
        }
    }
    return VERSILO_SOURCE_DATA_DIR;
}

}  // namespace vl
