/*
 * Turns shapes given in local units into coloured triangles and hands them to SDL in batches. The
 * drawing methods work out colours from local coordinates, map points to pixels through xf_, and
 * do their edge and width arithmetic in pixels. Add and Tri append to the shared verts_ and idx_;
 * Flush submits both in one call and empties them, so triangles appear in the order they were
 * added. TexturedQuad bypasses the batch and therefore flushes it first. The static shape builders
 * only return point lists, whose predictable length lets two outlines be joined point by point.
 */
#include "platform/draw/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vl {

// Flush passes the vertex array to SDL by reinterpret_cast, so the size must stay at 8 bytes of
// position, 4 of colour and 8 of texture coordinates.
static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex layout changed");

namespace {

constexpr float kPi = 3.14159265358979f;

// Clamps before the cast because converting an out-of-range float to uint8_t is undefined. The
// added half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Keeps the RGB so that only alpha changes across a fading edge. With straight alpha blending,
// fading to transparent black would darken the rim.
Color Transparent(Color c) { return {c.r, c.g, c.b, 0}; }

// Drops consecutive points closer than a hundredth of a pixel (rounded corners of radius zero,
// degenerate arcs) so every remaining edge has a direction.
void Dedupe(std::vector<Pt>& px, std::vector<Color>* cols, bool closed) {
    std::vector<Pt> p;
    std::vector<Color> c;
    for (size_t i = 0; i < px.size(); ++i) {
        // Compares with the last point kept, not the previous input point, so a run of tiny steps
        // still advances: x = 0, 0.006, 0.012 keeps the first and third.
        if (!p.empty() && std::fabs(px[i].x - p.back().x) < 0.01f && std::fabs(px[i].y - p.back().y) < 0.01f) continue;
        p.push_back(px[i]);
        // Colours are dropped together with their points to keep the two lists parallel; a short
        // colour list repeats its last entry.
        if (cols) c.push_back((*cols)[std::min(i, cols->size() - 1)]);
    }
    // On a closed path the last point also neighbours the first, so a repeated start point is
    // removed here.
    if (closed && p.size() > 1 && std::fabs(p.front().x - p.back().x) < 0.01f && std::fabs(p.front().y - p.back().y) < 0.01f) {
        p.pop_back();
        if (cols) c.pop_back();
    }
    px.swap(p);
    if (cols) cols->swap(c);
}

// Signed area in pixel space (y down): positive means clockwise on screen.
float SignedArea(const std::vector<Pt>& p) {
    float s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % p.size()];
        // Shoelace sum, with the index wrapping to close the path. The square (0,0), (2,0), (2,2),
        // (0,2) sums to 8 and returns 4.
        s += a.x * b.y - b.x * a.y;
    }
    return s * 0.5f;
}

// Outward unit-ish normals at every vertex of a closed path (miter direction, length limited so
// sharp star tips do not spike).
std::vector<Pt> VertexNormals(const std::vector<Pt>& p) {
    const size_t n = p.size();
    std::vector<Pt> out(n);
    const float orient = SignedArea(p) >= 0 ? 1.0f : -1.0f;
    auto edgeNormal = [&](size_t i) {
        const Pt& a = p[i];
        const Pt& b = p[(i + 1) % n];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // A zero-length edge contributes nothing, which leaves the neighbouring edge to set the
        // direction. FillBand depends on this because it does not dedupe its paths.
        if (len < 1e-6f) return Pt{0, 0};
        // With y down and clockwise order, the outward normal of edge (dx, dy) is (dy, -dx)... flipped
        // by the orientation so both windings (mirrored objects) work.
        return Pt{-dy / len * orient, dx / len * orient};
    };
    for (size_t i = 0; i < n; ++i) {
        Pt n0 = edgeNormal((i + n - 1) % n);
        Pt n1 = edgeNormal(i);
        Pt m{n0.x + n1.x, n0.y + n1.y};
        float ml = std::sqrt(m.x * m.x + m.y * m.y);
        // Opposite edge normals cancel where a path doubles back on itself; normalising their sum
        // would divide by almost zero.
        if (ml < 1e-5f) { out[i] = n1; continue; }
        m.x /= ml; m.y /= ml;
        float cosHalf = m.x * n1.x + m.y * n1.y;
        // Lengthens the mitre so that both adjoining edges shift by the full offset: a right angle
        // has cosHalf 0.707 and scale 1.414. The floor of 0.5 limits the length to 2.
        float scale = 1.0f / std::max(cosHalf, 0.5f);
        out[i] = {m.x * scale, m.y * scale};
    }
    return out;
}

}  // namespace

