// The help scene driven through the script driver: paging by tabs and drags, leaving by the done
// button and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_support.h"
#include "board_view/ReceptacleTile.h"
#include "platform/TextMesh.h"
#include "scene_state/GameState.h"
#include "help_scene/HelpSceneAuthoring.h"
#include "help_scene/HelpScreen.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Host.h"
#include "platform/ScriptedBackend.h"
#include "platform/headless/HeadlessBackend.h"
#include "widgets/Button.h"

namespace {

using test_support::g_log;
using test_support::CaptureLog;
using test_support::HeadlessOptions;

// Finger moves for the page background, in scene units (720 px high: 360 px a unit). The strip
// moves 1/450 unit a pixel, so a finger move of d units moves it 0.8 d. Binary fractions keep the
// threshold case exact.
std::string DragPage(float fingerUnits) {
    // Presses at y -0.25 and travels in two equal moves, positive meaning up. For 0.3125 the stops
    // are -0.09375 and 0.0625, which the six decimals of std::to_string write without rounding, so
    // the strip moves exactly 0.25.
    return "press 0 -0.25\nmove 0 " + std::to_string(-0.25f + fingerUnits / 2) + "\nmove 0 " +
           std::to_string(-0.25f + fingerUnits) + "\nrelease\n";
}

// Run may be called repeatedly within one test. The engine and state of the latest run stay alive
// afterwards, so a test can inspect the scene the script ended in.
class HelpSceneTest : public ::testing::Test {
protected:
    HelpSceneTest() { vl::SetLogSink(CaptureLog); }
    // Detaches the capture before the members are destroyed, so lines logged while the engine
    // shuts down are not collected.
    ~HelpSceneTest() override { vl::SetLogSink(nullptr); }

    // A fresh engine (a script run ends by quitting it) opens help from `origin` and runs the
    // script; returns the driver's exit status.
    int Run(HelpOrigin origin, const std::string& script,
            TitleControlMode titleMode = TitleControlMode::TITLE_SCREEN_ACTIVE, bool colourSafe = false) {
        // The old engine must go before the old state: its help scene was built on a reference to
        // that state, and replacing the state first would leave the scene referring to a deleted
        // object.
        engine.reset();
        state = std::make_unique<GameState>();
        state->progress.colourSafePalette = colourSafe;
        state->handOver.menuCallOrigin = origin;
        state->handOver.titleScreenControlMode = titleMode;
        engine = std::make_unique<vl::Engine>(HeadlessOptions());
        // The key store belongs to the engine, so this pointer can be set only once the new engine
        // exists, and it is valid only as long as that engine.
        state->progress.keyStore = &engine->prefs();
        engine->SetBackend(std::make_unique<vl::HeadlessBackend>());
        engine->RegisterScene("HelpScene", [this](vl::Scene& s) { HelpSceneAuthoring::Build(s, *state); });
        // Empty scenes are enough here: they give help somewhere to leave to, and the tests read
        // only the name of the scene reached.
        engine->RegisterScene("TitleScreenScene", [](vl::Scene&) {});
        engine->RegisterScene("PuzzleScene", [](vl::Scene&) {});
        engine->LoadSceneNow("HelpScene");
        // Cleared after the scene has loaded, so a test counts only the lines its script caused.
        g_log.clear();
        vl::ScriptedBackend& scripted = vl::ScriptedBackend::Around(*engine);
        scripted.Begin(script, vl::ScriptDriver::Ending::Quit, vl::ScriptDriver::Dumps::Written);
        int status = vl::RunFrameLoop(*engine);
        // A script that could not be carried out is reported here for every caller, including
        // those that ignore the status. It is an EXPECT because gtest's ASSERT macros cannot be
        // used in a function that returns a value.
        EXPECT_EQ(scripted.Script().Error(), "");
        return status;
    }
    // Gives null when the current scene has another controller, so check SceneName first when a
    // script might have left help.
    HelpScreen* help() { return dynamic_cast<HelpScreen*>(engine->CurrentScene()->controller()); }
    std::string SceneName() { return engine->CurrentScene()->Name(); }

