/*
 * Draws one-colour symbols by name with vector strokes and fills. A name leads either to an entry
 * in a table of drawing functions or, for the four arrows, to one right-pointing shape turned by a
 * quarter at a time. Glyphs use coordinates around the origin with y up, roughly -0.5 to 0.5, so
 * the painter's current transform, set before the call, decides place and size. The table is built
 * on first use and shared afterwards; its functions keep no state and get painter and colour
 * through a short-lived pen.
 */
#include "platform/draw/IconPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "core/Log.h"

namespace vl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Puts a counterclockwise turn in front of `t`, so points are turned about the glyph's own origin
// before being scaled and placed. That is why tx and ty stay as they are. With deg = 90 the point
// (1, 0) lands where `t` alone would put (0, 1).
Affine Rotated(const Affine& t, float deg) {
    float r = deg * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    return {t.a * cs + t.b * sn, -t.a * sn + t.b * cs, t.c * cs + t.d * sn, -t.c * sn + t.d * cs, t.tx, t.ty};
}

// Small drawing vocabulary for glyphs in the unit box.
struct Pen {
    Painter& p;
    Color c;
    void Line(std::vector<Pt> pts, float w) { p.Stroke(pts, w, c); }
    void Disc(float x, float y, float r) { p.FillPath(Painter::Ellipse(x, y, r, r, p.SegmentsFor(r, 12, 64)), {x, y}, c); }
    // `r` is the outer radius and `t` grows inwards, so the ring never reaches past `r`: 0.42 with
    // 0.09 leaves a hole of radius 0.33. Both outlines take the same `n`, which gives them
    // matching points.
    void Ring(float x, float y, float r, float t) {
        int n = p.SegmentsFor(r, 16, 96);
        p.FillBand(Painter::Ellipse(x, y, r, r, n), Painter::Ellipse(x, y, r - t, r - t, n), c);
    }
    void Box(float x, float y, float w, float h, float r) {
        p.FillPath(Painter::RoundedRect(x, y, w, h, r, 4), {x, y}, c);
    }
    void Poly(std::vector<Pt> pts, Pt centre) { p.FillPath(pts, centre, c); }
    // Angles are in degrees, counterclockwise from the right. Their order picks the side: 90 to
    // -90 runs down the right, 90 to 270 down the left.
    void Arc(float x, float y, float r, float a0, float a1, float w) {
        p.Stroke(Painter::Arc(x, y, r, r, a0, a1, p.SegmentsFor(r, 8, 48)), w, c);
    }
    // `inner` is a fraction of `r`, not a length: 0.46 with 0.76 puts the notches at about 0.35
    // from the centre.
    void Star(float x, float y, float r, float inner, int n) {
        p.FillPath(Painter::StarPoints(x, y, r, r, inner, n), {x, y}, c);
    }
};

// The handle starts about 0.255 from the ring's centre, so `ringR` has to stay close to that or
// the two come apart or overlap visibly.
void Magnifier(Pen& g, float ringR) {
    g.Ring(-0.08f, 0.08f, ringR, 0.085f);
    g.Line({{0.1f, -0.1f}, {0.34f, -0.34f}}, 0.14f);
}

void Speaker(Pen& g) {
    g.Poly({{-0.40f, 0.12f}, {-0.22f, 0.12f}, {0.0f, 0.32f}, {0.0f, -0.32f}, {-0.22f, -0.12f}, {-0.40f, -0.12f}}, {-0.15f, 0});
}

// Undo (side -1: the head at the left) and redo (+1): an arrow that leaves along the top, turned
// back round the far side from the bottom.
void HookedArrow(Pen& g, float side) {
    // The shift by 0.06 balances the arrow in its box. For side -1 the tip is at x = -0.30 and the
    // bend's outer edge near 0.34.
    const float cx = -side * 0.06f, r = 0.22f, top = 0.16f, bottom = top - 2 * r;
    g.Arc(cx, top - r, r, 90, side < 0 ? -90 : 270, 0.11f);  // round the far side, top to bottom
    g.Line({{cx, bottom}, {cx + side * 0.1f, bottom}}, 0.11f);
    // The shaft runs 0.02 past the back of the head, which lies at 0.16 from `cx`, so no seam
    // shows between them.
    g.Line({{cx, top}, {cx + side * 0.18f, top}}, 0.11f);
    const float tip = cx + side * 0.36f;
    g.Poly({{tip, top}, {tip - side * 0.2f, top + 0.17f}, {tip - side * 0.2f, top - 0.17f}}, {tip - side * 0.08f, top});
}

