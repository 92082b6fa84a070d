// Tween timing, curves, tags, punches, paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Sprite.h"
#include "platform/Tweener.h"

using namespace vl;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(Tweener& tw, int n) {
    for (int i = 0; i < n; ++i) tw.Advance(kFrame);
}
}  // namespace

TEST(EngineTween, EveryCurveStartsAtZeroAndEndsAtOne) {
    const Ease all[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic,
                        Ease::InCubic, Ease::InOutCubic, Ease::OutElastic, Ease::OutBack};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(e, 1.5f), 1.0f);
        // Every curve moves continuously away from its ends.
        EXPECT_NEAR(ApplyEase(e, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(ApplyEase(e, 1 - 1e-4f), 1.0f, 0.01f);
    }
    // Shapes at the middle tell the curves apart.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutCubic, 0.25f), 0.0625f);
    // Out-elastic overshoots before it settles.
    float peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, ApplyEase(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
}

TEST(EngineTween, DelayDurationAndActionsInOrder) {
    Tweener tw;
    std::vector<std::string> events;
    float value = -1;
    Tween& t = tw.Float(0, 10, 0.3f, [&](float v) { value = v; }, Ease::Linear);
    t.delay = 0.5f;
    t.onStart = [&] { events.push_back("start@" + std::to_string(static_cast<int>(value))); };
    t.onComplete = [&] { events.push_back("done"); };

    RunFrames(tw, 29);  // 0.483 s: still waiting
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(events.empty());
    RunFrames(tw, 1);  // 0.5 s: starts
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "start@-1");  // the start action runs before the first step
    RunFrames(tw, 17);  // 0.283 s into the move
    EXPECT_TRUE(events.size() == 1);
    EXPECT_GT(value, 9.0f);
    EXPECT_LT(value, 10.0f);
    RunFrames(tw, 1);  // 18 frames = 0.3 s: exact end, completion once
    EXPECT_EQ(value, 10.0f);
    ASSERT_EQ(events.size(), 2u);
    RunFrames(tw, 10);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(tw.Count(), 0u);
}

TEST(EngineTween, StopByTagWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float expectValue;
        int expectCompletions;
    } cases[] = {{true, 1.0f, 1}, {false, 0.5f, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.complete);
        Tweener tw;
        float v = 0, other = 0;
        int done = 0;
        Tween& a = tw.Float(0, 1, 1.0f, [&](float x) { v = x; }, Ease::Linear);
        a.tag = "scale-7";
        a.onComplete = [&] { ++done; };
        tw.Float(0, 1, 1.0f, [&](float x) { other = x; }, Ease::Linear).tag = "scale-8";
        RunFrames(tw, 30);
        EXPECT_TRUE(tw.IsRunning("scale-7"));
        tw.Stop("scale-7", c.complete);
        EXPECT_FALSE(tw.IsRunning("scale-7"));
        EXPECT_TRUE(tw.IsRunning("scale-8"));
        EXPECT_NEAR(v, c.expectValue, 1e-4);
        EXPECT_EQ(done, c.expectCompletions);
        RunFrames(tw, 60);
        EXPECT_EQ(done, c.expectCompletions);  // never completes a second time
        EXPECT_NEAR(v, c.expectValue, 1e-4);
        EXPECT_EQ(other, 1.0f);
    }
}

TEST(EngineTween, CompletionsMayStartAndStopTweensSafely) {
    Tweener tw;
    int chained = 0, stoppedDone = 0, selfStop = 0;
    float chainValue = 0;
    // A completion starts a new tween with the same tag and stops a third tween.
    Tween& first = tw.Float(0, 1, 0.1f, [](float) {});
    first.tag = "a";
    first.onComplete = [&] {
        Tween& next = tw.Float(0, 5, 0.1f, [&](float x) { chainValue = x; }, Ease::Linear);
        next.tag = "a";
        next.onComplete = [&] { ++chained; };
        tw.Stop("b", true);
        tw.Stop("a", true);
    };
    Tween& b = tw.Float(0, 1, 10.0f, [](float) {});
    b.tag = "b";
    b.onComplete = [&] {
        ++stoppedDone;
        tw.Stop("b", true);  // re-entrant stop of itself: no second completion
        ++selfStop;
    };
    RunFrames(tw, 6);  // first completes at 0.1 s
    EXPECT_EQ(stoppedDone, 1);
    EXPECT_EQ(selfStop, 1);
    // Stop("a", true) inside the completion also completes the tween the completion made.
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(chainValue, 5.0f);
    EXPECT_EQ(tw.Count(), 0u);

    // A tween added in a completion does not step in the frame it was made.
    Tweener tw2;
    float late = -1;
    tw2.Float(0, 1, kFrame, [](float) {}).onComplete = [&] {
        tw2.Float(0, 1, 1.0f, [&](float x) { late = x; }, Ease::Linear);
    };
    RunFrames(tw2, 1);
    EXPECT_EQ(late, -1);
    RunFrames(tw2, 1);
    EXPECT_NEAR(late, kFrame, 1e-5);
}

TEST(EngineTween, StopAllIsSilent) {
    Tweener tw;
    int done = 0;
    for (int i = 0; i < 3; ++i) tw.Float(0, 1, 1, [](float) {}).onComplete = [&] { ++done; };
    RunFrames(tw, 2);
    tw.StopAll();
    RunFrames(tw, 100);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tw.Count(), 0u);
}

namespace {
struct TweenScene {
    Engine engine{Options{}};
    Scene scene{engine, "t"};
    GameObject* obj = scene.CreateObject("obj");
};
}  // namespace

