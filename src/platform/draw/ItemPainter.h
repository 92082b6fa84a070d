#pragma once
// Draws one item of a scene the direct way, shape by shape onto the painter's target: a sprite's
// look, a text mesh's lines, a line renderer's stroke, a particle emitter's particles. This is the
// game's reference picture: the scene renderer draws lines and particles with it every frame, and
// renders the pictures of looks and texts with it once into its cache; drawn for a whole scene it
// is the picture the cached frame is compared against. Object transforms map an object's local
// look space (centred at its world position, scaled and turned) to pixels.
#include "platform/Math.h"
#include "platform/draw/Painter.h"

namespace vl {

class GameObject;
class LineRenderer;
class ParticleEmitter;
class TextCache;
class TextMesh;
struct SpriteLook;

class ItemPainter {
public:
    // A text's rendered lines in its object's local units: each quad's corners run top-left,
    // top-right, bottom-right, bottom-left.
    struct GlyphRun {
        SDL_Texture* tex = nullptr;
        Pt quad[4];
    };

    // The committed text of `t` laid out for the object transform `xf`; false when nothing shows.
    static bool LayoutText(TextCache& cache, const Affine& xf, const TextMesh& t, std::vector<GlyphRun>& out);
    static void DrawText(Painter& p, TextCache& cache, const Affine& xf, const TextMesh& t);
    static void DrawText(Painter& p, TextCache& cache, const Affine& xf, const TextMesh& t, Color colour);
    // `world` maps world units to pixels.
    static void DrawLine(Painter& p, const Affine& world, const GameObject& o, const LineRenderer& lr);
    static void DrawParticles(Painter& p, const Affine& world, const ParticleEmitter& e);
    static void DrawLook(Painter& p, const Affine& xf, const SpriteLook& look, Color tint);

    // A box in look units around the look's centre that holds everything it draws (stacks rise
    // above it, shadows blur past it, layers sit at offsets): minX, minY, maxX, maxY.
    static void LookBounds(const SpriteLook& look, float box[4]);
    // A radius around the look's centre that holds everything it draws.
    static float LookReach(const SpriteLook& look);
};

}  // namespace vl
