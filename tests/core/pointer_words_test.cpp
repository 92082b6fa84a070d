// The words a text uses for what the player does: tapping on a touch screen, clicking without one.
#include <gtest/gtest.h>

#include <string>

#include "core/Text.h"

namespace {

TEST(PointerWords, TapWordsBecomeClickWordsOnlyWithoutATouchScreen) {
    struct Row {
        const char* text;
        const char* withMouse;
    };
    const Row rows[] = {
        {"Tap anywhere to go back", "Click anywhere to go back"},
        {"(tap BROWSE PUZZLES\nfrom the title screen)", "(click BROWSE PUZZLES\nfrom the title screen)"},
        {"by dragging or tapping.", "by dragging or clicking."},
        {"Drag or tap", "Drag or click"},
        {"one tap, two taps; it tapped", "one click, two clicks; it clicked"},
        {"Drag E along its row; tap T to take it back", "Drag E along its row; click T to take it back"},
        // Other words that start alike stay whole.
        {"tape, tapestry, Taps.", "tape, tapestry, Clicks."},
        {"stop tapping!tap", "stop clicking!click"},
        {"", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(vl::ForPointer(r.text, false), r.withMouse) << r.text;
        EXPECT_EQ(vl::ForPointer(r.text, true), r.text) << r.text;
    }
}

}  // namespace
