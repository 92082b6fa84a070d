#pragma once
// A PNG read back into memory as 8-bit RGBA pixels, for checking what a screenshot shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vl {

class PngImage {
public:
    struct Rgba {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    // Null when the file is missing or not an image.
    static std::optional<PngImage> Load(const std::string& path);
    int Width() const { return w_; }
    int Height() const { return h_; }
    Rgba At(int x, int y) const;  // clamped to the image

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace vl
