#pragma once
// Draws a SpriteLook (and its layers) with a Painter whose transform maps the look's local units
// (world units at scale 1, centred on the sprite) to pixels. Every colour of the look is
// multiplied by the tint. The game's art lives here: bevelled tile stacks, recessed cells, coins,
// ribbons, clouds, the dialog shadow and so on. Colours come from the look as SpriteLook.h
// describes them; a Coin with a neutral (white or grey) fill is drawn gold.
#include "platform/SpriteLook.h"
#include "platform/draw/Painter.h"

namespace vl {

class LookPainter {
public:
    explicit LookPainter(Painter& p) : p_(p) {}
    // Draws `look` centred at the painter's local origin, then its layers at their offsets.
    void Draw(const SpriteLook& look, Color tint);

private:
    void DrawShape(const SpriteLook& look, Color tint);
    void DrawTile(const SpriteLook& l, Color tint);
    void DrawSingleTile(float w, float h, float yOff, Color face, Color edge, float corner);
    void DrawCell(const SpriteLook& l, Color tint);
    void DrawOutlined(const std::vector<Pt>& outer, const std::vector<Pt>& inner, const Paint& fill, Color accent);
    void DrawRibbon(const SpriteLook& l, Color tint);
    void DrawCloud(const SpriteLook& l, Color tint);
    void DrawCoin(const SpriteLook& l, Color tint);
    void DrawCheckBox(const SpriteLook& l, Color tint);
    bool AxisAligned() const;
    Painter& p_;
};

}  // namespace vl
