#pragma once
// Anti-aliased 2D geometry on an SDL_Renderer. Shapes are given in a local coordinate system that
// an affine transform maps to pixels; edges are feathered in pixel space (a strip fading to
// transparent), so they stay smooth at any scale or rotation. Everything queues into one batch of
// SDL_RenderGeometry triangles, which is flushed before a texture is drawn and at Flush(); drawing
// order is therefore exactly call order. Closed paths must be convex or star-shaped about the
// centre they are filled from. Colours passed in are final (already tinted).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vl {

struct Pt {
    float x = 0, y = 0;
};

// local -> pixel: px = a*x + b*y + tx, py = c*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Pt Apply(Pt p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This transform after a local translation/scale (for layers and glyph boxes).
    Affine Translated(float x, float y) const { return {a, b, c, d, a * x + b * y + tx, c * x + d * y + ty}; }
    Affine Scaled(float sx, float sy) const { return {a * sx, b * sy, c * sx, d * sy, tx, ty}; }
    // This transform moved by whole or fractional pixels.
    Affine Shifted(float dx, float dy) const { return {a, b, c, d, tx + dx, ty + dy}; }
    // Pixels per local unit, averaged over both axes (for segment counts and stroke widths).
    float PixelScale() const;
};

// A colour as a function of the local point: a vertical gradient from `top` at y = yTop to
// `bottom` at y = yBottom (solid when both colours are equal).
struct Paint {
    Color top, bottom;
    float yTop = 0.5f, yBottom = -0.5f;
    Paint() = default;
    Paint(Color c) : top(c), bottom(c) {}  // NOLINT: a solid colour is a paint
    Paint(Color t, Color b, float yt, float yb) : top(t), bottom(b), yTop(yt), yBottom(yb) {}
    Color At(Pt local) const;
    bool Visible() const { return top.a > 0.002f || bottom.a > 0.002f; }
};

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void SetTransform(const Affine& t) { xf_ = t; }
    const Affine& Transform() const { return xf_; }

    // Fills a closed path (local points) from `centre`; feather is the edge blur in pixels.
    void FillPath(const std::vector<Pt>& pts, const Paint& paint, float featherPx = 1.0f);
    void FillPath(const std::vector<Pt>& pts, Pt centre, const Paint& paint, float featherPx = 1.0f);
    // Fills without any feathering (pixel-exact edges, for axis-aligned rectangles that may touch).
    void FillPathHard(const std::vector<Pt>& pts, const Paint& paint);
    // The band between two closed paths of the same point count (outer and inner), anti-aliased on
    // both edges: rings and outlines.
    void FillBand(const std::vector<Pt>& outer, const std::vector<Pt>& inner, const Paint& paint);
    // A rounded rectangle whose edge fades out over `blur` local units (half inside, half outside
    // the box): soft shadows and glows, correct for any blur however large against the corners.
    void SoftRoundedRect(float cx, float cy, float w, float h, float r, float blur, Color c);
    // A stroked open or closed polyline of local width `width` with round caps, each point with its
    // own colour (one colour for all when `colors` has one element).
    void Stroke(const std::vector<Pt>& pts, float width, const std::vector<Color>& colors, bool closed = false);
    void Stroke(const std::vector<Pt>& pts, float width, Color color, bool closed = false) {
        Stroke(pts, width, std::vector<Color>{color}, closed);
    }
    // A textured quad: local corners top-left, top-right, bottom-right, bottom-left.
    void TexturedQuad(SDL_Texture* tex, const Pt corners[4], Color color);
    // Sends the queued triangles to the renderer.
    void Flush();
    bool Pending() const { return !idx_.empty(); }
    // Drops queued triangles instead of sending them (measuring what building a frame costs).
    void SetDiscard(bool discard) { discard_ = discard; }

    // Shape helpers, all in local units, point counts independent of the sizes so that outer and
    // inner paths built with different sizes pair up for FillBand.
    static std::vector<Pt> RoundedRect(float cx, float cy, float w, float h, float r, int cornerSegs);
    static std::vector<Pt> Ellipse(float cx, float cy, float rx, float ry, int segs);
    static std::vector<Pt> Arc(float cx, float cy, float rx, float ry, float a0Deg, float a1Deg, int segs);
    static std::vector<Pt> StarPoints(float cx, float cy, float rx, float ry, float innerRatio, int points, float rotDeg = 0);
    // A good segment count for a curve of local radius r under the current transform.
    int SegmentsFor(float r, int minSegs = 8, int maxSegs = 96) const;

private:
    struct V { float x, y; uint8_t r, g, b, a; float u, v; };
    int Add(Pt px, Color c);
    void Tri(int i, int j, int k);
    void Feathered(const std::vector<Pt>& px, const std::vector<Color>& cols, Pt centrePx, Color centreCol, float featherPx);

    SDL_Renderer* r_;
    bool discard_ = false;
    Affine xf_;
    std::vector<V> verts_;
    std::vector<int> idx_;
};

}  // namespace vl
