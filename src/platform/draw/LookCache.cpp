/*
 * Hands out a ready texture for a tinted look, rendering it just when no stored picture has the
 * same key. Look hashes the content, lets Place round the transform and extend the key, works out
 * the pixel box and then calls Find, and Render on a miss. Render draws in software into a scratch
 * surface that all pictures share, then crops, converts and uploads the result. EndFrame moves the
 * frame counter on which ageing depends, so it has to run once per frame; it may also destroy
 * textures, so a returned picture must be used before it.
 */
#include "platform/draw/LookCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/Log.h"
#include "platform/SpriteLook.h"
#include "platform/draw/ItemPainter.h"

namespace vl {

namespace {

// Pictures unused for this many frames (some four seconds) are destroyed.
constexpr long long kEvictAfterFrames = 240;
// Scale and rotation are kept to a thirty-second of a pixel per unit, positions to an eighth of a
// pixel.
constexpr float kScaleSteps = 32.0f;
constexpr int kFractionSteps = 8;
// The scratch surface grows in steps of this many pixels.
constexpr int kScratchStep = 256;

struct Hasher : Hash64 {
    void AddColor(Color c) {
        // Rounds to 8 bits, the same steps as Quantised, so tints that share a key are also drawn
        // alike: 0.5 and 0.501 both become 128.
        auto b = [](float v) { return static_cast<uint64_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        Add(b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24);
    }
    // Whatever affects a look's pixels has to be hashed here; a field left out would let two
    // different looks share one picture.
    void AddLook(const SpriteLook& l) {
        Add(static_cast<uint64_t>(l.shape));
        AddFloat(l.width);
        AddFloat(l.height);
        AddFloat(l.fill.r); AddFloat(l.fill.g); AddFloat(l.fill.b); AddFloat(l.fill.a);
        AddFloat(l.accent.r); AddFloat(l.accent.g); AddFloat(l.accent.b); AddFloat(l.accent.a);
        AddFloat(l.corner);
        AddFloat(l.thickness);
        // For a non-negative stack the three values use separate bits: the stack the low 32, ring
        // bit 32 and checked bit 33. A stack of 3 with ring set gives 0x100000003.
        Add(static_cast<uint64_t>(l.stack) | static_cast<uint64_t>(l.ring) << 32 | static_cast<uint64_t>(l.checked) << 33);
        // std::hash need only agree with itself within one run of the program, so these keys must
        // not be saved.
        Add(std::hash<std::string>{}(l.icon));
        AddFloat(l.offsetX);
        AddFloat(l.offsetY);
        // The count goes in before the layers so that the same layers nested differently give a
        // different sequence of values.
        Add(l.layers.size());
        for (const SpriteLook& layer : l.layers) AddLook(layer);
    }
};

Color Quantised(Color c) {
    auto q = [](float v) { return static_cast<float>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace

void Hash64::AddFloat(float f) {
    uint32_t u;
    // Hashes the exact bits, so 0.0 and -0.0 give different keys. Copying the bytes avoids reading
    // a float through a pointer of another type.
    std::memcpy(&u, &f, sizeof u);
    Add(u);
}

uint64_t LookCache::LookKey(const SpriteLook& look, Color tint) {
    Hasher h;
    h.Add(1);
    h.AddLook(look);
    h.AddColor(tint);
    return h.h;
}

LookCache::LookCache(SDL_Renderer* target) : target_(target) {}

// The painter goes before its renderer, and the renderer before the surface it draws on. The
// target renderer is borrowed and must still exist here, since destroying an SDL renderer also
// frees its textures.
LookCache::~LookCache() {
    for (auto& [k, p] : pictures_)
        if (p.tex) SDL_DestroyTexture(p.tex);
    scratchPainter_.reset();
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
}

// Takes the content key in key and returns it extended by the rounded placement. Scales go to the
// nearest 1/32, so 100.02 becomes 100.03125. Using floor keeps the fraction positive left of the
// screen too: -0.3 splits into -1 and 0.7, which rounds to 6/8, or -0.25 in all.
LookCache::Placement LookCache::Place(const Affine& xf, uint64_t& key) {
    Placement p;
    auto q = [](float v) { return std::nearbyint(v * kScaleSteps) / kScaleSteps; };
    p.xf = {q(xf.a), q(xf.b), q(xf.c), q(xf.d), 0, 0};
    const float fx = std::floor(xf.tx), fy = std::floor(xf.ty);
    Hasher h;
    h.h = key;
    h.AddFloat(p.xf.a); h.AddFloat(p.xf.b); h.AddFloat(p.xf.c); h.AddFloat(p.xf.d);
    int qx = static_cast<int>(std::nearbyint((xf.tx - fx) * kFractionSteps));
    int qy = static_cast<int>(std::nearbyint((xf.ty - fy) * kFractionSteps));
    // A fraction that rounds up to 8/8 carries into the whole pixel: 12.97 gives qx 8, so ox is 13
    // and the remainder below leaves qx 0.
    p.ox = static_cast<int>(fx) + qx / kFractionSteps;
    p.oy = static_cast<int>(fy) + qy / kFractionSteps;
    qx %= kFractionSteps;
    qy %= kFractionSteps;
    p.xf.tx = static_cast<float>(qx) / kFractionSteps;
    p.xf.ty = static_cast<float>(qy) / kFractionSteps;
    // Both values are below 8, so this gives each pair its own number from 0 to 63.
    h.Add(static_cast<uint64_t>(qx * kFractionSteps + qy));
    key = h.h;
    return p;
}

// A hit also marks the picture as used in this frame, which keeps EndFrame from ageing it out.
const LookCache::Picture* LookCache::Find(uint64_t key) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
}

// Sizes round up to a multiple of 256 and never fall below the current ones: 300 by 100 makes 512
// by 256, and a later 100 by 600 makes 512 by 768. This way tall and wide pictures in turn don't
// rebuild the surface each time. After a failure all three scratch members are empty, and the next
// call tries again.
bool LookCache::EnsureScratch(int w, int h) {
    if (scratch_ && scratch_->w >= w && scratch_->h >= h) return true;
    int nw = std::max(scratch_ ? scratch_->w : 0, (w + kScratchStep - 1) / kScratchStep * kScratchStep);
    int nh = std::max(scratch_ ? scratch_->h : 0, (h + kScratchStep - 1) / kScratchStep * kScratchStep);
    scratchPainter_.reset();
    if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
    scratchRenderer_ = nullptr;
    if (scratch_) SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, nw, nh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (scratch_) scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
    if (!scratchRenderer_) {
        Log(std::string("Drawing: no scratch surface of ") + std::to_string(nw) + "x" + std::to_string(nh) + ": " + SDL_GetError());
        if (scratch_) SDL_FreeSurface(scratch_);
        scratch_ = nullptr;
        return false;
    }
    scratchPainter_ = std::make_unique<Painter>(scratchRenderer_);
    return true;
}

// Stores an entry even when nothing was visible, with a null texture, so an empty look isn't
// rendered again every frame. Call it just after Find has missed: assigning over a live entry
// would lose its texture and leave its size counted in bytes_.
template <class DrawFn>
LookCache::Picture* LookCache::Render(uint64_t key, uint64_t content, int bx0, int by0, int bw, int bh, DrawFn&& draw) {
    ++rendered_;
    Picture pic;
    pic.key = key;
    pic.content = content;
    pic.lastUsed = frame_;
    if (bw > 0 && bh > 0 && bw <= 16384 && bh <= 16384 && EnsureScratch(bw, bh)) {
        SDL_Rect clear{0, 0, bw, bh};
        SDL_FillRect(scratch_, &clear, 0);
        // The box's corner becomes the scratch surface's origin: with bx0 at -20 the item's origin
        // moves to x 20.
        draw(*scratchPainter_, static_cast<float>(-bx0), static_cast<float>(-by0));
        // The loops below read the surface's memory directly, so the painter's shapes and then
        // SDL's own queue have to be carried out first. It also leaves nothing pending when the
        // next picture clears the surface.
        scratchPainter_->Flush();
        SDL_RenderFlush(scratchRenderer_);
        // Crop to the pixels the item covers.
        const auto* base = static_cast<const uint32_t*>(scratch_->pixels);
        const int pitch = scratch_->pitch / 4;
        // Starts inside out, so an x1 still at -1 after the scan means that no pixel had any
        // alpha.
        int x0 = bw, y0 = bh, x1 = -1, y1 = -1;
        for (int y = 0; y < bh; ++y) {
            const uint32_t* row = base + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < bw; ++x) {
                if (row[x] >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
            }
        }
        if (x1 >= 0) {
            const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
            pixels_.resize(static_cast<size_t>(cw) * ch);
            bool opaque = true;
            // The scratch holds premultiplied colour (everything was blended onto transparent
            // black); the target blends straight alpha, so divide it back out.
            for (int y = 0; y < ch; ++y) {
                const uint32_t* src = base + static_cast<size_t>(y + y0) * pitch + x0;
                uint32_t* out = pixels_.data() + static_cast<size_t>(y) * cw;
                for (int x = 0; x < cw; ++x) {
                    const uint32_t p = src[x];
                    const uint32_t a = p >> 24;
                    if (a == 255) {
                        out[x] = p;
                        continue;
                    }
                    opaque = false;
                    if (a == 0) {
                        out[x] = 0;
                        continue;
                    }
                    // Divides with rounding: alpha 128 and a stored 64 give (64 * 255 + 64) / 128
                    // = 128. The limit of 255 catches a colour that rounding left above its alpha.
                    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                    out[x] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
                }
            }
            pic.tex = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cw, ch);
            if (pic.tex) {
                SDL_UpdateTexture(pic.tex, nullptr, pixels_.data(), cw * 4);
                SDL_SetTextureBlendMode(pic.tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeNearest);
                pic.x = bx0 + x0;
                pic.y = by0 + y0;
                pic.w = cw;
                pic.h = ch;
                pic.opaque = opaque;
                // EndFrame subtracts the same w * h * 4 when it drops the picture; the two have to
                // stay in step or the budget drifts.
                bytes_ += static_cast<size_t>(cw) * ch * 4;
            } else {
                Log(std::string("Drawing: no texture of ") + std::to_string(cw) + "x" + std::to_string(ch) + ": " + SDL_GetError());
            }
        }
    }
    auto [it, fresh] = pictures_.insert_or_assign(key, pic);
    return &it->second;
}

const LookCache::Picture* LookCache::Look(const SpriteLook& look, Color tint, const Affine& xf, int screenW, int screenH,
                                          SDL_Rect& dst) {
    const uint64_t content = LookKey(look, tint);
    uint64_t key = content;
    Placement pl = Place(xf, key);
    // The pixel box the look can cover, relative to its whole-pixel origin.
    float b[4];
    ItemPainter::LookBounds(look, b);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the left or right edge and bit 1 the lower or upper one. All four
        // corners are needed because a turned box can have its extremes at any of them.
        Pt p = pl.xf.Apply({b[(i & 1) ? 2 : 0], b[(i & 2) ? 3 : 1]});
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    int bx0 = static_cast<int>(std::floor(x0)) - 2, by0 = static_cast<int>(std::floor(y0)) - 2;
    int bx1 = static_cast<int>(std::ceil(x1)) + 2, by1 = static_cast<int>(std::ceil(y1)) + 2;
    // Wholly off screen: nothing to draw. Larger than the screen (a backdrop) and reaching past
    // an edge: only the part on screen, kept for that position. Anything smaller is kept whole,
    // so a cloud gliding off the edge keeps its picture.
    if (pl.ox + bx1 <= 0 || pl.oy + by1 <= 0 || pl.ox + bx0 >= screenW || pl.oy + by0 >= screenH) return nullptr;
    if ((bx1 - bx0 > screenW || by1 - by0 > screenH) &&
        (pl.ox + bx0 < 0 || pl.oy + by0 < 0 || pl.ox + bx1 > screenW || pl.oy + by1 > screenH)) {
        // On a screen 1000 wide with ox 500, a box from -800 to 800 becomes -500 to 500, exactly
        // the screen.
        bx0 = std::max(bx0, -pl.ox);
        by0 = std::max(by0, -pl.oy);
        bx1 = std::min(bx1, screenW - pl.ox);
        by1 = std::min(by1, screenH - pl.oy);
        Hasher c;
        c.h = key;
        // The picture now fits this position alone, so each whole-pixel move makes a new one. The
        // casts to 32 bits keep a negative oy from spreading its sign over the half that holds ox.
        c.Add(static_cast<uint64_t>(static_cast<uint32_t>(pl.ox)) << 32 | static_cast<uint32_t>(pl.oy));
        c.Add(static_cast<uint64_t>(screenW) << 32 | static_cast<uint32_t>(screenH));
        key = c.h;
    }
    const Picture* pic = Find(key);
    if (!pic) {
        const Color t = Quantised(tint);
        pic = Render(key, content, bx0, by0, bx1 - bx0, by1 - by0, [&](Painter& p, float dx, float dy) {
            // Draws with the rounded transform and tint, not the caller's, so the pixels match the
            // key whichever caller came first.
            ItemPainter::DrawLook(p, pl.xf.Shifted(dx, dy), look, t);
        });
    }
    if (!pic->tex) return nullptr;
    dst = {pl.ox + pic->x, pl.oy + pic->y, pic->w, pic->h};
    return pic;
}

void LookCache::EndFrame(int screenW, int screenH) {
    ++frame_;
    // At least 64 MiB, or eight screens of 32-bit pixels if that is more: 2560 by 1440 gives about
    // 112 MiB.
    const size_t budget = std::max<size_t>(size_t{64} << 20, static_cast<size_t>(screenW) * screenH * 4 * 8);
    // The sweep runs every 30th frame unless memory is over budget, so an unused picture normally
    // goes at an age of 241 to 270 frames.
    if (frame_ % 30 != 0 && bytes_ <= budget) return;
    auto drop = [this](std::unordered_map<uint64_t, Picture>::iterator it) {
        if (it->second.tex) {
            SDL_DestroyTexture(it->second.tex);
            bytes_ -= static_cast<size_t>(it->second.w) * it->second.h * 4;
        }
        // Returns the entry after the erased one, which lets the sweep below continue from there.
        return pictures_.erase(it);
    };
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed > kEvictAfterFrames) it = drop(it);
        else ++it;
    }
    if (bytes_ <= budget) return;
    // Over the budget: the least recently used go first, down to three quarters of it.
    std::vector<std::pair<long long, uint64_t>> byAge;
    for (auto& [k, p] : pictures_) byAge.push_back({p.lastUsed, k});
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, k] : byAge) {
        // Stopping at three quarters, 48 of 64 MiB, leaves room for new pictures before the next
        // clearing.
        if (bytes_ <= budget / 4 * 3) break;
        drop(pictures_.find(k));
    }
}

}  // namespace vl
