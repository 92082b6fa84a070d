#pragma once
// DarkTheme: the game's dark look, made from its light one as it is drawn, colour by colour, so
// every scene, dialog and board has it without a second set of looks to keep in step. Surfaces
// (sprites) that are light and nearly grey (cards, dialogs, cells, tiles, clouds) turn into
// dark slate of the same warmth, in reverse order of lightness so a light edge stays apart from
// its face; dark grey ones (bars, the board's frame, shadows) go a little darker still; coloured
// ones (the sky, teal and coral buttons, the board's marks) keep their hue, much darker, and a
// soft coloured glow all but fades. Ink
// (texts and icons) goes the other way: dark grey ink turns light, coloured ink lighter, light
// ink stays. A sprite's tint is folded into its colours first, since the tint colours a face
// the theme has already changed.
#include "platform/Math.h"
#include "platform/SpriteLook.h"

namespace vl {

class DarkTheme {
public:
    static Color Surface(Color c);
    static Color Ink(Color c);
    // The look as the dark theme draws it, its tint folded in (the tint left keeps only its alpha).
    static void Apply(SpriteLook& look, Color& tint);
    // What the screen is cleared to.
    static constexpr Color kBackdrop{0.035f, 0.04f, 0.05f, 1};
};

}  // namespace vl
