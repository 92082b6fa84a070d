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
#include "core/Printable.h"
#include "platform/OutputFile.h"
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

// One step of a cached frame: a picture copied to `box`, or an item drawn as triangles inside
// `box`. The key tells whether the step draws the same as a step of another frame.
struct SceneRenderer::Command {
    SDL_Texture* tex;
    SDL_Rect box;
    const Item* direct;
    uint64_t key;
    uint64_t content;  // for a picture, what it shows wherever it stands; else the key
};

struct SceneRenderer::Drawn {
    uint64_t key;
    uint64_t content;
    SDL_Rect box;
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
    : r_(renderer), mode_(mode), text_(std::make_unique<TextCache>(renderer, std::move(fontDir))), painter_(std::make_unique<Painter>(renderer)) {
    if (mode_ == Mode::Cached) looks_ = std::make_unique<LookCache>(renderer);
}

SceneRenderer::~SceneRenderer() {
    if (frame_) SDL_DestroyTexture(frame_);
}

void SceneRenderer::SetDryRun(bool dry) {
    dryRun_ = dry;
    painter_->SetDiscard(dry);
}

void SceneRenderer::ForgetFrame() { whole_ = true; }

size_t SceneRenderer::CachedLooks() const { return looks_ ? looks_->Size() : 0; }

long long SceneRenderer::RenderedLooks() const { return looks_ ? looks_->Rendered() : 0; }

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
            const void* type = comp->TypeId();
            if (type == Sprite::Id()) items_.push_back({z, o, comp, ItemKind::Sprite});
            else if (type == AnimatedSprite::Id()) items_.push_back({z, o, comp, ItemKind::Animated});
            else if (type == TextMesh::Id()) items_.push_back({z, o, comp, ItemKind::Text});
            else if (type == LineRenderer::Id()) items_.push_back({z, o, comp, ItemKind::Line});
            else if (type == ParticleEmitter::Id()) items_.push_back({z, o, comp, ItemKind::Particles});
        }
    }
    // Stable: equal depths keep creation (and component) order.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
}

namespace {

// The whole-pixel box on screen that holds the local box `b` (minX, minY, maxX, maxY) drawn with
// transform `xf`, with `pad` pixels around it.
SDL_Rect PixelBox(const float b[4], const Affine& xf, float pad) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Pt p = xf.Apply({b[(i & 1) ? 2 : 0], b[(i & 2) ? 3 : 1]});
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y); x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    const int ix0 = static_cast<int>(std::floor(x0 - pad)), iy0 = static_cast<int>(std::floor(y0 - pad));
    return {ix0, iy0, static_cast<int>(std::ceil(x1 + pad)) - ix0, static_cast<int>(std::ceil(y1 + pad)) - iy0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

}  // namespace