// Averages the lengths of the two axes, so scales of 2 and 4 give 3. Squaring discards the sign,
// so a mirrored transform still yields a positive scale.
float Affine::PixelScale() const {
    float sx = std::sqrt(a * a + c * c);
    float sy = std::sqrt(b * b + d * d);
    return 0.5f * (sx + sy);
}

Color Paint::At(Pt p) const {
    // A gradient with no height would divide by zero below, so it takes the top colour.
    if (top == bottom || yTop == yBottom) return top;
    // Points beyond either end hold the end colour. With yTop 50 and yBottom -50, a point at y =
    // 25 gives t = 0.25.
    float t = std::clamp((yTop - p.y) / (yTop - yBottom), 0.0f, 1.0f);
    return Color::Lerp(top, bottom, t);
}

Painter::Painter(SDL_Renderer* renderer) : r_(renderer) {
    verts_.reserve(4096);
    idx_.reserve(8192);
}

// Submits whatever is still batched, so the renderer must outlive the painter.
Painter::~Painter() { Flush(); }

// The returned index is valid only until the next Flush, which empties the array. Nothing may
// flush between adding vertices and joining them with Tri.
int Painter::Add(Pt px, Color c) {
    verts_.push_back({px.x, px.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), 0, 0});
    return static_cast<int>(verts_.size()) - 1;
}

void Painter::Tri(int i, int j, int k) {
    // Zero-area triangles (collapsed corners) add nothing and confuse SDL's software rasteriser,
    // which reads pairs of triangles as rectangles.
    const V& a = verts_[i];
    const V& b = verts_[j];
    const V& c = verts_[k];
    // The cross product is twice the triangle's area in square pixels. Only the indices are
    // skipped; the vertices stay in the batch unused.
    if (std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 1e-4f) return;
    idx_.push_back(i);
    idx_.push_back(j);
    idx_.push_back(k);
}

void Painter::Flush() {
    // With no triangles, no renderer or discard_ set, the batch is dropped without drawing, so
    // stale vertices never reach a later one.
    if (idx_.empty() || !r_ || discard_) {
        verts_.clear();
        idx_.clear();
        return;
    }
    static_assert(sizeof(V) == sizeof(SDL_Vertex), "vertex layout must match SDL_Vertex");
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, reinterpret_cast<const SDL_Vertex*>(verts_.data()), static_cast<int>(verts_.size()),
                       idx_.data(), static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
}

// Expects pixel coordinates and one colour per point. The interior is a fan around centrePx, so
// each outline point must be visible from there in a straight line, or triangles spill outside the
// shape. With f = 0 the two rings coincide and Tri discards the strip between them.
void Painter::Feathered(const std::vector<Pt>& px, const std::vector<Color>& cols, Pt centrePx, Color centreCol, float f) {
    const size_t n = px.size();
    if (n < 3) return;
    std::vector<Pt> nrm = VertexNormals(px);
    const float half = f * 0.5f;
    int c = Add(centrePx, centreCol);
    std::vector<int> inner(n), outer(n);
    for (size_t i = 0; i < n; ++i) {
        inner[i] = Add({px[i].x - nrm[i].x * half, px[i].y - nrm[i].y * half}, cols[i]);
        outer[i] = Add({px[i].x + nrm[i].x * half, px[i].y + nrm[i].y * half}, Transparent(cols[i]));
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Tri(c, inner[i], inner[j]);
        Tri(inner[i], outer[i], outer[j]);
        Tri(inner[i], outer[j], inner[j]);
    }
}

