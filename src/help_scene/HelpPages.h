#pragma once
// HelpPages: authors the six help pages on the scroll strip: each a card with a numbered title, a
// picture drawn from the game's own tiles and cells, and the text that teaches one part of the
// game (piles, dragging and tapping, moving and taking back, the answer line, clock/stars/coins,
// power-ups). Page n (0-based) hangs at strip height -n * pageSpacing, so the strip shows it when
// raised by n * pageSpacing.
namespace vl {
class GameObject;
class Scene;
}  // namespace vl
class BoardPalette;

class HelpPages {
public:
    static constexpr float CARD_WIDTH = 2.3f;
    static constexpr float CARD_HEIGHT = 1.84f;
    // Upright screens: a narrower, taller card with the picture above the text. It is taller than
    // the page spacing, so two cards meet only while a page turns.
    static constexpr float PORTRAIT_CARD_WIDTH = 1.6f;
    static constexpr float PORTRAIT_CARD_HEIGHT = 2.08f;

    // Builds all six pages under `strip`, copying pieces from the two templates and drawing the
    // boards' backgrounds and stripes in `palette`; `portrait` lays each card out for an upright
    // screen.
    static void Build(vl::Scene& scene, vl::GameObject* strip, const vl::GameObject* tileTemplate,
                      const vl::GameObject* cellTemplate, const BoardPalette& palette, bool portrait = false);
};
