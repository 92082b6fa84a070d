#pragma once
// Draws a Scene with an SDL_Renderer: the window's, or a software renderer on a surface for
// headless screenshots, with the same code. The camera is orthographic: y from -1 at the bottom
// to +1 at the top, x centred, so the visible width is 2 * width / height. Every shown, live,
// non-template object with a Sprite, AnimatedSprite, TextMesh, LineRenderer or ParticleEmitter is
// drawn, farthest (most positive world z) first; equal depths keep creation order. World
// position, scale (a negative scale mirrors, a zero scale hides) and z rotation apply; colours are
// the look's colours times the component's tint, alpha blended.
//
// In the Cached mode (the game's) every look is a picture from a LookCache, rendered once at its
// pixel size and then copied: a frame is a list of texture copies, plus the texts' glyph runs
// (textures kept by the TextCache) and the few lines, particles and plain rectangles drawn as
// triangles. Prepare builds that list and says whether it
// differs from the last one drawn, so a still screen need not be drawn again; Submit draws it into
// a texture that keeps the last frame, redrawing only the boxes where the list changed (all that
// touches them, in order, clipped to them), and copies that texture to the target. The Reference mode
// draws every shape of every item as triangles each frame: the picture the cached one is checked
// against.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/draw/ItemPainter.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace vl {

class Engine;
class LookCache;
class Painter;
class Scene;
class TextCache;

class SceneRenderer {
public:
    enum class Mode { Cached, Reference };
    // How a prepared frame differs from the last one drawn: not at all; only by pictures drifting
    // a few pixels (a cloud's slow glide; more on a larger screen), which may wait for a later
    // frame; or otherwise.
    enum class Change { None, Drift, Frame };

    // fontDir holds the shipped faces (data/fonts).
    SceneRenderer(SDL_Renderer* renderer, std::string fontDir, Mode mode = Mode::Cached);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the backdrop colour and draws the scene (if any) for a target of w x h pixels.
    // Does not present.
    void Draw(const Scene* scene, int widthPx, int heightPx);
    // Builds the frame of `scene` at w x h pixels without drawing it, and tells how it differs
    // from the frame last submitted (always Frame in the Reference mode).
    Change Prepare(const Scene* scene, int widthPx, int heightPx);
    // Clears and draws the prepared frame. Does not present.
    void Submit();
    // With a dry run, Submit builds everything it would hand to the renderer and hands nothing
    // over: what a frame costs the CPU before a GPU draws it.
    void SetDryRun(bool dry);
    // The next Submit draws the whole frame again, not only what changed.
    void ForgetFrame();
    // The boxes the last Submit drew again, in target pixels (one box of the whole target when it
    // drew everything).
    const std::vector<SDL_Rect>& LastDamage() const { return damage_; }
    // The boxes to draw again, in the order to draw them, for the boxes where a frame changed on
    // a w x h target whose frame holds texts at `texts`: overlapping boxes become one, and a text
    // one of them would cut gets a later box that holds it whole (a box cuts no text but those).
    static std::vector<SDL_Rect> MergeDamage(std::vector<SDL_Rect> boxes, const std::vector<SDL_Rect>& texts, int w, int h);
    size_t CachedLooks() const;
    long long RenderedLooks() const;  // pictures rendered into the cache so far

    static constexpr Color kBackdrop{0.09f, 0.13f, 0.20f, 1.0f};

private:
    struct Item;
    struct Command;
    struct Drawn;
    void Collect(const Scene* scene);
    void SubmitReference();
    void SubmitCached();
    void Clear(const SDL_Rect* area);
    void Damage(std::vector<SDL_Rect>& out) const;
    Change Compare() const;
    void DrawCommands(const SDL_Rect* area);

    SDL_Renderer* r_;
    Mode mode_;
    bool dryRun_ = false;
    int w_ = 0, h_ = 0;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Painter> painter_;  // kept so its vertex buffers keep their capacity
    std::unique_ptr<LookCache> looks_;
    std::vector<Item> items_;
    std::vector<ItemPainter::GlyphRun> runs_;
    std::vector<Command> commands_;
    std::vector<Drawn> drawn_;       // the commands the frame texture holds
    std::vector<SDL_Rect> damage_;
    SDL_Texture* frame_ = nullptr;   // the last frame drawn, kept to redraw only what changes
    int frameW_ = 0, frameH_ = 0;
    bool whole_ = true;              // the next frame is drawn whole
    bool framesUnsupported_ = false;
    uint64_t signature_ = 0, submitted_ = 0;
    bool anySubmitted_ = false;
};

// The font directory of an engine: <data dir>/fonts.
std::string FontDirOf(Engine& engine);
// Draws the engine's current scene at the engine's screen size into a software surface and
// writes it as a PNG. Returns false (and logs why) when the file could not be written.
bool RenderToPng(Engine& engine, const std::string& path, SceneRenderer::Mode mode = SceneRenderer::Mode::Cached);
// The engine's current scene drawn at its screen size into straight RGBA bytes, row by row (empty
// when no surface could be made).
std::vector<uint8_t> RenderToRgba(Engine& engine, SceneRenderer::Mode mode);
// An ARGB8888 surface's pixels as straight RGBA bytes, row by row (empty for another format).
std::vector<uint8_t> SurfaceToRgba(SDL_Surface* surface);

}  // namespace vl