// Uses the mean of the vertices as the fan centre. That suits convex shapes; for others the
// overload taking an explicit centre lets the caller choose one that sees the whole outline.
void Painter::FillPath(const std::vector<Pt>& pts, const Paint& paint, float featherPx) {
    if (pts.empty()) return;
    Pt c{0, 0};
    for (const Pt& p : pts) { c.x += p.x; c.y += p.y; }
    c.x /= static_cast<float>(pts.size());
    c.y /= static_cast<float>(pts.size());
    FillPath(pts, c, paint, featherPx);
}

void Painter::FillPath(const std::vector<Pt>& pts, Pt centre, const Paint& paint, float featherPx) {
    if (pts.size() < 3 || !paint.Visible()) return;
    std::vector<Pt> px;
    std::vector<Color> cols;
    px.reserve(pts.size());
    cols.reserve(pts.size());
    for (const Pt& p : pts) {
        px.push_back(xf_.Apply(p));
        // Sampled from the local point, because the paint's yTop and yBottom are in local units.
        cols.push_back(paint.At(p));
    }
    Dedupe(px, &cols, true);
    // A shape can collapse at small scales even when its local points are distinct, so this check
    // runs on the deduped pixel points.
    if (px.size() < 3 || std::fabs(SignedArea(px)) < 0.01f) return;
    Feathered(px, cols, xf_.Apply(centre), paint.At(centre), std::max(featherPx, 0.0f));
}

// Fans from the first vertex without any feather, so the path must be convex. Edges stay crisp,
// which LookPainter uses for rectangles aligned with the pixel grid.
void Painter::FillPathHard(const std::vector<Pt>& pts, const Paint& paint) {
    if (pts.size() < 3 || !paint.Visible()) return;
    int first = -1;
    for (size_t i = 0; i < pts.size(); ++i) {
        int k = Add(xf_.Apply(pts[i]), paint.At(pts[i]));
        // The batch may already hold other shapes, so the fan's start is the index returned by Add
        // rather than 0.
        if (first < 0) first = k;
        if (i >= 2) Tri(first, k - 1, k);
    }
}

void Painter::FillBand(const std::vector<Pt>& outer, const std::vector<Pt>& inner, const Paint& paint) {
    const size_t n = outer.size();
    // Point i of one path is joined to point i of the other, so the counts must match. Running
    // Dedupe here could remove points from one path only and break that pairing.
    if (n < 3 || inner.size() != n || !paint.Visible()) return;
    std::vector<Pt> po(n), pi(n);
    for (size_t i = 0; i < n; ++i) { po[i] = xf_.Apply(outer[i]); pi[i] = xf_.Apply(inner[i]); }
    if (std::fabs(SignedArea(po)) < 0.01f) return;
    // Normals from the outer path keep both edges' feathering consistent even when the inner path
    // has collapsed to a point (a thick ring).
    std::vector<Pt> nrm = VertexNormals(po);
    const float half = 0.5f;
    std::vector<int> oOut(n), oIn(n), iIn(n), iOut(n);
    for (size_t i = 0; i < n; ++i) {
        Color c = paint.At(outer[i]);
        Color ci = paint.At(inner[i]);
        // Keep the band at least about a pixel wide so thin rings stay visible.
        float dx = po[i].x - pi[i].x, dy = po[i].y - pi[i].y;
        float w = std::sqrt(dx * dx + dy * dy);
        float hIn = std::min(half, w * 0.5f);
        oOut[i] = Add({po[i].x + nrm[i].x * half, po[i].y + nrm[i].y * half}, Transparent(c));
        oIn[i] = Add({po[i].x - nrm[i].x * hIn, po[i].y - nrm[i].y * hIn}, c);
        iIn[i] = Add({pi[i].x + nrm[i].x * hIn, pi[i].y + nrm[i].y * hIn}, ci);
        iOut[i] = Add({pi[i].x - nrm[i].x * half, pi[i].y - nrm[i].y * half}, Transparent(ci));
    }
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Tri(oOut[i], oOut[j], oIn[j]); Tri(oOut[i], oIn[j], oIn[i]);
        Tri(oIn[i], oIn[j], iIn[j]);   Tri(oIn[i], iIn[j], iIn[i]);
        Tri(iIn[i], iIn[j], iOut[j]);  Tri(iIn[i], iOut[j], iOut[i]);
    }
}

