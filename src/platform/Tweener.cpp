/*
 * Keeps a list of running tweens and, on each Advance, turns elapsed time into a linear fraction,
 * eases it and passes both values to the tween's onStep closure. The factory methods build that
 * closure and hand the tween to Add. Stopping or completing marks a tween finished, and Compact
 * destroys it later, because the closure being run may belong to that very tween. While advancing_
 * is set, new tweens collect in pending_, so tweens_ keeps its shape under the loops that walk it
 * by index.
 */
#include "platform/Tweener.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/AnimatedSprite.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

namespace vl {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// Float sums of frame durations land a hair short of the duration they add up to.
constexpr float kEndSlack = 1e-5f;
}  // namespace

// Inputs outside 0..1 are pinned to the ends, but results in between may pass 1: OutBack at t =
// 0.5 gives 1 - 0.338 + 0.425, about 1.088. Setters must accept such overshoot.
float ApplyEase(Ease e, float t) {
    if (!(t > 0)) return 0;  // also maps NaN to the start
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::InOutCubic: { if (t < 0.5f) return 4 * t * t * t; float u = 1 - t; return 1 - 4 * u * u * u; }
        case Ease::OutElastic: {
            constexpr float c4 = 2 * kPi / 3;
            // Just after t = 0 the sine is sin(-pi/2) = -1, which cancels the + 1, so the curve
            // leaves 0 without a jump.
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

// A null object yields "scale-0", so all null callers share one tag.
std::string ScaleTag(const GameObject* obj) { return "scale-" + std::to_string(obj ? obj->Id() : 0); }

Tween& Tweener::Add(Tween t) {
    t.elapsed = 0;
    t.started = false;
    t.finished = false;
    // Decided here, once: changing motion or duration through the returned reference afterwards is
    // not checked against reduced motion.
    if (reducedMotion_ && t.motion) t.duration = 0;
    // Each tween has its own heap block, so the returned reference survives growth of the lists
    // and the move out of pending_. It dies when Compact drops the finished tween.
    auto p = std::make_unique<Tween>(std::move(t));
    Tween& ref = *p;
    (advancing_ ? pending_ : tweens_).push_back(std::move(p));
    return ref;
}

Tween& Tweener::Float(float from, float to, float duration, std::function<void(float)> set, Ease ease) {
    Tween t;
    t.duration = duration;
    t.ease = ease;
    t.onStep = [from, to, set = std::move(set)](float e, float) {
        // With from 2, to 4 and OutQuad, half time gives e = 0.75 and the setter receives 3.5.
        if (set) set(from + (to - from) * e);
    };
    return Add(std::move(t));
}

Tween& Tweener::Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set, Ease ease) {
    Tween t;
    t.duration = duration;
    t.ease = ease;
    t.onStep = [from, to, set = std::move(set)](float e, float) {
        if (set) set(Vec3::Lerp(from, to, e));
    };
    return Add(std::move(t));
}

Tween& Tweener::Colour(Color from, Color to, float duration, std::function<void(Color)> set, Ease ease) {
    Tween t;
    // Must be set before Add, which reads it to decide whether the duration is cut to zero.
    t.motion = false;
    t.duration = duration;
    t.ease = ease;
    t.onStep = [from, to, set = std::move(set)](float e, float) {
        if (set) set(Color::Lerp(from, to, e));
    };
    return Add(std::move(t));
}

Tween& Tweener::ScaleTo(GameObject* obj, Vec3 from, Vec3 to, float duration, Ease ease) {
    Tween& t = Vector(from, to, duration, [obj](Vec3 v) { obj->localScale = v; }, ease);
    // The closure holds a bare pointer to the object; target is what lets StopTarget end the tween
    // before that pointer goes stale.
    t.target = obj;
    return t;
}

Tween& Tweener::MoveTo(GameObject* obj, Vec3 fromWorld, Vec3 toWorld, float duration, Ease ease) {
    Tween& t = Vector(fromWorld, toWorld, duration, [obj](Vec3 v) { obj->SetWorldPosition(v); }, ease);
    t.target = obj;
    return t;
}

Tween& Tweener::MoveLocalTo(GameObject* obj, Vec3 fromLocal, Vec3 toLocal, float duration, Ease ease) {
    Tween& t = Vector(fromLocal, toLocal, duration, [obj](Vec3 v) { obj->localPosition = v; }, ease);
    t.target = obj;
    return t;
}

Tween& Tweener::ColorTo(GameObject* obj, Color from, Color to, float duration, Ease ease) {
    Tween& t = Colour(from, to, duration, [obj](Color c) {
        if (auto* s = obj->GetComponent<Sprite>()) s->color = c;
        else if (auto* a = obj->GetComponent<AnimatedSprite>()) a->color = c;
        // Checked apart from the sprites, so an object with both a face and text has both tinted.
        if (auto* m = obj->GetComponent<TextMesh>()) {
            m->color = c;
            m->CommitColor();
        }
    }, ease);
    t.target = obj;
    return t;
}

Tween& Tweener::PunchScale(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween t;
    t.target = obj;
    t.duration = duration;
    t.ease = Ease::Linear;
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // A vibrato of zero or less counts as one swing.
    float cycles = static_cast<float>(std::max(1, vibrato));
    // The rest size is whatever the scale is when the shake begins (after any delay).
    auto rest = std::make_shared<std::optional<Vec3>>();
    // Captures are const inside the lambda, so the rest scale sits behind a shared pointer that
    // the step can write through.
    t.onStep = [obj, punch, cycles, elasticity, rest](float, float linear) {
        if (!*rest) *rest = obj->localScale;
        // If the first step is already the last, as with zero duration, the rest scale is read and
        // written straight back.
        if (linear >= 1) {
            obj->localScale = **rest;
            return;
        }
        float wave = std::sin(linear * cycles * 2 * kPi);
        if (wave < 0) wave *= elasticity;
        float k = wave * (1 - linear);
        obj->localScale = **rest + punch * k;
    };
    return Add(std::move(t));
}

Tween& Tweener::MovePath(GameObject* obj, std::vector<Vec3> points, float duration, Ease ease, int samplesPerSegment) {
    // Sample a uniform Catmull-Rom spline through the points (ends extended by mirroring), then
    // move along the samples at constant speed.
    std::vector<Vec3> samples;
    samplesPerSegment = std::max(1, samplesPerSegment);
    if (points.size() == 1) samples = points;
    // Written as i + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec3 p1 = points[i], p2 = points[i + 1];
        // Mirroring gives the end segments a neighbour: points at 0 and 1 put p0 at -1.
        Vec3 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
        Vec3 p3 = i + 2 < points.size() ? points[i + 2] : p2 * 2 - p1;
        // The segment's end is left out because the next segment begins there; the last point is
        // added after the loop. Three points at 10 samples give 21.
        for (int j = 0; j < samplesPerSegment; ++j) {
            float u = static_cast<float>(j) / samplesPerSegment, u2 = u * u, u3 = u2 * u;
            samples.push_back((p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
                               (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f);
        }
    }
    if (points.size() > 1) samples.push_back(points.back());
    // Running path length at each sample. Samples are not evenly spaced along the curve, so the
    // step looks up distance rather than index.
    std::vector<float> dist(samples.size(), 0);
    for (size_t i = 1; i < samples.size(); ++i) {
        Vec3 d = samples[i] - samples[i - 1];
        dist[i] = dist[i - 1] + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }
    Tween t;
    t.target = obj;
    t.duration = duration;
    t.ease = ease;
    t.onStep = [obj, samples = std::move(samples), dist = std::move(dist)](float e, float linear) {
        if (samples.empty()) return;
        // An overshooting ease stops at the last point, since there is no path beyond it.
        if (linear >= 1 || e >= 1) {
            obj->SetWorldPosition(samples.back());
            return;
        }
        float want = std::clamp(e, 0.0f, 1.0f) * dist.back();
        // Finds the first sample at or past the wanted distance. With dist 0, 2, 6 and want 3, i
        // is 2 and the object stands (3 - 2) / 4 = 0.25 of the way from sample 1 to sample 2.
        auto it = std::lower_bound(dist.begin(), dist.end(), want);
        size_t i = static_cast<size_t>(it - dist.begin());
        // At distance zero, or with a single point, there is no earlier sample to blend from.
        if (i == 0) {
            obj->SetWorldPosition(samples.front());
            return;
        }
        if (i >= samples.size()) i = samples.size() - 1;
        float seg = dist[i] - dist[i - 1];
        float f = seg > 0 ? (want - dist[i - 1]) / seg : 1.0f;
        obj->SetWorldPosition(Vec3::Lerp(samples[i - 1], samples[i], f));
    };
    return Add(std::move(t));
}

Tween& Tweener::RotateZBy(GameObject* obj, float degrees, float duration) {
    Tween t;
    t.target = obj;
    t.duration = duration;
    t.ease = Ease::Linear;
    auto from = std::make_shared<std::optional<float>>();
    t.onStep = [obj, degrees, from](float e, float) {
        // The start angle is read at the first step, after any delay. Later steps write start plus
        // share, so 30 degrees turned by 90 stands at 75 halfway and rounding does not build up.
        if (!*from) *from = obj->localRotation.z;
        obj->localRotation.z = **from + degrees * e;
    };
    return Add(std::move(t));
}

namespace {
// Ends a tween now, optionally running it to its end first. Marks it finished before any action
// runs, so an action that stops tweens again cannot end it twice.
void Finish(Tween& t, bool complete) {
    if (t.finished) return;
    t.finished = true;
    if (!complete) return;
    if (!t.started) {
        t.started = true;
        if (t.onStart) t.onStart();
    }
    // Passes the end values directly, whatever the curve, delay or elapsed time.
    if (t.onStep) t.onStep(1.0f, 1.0f);
    if (t.onComplete) t.onComplete();
}
}  // namespace

void Tweener::Stop(const std::string& tag, bool complete) {
    // Index loops over lists captured by size: completions may add tweens (they land in
    // pending_ or at the end, outside the range) and may stop others.
    bool wasAdvancing = advancing_;
    advancing_ = true;  // new tweens from completions wait in pending_
    // Tweens that completions add during this call land past m in pending_, which is how they
    // escape the stop.
    size_t n = tweens_.size(), m = pending_.size();
    for (size_t i = 0; i < n; ++i)
        if (tweens_[i]->tag == tag && !tweens_[i]->finished) Finish(*tweens_[i], complete);
    for (size_t i = 0; i < m; ++i)
        if (pending_[i]->tag == tag && !pending_[i]->finished) Finish(*pending_[i], complete);
    // Restored rather than cleared: when Stop is called from inside Advance, compacting here would
    // shift the list under the outer loop.
    advancing_ = wasAdvancing;
    if (!advancing_) Compact();
}

// A tween still in its delay, or waiting in pending_, counts as running.
bool Tweener::IsRunning(const std::string& tag) const {
    for (auto& t : tweens_)
        if (!t->finished && t->tag == tag) return true;
    for (auto& t : pending_)
        if (!t->finished && t->tag == tag) return true;
    return false;
}

// No completion runs, and values stay where the last step left them.
void Tweener::StopAll() {
    for (auto& t : tweens_) t->finished = true;
    for (auto& t : pending_) t->finished = true;
    if (!advancing_) Compact();
}

void Tweener::StopTarget(const GameObject* obj) {
    // Unbound tweens have a null target, so a null argument would otherwise end all of them.
    if (!obj) return;
    for (auto& t : tweens_)
        if (t->target == obj) t->finished = true;
    for (auto& t : pending_)
        if (t->target == obj) t->finished = true;
    if (!advancing_) Compact();
}

void Tweener::Advance(float dt) {
    if (advancing_) return;  // a completion cannot advance the list it runs inside
    advancing_ = true;
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.finished) continue;
        t.elapsed += dt;
        // Time beyond the delay is kept: with delay 0.2, duration 0.5 and elapsed 0.3, the first
        // step is at 0.1 / 0.5 = 0.2.
        if (t.elapsed < t.delay) continue;
        if (!t.started) {
            t.started = true;
            if (t.onStart) t.onStart();
            if (t.finished) continue;  // its start action stopped it
        }
        float local = t.elapsed - t.delay;
        // Zero duration goes straight to the end, which also avoids dividing by zero.
        float linear = t.duration > 0 ? local / t.duration : 1.0f;
        if (linear >= 1 - kEndSlack) linear = 1;
        if (t.onStep) t.onStep(ApplyEase(t.ease, linear), linear);
        if (t.finished) continue;  // its step stopped it
        if (linear >= 1) {
            // Set before onComplete, so a completion that stops its own tag does not complete this
            // tween again, and IsRunning no longer counts it.
            t.finished = true;
            if (t.onComplete) t.onComplete();
        }
    }
    advancing_ = false;
    Compact();
}

// Must run only when no tween action is on the stack, since it destroys closures and shifts
// indices. Admitted tweens go behind the survivors in the order they were added.
void Tweener::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->finished; }), tweens_.end());
    for (auto& p : pending_)
        if (!p->finished) tweens_.push_back(std::move(p));
    pending_.clear();
}

// Finished tweens may still sit in the lists during an advance, so the list sizes alone would
// count too many.
size_t Tweener::Count() const {
    size_t n = 0;
    for (auto& t : tweens_) n += !t->finished;
    for (auto& t : pending_) n += !t->finished;
    return n;
}

}  // namespace vl