using Glyph = std::function<void(Pen&)>;

// Returns the same map each time, so iterators from separate calls may be compared, as Draw does.
// The arrow names are absent because Draw handles them before looking here.
const std::map<std::string, Glyph>& Glyphs() {
    static const std::map<std::string, Glyph> glyphs = {
        {"hint", [](Pen& g) {
             g.Disc(0, 0.1f, 0.26f);
             g.Poly({{-0.14f, -0.08f}, {0.14f, -0.08f}, {0.1f, -0.2f}, {-0.1f, -0.2f}}, {0, -0.14f});
             g.Box(0, -0.26f, 0.22f, 0.07f, 0.03f);
             g.Box(0, -0.36f, 0.16f, 0.07f, 0.03f);
             g.Line({{-0.42f, 0.1f}, {-0.36f, 0.1f}}, 0.06f);
             g.Line({{0.36f, 0.1f}, {0.42f, 0.1f}}, 0.06f);
             g.Line({{-0.3f, 0.4f}, {-0.26f, 0.36f}}, 0.06f);
             g.Line({{0.3f, 0.4f}, {0.26f, 0.36f}}, 0.06f);
         }},
        {"inspector", [](Pen& g) {
             Magnifier(g, 0.26f);
             g.Line({{-0.08f, 0.2f}, {-0.08f, 0.07f}}, 0.07f);
             g.Disc(-0.08f, -0.03f, 0.04f);
         }},
        {"search", [](Pen& g) { Magnifier(g, 0.25f); }},
        {"auto", [](Pen& g) {
             g.Line({{-0.36f, -0.36f}, {0.1f, 0.1f}}, 0.11f);
             g.Star(0.22f, 0.22f, 0.2f, 0.45f, 5);
             g.Star(-0.22f, 0.28f, 0.09f, 0.35f, 4);
             g.Star(0.3f, -0.2f, 0.08f, 0.35f, 4);
         }},
        {"menu", [](Pen& g) {
             for (float y : {0.26f, 0.0f, -0.26f}) g.Line({{-0.32f, y}, {0.32f, y}}, 0.12f);
         }},
        {"coin", [](Pen& g) {
             g.Ring(0, 0, 0.42f, 0.09f);
             g.Star(0, -0.01f, 0.2f, 0.48f, 5);
         }},
        {"sound_on", [](Pen& g) {
             Speaker(g);
             g.Arc(0.02f, 0, 0.17f, -50, 50, 0.075f);
             g.Arc(0.02f, 0, 0.33f, -50, 50, 0.075f);
         }},
        {"sound_off", [](Pen& g) {
             Speaker(g);
             g.Line({{0.14f, 0.14f}, {0.4f, -0.14f}}, 0.08f);
             g.Line({{0.14f, -0.14f}, {0.4f, 0.14f}}, 0.08f);
         }},
        {"mail", [](Pen& g) {
             // Goes to the painter directly because Line passes no fourth argument to Stroke.
             g.p.Stroke(Painter::RoundedRect(0, 0, 0.78f, 0.54f, 0.06f, 3), 0.08f, g.c, true);
             g.Line({{-0.33f, 0.2f}, {0, -0.05f}, {0.33f, 0.2f}}, 0.08f);
         }},
        {"help", [](Pen& g) {
             // Falling angles take the hook clockwise from the left over the top to about (0.03,
             // -0.03); the added point then leads it into the stem above the dot.
             auto pts = Painter::Arc(0, 0.16f, 0.19f, 0.19f, 160, -80, 20);
             pts.push_back({0, -0.1f});
             g.Line(pts, 0.12f);
             g.Disc(0, -0.32f, 0.075f);
         }},
        {"undo", [](Pen& g) { HookedArrow(g, -1); }},
        {"redo", [](Pen& g) { HookedArrow(g, 1); }},
        {"back", [](Pen& g) {
             g.Line({{0.32f, 0.0f}, {-0.28f, 0.0f}}, 0.12f);
             g.Line({{-0.04f, 0.26f}, {-0.31f, 0.0f}, {-0.04f, -0.26f}}, 0.12f);
         }},
        {"lock", [](Pen& g) {
             g.Box(0, -0.14f, 0.62f, 0.46f, 0.08f);
             auto pts = Painter::Arc(0, 0.12f, 0.19f, 0.19f, 180, 0, 16);
             // The shackle's legs end at y = 0, inside the body, whose top edge is at 0.09.
             pts.insert(pts.begin(), {-0.19f, 0.0f});
             pts.push_back({0.19f, 0.0f});
             g.Line(pts, 0.1f);
         }},
        {"check", [](Pen& g) { g.Line({{-0.32f, 0.02f}, {-0.1f, -0.22f}, {0.34f, 0.26f}}, 0.14f); }},
        {"clock", [](Pen& g) {
             g.Ring(0, 0, 0.42f, 0.085f);
             g.Line({{0, 0.24f}, {0, 0}, {0.17f, -0.09f}}, 0.085f);
         }},
        {"play", [](Pen& g) { g.Poly({{-0.22f, 0.34f}, {0.36f, 0.0f}, {-0.22f, -0.34f}}, {-0.03f, 0}); }},
        {"info", [](Pen& g) {
             g.Ring(0, 0, 0.42f, 0.075f);
             g.Disc(0, 0.19f, 0.065f);
             g.Line({{0, 0.04f}, {0, -0.22f}}, 0.11f);
         }},
        {"trophy", [](Pen& g) {
             auto bowl = Painter::Arc(0, 0.12f, 0.26f, 0.28f, 0, -180, 20);
             // The arc runs right to left under the bowl, so the right rim corner goes in front
             // and the left one at the back; swapped, the outline would cross itself.
             bowl.insert(bowl.begin(), {0.26f, 0.38f});
             bowl.push_back({-0.26f, 0.38f});
             g.Poly(bowl, {0, 0.1f});
             g.Arc(0.27f, 0.2f, 0.11f, 90, -90, 0.07f);
             g.Arc(-0.27f, 0.2f, 0.11f, 90, 270, 0.07f);
             g.Box(0, -0.22f, 0.09f, 0.16f, 0.0f);
             g.Box(0, -0.35f, 0.38f, 0.09f, 0.03f);
         }},
        {"calendar", [](Pen& g) {
             g.p.Stroke(Painter::RoundedRect(0, -0.05f, 0.74f, 0.66f, 0.08f, 3), 0.075f, g.c, true);
             g.Box(0, 0.19f, 0.74f, 0.18f, 0.06f);
             g.Line({{-0.18f, 0.3f}, {-0.18f, 0.4f}}, 0.08f);
             g.Line({{0.18f, 0.3f}, {0.18f, 0.4f}}, 0.08f);
             for (int r = 0; r < 2; ++r)
                 for (int c = 0; c < 3; ++c) g.Box(-0.18f + 0.18f * c, -0.05f - 0.17f * r, 0.1f, 0.09f, 0.015f);
         }},
        {"pack", [](Pen& g) {
             g.Box(0, 0.21f, 0.82f, 0.2f, 0.04f);
             g.Box(0, -0.14f, 0.7f, 0.44f, 0.05f);
         }},
        {"new", [](Pen& g) { g.Star(0, 0, 0.46f, 0.76f, 12); }},
        {"close", [](Pen& g) {
             g.Line({{-0.28f, 0.28f}, {0.28f, -0.28f}}, 0.13f);
             g.Line({{-0.28f, -0.28f}, {0.28f, 0.28f}}, 0.13f);
         }},
        {"reset", [](Pen& g) {
             // A clockwise turn from the top right round to the top left, the head aiming at the gap.
             g.Arc(0, -0.02f, 0.3f, 50, -225, 0.11f);
             // -230 degrees is the same direction as 130, the upper left, which puts `e` at about
             // (-0.19, 0.21).
             float a = -230 * kPi / 180;
             Pt e{0.3f * std::cos(a), -0.02f + 0.3f * std::sin(a)};
             Pt t{std::sin(a), -std::cos(a)};  // clockwise along the circle
             Pt n{std::cos(a), std::sin(a)};
             // The base lies across the ring, 0.17 to either side of `e`, and the tip 0.22 ahead,
             // at about (-0.02, 0.35).
             g.Poly({{e.x + n.x * 0.17f, e.y + n.y * 0.17f}, {e.x + t.x * 0.22f, e.y + t.y * 0.22f},
                     {e.x - n.x * 0.17f, e.y - n.y * 0.17f}},
                    {e.x + t.x * 0.07f, e.y + t.y * 0.07f});
         }},
        {"quote", [](Pen& g) {
             for (float x : {-0.17f, 0.19f}) {
                 g.Disc(x, 0.1f, 0.13f);
                 // Both upper corners of the tail lie within the disc's radius of 0.13, so dot and
                 // tail read as one shape.
                 g.Poly({{x + 0.125f, 0.07f}, {x - 0.02f, -0.24f}, {x - 0.1f, -0.2f}, {x - 0.03f, 0.02f}}, {x + 0.02f, -0.05f});
             }
         }},
        {"person", [](Pen& g) {
             g.Disc(0, 0.18f, 0.17f);
             auto dome = Painter::Arc(0, -0.4f, 0.34f, 0.36f, 0, 180, 24);
             g.Poly(dome, {0, -0.28f});
         }},
        {"star", [](Pen& g) { g.Star(0, -0.02f, 0.46f, 0.47f, 5); }},
        {"stats", [](Pen& g) {
             // Three rising bars on a base line.
             g.Box(-0.24f, -0.14f, 0.14f, 0.3f, 0.03f);
             // All three bars stand at y = -0.29, so a bar's centre is -0.29 plus half its height,
             // here -0.29 + 0.25. Changing a height means moving the centre too.
             g.Box(0.0f, -0.04f, 0.14f, 0.5f, 0.03f);
             g.Box(0.24f, 0.06f, 0.14f, 0.7f, 0.03f);
             g.Box(0.0f, -0.34f, 0.72f, 0.08f, 0.03f);
         }},
        {"settings", [](Pen& g) {
             // A cog: eight teeth round a ring.
             for (int i = 0; i < 8; ++i) {
                 const float a = static_cast<float>(i) * kPi / 4;
                 // Teeth start at 0.2, inside the ring's band from 0.14 to 0.27, so they grow out
                 // of it without a gap.
                 g.Line({{0.2f * std::cos(a), 0.2f * std::sin(a)}, {0.4f * std::cos(a), 0.4f * std::sin(a)}}, 0.14f);
             }
             g.Ring(0, 0, 0.27f, 0.13f);
         }},
        {"share", [](Pen& g) {
             // An arrow rising out of an open box.
             g.Line({{-0.3f, 0.02f}, {-0.3f, -0.34f}, {0.3f, -0.34f}, {0.3f, 0.02f}}, 0.1f);
             g.Line({{0, -0.14f}, {0, 0.36f}}, 0.1f);
             g.Poly({{-0.18f, 0.2f}, {0, 0.42f}, {0.18f, 0.2f}}, {0, 0.28f});
         }},
    };
    return glyphs;
}

}  // namespace

