#pragma once
// Pictures of sprites' tinted looks rendered once at their pixel size and kept as textures of one
// SDL_Renderer, so a frame draws them as plain one-to-one texture copies. Each picture is drawn by ItemPainter into a transparent scratch
// surface with SDL's software renderer, cropped to what it covers and stored with straight
// (not premultiplied) alpha, so the target renderer blends it as it would any texture; a picture
// with no transparent pixel is copied without blending. A picture is keyed by everything that
// decides its pixels: the look, the tint, the transform's scale and rotation in pixels (to a
// thirty-second of a pixel per unit) and the position's fraction of a pixel (in eighths); so
// moving an item by whole pixels reuses its picture, and a new screen size or pixel density gets
// new pictures. An item larger than the screen and reaching past its edge is cropped to the
// screen and keyed by its position too.
// Pictures unused for a few seconds, or beyond a memory budget, are destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "platform/Math.h"
#include "platform/draw/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vl {

struct SpriteLook;

// A 64-bit hash built up value by value: picture keys, and the signature of a whole frame.
struct Hash64 {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    void Add(uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    void AddFloat(float f);
};

class LookCache {
public:
    struct Picture {
        SDL_Texture* tex = nullptr;  // null: nothing visible
        int x = 0, y = 0, w = 0, h = 0;  // offset from the item's whole-pixel origin, and size
        bool opaque = false;
        uint64_t key = 0;
        uint64_t content = 0;  // the look or text and tint, whatever the placement
        long long lastUsed = 0;
    };

    explicit LookCache(SDL_Renderer* target);
    ~LookCache();
    LookCache(const LookCache&) = delete;
    LookCache& operator=(const LookCache&) = delete;

    // The picture of `look` tinted by `tint` under the object transform `xf` on a screenW x
    // screenH target, and where it goes on screen (`dst`). Null when the look shows nothing.
    const Picture* Look(const SpriteLook& look, Color tint, const Affine& xf, int screenW, int screenH, SDL_Rect& dst);
    // Ends a frame: destroys pictures unused for a while, or the oldest beyond the budget.
    void EndFrame(int screenW, int screenH);
    size_t Size() const { return pictures_.size(); }
    // How many pictures have been rendered so far.
    long long Rendered() const { return rendered_; }
    // What decides a look's picture apart from its placement.
    static uint64_t LookKey(const SpriteLook& look, Color tint);

private:
    struct Placement {
        Affine xf;          // the transform the picture is drawn with (scale, rotation and fraction quantised)
        int ox = 0, oy = 0; // the whole-pixel origin on screen
    };
    static Placement Place(const Affine& xf, uint64_t& key);
    const Picture* Find(uint64_t key);
    // Renders the box [bx0, by0, bw, bh] (pixels from the item's origin) into the scratch surface
    // with draw(painter, dx, dy), dx and dy moving the item's origin into the box, and keeps it.
    template <class DrawFn>
    Picture* Render(uint64_t key, uint64_t content, int bx0, int by0, int bw, int bh, DrawFn&& draw);
    bool EnsureScratch(int w, int h);

    SDL_Renderer* target_;
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::unique_ptr<Painter> scratchPainter_;
    std::unordered_map<uint64_t, Picture> pictures_;
    std::vector<uint32_t> pixels_;
    long long frame_ = 0;
    size_t bytes_ = 0;
    long long rendered_ = 0;
};

}  // namespace vl
