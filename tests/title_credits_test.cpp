// The credits through the game binary: wherever the scroll stops, the farewell stands on screen,
// and a tap there still leads back to the title screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cats_fixture.h"

namespace {

// The last shown object with this text: the credits open and close with the same hint.
const JsonValue* LastShownWithText(const JsonValue& dump, const std::string& text) {
    const JsonValue* found = nullptr;
    for (const auto& o : dump["objects"].Items())
        if (o["shown"].Bool() && o.Has("text") && o["text"].String() == text) found = &o;
    return found;
}

class CreditsEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(CreditsEnd, TheFarewellStandsOnScreenWhenTheScrollStops) {
    GameRun run;
    // The scroll waits a second, then runs for a minute.
    const std::string script = "wait 0.5\ntap whatsNewOKButton\nwait 0.5\ntap aboutUsButton\nwait 63\ndump " +
                               run.DumpPath("end") + "\npress 0 0\nframes 2\nrelease\nwait 0.5\ndump " +
                               run.DumpPath("back") + "\n";
    GameRun::Result r = run.Run(std::string("--size ") + GetParam(), script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue end = run.Load("end");
    ASSERT_EQ(end["controller"]["titleScreenControlMode"].Int(), 4);
    for (const char* line : {"THANK YOU FOR PLAYING!", "Tap anywhere to go back"}) {
        const JsonValue* o = LastShownWithText(end, line);
        ASSERT_NE(o, nullptr) << line;
        EXPECT_LT(std::fabs((*o)["position"][1].Number()), 0.6) << line;
    }
    EXPECT_EQ(run.Load("back")["controller"]["titleScreenControlMode"].Int(), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, CreditsEnd, ::testing::Values("1280x720", "1024x768", "720x1280"),
                         [](const auto& info) {
                             std::string s = info.param;
                             s[s.find('x')] = '_';
                             return s;
                         });

}  // namespace
