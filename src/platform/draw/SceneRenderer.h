#pragma once
// Draws a Scene with an SDL_Renderer: the window's, or a software renderer on a surface for
// headless screenshots, with the same code. The camera is orthographic: y from -1 at the bottom
// to +1 at the top, x centred, so the visible width is 2 * width / height. Every shown, live,
// non-template object with a Sprite, AnimatedSprite, TextMesh, LineRenderer or ParticleEmitter is
// drawn, farthest (most positive world z) first; equal depths keep creation order. World
// position, scale (a negative scale mirrors, a zero scale hides) and z rotation apply; colours are
// the look's colours times the component's tint, alpha blended. One renderer keeps its text
// textures between frames.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;

namespace vl {

class Engine;
class Painter;
class Scene;
class TextCache;

class SceneRenderer {
public:
    // fontDir holds the shipped faces (data/fonts).
    SceneRenderer(SDL_Renderer* renderer, std::string fontDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the backdrop colour and draws the scene (if any) for a target of w x h pixels.
    // Does not present.
    void Draw(const Scene* scene, int widthPx, int heightPx);

    static constexpr Color kBackdrop{0.09f, 0.13f, 0.20f, 1.0f};

private:
    SDL_Renderer* r_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<Painter> painter_;  // kept so its vertex buffers keep their capacity
    std::vector<struct DrawItem> items_;
};

// The font directory of an engine: <data dir>/fonts.
std::string FontDirOf(Engine& engine);
// Draws the engine's current scene at the engine's screen size into a software surface and
// writes it as a PNG. Returns false (and logs why) when the file could not be written.
bool RenderToPng(Engine& engine, const std::string& path);

}  // namespace vl
