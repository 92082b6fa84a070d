#pragma once
// The tweening library of one scene. A tween drives a value from a start to an end over a duration
// (after an optional delay) along an easing curve, calling onStep with the eased value each frame
// and onComplete once at the end. Tweens are advanced once per frame by the engine with the frame's
// duration, after the controller's step. A tween bound to an object (`target`) ends silently, with
// no completion, when that object is destroyed. Tags let a new animation stop an old one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"

namespace vl {

class GameObject;
class Sprite;
class AnimatedSprite;
class TextMesh;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InCubic, InOutCubic, OutElastic, OutBack };
// The curve used when a tween names none.
constexpr Ease kDefaultEase = Ease::OutQuad;
float ApplyEase(Ease e, float t);  // t in [0,1]; 0 -> 0, 1 -> 1 for every curve

struct Tween {
    std::string tag;
    GameObject* target = nullptr;  // ends with this object, if set
    float delay = 0;
    float duration = 0;
    Ease ease = kDefaultEase;
    std::function<void()> onStart;
    std::function<void(float eased, float linear)> onStep;
    std::function<void()> onComplete;
    // A tween that moves, turns, scales or grows something; colour fades are not motion and keep
    // their time when the player asks for reduced motion.
    bool motion = true;
    // internal
    float elapsed = 0;
    bool started = false;
    bool finished = false;
};

class Tweener {
public:
    // Adds a tween and returns it so callers can set more fields before the next frame.
    Tween& Add(Tween t);

    // Convenience forms. Each returns the tween for chaining onComplete, delay, tag.
    Tween& Float(float from, float to, float duration, std::function<void(float)> set, Ease ease = kDefaultEase);
    Tween& Vector(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set, Ease ease = kDefaultEase);
    Tween& Colour(Color from, Color to, float duration, std::function<void(Color)> set, Ease ease = kDefaultEase);
    Tween& ScaleTo(GameObject* obj, Vec3 from, Vec3 to, float duration, Ease ease = kDefaultEase);
    Tween& MoveTo(GameObject* obj, Vec3 fromWorld, Vec3 toWorld, float duration, Ease ease = kDefaultEase);
    Tween& MoveLocalTo(GameObject* obj, Vec3 fromLocal, Vec3 toLocal, float duration, Ease ease = kDefaultEase);
    // Tints the object's Sprite or AnimatedSprite (whichever it has) and TextMesh if present.
    Tween& ColorTo(GameObject* obj, Color from, Color to, float duration, Ease ease = kDefaultEase);
    // A decaying shake of the local scale around its value at the start: amplitude `punch`
    // per axis, `vibrato` oscillations over the duration, `elasticity` 0..1 how far it swings back
    // past the rest size. Ends exactly at the rest scale.
    Tween& PunchScale(GameObject* obj, Vec3 punch, float duration, int vibrato, float elasticity);
    // Moves the object's world position along a Catmull-Rom spline through `points` (the first is
    // where it starts), sampled with `samplesPerSegment` points per segment.
    Tween& MovePath(GameObject* obj, std::vector<Vec3> points, float duration, Ease ease = kDefaultEase,
                    int samplesPerSegment = 10);
    // Spins the local z rotation by `degrees` over duration at a constant rate.
    Tween& RotateZBy(GameObject* obj, float degrees, float duration);

    // Stops every tween with the tag; when `complete` the tween jumps to its end value and its
    // onComplete runs now (its onStart first, if it was still in its delay). Safe to call from
    // any tween action. A tween that a completion run by this call starts is kept, even with
    // the same tag, so a completion may restart its own animation.
    void Stop(const std::string& tag, bool complete);
    bool IsRunning(const std::string& tag) const;
    void StopAll();
    void StopTarget(const GameObject* obj);  // silent, used when an object is destroyed
    void Advance(float dt);
    size_t Count() const;
    // Reduced motion: tweens added from now on that are motion last no time (their delays stay,
    // so sequences keep their order); each ends in its end state at the next advance.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool ReducedMotion() const { return reducedMotion_; }

private:
    void Compact();  // drops finished tweens, admits those added meanwhile
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> pending_;  // added during Advance
    bool advancing_ = false;
    bool reducedMotion_ = false;
};

// Tag for an object's scale animations, so a new one stops the old.
std::string ScaleTag(const GameObject* obj);

}  // namespace vl