    // Declared before the engine so that it is destroyed after it; the scenes in the engine refer
    // to this state.
    std::unique_ptr<GameState> state;
    std::unique_ptr<vl::Engine> engine;
};

TEST_F(HelpSceneTest, PagesTurnByTabsAndDrags) {
    struct Case {
        const char* what;
        std::string script;
        int page;
    };
    // The 1.1 second wait lets a turn finish before the next input; the mid-turn case waits only
    // 0.4 to catch the strip while it is moving.
    const std::string toLast = "tap ButtonIndex6\nwait 1.1\n";
    // A turn needs the strip to move more than 0.25 units. A finger move of 0.35 gives 0.28 and
    // turns the page, while 0.3125 gives exactly 0.25 and springs back, in either direction.
    const Case cases[] = {
        {"a tab jumps to its page", "tap ButtonIndex3\nwait 1.1\n", 2},
        {"tabs jump back too", toLast + "tap ButtonIndex2\nwait 1.1\n", 1},
        {"the current page's tab does nothing", "tap ButtonIndex1\nwait 1.1\n", 0},
        {"sliding off a tab cancels", "press -1.5 0.1\nmove 0.5 0.1\nrelease\nwait 1.1\n", 0},
        {"a push up turns to the next page", DragPage(0.35f) + "wait 1.1\n", 1},
        {"a long push still turns one page", DragPage(1.5f) + "wait 1.1\n", 1},
        {"a push of exactly the threshold springs back", DragPage(0.3125f) + "wait 1.1\n", 0},
        {"an exact push down keeps the page too", toLast + DragPage(-0.3125f) + "wait 1.1\n", 5},
        {"a push down on the first page springs back", DragPage(-0.5f) + "wait 1.1\n", 0},
        {"a push up on the last page springs back", toLast + DragPage(0.5f) + "wait 1.1\n", 5},
        {"a push down turns back", toLast + DragPage(-0.35f) + "wait 1.1\n", 4},
        // The press stops the scroll half way; the release measures from page 6.
        {"touching the strip mid-turn snaps by the rule", "tap ButtonIndex6\nwait 0.4\n" + DragPage(0) + "wait 1.1\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(SceneHandOver::FROM_TITLE_SCREEN, c.script);
        ASSERT_EQ(SceneName(), "HelpScene");
        EXPECT_EQ(help()->currentPageNum, c.page);
        // The strip rests at the page number times the spacing, rising as pages advance. The tight
        // tolerance also catches a snap that chose the right page but did not arrive.
        EXPECT_NEAR(help()->helpScroll->localPosition.y, c.page * HelpScreen::pageSpacing, 1e-4f);
        EXPECT_EQ(help()->objectTypePressed, HelpScreen::NOT_PRESSED);
    }
}

TEST_F(HelpSceneTest, TheShownPageIsMarkedAtItsTab) {
    Run(SceneHandOver::FROM_TITLE_SCREEN, "tap ButtonIndex4\nwait 1.1\n");
    for (int i = 0; i < HelpScreen::TOTAL_PAGES; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(help()->indexButton[i]->GetComponent<Button>()->isActive, i == 3);
    }
    const vl::GameObject* indicator = engine->CurrentScene()->Find("pageIndicator");
    ASSERT_NE(indicator, nullptr);
    // Heights are compared in world space, so the check does not depend on which parents the two
    // objects hang from.
    EXPECT_NEAR(indicator->WorldPosition().y, help()->indexButton[3]->WorldPosition().y, 1e-4f);
}

TEST_F(HelpSceneTest, LeavingReturnsToWhereHelpWasOpened) {
    struct Case {
        const char* what;
        HelpOrigin origin;
        std::string script;
        const char* scene;
    };
    const Case cases[] = {
        {"back key to the title screen", SceneHandOver::FROM_TITLE_SCREEN, "back\nframes 2\n", "TitleScreenScene"},
        {"done to the title screen", SceneHandOver::FROM_TITLE_SCREEN, "tap doneButton\nframes 2\n", "TitleScreenScene"},
        {"done to the puzzle", SceneHandOver::FROM_PUZZLE, "tap doneButton\nframes 2\n", "PuzzleScene"},
        {"back to the puzzle", SceneHandOver::FROM_PUZZLE, "back\nframes 2\n", "PuzzleScene"},
        {"done released elsewhere stays", SceneHandOver::FROM_PUZZLE, "press 1.5 0.8\nmove 0 0\nrelease\nframes 2\n",
         "HelpScene"},
        {"the back key during a touch is ignored", SceneHandOver::FROM_PUZZLE, "press 0 0\nback\nrelease\nframes 2\n",
         "HelpScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts in browsing mode so that the reset to the title screen is visible; with the
        // default mode the check below would pass even if leaving changed nothing.
        Run(c.origin, c.script, TitleControlMode::BROWSING_PUZZLES);
        EXPECT_EQ(SceneName(), c.scene);
        const bool left = std::string(c.scene) != "HelpScene";
        // Leaving uses up the origin and sets it to FROM_NOWHERE; staying in help must keep it, or
        // a later attempt to leave would have no destination.
        EXPECT_EQ(state->handOver.menuCallOrigin, left ? SceneHandOver::FROM_NOWHERE : c.origin);
        const bool toTitle = std::string(c.scene) == "TitleScreenScene";
        EXPECT_EQ(state->handOver.titleScreenControlMode,
                  toTitle ? TitleControlMode::TITLE_SCREEN_ACTIVE : TitleControlMode::BROWSING_PUZZLES);
    }
}

// The help scene draws its pictures in a palette of its own: the inspector's mark on the power-ups
// page takes the colour-blind-safe colour exactly when the setting is on, whichever scene opened
// help and whether or not a puzzle was played before.
TEST_F(HelpSceneTest, TheInspectorsMarkFollowsTheColourSafeSetting) {
    // The third run repeats the plain setting after the colour-safe one, so a colour carried over
    // from an earlier run would show.
    for (const bool safe : {false, true, false}) {
        SCOPED_TRACE(safe);
        Run(SceneHandOver::FROM_TITLE_SCREEN, "frames 1\n", TitleControlMode::TITLE_SCREEN_ACTIVE, safe);
        int marked = 0;
        for (const vl::GameObject* obj : engine->CurrentScene()->Objects()) {
            const auto* cell = obj->GetComponent<ReceptacleTile>();
            const vl::GameObject* flag = cell ? obj->FindChild("WrongMark") : nullptr;
            if (!flag || !flag->ActiveSelf()) continue;  // the mark flags a wrong letter
            ++marked;
            EXPECT_EQ(cell->LetterText()->CommittedColor(), safe ? SAFE_WRONG_LETTER_COLOR : WRONG_LETTER_COLOR);
        }
        // Without this count the test would pass when no cell was marked at all, since the colour
        // check sits inside the loop.
        EXPECT_EQ(marked, 1);
    }
}

TEST_F(HelpSceneTest, WithoutAnOriginHelpStaysAndSaysWhy) {
    // Tries both ways out in one run: the refused back key must leave help working well enough to
    // take the done button.
    Run(SceneHandOver::FROM_NOWHERE, "back\ntap doneButton\nframes 2\n");
    EXPECT_EQ(SceneName(), "HelpScene");
    int said = 0;
    // Each matching line adds 1, and the whole text must match, so two attempts give exactly 2.
    for (const std::string& line : g_log) said += line == "ERROR! Cannot return because menuCallOrigin is not set...";
    EXPECT_EQ(said, 2);
}

}  // namespace
