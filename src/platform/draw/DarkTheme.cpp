#include "platform/draw/DarkTheme.h"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

struct Hsl {
    float h, s, l;
};

Hsl ToHsl(Color c) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    Hsl o{0, 0, (mx + mn) / 2};
    const float d = mx - mn;
    if (d < 1e-5f) return o;
    o.s = o.l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == c.r) o.h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g) o.h = (c.b - c.r) / d + 2;
    else o.h = (c.r - c.g) / d + 4;
    o.h /= 6;
    return o;
}

float HueToRgb(float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
}

Color FromHsl(Hsl x, float a) {
    if (x.s < 1e-5f) return {x.l, x.l, x.l, a};
    const float q = x.l < 0.5f ? x.l * (1 + x.s) : x.l + x.s - x.l * x.s, p = 2 * x.l - q;
    return {HueToRgb(p, q, x.h + 1.0f / 3), HueToRgb(p, q, x.h), HueToRgb(p, q, x.h - 1.0f / 3), a};
}

// Colours this far from grey keep their hue as colours; nearer ones count as greys.
constexpr float kColourful = 0.28f;
constexpr float kMaxColouredLuminance = 0.085f;

// WCAG relative luminance.
float Luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

}  // namespace

Color DarkTheme::Surface(Color c) {
    Hsl x = ToHsl(c);
    if (x.s * std::min(1.0f, 2 * std::min(x.l, 1 - x.l) + 0.3f) < kColourful) {
        // A grey: light ones become dark slate, lightest darkest; dark ones darker still.
        x.l = x.l > 0.5f ? 0.13f + (1 - x.l) * 0.45f : x.l * 0.75f;
        x.s = std::min(x.s, 0.18f);
        if (x.s < 0.05f) {  // a plain grey takes the blue of the night
            x.h = 0.6f;
            x.s = 0.12f;
        }
    } else {
        x.l *= 0.36f;
        x.s *= 0.85f;
        // Hues that look bright at any lightness (yellow, gold) are held as dim as the rest, so
        // light ink reads on every coloured surface.
        while (Luminance(FromHsl(x, 1)) > kMaxColouredLuminance && x.l > 0.05f) x.l *= 0.9f;
        // A soft coloured glow (the sun's halo) all but fades at night.
        if (c.a < 0.5f) return FromHsl(x, c.a * 0.4f);
    }
    return FromHsl(x, c.a);
}

Color DarkTheme::Ink(Color c) {
    Hsl x = ToHsl(c);
    if (x.s * std::min(1.0f, 2 * std::min(x.l, 1 - x.l) + 0.3f) < kColourful) {
        if (x.l < 0.5f) x.l = 0.95f - x.l * 0.2f;  // dark ink turns light; light ink stays
    } else {
        x.l = std::max(0.95f, x.l + (1 - x.l) * 0.6f);
    }
    return FromHsl(x, c.a);
}

void DarkTheme::Apply(SpriteLook& look, Color& tint) {
    const bool ink = look.shape == Shape::Icon;
    auto themed = [&](Color& c) {
        const Color mixed{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
        c = ink ? Ink(mixed) : Surface(mixed);
    };
    themed(look.fill);
    themed(look.accent);
    for (SpriteLook& layer : look.layers) {
        Color t = tint;
        Apply(layer, t);
    }
    tint = {1, 1, 1, tint.a};
}

}  // namespace vl