void Painter::SoftRoundedRect(float cx, float cy, float w, float h, float r, float blur, Color c) {
    if (c.a <= 0.002f || w <= 0 || h <= 0) return;
    blur = std::max(blur, 0.0f);
    const float half = blur / 2;
    // Every ring uses this one count, chosen for the largest radius, so all loops have equal
    // length and can be joined index by index.
    const int segs = std::clamp(SegmentsFor(r + half, 8, 64) / 4, 3, 16);
    // When the box is smaller than its blur the solid core vanishes and the centre is dimmer.
    float core = std::min(1.0f, std::min(w, h) / std::max(blur, 1e-6f));
    // A 10 by 10 box with blur 40 has core 0.25, which scales the alpha by 0.625. Once the smaller
    // side reaches the blur, the full alpha is used.
    Color solid{c.r, c.g, c.b, c.a * std::min(1.0f, 0.5f + 0.5f * core)};
    // Rings from the solid core out to nothing, with a bell-like fall-off rather than a linear
    // ramp (which reads as a hard-edged box).
    constexpr int kRings = 4;
    const float fade[kRings + 1] = {1.0f, 0.78f, 0.45f, 0.16f, 0.0f};
    std::vector<std::vector<int>> rings(kRings + 1);
    for (int k = 0; k <= kRings; ++k) {
        // Offsets are centred on the box edge: blur 8 gives -4, -2, 0, 2 and 4, so the shadow
        // reaches half the blur beyond the box.
        float d = -half + blur * static_cast<float>(k) / kRings;  // offset of this ring from the box edge
        // The floors at zero let inner rings collapse to a line or point when the box is smaller
        // than the blur, without changing their point count.
        auto loop = RoundedRect(cx, cy, std::max(w + 2 * d, 0.0f), std::max(h + 2 * d, 0.0f), std::max(r + d, 0.0f), segs);
        Color col{c.r, c.g, c.b, solid.a * fade[k]};
        for (const Pt& p : loop) rings[k].push_back(Add(xf_.Apply(p), col));
    }
    int centre = Add(xf_.Apply({cx, cy}), solid);
    const size_t n = rings[0].size();
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Tri(centre, rings[0][i], rings[0][j]);
        for (int k = 0; k < kRings; ++k) {
            Tri(rings[k][i], rings[k + 1][i], rings[k + 1][j]);
            Tri(rings[k][i], rings[k + 1][j], rings[k][j]);
        }
    }
}

