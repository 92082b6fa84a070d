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
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/draw/ItemPainter.h"
#include "platform/draw/LookCache.h"
#include "platform/draw/Painter.h"
#include "platform/draw/TextCache.h"

namespace vl {

enum class ItemKind { Sprite, Animated, Text, Line, Particles };

struct SceneRenderer::Item {
    float z;
    const GameObject* obj;
    const Component* comp;
    ItemKind kind;
};

// One step of a cached frame: a picture copied to `dst`, or an item drawn as triangles.
struct SceneRenderer::Command {
    SDL_Texture* tex;
    SDL_Rect dst;
    const Item* direct;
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

// True when a look drawn with transform t lies wholly outside a w x h target.
bool OffScreen(const Affine& t, const SpriteLook& l, float w, float h) {
    float reach = ItemPainter::LookReach(l) * std::max(std::hypot(t.a, t.c), std::hypot(t.b, t.d));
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

// A plain axis-aligned rectangle with hard edges (dividers, bars, flat panels) is cheaper to fill
// where it stands than to copy, and only filled there does it cover exactly the pixels it covers
// in the reference picture. Large gradients stay pictures: filling those costs more.
bool FilledInPlace(const SpriteLook& l, const Affine& t) {
    if (l.shape != Shape::Rect || !l.layers.empty() || std::fabs(t.b) >= 1e-4f || std::fabs(t.c) >= 1e-4f) return false;
    const bool solid = l.accent.a <= 0.002f;
    return solid || std::fabs(l.width * t.a * l.height * t.d) < 20000.0f;
}

// The look a sprite item shows now and its tint; null when it shows none.
const SpriteLook* LookOf(const Component* c, ItemKind kind, Color& tint) {
    if (kind == ItemKind::Sprite) {
        auto* s = static_cast<const Sprite*>(c);
        tint = s->color;
        return &s->look;
    }
    auto* a = static_cast<const AnimatedSprite*>(c);
    tint = a->color;
    return a->CurrentLook();
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontDir, Mode mode)
    : r_(renderer), mode_(mode), text_(std::make_unique<TextCache>(renderer, fontDir)), painter_(std::make_unique<Painter>(renderer)) {
    if (mode_ == Mode::Cached) looks_ = std::make_unique<LookCache>(renderer, std::move(fontDir));
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::SetDryRun(bool dry) {
    dryRun_ = dry;
    painter_->SetDiscard(dry);
}

size_t SceneRenderer::CachedLooks() const { return looks_ ? looks_->Size() : 0; }

void SceneRenderer::Draw(const Scene* scene, int widthPx, int heightPx) {
    Prepare(scene, widthPx, heightPx);
    Submit();
}

void SceneRenderer::Collect(const Scene* scene) {
    items_.clear();
    if (!scene || w_ <= 0 || h_ <= 0) return;
    for (const GameObject* o : scene->Objects()) {
        if (!o || o->IsDestroyed() || o->IsTemplate() || !o->IsShown()) continue;
        // A NaN depth would break the sort's ordering; such an object has no place to be drawn.
        const float z = o->WorldPosition().z;
        if (!std::isfinite(z)) continue;
        for (const auto& c : o->Components()) {
            const Component* comp = c.get();
            if (dynamic_cast<const Sprite*>(comp)) items_.push_back({z, o, comp, ItemKind::Sprite});
            else if (dynamic_cast<const AnimatedSprite*>(comp)) items_.push_back({z, o, comp, ItemKind::Animated});
            else if (dynamic_cast<const TextMesh*>(comp)) items_.push_back({z, o, comp, ItemKind::Text});
            else if (dynamic_cast<const LineRenderer*>(comp)) items_.push_back({z, o, comp, ItemKind::Line});
            else if (dynamic_cast<const ParticleEmitter*>(comp)) items_.push_back({z, o, comp, ItemKind::Particles});
        }
    }
    // Stable: equal depths keep creation (and component) order.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
}

bool SceneRenderer::Prepare(const Scene* scene, int widthPx, int heightPx) {
    w_ = widthPx;
    h_ = heightPx;
    if (looks_) looks_->EndFrame(w_, h_);
    Collect(scene);
    commands_.clear();
    if (mode_ == Mode::Reference) return true;

    Camera cam(w_, h_);
    Hash64 sig;
    sig.Add(static_cast<uint64_t>(w_) << 32 | static_cast<uint32_t>(h_));
    for (const Item& it : items_) {
        const GameObject& o = *it.obj;
        if (it.kind == ItemKind::Line) {
            auto* lr = static_cast<const LineRenderer*>(it.comp);
            Vec3 a = lr->useWorldSpace ? lr->start : o.LocalToWorld(lr->start);
            Vec3 b = lr->useWorldSpace ? lr->end : o.LocalToWorld(lr->end);
            for (float v : {a.x, a.y, b.x, b.y, lr->width, lr->color.r, lr->color.g, lr->color.b, lr->color.a, lr->endColor.r,
                            lr->endColor.g, lr->endColor.b, lr->endColor.a})
                sig.AddFloat(v);
            commands_.push_back({nullptr, {}, &it});
            continue;
        }
        if (it.kind == ItemKind::Particles) {
            auto* e = static_cast<const ParticleEmitter*>(it.comp);
            if (e->Particles().empty()) continue;
            for (const auto& q : e->Particles()) {
                sig.AddFloat(q.pos.x);
                sig.AddFloat(q.pos.y);
                sig.AddFloat(q.age);
            }
            commands_.push_back({nullptr, {}, &it});
            continue;
        }
        if (Degenerate(o)) continue;
        SDL_Rect dst;
        const LookCache::Picture* pic = nullptr;
        if (it.kind == ItemKind::Text) {
            pic = looks_->Text(*static_cast<const TextMesh*>(it.comp), cam.Object(o), dst);
            if (pic && (dst.x >= w_ || dst.y >= h_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)) pic = nullptr;
        } else {
            Color tint;
            const SpriteLook* l = LookOf(it.comp, it.kind, tint);
            if (!l) continue;
            const Affine xf = cam.Object(o);
            if (FilledInPlace(*l, xf)) {
                if (OffScreen(xf, *l, cam.w, cam.h)) continue;
                sig.Add(LookCache::LookKey(*l, tint));
                for (float v : {xf.a, xf.b, xf.c, xf.d, xf.tx, xf.ty}) sig.AddFloat(v);
                commands_.push_back({nullptr, {}, &it});
                continue;
            }
            pic = looks_->Look(*l, tint, xf, w_, h_, dst);
        }
        if (!pic) continue;
        sig.Add(pic->key);
        sig.Add(static_cast<uint64_t>(static_cast<uint32_t>(dst.x)) << 32 | static_cast<uint32_t>(dst.y));
        commands_.push_back({pic->tex, dst, nullptr});
    }
    signature_ = sig.h;
    return !anySubmitted_ || signature_ != submitted_;
}

void SceneRenderer::Clear() {
    if (dryRun_) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, static_cast<Uint8>(kBackdrop.r * 255), static_cast<Uint8>(kBackdrop.g * 255),
                           static_cast<Uint8>(kBackdrop.b * 255), 255);
    SDL_RenderClear(r_);
}

void SceneRenderer::Submit() {
    if (mode_ == Mode::Reference) SubmitReference();
    else SubmitCached();
    submitted_ = signature_;
    anySubmitted_ = true;
}

void SceneRenderer::SubmitCached() {
    // A first picture that is opaque and covers the screen (the backdrop of most scenes) makes
    // clearing needless.
    bool covered = false;
    if (!commands_.empty() && commands_[0].tex) {
        const SDL_Rect& d = commands_[0].dst;
        Uint32 format;
        int access, tw, th;
        SDL_BlendMode mode;
        covered = d.x <= 0 && d.y <= 0 && d.x + d.w >= w_ && d.y + d.h >= h_ && SDL_GetTextureBlendMode(commands_[0].tex, &mode) == 0 &&
                  mode == SDL_BLENDMODE_NONE && SDL_QueryTexture(commands_[0].tex, &format, &access, &tw, &th) == 0;
    }
    if (!covered) Clear();
    Painter& p = *painter_;
    Camera cam(w_, h_);
    for (const Command& c : commands_) {
        if (c.direct) {
            const Item& it = *c.direct;
            if (it.kind == ItemKind::Line) {
                ItemPainter::DrawLine(p, cam.World(), *it.obj, *static_cast<const LineRenderer*>(it.comp));
            } else if (it.kind == ItemKind::Particles) {
                ItemPainter::DrawParticles(p, cam.World(), *static_cast<const ParticleEmitter*>(it.comp));
            } else {
                Color tint;
                if (const SpriteLook* l = LookOf(it.comp, it.kind, tint)) ItemPainter::DrawLook(p, cam.Object(*it.obj), *l, tint);
            }
            continue;
        }
        if (p.Pending()) p.Flush();
        if (!dryRun_) SDL_RenderCopy(r_, c.tex, nullptr, &c.dst);
    }
    p.Flush();
}

void SceneRenderer::SubmitReference() {
    Clear();
    if (items_.empty()) return;
    Camera cam(w_, h_);
    Painter& p = *painter_;
    for (const Item& it : items_) {
        const GameObject& o = *it.obj;
        if (it.kind == ItemKind::Particles) {
            ItemPainter::DrawParticles(p, cam.World(), *static_cast<const ParticleEmitter*>(it.comp));
            continue;
        }
        if (it.kind == ItemKind::Line) {
            ItemPainter::DrawLine(p, cam.World(), o, *static_cast<const LineRenderer*>(it.comp));
            continue;
        }
        if (Degenerate(o)) continue;
        if (it.kind == ItemKind::Text) {
            ItemPainter::DrawText(p, *text_, cam.Object(o), *static_cast<const TextMesh*>(it.comp));
            continue;
        }
        Color tint;
        if (const SpriteLook* l = LookOf(it.comp, it.kind, tint)) {
            Affine t = cam.Object(o);
            if (OffScreen(t, *l, cam.w, cam.h)) continue;
            ItemPainter::DrawLook(p, t, *l, tint);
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

namespace {

// The engine's scene drawn into a new software surface of its screen size; null (logged with
// `what`) when the size is bad or no surface could be made.
SDL_Surface* RenderToSurface(Engine& engine, SceneRenderer::Mode mode, const std::string& what) {
    const int w = engine.ScreenWidth(), h = engine.ScreenHeight();
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Log(what + " not written: bad screen size " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        Log(what + " not written: no surface: " + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        Log(what + " not written: no software renderer: " + SDL_GetError());
        SDL_FreeSurface(surf);
        return nullptr;
    }
    {
        SceneRenderer renderer(r, FontDirOf(engine), mode);
        renderer.Draw(engine.CurrentScene(), w, h);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return surf;
}

}  // namespace

bool RenderToPng(Engine& engine, const std::string& path, SceneRenderer::Mode mode) {
    SDL_Surface* surf = RenderToSurface(engine, mode, "Screenshot");
    if (!surf) return false;
    bool ok = IMG_SavePNG(surf, path.c_str()) == 0;
    if (!ok) Log("Screenshot not written to " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surf);
    return ok;
}

std::vector<uint8_t> RenderToRgba(Engine& engine, SceneRenderer::Mode mode) {
    std::vector<uint8_t> out;
    SDL_Surface* surf = RenderToSurface(engine, mode, "Picture");
    if (!surf) return out;
    out.resize(static_cast<size_t>(surf->w) * surf->h * 4);
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch);
        for (int x = 0; x < surf->w; ++x) {
            uint8_t* o = &out[(static_cast<size_t>(y) * surf->w + x) * 4];
            o[0] = static_cast<uint8_t>(row[x] >> 16);
            o[1] = static_cast<uint8_t>(row[x] >> 8);
            o[2] = static_cast<uint8_t>(row[x]);
            o[3] = static_cast<uint8_t>(row[x] >> 24);
        }
    }
    SDL_FreeSurface(surf);
    return out;
}

}  // namespace vl
