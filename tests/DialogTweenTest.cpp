// Dialogs growing over the shroud and shrinking away, and how their tagged tweens interact.
#include <gtest/gtest.h>

#include "engine_support.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "widgets/PopUpScript.h"
#include "widgets/TweenHelper.h"
#include "widgets/WidgetFactory.h"

namespace {

using test_support::HeadlessOptions;

constexpr float kFrame = 1.0f / 60;
// Different in x and y and not 1, so a dialog restored to a default or uniform scale would fail.
const vl::Vec3 kAuthored{0.8f, 0.9f, 1};
const vl::Vec3 kNothing{0, 0, 0};

class DialogTweenTest : public ::testing::Test {
protected:
    DialogTweenTest() : engine(HeadlessOptions()) {
        state.progress.keyStore = &engine.prefs();
        // The builder stores the scene's objects in the fixture. Both pointers are valid only
        // while this scene is loaded.
        engine.RegisterScene("Dialogs", [this](vl::Scene& s) {
            shroud = WidgetFactory::MakeShroud(s, dialogs);
            dialog = s.CreateObject("Dialog");
            // Set before AttachTo, which records the scale the dialog has to grow back to.
            dialog->localScale = kAuthored;
            PopUpScript::AttachTo(dialog);
            dialog->SetActive(false);
        });
        engine.RegisterScene("Elsewhere", [](vl::Scene&) {});
        engine.LoadSceneNow("Dialogs");
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.15 s is 9 frames even if the division comes
        // out slightly below 9.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    void ExpectNear(const vl::Vec3& a, const vl::Vec3& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    void ExpectOnScreenAtFullSize() {
        EXPECT_TRUE(dialog->ActiveSelf());
        ExpectNear(dialog->localScale, kAuthored);
        ExpectNear(dialog->WorldPosition(), {0, 0, -5});
    }

    GameState state;
    // Bound to the shroud slot inside state, so state has to be declared first.
    TweenHelper dialogs{state.handOver.shroud};
    vl::Engine engine;
    vl::GameObject* shroud = nullptr;
    vl::GameObject* dialog = nullptr;
};

TEST_F(DialogTweenTest, GrowsOverTheShroudAndShrinksAway) {
    dialogs.BringOnScreen(dialog);
    EXPECT_TRUE(shroud->ActiveSelf());
    ExpectNear(shroud->WorldPosition(), {0, 0, -4.9f});
    // Nine frames catch the dialog part way through growing; the following 0.2 s are enough to
    // finish.
    Run(0.15f);
    EXPECT_GT(dialog->localScale.x, 0.0f);
    EXPECT_LT(dialog->localScale.x, kAuthored.x);
    Run(0.2f);
    ExpectOnScreenAtFullSize();

    Run(1.0f);
    dialogs.SendOffScreen(dialog);
    // The shroud goes at once; the dialog shrinks for 0.1 s first.
    EXPECT_FALSE(shroud->ActiveSelf());
    ExpectNear(shroud->WorldPosition(), {0, -2, -1.9f});
    EXPECT_TRUE(dialog->ActiveSelf());
    Run(0.15f);
    EXPECT_FALSE(dialog->ActiveSelf());
    ExpectNear(dialog->localScale, kNothing);
}

// A show that arrives during a shrink is lost unless the caller first stops the dialog's tagged
// tweens: the dialog ends hidden while the shroud is up.
TEST_F(DialogTweenTest, ShowingDuringAShrinkDependsOnTheCallersStop) {
    struct Case {
        bool callerStops;
        bool shownAfter;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.callerStops);
        dialogs.BringOnScreen(dialog);
        Run(0.4f);
        dialogs.SendOffScreen(dialog);
        // About 0.033 s, well inside the 0.1 s shrink.
        Run(2 * kFrame);
        if (c.callerStops) engine.CurrentScene()->tweens().Stop(TweenHelper::TagOf(dialog), false);
        dialogs.BringOnScreen(dialog);
        Run(0.4f);
        EXPECT_EQ(dialog->ActiveSelf(), c.shownAfter);
        EXPECT_TRUE(shroud->ActiveSelf());
        if (c.shownAfter) ExpectOnScreenAtFullSize();
        // Leaves the dialog hidden and the shroud down for the next case.
        dialogs.SendOffScreen(dialog);
        Run(0.2f);
    }
}

// Each round cuts a grow short, and the next show cuts the shrink short. Growing to the current
// scale instead of the recorded one would make the dialog smaller each time.
TEST_F(DialogTweenTest, InterruptedShowsKeepTheAuthoredSize) {
    for (int i = 0; i < 3; ++i) {
        dialogs.BringOnScreen(dialog);
        Run(0.1f);  // sent off half grown
        dialogs.SendOffScreen(dialog);
        Run(0.05f);
    }
    // The last round leaves a shrink running, which would otherwise hide the dialog again.
    engine.CurrentScene()->tweens().Stop(TweenHelper::TagOf(dialog), false);
    dialogs.BringOnScreen(dialog);
    dialogs.BringOnScreen(dialog);  // a second call while growing restarts the grow
    Run(0.4f);
    ExpectOnScreenAtFullSize();
}

TEST_F(DialogTweenTest, SendingOffAHiddenDialogOnlyHidesTheShroud) {
    // Switched on by hand, as no dialog was shown that would have done it.
    shroud->SetActive(true);
    dialogs.SendOffScreen(dialog);
    Run(0.2f);
    EXPECT_FALSE(shroud->ActiveSelf());
    EXPECT_FALSE(dialog->ActiveSelf());
}

// The slot lives in GameState and outlasts the scene, so it must be emptied on a scene change or
// the next dialog would use a destroyed shroud.
TEST_F(DialogTweenTest, TheShroudReferenceEndsWithItsScene) {
    EXPECT_EQ(dialogs.shroud(), shroud);
    engine.LoadSceneNow("Elsewhere");
    EXPECT_EQ(dialogs.shroud(), nullptr);
    // A scene without a shroud can still show a dialog.
    vl::GameObject* lone = engine.CurrentScene()->CreateObject("Lone");
    PopUpScript::AttachTo(lone);
    dialogs.BringOnScreen(lone);
    Run(0.4f);
    EXPECT_TRUE(lone->ActiveSelf());
}

}  // namespace