void Painter::Stroke(const std::vector<Pt>& pts, float width, const std::vector<Color>& colors, bool closed) {
    if (pts.size() < 2 || colors.empty()) return;
    std::vector<Pt> px;
    std::vector<Color> cols;
    for (size_t i = 0; i < pts.size(); ++i) {
        px.push_back(xf_.Apply(pts[i]));
        // A colour list shorter than the path repeats its last entry, so a single colour paints
        // the whole line.
        cols.push_back(colors[std::min(i, colors.size() - 1)]);
    }
    Dedupe(px, &cols, closed);
    // Half the width in pixels, at least 0.5, so a line that scales down to 0.4 pixels is still
    // drawn as if 1 pixel wide.
    const float hw = std::max(width * xf_.PixelScale() * 0.5f, 0.5f);
    if (px.size() < 2) {
        // A zero-length line is a dot.
        Pt p = px.empty() ? xf_.Apply(pts[0]) : px[0];
        Affine saved = xf_;
        // The point is already in pixels and FillPath applies xf_ again, so the transform is set
        // aside and restored afterwards.
        xf_ = Affine{};
        FillPath(Ellipse(p.x, p.y, hw, hw, 16), p, cols.empty() ? colors[0] : cols[0]);
        xf_ = saved;
        return;
    }
    const size_t n = px.size();
    // Side offsets along the path (miter joins, limited).
    auto dir = [&](size_t i, size_t j) {
        float dx = px[j].x - px[i].x, dy = px[j].y - px[i].y;
        // Relies on Dedupe having separated neighbouring points; a zero length would produce NaN
        // directions.
        float l = std::sqrt(dx * dx + dy * dy);
        return Pt{dx / l, dy / l};
    };
    std::vector<Pt> side(n);
    for (size_t i = 0; i < n; ++i) {
        Pt dIn, dOut;
        // The ends of an open path have one adjoining segment, whose direction stands in for the
        // missing one and gives a square offset.
        bool hasIn = closed || i > 0, hasOut = closed || i + 1 < n;
        if (hasIn) dIn = dir((i + n - 1) % n, i);
        if (hasOut) dOut = dir(i, (i + 1) % n);
        if (!hasIn) dIn = dOut;
        if (!hasOut) dOut = dIn;
        Pt nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        Pt m{nIn.x + nOut.x, nIn.y + nOut.y};
        float ml = std::sqrt(m.x * m.x + m.y * m.y);
        if (ml < 1e-5f) m = nOut; else { m.x /= ml; m.y /= ml; }
        float cosHalf = m.x * nOut.x + m.y * nOut.y;
        // Same mitre rule as in VertexNormals, so a sharp turn widens the line to at most twice
        // hw.
        float s = 1.0f / std::max(cosHalf, 0.5f);
        side[i] = {m.x * s, m.y * s};
    }
    const float f = 0.5f;  // half the feather
    // For hw = 3 the line is solid out to 2.5 pixels and fades to nothing at 3.5. At the minimum
    // hw of 0.5 the core is zero and only the two fading strips remain.
    const float core = std::max(hw - f, 0.0f);
    std::vector<int> a0(n), a1(n), b1(n), b0(n);
    for (size_t i = 0; i < n; ++i) {
        Pt p = px[i], s = side[i];
        a0[i] = Add({p.x + s.x * (hw + f), p.y + s.y * (hw + f)}, Transparent(cols[i]));
        a1[i] = Add({p.x + s.x * core, p.y + s.y * core}, cols[i]);
        b1[i] = Add({p.x - s.x * core, p.y - s.y * core}, cols[i]);
        b0[i] = Add({p.x - s.x * (hw + f), p.y - s.y * (hw + f)}, Transparent(cols[i]));
    }
    // A closed path has one more segment, joining the last point back to the first.
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        Tri(a0[i], a0[j], a1[j]); Tri(a0[i], a1[j], a1[i]);
        Tri(a1[i], a1[j], b1[j]); Tri(a1[i], b1[j], b1[i]);
        Tri(b1[i], b1[j], b0[j]); Tri(b1[i], b0[j], b0[i]);
    }
    if (!closed) {
        // Round caps: half discs beyond each end.
        Affine saved = xf_;
        xf_ = Affine{};
        for (int end = 0; end < 2; ++end) {
            size_t i = end == 0 ? 0 : n - 1;
            Pt d = end == 0 ? dir(0, 1) : dir(n - 2, n - 1);
            // Turns the start direction round so that d points away from the line at both ends.
            if (end == 0) d = {-d.x, -d.y};
            // The cap spans 90 degrees either side of d. A line running right ends with d = (1,
            // 0), base 0 and an arc from -90 to 90, which bulges right.
            float base = std::atan2(d.y, d.x) * 180.0f / kPi;
            std::vector<Pt> cap = Arc(px[i].x, px[i].y, hw, hw, base - 90, base + 90, std::clamp(static_cast<int>(hw), 6, 24));
            // Close the cap a pixel back inside the line, so the feather of its straight edge
            // falls on the line's own body and leaves no seam.
            Pt first = cap.front(), last = cap.back();
            cap.push_back({last.x - d.x, last.y - d.y});
            cap.push_back({first.x - d.x, first.y - d.y});
            FillPath(cap, px[i], cols[i]);
        }
        xf_ = saved;
    }
}