TEST(EngineTween, PunchScaleShakesAndEndsExactlyAtRest) {
    TweenScene t;
    t.obj->localScale = {0.8f, 0.8f, 1};
    Tween& p = t.scene.tweens().PunchScale(t.obj, {0.2f, 0.2f, 0}, 0.5f, 5, 0.5f);
    p.delay = 0.1f;
    t.obj->localScale = {1, 1, 1};  // the rest size is the one at the start, after the delay
    float maxX = 1, minX = 1;
    for (int i = 0; i < 6; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_EQ(t.obj->localScale, Vec3(1, 1, 1));  // still waiting
    for (int i = 0; i < 29; ++i) {
        t.scene.tweens().Advance(kFrame);
        maxX = std::max(maxX, t.obj->localScale.x);
        minX = std::min(minX, t.obj->localScale.x);
        EXPECT_EQ(t.obj->localScale.z, 1.0f);
    }
    EXPECT_GT(maxX, 1.1f);   // swings out toward the punch
    EXPECT_LT(maxX, 1.2f);   // never past the amplitude
    EXPECT_LT(minX, 0.99f);  // and back past rest
    EXPECT_GT(minX, 0.89f);  // by at most elasticity * amplitude
    t.scene.tweens().Advance(kFrame);
    EXPECT_EQ(t.obj->localScale, Vec3(1, 1, 1));
    EXPECT_EQ(t.scene.tweens().Count(), 0u);

    // Stopped with completion half-way, it lands on the rest size too.
    t.scene.tweens().PunchScale(t.obj, {0.3f, 0.3f, 0.3f}, 1.0f, 3, 1.0f).tag = ScaleTag(t.obj);
    for (int i = 0; i < 7; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_NE(t.obj->localScale, Vec3(1, 1, 1));
    t.scene.tweens().Stop(ScaleTag(t.obj), true);
    EXPECT_EQ(t.obj->localScale, Vec3(1, 1, 1));
    EXPECT_EQ(ScaleTag(t.obj), "scale-" + std::to_string(t.obj->Id()));
}

TEST(EngineTween, MovePathArcsThroughItsPointsIn3D) {
    TweenScene t;
    Vec3 a{-0.5f, 0.2f, -3}, mid{0, 0.3f, -3}, b{0.5f, 0.2f, -3};
    t.obj->SetWorldPosition(a);
    int done = 0;
    Tween& tw = t.scene.tweens().MovePath(t.obj, {a, mid, b}, 0.6f, Ease::Linear, 10);
    tw.onComplete = [&] { ++done; };
    float top = -1;
    for (int i = 0; i < 18; ++i) {
        t.scene.tweens().Advance(kFrame);
        top = std::max(top, t.obj->WorldPosition().y);
        EXPECT_NEAR(t.obj->WorldPosition().z, -3, 1e-5);
    }
    // Half-way in time is half-way along a symmetric path: the raised midpoint.
    EXPECT_NEAR(t.obj->WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(t.obj->WorldPosition().y, 0.3f, 1e-3);
    EXPECT_NEAR(top, 0.3f, 2e-3);  // a smooth arc, not overshooting the point much
    for (int i = 0; i < 18; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_EQ(t.obj->WorldPosition(), b);
    EXPECT_EQ(done, 1);

    // Depth is interpolated like the other axes; an out-cubic curve still ends on the point.
    Vec3 c{0, 0, 0}, d{0, 0.1f, -1}, e{0.2f, 0.2f, -2};
    t.obj->SetWorldPosition(c);
    t.scene.tweens().MovePath(t.obj, {c, d, e}, 0.3f, Ease::OutCubic, 10);
    for (int i = 0; i < 9; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_LT(t.obj->WorldPosition().z, -0.9f);
    for (int i = 0; i < 9; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_EQ(t.obj->WorldPosition(), e);
}

TEST(EngineTween, ConvenienceFormsDriveTheirObject) {
    TweenScene t;
    GameObject* child = t.scene.CreateObject("child", t.obj);
    t.obj->localPosition = {1, 0, 0};
    auto* sprite = child->AddComponent<Sprite>();
    t.scene.tweens().RotateZBy(t.obj, 90, 0.5f);
    t.scene.tweens().MoveTo(child, {0, 0, 0}, {2, 1, 0}, 0.5f);  // world space
    t.scene.tweens().ColorTo(child, {1, 1, 1, 1}, {0, 0, 0, 0.5f}, 0.5f, Ease::Linear);
    for (int i = 0; i < 15; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_NEAR(t.obj->localRotation.z, 45, 1e-3);
    EXPECT_NEAR(sprite->color.a, 0.75f, 1e-3);
    for (int i = 0; i < 15; ++i) t.scene.tweens().Advance(kFrame);
    EXPECT_FLOAT_EQ(t.obj->localRotation.z, 90);
    EXPECT_NEAR(child->WorldPosition().x, 2, 1e-5);
    EXPECT_NEAR(child->WorldPosition().y, 1, 1e-5);
    EXPECT_EQ(sprite->color, Color(0, 0, 0, 0.5f));
}

TEST(EngineTween, ACompletionRunByStopMayRestartItsOwnTag) {
    Tweener tw;
    float v = 0;
    Tween& t = tw.Float(0, 1, 1.0f, [](float) {});
    t.tag = "loop";
    t.onComplete = [&] { tw.Float(0, 2, 1.0f, [&](float x) { v = x; }, Ease::Linear).tag = "loop"; };
    RunFrames(tw, 3);
    tw.Stop("loop", true);
    EXPECT_TRUE(tw.IsRunning("loop"));
    RunFrames(tw, 60);
    EXPECT_EQ(v, 2.0f);
}
