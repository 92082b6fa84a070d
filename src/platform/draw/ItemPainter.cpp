/*
 * Turns scene items into painter calls and measures how far a look can draw. Each drawing method
 * sets the painter's transform itself and does not restore it, so callers cannot rely on the one
 * they had before. Looks and text are drawn in the object's local units, while lines and particles
 * are drawn in world units under a shared world transform. Text goes through a layout step that
 * turns cached line textures into local quads, which the drawing step then copies out in one
 * colour. LookBounds and LookReach repeat proportions used by LookPainter, so a change to a
 * shape's proportions there has to be matched here.
 */
#include "platform/draw/ItemPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/SpriteLook.h"
#include "platform/TextMesh.h"
#include "platform/draw/LookPainter.h"
#include "platform/draw/TextCache.h"

namespace vl {

float ItemPainter::LookReach(const SpriteLook& l) {
    float r = 0.5f * std::hypot(l.width, l.height);
    // Allows five stack steps whatever the look's stack count, so the radius is looser than
    // LookBounds. A 1 x 1 tile gives (0.707 + 0.795) * 1.1, about 1.65.
    if (l.shape == Shape::Tile) r += 0.159f * 5 * std::fabs(l.height);
    if (l.shape == Shape::Shadow) r += 0.4f * std::min(std::fabs(l.width), std::fabs(l.height));
    for (const SpriteLook& layer : l.layers) r = std::max(r, std::hypot(layer.offsetX, layer.offsetY) + LookReach(layer));
    return r * 1.1f;
}

void ItemPainter::LookBounds(const SpriteLook& l, float box[4]) {
    const float w = std::fabs(l.width), h = std::fabs(l.height), m = std::min(w, h);
    // A margin for feathered edges, outlines and glyphs that lean past their box.
    const float pad = 0.12f * std::max(w, h);
    float x0 = -w / 2 - pad, x1 = w / 2 + pad, y0 = -h / 2 - pad, y1 = h / 2 + pad;
    if (l.shape == Shape::Tile) {
        // The lowest tile fills the box itself, so only the tiles above it add height: a stack of
        // 3 with h = 1 raises the top by 0.318. The clamp and the step match DrawTile.
        y1 += 0.159f * h * static_cast<float>(std::clamp(l.stack, 1, 5) - 1);
        y0 -= 0.12f * h;
    }
    if (l.shape == Shape::Shadow) {
        x0 -= 0.25f * m; x1 += 0.25f * m; y0 -= 0.25f * m; y1 += 0.25f * m;
    }
    // A layer's box is relative to the layer's own centre, so it is shifted by the offset before
    // merging. The recursion adds up nested offsets just as LookPainter::Draw does.
    for (const SpriteLook& layer : l.layers) {
        float b[4];
        LookBounds(layer, b);
        x0 = std::min(x0, b[0] + layer.offsetX);
        y0 = std::min(y0, b[1] + layer.offsetY);
        x1 = std::max(x1, b[2] + layer.offsetX);
        y1 = std::max(y1, b[3] + layer.offsetY);
    }
    box[0] = x0; box[1] = y0; box[2] = x1; box[3] = y1;
}

void ItemPainter::DrawLook(Painter& p, const Affine& xf, const SpriteLook& look, Color tint) {
    p.SetTransform(xf);
    LookPainter(p).Draw(look, tint);
}

// Clears `out` before the early returns, so a rejected text leaves no runs from an earlier call.
// The size test also protects the divisions by t.size below.
bool ItemPainter::LayoutText(TextCache& cache, const Affine& xf, const TextMesh& t, std::vector<GlyphRun>& out) {
    out.clear();
    const std::string& text = t.CommittedText();
    Color col = t.CommittedColor();
    if (text.empty() || col.a <= 0.002f || t.size <= 0) return false;
    // Pixels per local unit along the object's x and y axes.
    const float kx = std::hypot(xf.a, xf.c), ky = std::hypot(xf.b, xf.d);
    float linePx = t.size * ky;
    if (linePx < 2.0f) return false;
    // Wrap width in pixels of the line height's scale: the text is laid out in local units, where
    // one line is t.size tall, and a font pixel is t.size / linePx local units.
    float wrapPx = t.maxWidth > 0 ? t.maxWidth * linePx / t.size * (kx / std::max(ky, 1e-6f)) : 0;
    // The wrap width works out as maxWidth * kx. With size 0.5, maxWidth 3 and both scales 80,
    // linePx is 40 and wrapPx is 240; without a positive maxWidth it is 0.
    const TextCache::Block* b = cache.Get(text, linePx, t.bold, wrapPx);
    if (!b || b->lines.empty()) return false;
    // Local units per font pixel along y, and along x (the x scale may differ from the y scale;
    // the object's transform stretches it back, so undo that for the glyphs' own proportions).
    float u = t.size / static_cast<float>(b->lineH);
    float ux = u * (ky / std::max(kx, 1e-6f));
    const size_t n = b->lines.size();
    float lineStep = t.size * t.lineSpacing;
    // The empty check above guarantees n >= 1, so the unsigned n - 1 cannot wrap round. Three
    // lines of size 1 with spacing 1.2 make a block 3.4 high.
    float blockH = t.size + lineStep * static_cast<float>(n - 1);
    float blockW = static_cast<float>(b->maxW) * ux;
    float left = 0, top = 0;
    switch (t.anchor) {
    case Anchor::UpperLeft: case Anchor::MiddleLeft: case Anchor::LowerLeft: left = 0; break;
    case Anchor::UpperCenter: case Anchor::MiddleCenter: case Anchor::LowerCenter: left = -blockW / 2; break;
    default: left = -blockW; break;
    }
    // Local y points up and lines run downwards from `top`, so a lower anchor needs a larger
    // `top`.
    switch (t.anchor) {
    case Anchor::UpperLeft: case Anchor::UpperCenter: case Anchor::UpperRight: top = 0; break;
    case Anchor::MiddleLeft: case Anchor::MiddleCenter: case Anchor::MiddleRight: top = blockH / 2; break;
    default: top = blockH; break;
    }
    for (size_t i = 0; i < n; ++i) {
        const TextCache::Line& l = b->lines[i];
        // A line without a texture still keeps its slot, because y is computed from the index and
        // not from the runs emitted.
        if (!l.tex) continue;
        float lw = static_cast<float>(l.w) * ux;
        float x0 = left;
        if (t.align == TextAlign::Center) x0 = left + (blockW - lw) / 2;
        else if (t.align == TextAlign::Right) x0 = left + blockW - lw;
        float y0 = top - lineStep * static_cast<float>(i);
        // Centre the rendered line box on the line's slot, whatever the surface's own height.
        float lh = static_cast<float>(l.h) * u;
        y0 -= (t.size - lh) / 2;
        out.push_back({l.tex, {{x0, y0}, {x0 + lw, y0}, {x0 + lw, y0 - lh}, {x0, y0 - lh}}});
    }
    return !out.empty();
}

void ItemPainter::DrawText(Painter& p, TextCache& cache, const Affine& xf, const TextMesh& t) {
    DrawText(p, cache, xf, t, t.CommittedColor());
}

// `colour` only affects the drawing: LayoutText still decides visibility from the committed
// colour's alpha.
void ItemPainter::DrawText(Painter& p, TextCache& cache, const Affine& xf, const TextMesh& t, Color colour) {
    // Kept between calls to reuse its capacity; LayoutText refills it each time.
    thread_local std::vector<GlyphRun> runs;
    if (!LayoutText(cache, xf, t, runs)) return;
    p.SetTransform(xf);
    for (const GlyphRun& g : runs) p.TexturedQuad(g.tex, g.quad, colour);
}

void ItemPainter::DrawLine(Painter& p, const Affine& world, const GameObject& o, const LineRenderer& lr) {
    Vec3 a = lr.useWorldSpace ? lr.start : o.LocalToWorld(lr.start);
    Vec3 b = lr.useWorldSpace ? lr.end : o.LocalToWorld(lr.end);
    // Written as !(width > 0) so that a NaN width is rejected too. One visible end is enough to
    // draw, which lets a line fade out along its length.
    if (!(lr.width > 0) || (lr.color.a <= 0.002f && lr.endColor.a <= 0.002f)) return;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    p.SetTransform(world);
    p.Stroke({{a.x, a.y}, {b.x, b.y}}, lr.width, std::vector<Color>{lr.color, lr.endColor});
}

void ItemPainter::DrawParticles(Painter& p, const Affine& world, const ParticleEmitter& e) {
    p.SetTransform(world);
    for (const auto& q : e.Particles()) {
        // A particle without a positive life counts as fully aged, which also avoids dividing by
        // zero.
        float t = q.life > 0 ? std::clamp(q.age / q.life, 0.0f, 1.0f) : 1.0f;
        Color c = Color::Lerp(e.color, e.endColor, t);
        if (c.a <= 0.002f) continue;
        // The radius shrinks to half over the particle's life: size 0.2 at half its life gives 0.1
        // * 0.75 = 0.075.
        float r = q.size * 0.5f * (1.0f - 0.5f * t);
        if (!(r > 0) || !std::isfinite(q.pos.x) || !std::isfinite(q.pos.y)) continue;
        if (e.sparkle) {
            p.FillPath(Painter::StarPoints(q.pos.x, q.pos.y, r * 1.6f, r * 1.6f, 0.28f, 4, q.spin), {q.pos.x, q.pos.y}, c);
        } else {
            p.FillPath(Painter::Ellipse(q.pos.x, q.pos.y, r, r, p.SegmentsFor(r, 8, 24)), {q.pos.x, q.pos.y}, c);
        }
    }
}

}  // namespace vl
