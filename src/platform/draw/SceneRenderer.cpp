#include "platform/draw/SceneRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "core/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/draw/LookPainter.h"
#include "platform/draw/Painter.h"
#include "platform/draw/TextCache.h"

namespace vl {

struct DrawItem {
    float z;
    const GameObject* obj;
    const Component* comp;
};

namespace {

constexpr float kPi = 3.14159265358979f;

// Maps world units to pixels for a w x h target.
struct Camera {
    float w, h, k;  // k: pixels per world unit
    explicit Camera(int wp, int hp) : w(static_cast<float>(wp)), h(static_cast<float>(hp)), k(static_cast<float>(hp) / 2.0f) {}
    Affine World() const { return {k, 0, 0, -k, w / 2, h / 2}; }
    // An object's local look space (centred at its world position, scaled and turned) to pixels.
    Affine Object(const GameObject& o) const {
        Vec3 p = o.WorldPosition();
        Vec3 s = o.WorldScale();
        float r = o.WorldRotationZ() * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
        return {k * cs * s.x, -k * sn * s.y, -k * sn * s.x, -k * cs * s.y, w / 2 + k * p.x, h / 2 - k * p.y};
    }
};

// A radius around the sprite's centre, in look units, that holds everything the look draws:
// stacks rise above the box, shadows blur past it, layers sit at offsets.
float LookReach(const SpriteLook& l) {
    float r = 0.5f * std::hypot(l.width, l.height);
    if (l.shape == Shape::Tile) r += 0.159f * 5 * std::fabs(l.height);
    if (l.shape == Shape::Shadow) r += 0.4f * std::min(std::fabs(l.width), std::fabs(l.height));
    for (const SpriteLook& layer : l.layers) r = std::max(r, std::hypot(layer.offsetX, layer.offsetY) + LookReach(layer));
    return r * 1.1f;
}

// True when a look drawn with transform t lies wholly outside a w x h target.
bool OffScreen(const Affine& t, const SpriteLook& l, float w, float h) {
    float reach = LookReach(l) * std::max(std::hypot(t.a, t.c), std::hypot(t.b, t.d));
    return t.tx + reach < 0 || t.tx - reach > w || t.ty + reach < 0 || t.ty - reach > h;
}

// Nothing to draw (a zero scale), or nothing sane to draw (a position or scale that a runaway
// animation made infinite or NaN).
bool Degenerate(const GameObject& o) {
    Vec3 s = o.WorldScale();
    Vec3 p = o.WorldPosition();
    return std::fabs(s.x) < 1e-7f || std::fabs(s.y) < 1e-7f || !std::isfinite(s.x) || !std::isfinite(s.y) ||
           !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(o.WorldRotationZ());
}

void DrawText(Painter& p, TextCache& cache, const Camera& cam, const GameObject& o, const TextMesh& t) {
    const std::string& text = t.CommittedText();
    Color col = t.CommittedColor();
    if (text.empty() || col.a <= 0.002f || t.size <= 0) return;
    Vec3 s = o.WorldScale();
    float sy = std::fabs(s.y), sx = std::fabs(s.x);
    float linePx = t.size * sy * cam.k;
    if (linePx < 2.0f) return;
    // Wrap width in pixels of the line height's scale: the text is laid out in local units, where
    // one line is t.size tall, and a font pixel is t.size / linePx local units.
    float wrapPx = t.maxWidth > 0 ? t.maxWidth * linePx / t.size * (sx / std::max(sy, 1e-6f)) : 0;
    const TextCache::Block* b = cache.Get(text, linePx, t.bold, wrapPx);
    if (!b || b->lines.empty()) return;
    // Local units per font pixel along y, and along x (the x scale may differ from the y scale;
    // the object's transform stretches it back, so undo that for the glyphs' own proportions).
    float u = t.size / static_cast<float>(b->lineH);
    float ux = u * (sy / std::max(sx, 1e-6f));
    const size_t n = b->lines.size();
    float lineStep = t.size * t.lineSpacing;
    float blockH = t.size + lineStep * static_cast<float>(n - 1);
    float blockW = static_cast<float>(b->maxW) * ux;
    float left = 0, top = 0;
    switch (t.anchor) {
    case Anchor::UpperLeft: case Anchor::MiddleLeft: case Anchor::LowerLeft: left = 0; break;
    case Anchor::UpperCenter: case Anchor::MiddleCenter: case Anchor::LowerCenter: left = -blockW / 2; break;
    default: left = -blockW; break;
    }
    switch (t.anchor) {
    case Anchor::UpperLeft: case Anchor::UpperCenter: case Anchor::UpperRight: top = 0; break;
    case Anchor::MiddleLeft: case Anchor::MiddleCenter: case Anchor::MiddleRight: top = blockH / 2; break;
    default: top = blockH; break;
    }
    p.SetTransform(cam.Object(o));
    for (size_t i = 0; i < n; ++i) {
        const TextCache::Line& l = b->lines[i];
        if (!l.tex) continue;
        float lw = static_cast<float>(l.w) * ux;
        float x0 = left;
        if (t.align == TextAlign::Center) x0 = left + (blockW - lw) / 2;
        else if (t.align == TextAlign::Right) x0 = left + blockW - lw;
        float y0 = top - lineStep * static_cast<float>(i);
        // Centre the rendered line box on the line's slot, whatever the surface's own height.
        float lh = static_cast<float>(l.h) * u;
        y0 -= (t.size - lh) / 2;
        Pt q[4] = {{x0, y0}, {x0 + lw, y0}, {x0 + lw, y0 - lh}, {x0, y0 - lh}};
        p.TexturedQuad(l.tex, q, col);
    }
}

void DrawLine(Painter& p, const Camera& cam, const GameObject& o, const LineRenderer& lr) {
    Vec3 a = lr.useWorldSpace ? lr.start : o.LocalToWorld(lr.start);
    Vec3 b = lr.useWorldSpace ? lr.end : o.LocalToWorld(lr.end);
    if (!(lr.width > 0) || (lr.color.a <= 0.002f && lr.endColor.a <= 0.002f)) return;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    p.SetTransform(cam.World());
    p.Stroke({{a.x, a.y}, {b.x, b.y}}, lr.width, std::vector<Color>{lr.color, lr.endColor});
}

void DrawParticles(Painter& p, const Camera& cam, const ParticleEmitter& e) {
    p.SetTransform(cam.World());
    for (const auto& q : e.Particles()) {
        float t = q.life > 0 ? std::clamp(q.age / q.life, 0.0f, 1.0f) : 1.0f;
        Color c = Color::Lerp(e.color, e.endColor, t);
        if (c.a <= 0.002f) continue;
        float r = q.size * 0.5f * (1.0f - 0.5f * t);
        if (!(r > 0) || !std::isfinite(q.pos.x) || !std::isfinite(q.pos.y)) continue;
        if (e.sparkle) {
            p.FillPath(Painter::StarPoints(q.pos.x, q.pos.y, r * 1.6f, r * 1.6f, 0.28f, 4, q.spin), {q.pos.x, q.pos.y}, c);
        } else {
            p.FillPath(Painter::Ellipse(q.pos.x, q.pos.y, r, r, p.SegmentsFor(r, 8, 24)), {q.pos.x, q.pos.y}, c);
        }
    }
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontDir)
    : r_(renderer), text_(std::make_unique<TextCache>(renderer, std::move(fontDir))), painter_(std::make_unique<Painter>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(const Scene* scene, int widthPx, int heightPx) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, static_cast<Uint8>(kBackdrop.r * 255), static_cast<Uint8>(kBackdrop.g * 255),
                           static_cast<Uint8>(kBackdrop.b * 255), 255);
    SDL_RenderClear(r_);
    if (!scene || widthPx <= 0 || heightPx <= 0) return;
    Camera cam(widthPx, heightPx);

