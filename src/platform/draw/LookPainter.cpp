#include "platform/draw/LookPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/IconPainter.h"

namespace vl {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Segments per rounded corner for a corner of local radius r.
int CornerSegs(const Painter& p, float r) { return std::clamp(p.SegmentsFor(r, 2, 40) / 4, 2, 16); }

}  // namespace

bool LookPainter::AxisAligned() const {
    const Affine& t = p_.Transform();
    return std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f;
}

void LookPainter::Draw(const SpriteLook& look, Color tint) {
    DrawShape(look, tint);
    for (const SpriteLook& layer : look.layers) {
        Affine saved = p_.Transform();
        p_.SetTransform(saved.Translated(layer.offsetX, layer.offsetY));
        Draw(layer, tint);
        p_.SetTransform(saved);
    }
}

void LookPainter::DrawOutlined(const std::vector<Pt>& outer, const std::vector<Pt>& inner, const Paint& fill, Color accent) {
    if (accent.a > 0.002f) {
        p_.FillBand(outer, inner, accent);
        p_.FillPath(inner, fill);
    } else {
        p_.FillPath(outer, fill);
    }
}

void LookPainter::DrawShape(const SpriteLook& l, Color tint) {
    const float w = l.width, h = l.height;
    const float m = std::min(std::fabs(w), std::fabs(h));
    if (m <= 0) return;
    const Color fill = l.fill * tint;
    const Color accent = l.accent * tint;
    const float t = l.thickness * m;
    switch (l.shape) {
    case Shape::None:
        return;
    case Shape::Rect: {
        std::vector<Pt> r = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
        Paint paint = accent.a > 0.002f ? Paint(fill, accent, h / 2, -h / 2) : Paint(fill);
        if (AxisAligned()) p_.FillPathHard(r, paint);
        else p_.FillPath(r, {0, 0}, paint);
        return;
    }
    case Shape::RoundedRect:
    case Shape::Pill: {
        float r = l.shape == Shape::Pill ? m / 2 : std::clamp(l.corner, 0.0f, 0.5f) * m;
        int segs = CornerSegs(p_, r);
        // A faint vertical sheen makes flat panels read as buttons rather than debug boxes.
        Paint paint(Lighten(fill, 0.07f), Shade(fill, 0.95f), h / 2, -h / 2);
        DrawOutlined(Painter::RoundedRect(0, 0, w, h, r, segs),
                     Painter::RoundedRect(0, 0, w - 2 * t, h - 2 * t, std::max(r - t, 0.0f), segs), paint, accent);
        return;
    }
    case Shape::Circle: {
        int segs = p_.SegmentsFor(std::max(w, h) / 2, 16, 128);
        Paint paint(Lighten(fill, 0.06f), Shade(fill, 0.96f), h / 2, -h / 2);
        DrawOutlined(Painter::Ellipse(0, 0, w / 2, h / 2, segs),
                     Painter::Ellipse(0, 0, std::max(w / 2 - t, 0.0f), std::max(h / 2 - t, 0.0f), segs), paint, accent);
        return;
    }
    case Shape::Ring: {
        int segs = p_.SegmentsFor(std::max(w, h) / 2, 16, 128);
        p_.FillBand(Painter::Ellipse(0, 0, w / 2, h / 2, segs),
                    Painter::Ellipse(0, 0, std::max(w / 2 - t, 0.0f), std::max(h / 2 - t, 0.0f), segs), fill);
        return;
    }
    case Shape::Tile:
        DrawTile(l, tint);
        return;
    case Shape::Cell:
        DrawCell(l, tint);
        return;
    case Shape::Star: {
        Paint paint(Lighten(fill, 0.18f), Shade(fill, 0.92f), h / 2, -h / 2);
        auto outer = Painter::StarPoints(0, -h * 0.025f, w / 2, h / 2, 0.47f, 5);
        if (accent.a > 0.002f) {
            p_.FillPath(outer, {0, -h * 0.025f}, accent);
            float k = std::max(0.0f, 1.0f - 2.2f * t / m);
            p_.FillPath(Painter::StarPoints(0, -h * 0.025f, w / 2 * k, h / 2 * k, 0.47f, 5), {0, -h * 0.025f}, paint);
        } else {
            p_.FillPath(outer, {0, -h * 0.025f}, paint);
        }
        return;
    }
    case Shape::Triangle: {
        std::vector<Pt> tri = {{0, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
        Pt c{0, -h / 6};
        if (accent.a > 0.002f) {
            p_.FillPath(tri, c, accent);
            float k = std::max(0.0f, 1.0f - 3.0f * t / m);
            std::vector<Pt> in = {{0, c.y + (h / 2 - c.y) * k}, {w / 2 * k, c.y + (-h / 2 - c.y) * k}, {-w / 2 * k, c.y + (-h / 2 - c.y) * k}};
            p_.FillPath(in, c, fill);
        } else {
            p_.FillPath(tri, c, fill);
        }
        return;
    }
    case Shape::Ribbon:
        DrawRibbon(l, tint);
        return;
    case Shape::Cloud:
        DrawCloud(l, tint);
        return;
    case Shape::Coin:
        DrawCoin(l, tint);
        return;
    case Shape::Icon: {
        Affine saved = p_.Transform();
        p_.SetTransform(saved.Scaled(m, m));
        IconPainter(p_).Draw(l.icon, fill);
        p_.SetTransform(saved);
        return;
    }
    case Shape::CheckBox:
        DrawCheckBox(l, tint);
        return;
    case Shape::Shadow: {
        // The blur reaches a fifth of the smaller side past the box on every edge.
        p_.SoftRoundedRect(0, 0, w, h, 0.12f * m, 0.4f * m, fill);
        return;
    }
    }
}

// One tile: a darker slab (its thickness) below a bevelled face. The tile fills the box
// [-w/2, w/2] x [-h/2, h/2] raised by yOff; the face takes the upper 77%.
void LookPainter::DrawSingleTile(float w, float h, float yOff, Color face, Color edge, float corner) {
    const float m = std::min(w, h);
    const float r = corner * m;
    const int segs = CornerSegs(p_, r);
    const float faceH = 0.77f * h;
    const float faceY = yOff + h / 2 - faceH / 2;
    const float sideH = 0.82f * h;
    const float sideY = yOff - h / 2 + sideH / 2;
    // Thickness: a dark rim around a warm darker body, so stacked slabs read apart.
    Color rim = Shade(edge, 0.55f);
    Color sideTop = edge, sideBottom = Shade(edge, 0.78f);
    p_.FillPath(Painter::RoundedRect(0, sideY, w, sideH, r, segs), {0, sideY}, rim);
    float e = 0.035f * m;
    p_.FillPath(Painter::RoundedRect(0, sideY + e * 0.3f, w - 2 * e, sideH - 2 * e, std::max(r - e, 0.0f), segs), {0, sideY},
                Paint(sideTop, sideBottom, sideY + sideH / 2, sideY - sideH / 2));
    // Face with a gentle top-lit gradient.
    auto faceOuter = Painter::RoundedRect(0, faceY, w, faceH, r, segs);
    p_.FillPath(faceOuter, {0, faceY}, Paint(Lighten(face, 0.18f), Shade(face, 0.94f), faceY + faceH / 2, faceY - faceH / 2));
    // Soft bevel: a light rim fading out down the face, a faint dark rim at the bottom edge.
    float bev = 0.07f * m;
    auto faceInner = Painter::RoundedRect(0, faceY, w - 2 * bev, faceH - 2 * bev, std::max(r - bev, 0.0f), segs);
    p_.FillBand(faceOuter, faceInner,
                Paint(Color(1, 1, 1, 0.55f * face.a), Color(0, 0, 0, 0.10f * face.a), faceY + faceH / 2, faceY - faceH / 2));
}

void LookPainter::DrawTile(const SpriteLook& l, Color tint) {
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    const Color face = l.fill * tint;
    // The slab's edge: the accent when the look gives one, else a darker face colour.
    const Color edge = l.accent.a > 0.002f ? l.accent * tint : Shade(face, 0.8f);
    const float corner = std::clamp(l.corner, 0.0f, 0.5f);
    const int n = std::clamp(l.stack, 1, 5);
    const float step = 0.159f * h;  // each tile of a stack sits this much above the one below
    // A soft contact shadow under the lowest tile.
    p_.SoftRoundedRect(0, -0.06f * h, w * 0.96f, h * 0.9f, corner * w, 0.12f * h, Color(0, 0, 0, 0.32f * face.a));
    for (int i = 0; i < n; ++i) DrawSingleTile(w, h, step * static_cast<float>(i), face, edge, corner);
}

void LookPainter::DrawCell(const SpriteLook& l, Color tint) {
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    const float m = std::min(w, h);
    const Color fill = l.fill * tint;
    // The recess colour: the accent when given, else a darker face.
    const Color shade = l.accent.a > 0.002f ? l.accent * tint : Shade(fill, 0.72f);
    const float r = std::clamp(l.corner, 0.0f, 0.5f) * m;
    const int segs = CornerSegs(p_, r);
    // A recess: a darker well whose top inner wall is in shadow, a light lip along the bottom.
    p_.FillPath(Painter::RoundedRect(0, 0, w, h, r, segs), {0, 0},
                Paint(Shade(shade, 0.78f), Lighten(fill, 0.35f), h / 2, -h / 2));
    float e = 0.06f * m;
    auto inner = Painter::RoundedRect(0, -e * 0.35f, w - 2 * e, h - 2 * e, std::max(r - e, 0.0f), segs);
    p_.FillPath(inner, {0, 0}, Paint(Color::Lerp(shade, fill, 0.35f), fill, h / 2 - e, -h / 2 + e * 0.3f));
    // Inner shade along the top wall.
    auto shadeIn = Painter::RoundedRect(0, -e * 0.35f - 0.05f * m, w - 2 * e, h - 2 * e - 0.1f * m, std::max(r - e, 0.0f), segs);
    p_.FillBand(inner, shadeIn, Paint(Color(0, 0, 0, 0.22f * fill.a), Color(0, 0, 0, 0), h / 2, 0));
    if (l.ring) {
        Color ringColor = Color(0.898f, 0.337f, 0.349f, 1) * Color(1, 1, 1, tint.a);
        float rr = 0.40f * m, th = 0.075f * m;
        int rs = p_.SegmentsFor(rr, 24, 96);
        p_.FillBand(Painter::Ellipse(0, 0, rr, rr, rs), Painter::Ellipse(0, 0, rr - th, rr - th, rs), ringColor);
    }
}

void LookPainter::DrawRibbon(const SpriteLook& l, Color tint) {
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    const Color fill = l.fill * tint;
    const Color tail = l.accent.a > 0.002f ? l.accent * tint : Shade(fill, 0.72f);
    const Color fold = Shade(tail, 0.6f);
    const float bandTop = h / 2, bandBottom = -h * 0.22f;
    const float tailTop = h * 0.22f, tailBottom = -h / 2;
    const float notch = 0.07f * w;
    for (int s = -1; s <= 1; s += 2) {
        float xo = s * w / 2, xi = s * w * 0.30f;
        std::vector<Pt> t = {{xi, tailTop}, {xo, tailTop}, {xo - s * notch, (tailTop + tailBottom) / 2}, {xo, tailBottom}, {xi, tailBottom}};
        Pt c{(xi + xo) / 2 - s * notch * 0.5f, (tailTop + tailBottom) / 2};
        p_.FillPath(t, c, Paint(Lighten(tail, 0.05f), Shade(tail, 0.9f), tailTop, tailBottom));
        // The fold where the band turns under into the tail.
        float xb = s * w * 0.38f;
        p_.FillPath({{xi, bandBottom}, {xb, bandBottom}, {xi, tailBottom}}, fold);
    }
    std::vector<Pt> band = {{-w * 0.38f, bandTop}, {w * 0.38f, bandTop}, {w * 0.38f, bandBottom}, {-w * 0.38f, bandBottom}};
    p_.FillPath(band, {0, (bandTop + bandBottom) / 2}, Paint(Lighten(fill, 0.12f), Shade(fill, 0.9f), bandTop, bandBottom));
    // A thin highlight line near the top edge.
    float hl = 0.06f * h;
    p_.FillPath({{-w * 0.38f, bandTop - hl}, {w * 0.38f, bandTop - hl}, {w * 0.38f, bandTop - 2 * hl}, {-w * 0.38f, bandTop - 2 * hl}},
                Color(1, 1, 1, 0.25f * fill.a));
}

void LookPainter::DrawCloud(const SpriteLook& l, Color tint) {
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    const Color fill = l.fill * tint;
    // Puffs in a space where the height is 1 and the width 2 (stretched to the look's box).
    struct Puff { float x, y, r; };
    static const Puff puffs[] = {{-0.58f, -0.16f, 0.30f}, {-0.20f, 0.06f, 0.40f}, {0.26f, 0.10f, 0.36f},
                                 {0.64f, -0.12f, 0.28f},  {0.0f, -0.2f, 0.3f}};
    const float bottom = -0.46f;
    const Pt o{0, -0.12f};
    const int n = p_.SegmentsFor(std::max(w, h), 48, 160);
    std::vector<Pt> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        float dx = std::cos(a), dy = std::sin(a);
        float best = 0;
        for (const Puff& p : puffs) {
            // Farthest hit of the ray o + t*d with the puff's circle.
            float fx = o.x - p.x, fy = o.y - p.y;
            float b = fx * dx + fy * dy;
            float c = fx * fx + fy * fy - p.r * p.r;
            float disc = b * b - c;
            if (disc < 0) continue;
            best = std::max(best, -b + std::sqrt(disc));
        }
        float px = o.x + dx * best, py = o.y + dy * best;
        if (py < bottom && dy < 0) {
            float k = (bottom - o.y) / (py - o.y);
            px = o.x + (px - o.x) * k;
            py = bottom;
        }
        pts.push_back({px * w / 2, py * h});
    }
    p_.FillPath(pts, {o.x * w / 2, o.y * h}, Paint(Lighten(fill, 0.1f), Shade(fill, 0.86f), h * 0.5f, -h * 0.46f));
}

void LookPainter::DrawCoin(const SpriteLook& l, Color tint) {
    const float w = std::fabs(l.width), h = std::fabs(l.height);
    const Color f = l.fill * tint;
    // The fill is the coin's metal; a neutral (white or grey) fill means plain gold at that
    // brightness, so an untinted coin still looks like money.
    const bool neutral = std::max({f.r, f.g, f.b}) - std::min({f.r, f.g, f.b}) < 0.04f;
    const Color gold = neutral ? Color(1.0f, 0.80f, 0.22f, 1) * f : f;
    const Color rim = l.accent.a > 0.002f ? l.accent * tint : Color(gold.r * 0.8f, gold.g * 0.6f, gold.b * 0.3f, gold.a);
    const int segs = p_.SegmentsFor(std::max(w, h) / 2, 16, 128);
    p_.FillPath(Painter::Ellipse(0, 0, w / 2, h / 2, segs), {0, 0}, Paint(Lighten(rim, 0.15f), Shade(rim, 0.8f), h / 2, -h / 2));
    float k = 0.80f;
    p_.FillPath(Painter::Ellipse(0, 0, w / 2 * k, h / 2 * k, segs), {0, 0},
                Paint(Lighten(gold, 0.35f), Shade(gold, 0.92f), h / 2 * k, -h / 2 * k));
    float k2 = 0.62f, th = 0.05f;
    p_.FillBand(Painter::Ellipse(0, 0, w / 2 * k2, h / 2 * k2, segs), Painter::Ellipse(0, 0, w / 2 * (k2 - th), h / 2 * (k2 - th), segs),
                WithAlpha(rim, 0.55f));
    p_.FillPath(Painter::StarPoints(0, -h * 0.015f, w * 0.2f, h * 0.2f, 0.48f, 5), {0, -h * 0.015f},
                Paint(Shade(rim, 1.05f), rim, h * 0.2f, -h * 0.2f));
    // A glint on the upper left.
    p_.FillPath(Painter::Ellipse(-w * 0.17f, h * 0.2f, w * 0.09f, h * 0.05f, 16), {-w * 0.17f, h * 0.2f}, Color(1, 1, 1, 0.55f * f.a), 2.0f);
}

void LookPainter::DrawCheckBox(const SpriteLook& l, Color tint) {
    const float m = std::min(std::fabs(l.width), std::fabs(l.height));
    const Color box = l.fill * tint;
    const Color ink = l.accent.a > 0.002f ? l.accent * tint : Color(0.12f, 0.48f, 0.57f, 1) * tint;
    const float s = 0.9f * m, r = 0.22f * s, t = 0.1f * s;
    int segs = CornerSegs(p_, r);
    DrawOutlined(Painter::RoundedRect(0, 0, s, s, r, segs), Painter::RoundedRect(0, 0, s - 2 * t, s - 2 * t, r - t, segs),
                 Paint(Shade(box, 0.92f), box, s / 2, -s / 2), ink);
    if (l.checked) p_.Stroke({{-0.26f * s, 0.02f * s}, {-0.06f * s, -0.2f * s}, {0.3f * s, 0.26f * s}}, 0.14f * s, ink);
}

}  // namespace vl
