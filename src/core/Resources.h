#pragma once
// Text resources shipped with the game, read whole by name from the data directory
// ("VLAppData-POTD" reads <data>/VLAppData-POTD.txt).
#include <optional>
#include <string>

namespace vl {

class Resources {
public:
    explicit Resources(std::string dataDir = "") : dir_(std::move(dataDir)) {}
    const std::string& DataDir() const { return dir_; }
    void SetDataDir(std::string d) { dir_ = std::move(d); }
    std::string PathOf(const std::string& name) const;  // <dir>/<name>.txt
    std::optional<std::string> LoadText(const std::string& name) const;
    // Where the data directory is when no --data-dir is given: data/ beside the binary's source tree.
    static std::string DefaultDataDir();
private:
    std::string dir_;
};

}  // namespace vl