void Painter::TexturedQuad(SDL_Texture* tex, const Pt corners[4], Color color) {
    if (!tex || color.a <= 0.002f) return;
    // Draws the pending triangles first; otherwise shapes issued before this quad would appear on
    // top of it.
    Flush();
    if (discard_) return;
    SDL_Vertex v[4];
    // Fixes the corner order: the image's top left, top right, bottom right, then bottom left. The
    // vertex colour multiplies the texture, and blending follows the texture's own blend mode.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int i = 0; i < 4; ++i) {
        Pt p = xf_.Apply(corners[i]);
        v[i].position = {p.x, p.y};
        v[i].color = c;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    const int ind[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, ind, 6);
}

std::vector<Pt> Painter::RoundedRect(float cx, float cy, float w, float h, float r, int segs) {
    // Limits the radius to half the shorter side: a 10 by 4 box asked for radius 3 gets 2, so its
    // short sides become half circles.
    r = std::clamp(r, 0.0f, 0.5f * std::min(std::fabs(w), std::fabs(h)));
    segs = std::max(segs, 1);
    const float hx = w * 0.5f - r, hy = h * 0.5f - r;
    std::vector<Pt> out;
    out.reserve(4 * (segs + 1));
    // Corners counter-clockwise in local (y up) space starting at the top right.
    const float cxs[4] = {hx, -hx, -hx, hx}, cys[4] = {hy, hy, -hy, -hy};
    for (int k = 0; k < 4; ++k) {
        float a0 = 90.0f * k;
        // Both ends of each quarter arc are included, and the straight sides arise from joining
        // one corner to the next. The result has 4 * (segs + 1) points even at radius zero, which
        // band and shadow drawing need for pairing.
        for (int s = 0; s <= segs; ++s) {
            float a = (a0 + 90.0f * s / segs) * kPi / 180.0f;
            out.push_back({cx + cxs[k] + r * std::cos(a), cy + cys[k] + r * std::sin(a)});
        }
    }
    return out;
}

std::vector<Pt> Painter::Ellipse(float cx, float cy, float rx, float ry, int segs) {
    segs = std::max(segs, 3);
    std::vector<Pt> out(segs);
    // The start point is not repeated, since the fills close the path themselves. A zero radius
    // still returns segs points, so a fully thick ring keeps its pairing.
    for (int i = 0; i < segs; ++i) {
        float a = 2 * kPi * i / segs;
        out[i] = {cx + rx * std::cos(a), cy + ry * std::sin(a)};
    }
    return out;
}

std::vector<Pt> Painter::Arc(float cx, float cy, float rx, float ry, float a0, float a1, int segs) {
    segs = std::max(segs, 1);
    std::vector<Pt> out(segs + 1);
    // Angles are in degrees and both ends are included, giving segs + 1 points, so Stroke can take
    // front and back as the cap's corners.
    for (int i = 0; i <= segs; ++i) {
        float a = (a0 + (a1 - a0) * i / segs) * kPi / 180.0f;
        out[i] = {cx + rx * std::cos(a), cy + ry * std::sin(a)};
    }
    return out;
}

std::vector<Pt> Painter::StarPoints(float cx, float cy, float rx, float ry, float innerRatio, int points, float rotDeg) {
    std::vector<Pt> out;
    out.reserve(points * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up in y-up space and steps half a point at a time: five points give 36
        // degrees, with even indices on the tips and odd ones on the inner radius.
        float a = (90.0f + rotDeg + 180.0f * i / points) * kPi / 180.0f;
        float k = (i % 2 == 0) ? 1.0f : innerRatio;
        out.push_back({cx + rx * k * std::cos(a), cy + ry * k * std::sin(a)});
    }
    return out;
}

int Painter::SegmentsFor(float r, int minSegs, int maxSegs) const {
    float px = std::fabs(r) * xf_.PixelScale();
    // Segment count grows with the on-screen radius: 20 pixels gives 18 + 6 = 24. It depends on
    // the current transform, so call it after the transform is set.
    return std::clamp(static_cast<int>(std::ceil(px * 0.9f)) + 6, minSegs, maxSegs);
}

}  // namespace vl