SceneRenderer::Change SceneRenderer::Prepare(const Scene* scene, int widthPx, int heightPx) {
    w_ = widthPx;
    h_ = heightPx;
    if (looks_) {
        looks_->EndFrame(w_, h_);
        text_->EndFrame();
    }
    Collect(scene);
    commands_.clear();
    if (mode_ == Mode::Reference) return Change::Frame;

    Camera cam(w_, h_);
    const Affine world = cam.World();
    Hash64 sig;
    sig.Add(static_cast<uint64_t>(w_) << 32 | static_cast<uint32_t>(h_));
    for (const Item& it : items_) {
        const GameObject& o = *it.obj;
        Hash64 key;
        key.Add(static_cast<uint64_t>(it.kind));
        if (it.kind == ItemKind::Line) {
            auto* lr = static_cast<const LineRenderer*>(it.comp);
            Vec3 a = lr->useWorldSpace ? lr->start : o.LocalToWorld(lr->start);
            Vec3 b = lr->useWorldSpace ? lr->end : o.LocalToWorld(lr->end);
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            for (float v : {a.x, a.y, b.x, b.y, lr->width, lr->color.r, lr->color.g, lr->color.b, lr->color.a, lr->endColor.r,
                            lr->endColor.g, lr->endColor.b, lr->endColor.a})
                key.AddFloat(v);
            const float hw = std::fabs(lr->width) / 2;
            const float box[4] = {std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw, std::max(a.y, b.y) + hw};
            commands_.push_back({nullptr, PixelBox(box, world, 3), &it, key.h, key.h});
            sig.Add(key.h);
            continue;
        }
        if (it.kind == ItemKind::Particles) {
            auto* e = static_cast<const ParticleEmitter*>(it.comp);
            float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            for (const auto& q : e->Particles()) {
                if (!std::isfinite(q.pos.x) || !std::isfinite(q.pos.y) || !(q.size < 1e6f)) continue;
                key.AddFloat(q.pos.x);
                key.AddFloat(q.pos.y);
                key.AddFloat(q.age);
                key.AddFloat(q.spin);
                const float r = std::fabs(q.size);  // a sparkle reaches 1.6 half-sizes
                box[0] = std::min(box[0], q.pos.x - r); box[1] = std::min(box[1], q.pos.y - r);
                box[2] = std::max(box[2], q.pos.x + r); box[3] = std::max(box[3], q.pos.y + r);
            }
            if (box[0] > box[2]) continue;
            commands_.push_back({nullptr, PixelBox(box, world, 3), &it, key.h, key.h});
            sig.Add(key.h);
            continue;
        }
        if (Degenerate(o)) continue;
        SDL_Rect dst;
        const LookCache::Picture* pic = nullptr;
        if (it.kind == ItemKind::Text) {
            // Texts are drawn where they stand, as glyph runs from the text cache: their runs are
            // resampled to the size asked for, and a picture placed to a fraction of a pixel
            // would resample their stems differently.
            auto* t = static_cast<const TextMesh*>(it.comp);
            const Affine xf = cam.Object(o);
            if (!ItemPainter::LayoutText(*text_, xf, *t, runs_)) continue;
            float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            for (const auto& g : runs_)
                for (const Pt& q : g.quad) {
                    box[0] = std::min(box[0], q.x); box[1] = std::min(box[1], q.y);
                    box[2] = std::max(box[2], q.x); box[3] = std::max(box[3], q.y);
                }
            const SDL_Rect r = PixelBox(box, xf, 2);
            if (r.x >= w_ || r.y >= h_ || r.x + r.w <= 0 || r.y + r.h <= 0) continue;
            key.Add(std::hash<std::string>{}(t->CommittedText()));
            const Color c = t->CommittedColor();
            for (float v : {t->size, t->maxWidth, t->lineSpacing, c.r, c.g, c.b, c.a, xf.a, xf.b, xf.c, xf.d, xf.tx, xf.ty})
                key.AddFloat(v);
            key.Add(static_cast<uint64_t>(t->anchor) | static_cast<uint64_t>(t->align) << 8 | static_cast<uint64_t>(t->bold) << 16);
            commands_.push_back({nullptr, r, &it, key.h, key.h});
            sig.Add(key.h);
            continue;
        } else {
            Color tint;
            const SpriteLook* l = LookOf(it.comp, it.kind, tint);
            if (!l) continue;
            const Affine xf = cam.Object(o);
            if (FilledInPlace(*l, xf)) {
                if (OffScreen(xf, *l, cam.w, cam.h)) continue;
                key.Add(LookCache::LookKey(*l, tint));
                for (float v : {xf.a, xf.b, xf.c, xf.d, xf.tx, xf.ty}) key.AddFloat(v);
                float box[4];
                ItemPainter::LookBounds(*l, box);
                commands_.push_back({nullptr, PixelBox(box, xf, 2), &it, key.h, key.h});
                sig.Add(key.h);
                continue;
            }
            pic = looks_->Look(*l, tint, xf, w_, h_, dst);
        }
        if (!pic) continue;
        key.Add(pic->key);
        key.Add(static_cast<uint64_t>(static_cast<uint32_t>(dst.x)) << 32 | static_cast<uint32_t>(dst.y));
        commands_.push_back({pic->tex, dst, nullptr, key.h, pic->content});
        sig.Add(key.h);
    }
    signature_ = sig.h;
    return Compare();
}

SceneRenderer::Change SceneRenderer::Compare() const {
    if (!anySubmitted_ || whole_) return Change::Frame;
    if (signature_ == submitted_) return Change::None;
    if (commands_.size() != drawn_.size()) return Change::Frame;
    // A glide of a few pixels on a screen 720 high, as many more on a larger one: the pictures
    // move in scene units, so a glide that waits three frames at 1280x720 waits as long at
    // 2560x1440 and on a dense phone.
    const int shift = std::max(2, h_ / 360), grow = std::max(1, h_ / 720);
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const Drawn& d = drawn_[i];
        if (c.key == d.key) continue;
        if (c.content != d.content || c.direct || std::abs(c.box.x - d.box.x) > shift || std::abs(c.box.y - d.box.y) > shift ||
            std::abs(c.box.w - d.box.w) > grow || std::abs(c.box.h - d.box.h) > grow)
            return Change::Frame;
    }
    return Change::Drift;
}

