// The help scene on the three screen shapes the game supports, through the game binary: one page
// on show at a time, the page wide enough to read, and the tabs and done button on screen and
// clear of the page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cats_fixture.h"
#include "help_scene/HelpPages.h"

namespace {

struct ScreenCase {
    const char* size;
    float aspect;          // width / height
    float minCardShare;    // of the screen's width the page card must take at least
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.size; }

class HelpOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(HelpOnScreen, ShowsOnePageWideEnoughWithTheControlsClearOfIt) {
    const ScreenCase& k = GetParam();
    GameRun run;
    // Open help from a puzzle, turn to the third page with its tab and let the turn end.
    const std::string script = "wait 0.5\ntap startDialogStartPuzzleButton\nwait 0.5\ntap mainMenuButton\nwait 0.5\n"
                               "tap menuDialogHelpButton\nwait 0.5\ndump " + run.DumpPath("first") +
                               "\ntap ButtonIndex3\nwait 1.5\ndump " + run.DumpPath("third") + "\n";
    GameRun::Result r = run.Run(std::string("--puzzle 0 --size ") + k.size, script);
    ASSERT_EQ(r.status, 0) << r.err;

    for (const auto& [dumpName, page] : {std::pair<std::string, int>{"first", 1}, {"third", 3}}) {
        const JsonValue d = run.Load(dumpName);
        ASSERT_EQ(d["scene"].String(), "HelpScene");
        EXPECT_EQ(d["controller"]["currentPageNum"].Int(), page - 1);
        for (int p = 1; p <= 6; ++p) {
            const JsonValue* o = GameRun::Object(d, "Page" + std::to_string(p));
            ASSERT_NE(o, nullptr) << p;
            EXPECT_EQ((*o)["shown"].Bool(), p == page) << dumpName << ": page " << p;
        }
    }

    const JsonValue d = run.Load("third");
    const JsonValue* card = GameRun::Object(d, "Page3");
    const float scale = static_cast<float>((*card)["scale"][0].Number());
    // An upright screen has the taller card with the picture above the text.
    const bool upright = k.aspect < 1;
    const float halfW = (upright ? HelpPages::PORTRAIT_CARD_WIDTH : HelpPages::CARD_WIDTH) / 2 * scale;
    const float halfH = (upright ? HelpPages::PORTRAIT_CARD_HEIGHT : HelpPages::CARD_HEIGHT) / 2 * scale;
    const float cx = static_cast<float>((*card)["position"][0].Number());
    const float cy = static_cast<float>((*card)["position"][1].Number());
    EXPECT_GE(2 * halfW / (2 * k.aspect), k.minCardShare);
    EXPECT_LE(std::fabs(cx) + halfW, k.aspect + 1e-3f);
    EXPECT_LE(std::fabs(cy) + halfH, 1.0f + 1e-3f);

    // Every control's centre on screen and outside the card, so a tap on it never lands on the page.
    for (const std::string name : {"ButtonIndex1", "ButtonIndex3", "ButtonIndex6", "doneButton", "HelpHeading"}) {
        const JsonValue* o = GameRun::Object(d, name);
        ASSERT_NE(o, nullptr) << name;
        const float x = static_cast<float>((*o)["position"][0].Number());
        const float y = static_cast<float>((*o)["position"][1].Number());
        EXPECT_LT(std::fabs(x), k.aspect) << name;
        EXPECT_LT(std::fabs(y), 1.0f) << name;
        EXPECT_TRUE(std::fabs(x - cx) > halfW || std::fabs(y - cy) > halfH) << name << " lies on the page";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HelpOnScreen,
                         ::testing::Values(ScreenCase{"1280x720", 1280.0f / 720, 0.6f},
                                           ScreenCase{"1024x768", 1024.0f / 768, 0.6f},
                                           // Portrait: the side columns move above the page,
                                           // which takes nearly the whole width.
                                           ScreenCase{"720x1280", 720.0f / 1280, 0.9f}),
                         [](const auto& info) { return std::string(info.param.size).replace(
                                                    std::string(info.param.size).find('x'), 1, "_"); });

}  // namespace