// The turn is applied to the painter itself, so the saved transform must be put back or later
// drawing would come out turned as well.
void IconPainter::Arrow(float rotDeg, Color c) {
    Affine saved = p_.Transform();
    p_.SetTransform(Rotated(saved, rotDeg));
    p_.Stroke({{-0.34f, 0}, {0.1f, 0}}, 0.15f, c);
    p_.FillPath({{0.02f, 0.3f}, {0.38f, 0}, {0.02f, -0.3f}}, {0.12f, 0}, c);
    p_.SetTransform(saved);
}

// Tells whether Draw has a picture for the name, without drawing or logging. The arrow names are
// listed both here and in Draw and must be kept in step.
bool IconPainter::Knows(const std::string& name) {
    return Glyphs().count(name) != 0 || name == "arrow_left" || name == "arrow_right" || name == "arrow_up" || name == "arrow_down";
}

void IconPainter::Draw(const std::string& name, Color c) {
    // An all but invisible icon ends here, before the name is looked up, so an unknown name is not
    // reported while it is faded out.
    if (c.a <= 0.002f) return;
    if (name == "arrow_right") return Arrow(0, c);
    if (name == "arrow_up") return Arrow(90, c);
    if (name == "arrow_left") return Arrow(180, c);
    if (name == "arrow_down") return Arrow(270, c);
    auto it = Glyphs().find(name);
    Pen pen{p_, c};
    if (it == Glyphs().end()) {
        static std::set<std::string> reported;
        // insert() reports true only for a name not yet in the set, so a bad name drawn every
        // frame is logged once per run. The plain dot below marks its place on screen.
        if (reported.insert(name).second) Log("Unknown icon name: " + name);
        pen.Disc(0, 0, 0.15f);
        return;
    }
    it->second(pen);
}

}  // namespace vl
