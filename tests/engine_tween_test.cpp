// Tween timing, curves, tags, punches, paths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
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