void SceneRenderer::Clear(const SDL_Rect* area) {
    if (dryRun_) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, static_cast<Uint8>(kBackdrop.r * 255), static_cast<Uint8>(kBackdrop.g * 255),
                           static_cast<Uint8>(kBackdrop.b * 255), 255);
    if (area) SDL_RenderFillRect(r_, area);
    else SDL_RenderClear(r_);
}

void SceneRenderer::Submit() {
    if (mode_ == Mode::Reference) SubmitReference();
    else SubmitCached();
    submitted_ = signature_;
    anySubmitted_ = true;
}

void SceneRenderer::Damage(std::vector<SDL_Rect>& out) const {
    // The commands of this frame against those the frame texture holds, in order: a command that
    // is new, gone, changed or moved damages its box (old and new). A short look-ahead resyncs
    // the two lists after an item appears or disappears.
    out.clear();
    const size_t n = commands_.size(), m = drawn_.size();
    auto same = [&](size_t i, size_t j) { return commands_[i].key == drawn_[j].key; };
    constexpr size_t kAhead = 8;
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        size_t k = 1;
        while (k <= kAhead && j + k < m && !same(i, j + k)) ++k;
        if (k <= kAhead && j + k < m) {
            for (size_t q = j; q < j + k; ++q) out.push_back(drawn_[q].box);
            j += k;
            continue;
        }
        k = 1;
        while (k <= kAhead && i + k < n && !same(i + k, j)) ++k;
        if (k <= kAhead && i + k < n) {
            for (size_t q = i; q < i + k; ++q) out.push_back(commands_[q].box);
            i += k;
            continue;
        }
        out.push_back(commands_[i++].box);
        out.push_back(drawn_[j++].box);
    }
    for (; i < n; ++i) out.push_back(commands_[i].box);
    for (; j < m; ++j) out.push_back(drawn_[j].box);
    std::vector<SDL_Rect> texts;
    for (const Command& c : commands_)
        if (c.direct && c.direct->kind == ItemKind::Text) texts.push_back(c.box);
    out = MergeDamage(std::move(out), texts, w_, h_);
}

std::vector<SDL_Rect> SceneRenderer::MergeDamage(std::vector<SDL_Rect> boxes, const std::vector<SDL_Rect>& texts, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    auto onScreen = [&](const SDL_Rect& r, SDL_Rect& c) { return SDL_IntersectRect(&r, &screen, &c) == SDL_TRUE; };
    auto inside = [](const SDL_Rect& inner, const SDL_Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    // What changed, clipped to the screen; boxes that overlap become one, so these are apart.
    std::vector<SDL_Rect> merged;
    for (const SDL_Rect& r : boxes) {
        SDL_Rect c;
        if (!onScreen(r, c)) continue;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t q = 0; q < merged.size(); ++q)
                if (Overlap(merged[q], c)) {
                    c = Union(merged[q], c);
                    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(q));
                    grew = true;
                    break;
                }
        }
        merged.push_back(c);
    }
    // A text such a box would cut is not drawn in it (SDL resamples a glyph run cut by a clip from
    // another starting point): it gets a box of its own, drawn after the boxes that cut it, that
    // holds it whole. Growing the cutting box instead would take in the texts that box then
    // touched, the row above and the row below, and so on down the board.
    std::vector<SDL_Rect> whole;  // each text's part on screen
    for (const SDL_Rect& t : texts)
        if (SDL_Rect c; onScreen(t, c)) whole.push_back(c);
    std::vector<SDL_Rect> own;
    for (const SDL_Rect& t : whole)
        for (const SDL_Rect& m : merged)
            if (Overlap(m, t) && !inside(t, m)) {
                own.push_back(t);
                break;
            }
    constexpr int kMaxRounds = 16;
    for (int round = 0;; ++round) {
        if (round == kMaxRounds) return {screen};
        // Such a box must itself cut no text: one it would cut joins it whole.
        bool grew = false;
        for (SDL_Rect& o : own)
            for (const SDL_Rect& t : whole)
                if (Overlap(o, t) && !inside(t, o)) {
                    o = Union(o, t);
                    grew = true;
                }
        if (!grew) break;
    }
    merged.insert(merged.end(), own.begin(), own.end());
    return merged;
}

