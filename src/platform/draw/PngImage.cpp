/*
 * Decodes an image file through SDL into a tightly packed, row-major RGBA array that outlives the
 * surfaces, which At then reads by clamped coordinates.
 */
#include "platform/draw/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace vl {

std::optional<PngImage> PngImage::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return std::nullopt;
    // RGBA32 means bytes in R, G, B, A order on any endianness, so the loop below can pick
    // channels by byte offset.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return std::nullopt;
    PngImage img;
    img.w_ = s->w;
    img.h_ = s->h;
    img.px_.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows step by pitch, which can exceed 4 * w when SDL pads them.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x)
            img.px_[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return img;
}

PngImage::Rgba PngImage::At(int x, int y) const {
    // Without pixels the upper bound below would be -1, and clamp is undefined when it lies under
    // the lower.
    if (px_.empty()) return {};
    x = std::clamp(x, 0, w_ - 1);
    y = std::clamp(y, 0, h_ - 1);
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

}  // namespace vl
