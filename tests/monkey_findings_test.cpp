// What monkey play found, replayed through the game binary: a dialog raised again while it is
// still shrinking from being closed stays on screen, with its control mode, instead of vanishing
// and leaving the scene waiting on a dialog nobody can see.
#include <string>

#include "cats_fixture.h"

namespace {

struct ReraiseCase {
    const char* name;
    const char* args;
    const char* script;  // ends with the dialog raised right after it was closed
    const char* dialog;
    const char* modeField;
    int mode;
};

void PrintTo(const ReraiseCase& c, std::ostream* os) { *os << c.name; }

class DialogRaisedWhileShrinking : public ::testing::TestWithParam<ReraiseCase> {};

TEST_P(DialogRaisedWhileShrinking, StaysOnScreen) {
    const ReraiseCase& k = GetParam();
    GameRun run;
    const std::string script = std::string(k.script) + "dump " + run.DumpPath("now") + "\nwait 0.5\ndump " +
                               run.DumpPath("later") + "\n";
    auto r = run.Run(k.args, script);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* when : {"now", "later"}) {
        const JsonValue dump = run.Load(when);
        EXPECT_EQ(dump["controller"][k.modeField].Int(), k.mode) << when;
        const JsonValue* box = GameRun::Object(dump, k.dialog);
        ASSERT_TRUE(box) << when;
        EXPECT_TRUE((*box)["shown"].Bool()) << when;
        if (std::string(when) == "later") {
            EXPECT_NEAR((*box)["scale"][0].Number(), 1.0, 0.05) << "not grown back";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogRaisedWhileShrinking,
    ::testing::Values(
        // The quit prompt: back raises it, back closes it, back raises it again a frame later.
        ReraiseCase{"TitleQuitPrompt", "", "wait 2\ntap whatsNewOKButton\nwait 1\nback\nback\nback\n", "genericDialogBox",
                    "titleScreenControlMode", 2},
        // The puzzle's menu: the back key opens it, closes it and opens it again.
        ReraiseCase{"PuzzleMenu", "--puzzle 0", "wait 0.5\ntap startDialogStartPuzzleButton\nwait 0.5\nback\nback\nback\n",
                    "menuDialogBox", "controlMode", 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