void SceneRenderer::DrawCommands(const SDL_Rect* area) {
    Painter& p = *painter_;
    Camera cam(w_, h_);
    const SDL_Rect screen{0, 0, w_, h_};
    for (const Command& c : commands_) {
        if (area && !Overlap(*area, c.box)) continue;
        if (c.direct) {
            const Item& it = *c.direct;
            // A text this box would cut is drawn whole by a later box (MergeDamage).
            SDL_Rect shown;
            if (area && it.kind == ItemKind::Text && SDL_IntersectRect(&c.box, &screen, &shown) &&
                (shown.x < area->x || shown.y < area->y || shown.x + shown.w > area->x + area->w ||
                 shown.y + shown.h > area->y + area->h))
                continue;
            if (it.kind == ItemKind::Line) {
                ItemPainter::DrawLine(p, cam.World(), *it.obj, *static_cast<const LineRenderer*>(it.comp));
            } else if (it.kind == ItemKind::Particles) {
                ItemPainter::DrawParticles(p, cam.World(), *static_cast<const ParticleEmitter*>(it.comp));
            } else if (it.kind == ItemKind::Text) {
                ItemPainter::DrawText(p, *text_, cam.Object(*it.obj), *static_cast<const TextMesh*>(it.comp));
            } else {
                Color tint;
                if (const SpriteLook* l = LookOf(it.comp, it.kind, tint)) ItemPainter::DrawLook(p, cam.Object(*it.obj), *l, tint);
            }
            continue;
        }
        if (p.Pending()) p.Flush();
        if (!dryRun_) SDL_RenderCopy(r_, c.tex, nullptr, &c.box);
    }
    p.Flush();
}

void SceneRenderer::SubmitCached() {
    // The frame is kept in a texture of the screen's size, so only what changed since the last
    // frame is drawn again: every command that touches a damaged box, clipped to it.
    if (!dryRun_ && (!frame_ || frameW_ != w_ || frameH_ != h_) && !framesUnsupported_) {
        if (frame_) SDL_DestroyTexture(frame_);
        // The target's own pixel format, so copying the frame to it is a plain copy.
        SDL_RendererInfo info;
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_GetRendererInfo(r_, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
        frame_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w_, h_);
        frameW_ = w_;
        frameH_ = h_;
        drawn_.clear();
        whole_ = true;
        if (frame_) {
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
        } else {
            // Without render targets every frame is drawn whole.
            framesUnsupported_ = true;
            Log(std::string("Drawing: no frame texture, every frame is drawn whole: ") + SDL_GetError());
        }
    }
    if (!dryRun_ && frame_) SDL_SetRenderTarget(r_, frame_);
    std::vector<SDL_Rect>& damage = damage_;
    if (whole_ || !frame_) {
        damage.assign(1, SDL_Rect{0, 0, w_, h_});
    } else {
        Damage(damage);
        long long area = 0;
        for (const SDL_Rect& r : damage) area += static_cast<long long>(r.w) * r.h;
        if (damage.size() > 64 || area * 10 > static_cast<long long>(w_) * h_ * 6) damage.assign(1, SDL_Rect{0, 0, w_, h_});
    }
    for (const SDL_Rect& r : damage) {
        const bool whole = r.x == 0 && r.y == 0 && r.w == w_ && r.h == h_;
        if (!dryRun_) SDL_RenderSetClipRect(r_, whole ? nullptr : &r);
        Clear(whole ? nullptr : &r);
        DrawCommands(whole ? nullptr : &r);
    }
    if (!dryRun_ && frame_) {
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderCopy(r_, frame_, nullptr, nullptr);
    }
    whole_ = false;
    drawn_.clear();
    for (const Command& c : commands_) drawn_.push_back({c.key, c.content, c.box});
}

void SceneRenderer::SubmitReference() {
    Clear(nullptr);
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
// An SDL stream that appends everything written to it to `bytes`.
SDL_RWops* PngBuffer(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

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
    // Encoded in memory first: the PNG writer does not notice a write that fails, so the file
    // is written by OutputFile, which does, and leaves no partial file behind.
    std::string png;
    SDL_RWops* out = PngBuffer(png);
    bool ok = out && IMG_SavePNG_RW(surf, out, 1) == 0;
    SDL_FreeSurface(surf);
    std::string why = ok ? std::string() : std::string("cannot encode the PNG: ") + IMG_GetError();
    if (ok) ok = OutputFile::Write(path, png, why);
    if (!ok) Log("Screenshot not written to " + Printable(path) + ": " + why);
    return ok;
}

std::vector<uint8_t> SurfaceToRgba(SDL_Surface* surf) {
    std::vector<uint8_t> out;
    if (!surf || surf->format->format != SDL_PIXELFORMAT_ARGB8888) return out;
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
    return out;
}

std::vector<uint8_t> RenderToRgba(Engine& engine, SceneRenderer::Mode mode) {
    SDL_Surface* surf = RenderToSurface(engine, mode, "Picture");
    std::vector<uint8_t> out = SurfaceToRgba(surf);
    if (surf) SDL_FreeSurface(surf);
    return out;
}

}  // namespace vl