    std::vector<DrawItem>& items = items_;
    items.clear();
    for (const GameObject* o : scene->Objects()) {
        if (!o || o->IsDestroyed() || o->IsTemplate() || !o->IsShown()) continue;
        // A NaN depth would break the sort's ordering; such an object has no place to be drawn.
        const float z = o->WorldPosition().z;
        if (!std::isfinite(z)) continue;
        for (const auto& c : o->Components()) {
            const Component* comp = c.get();
            if (dynamic_cast<const Sprite*>(comp) || dynamic_cast<const AnimatedSprite*>(comp) ||
                dynamic_cast<const TextMesh*>(comp) || dynamic_cast<const LineRenderer*>(comp) ||
                dynamic_cast<const ParticleEmitter*>(comp))
                items.push_back({z, o, comp});
        }
    }
    // Stable: equal depths keep creation (and component) order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.z > b.z; });

    Painter& p = *painter_;
    LookPainter looks(p);
    for (const DrawItem& it : items) {
        const GameObject& o = *it.obj;
        if (auto* e = dynamic_cast<const ParticleEmitter*>(it.comp)) {
            DrawParticles(p, cam, *e);
            continue;
        }
        if (auto* lr = dynamic_cast<const LineRenderer*>(it.comp)) {
            DrawLine(p, cam, o, *lr);
            continue;
        }
        if (Degenerate(o)) continue;
        if (auto* s = dynamic_cast<const Sprite*>(it.comp)) {
            Affine t = cam.Object(o);
            if (OffScreen(t, s->look, cam.w, cam.h)) continue;
            p.SetTransform(t);
            looks.Draw(s->look, s->color);
        } else if (auto* a = dynamic_cast<const AnimatedSprite*>(it.comp)) {
            if (const SpriteLook* l = a->CurrentLook()) {
                Affine t = cam.Object(o);
                if (OffScreen(t, *l, cam.w, cam.h)) continue;
                p.SetTransform(t);
                looks.Draw(*l, a->color);
            }
        } else if (auto* t = dynamic_cast<const TextMesh*>(it.comp)) {
            DrawText(p, *text_, cam, o, *t);
        }
    }
    p.Flush();
    text_->EndFrame();
}

std::string FontDirOf(Engine& engine) {
    // A --data-dir that holds only a catalogue (one being checked or tried out) still gets the
    // shipped faces: without them every text of the game would vanish.
    std::string d = engine.resources().DataDir();
    std::error_code ec;
    if (d.empty() || !std::filesystem::is_directory(d + "/fonts", ec)) d = Resources::DefaultDataDir();
    return d + "/fonts";
}

bool RenderToPng(Engine& engine, const std::string& path) {
    const int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Log("Screenshot not written: bad screen size " + std::to_string(w) + "x" + std::to_string(h));
        return false;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        Log(std::string("Screenshot not written: no surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        Log(std::string("Screenshot not written: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surf);
        return false;
    }
    {
        SceneRenderer renderer(r, FontDirOf(engine));
        renderer.Draw(engine.CurrentScene(), w, h);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    if (!ok) Log("Screenshot not written to " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace vl
