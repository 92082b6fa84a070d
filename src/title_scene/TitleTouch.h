#pragma once
// TitleTouch: the touch in progress on the title scene -- what the press started on (an object-type
// code, and for the listing which bar and which child bar), whether the finger may scroll the
// listing, and the ray through the finger for this frame. Its hit tests are the scene's only ones:
// one box collider at a time, shown and enabled, within RAY_REACH; a ghosted button takes no press.
// The controller owns it and lends it to the parts that handle a share of the press.
#include <cstdint>

#include "platform/Math.h"

namespace vl {
class GameObject;
}

// What the touch in progress started on (the codes the dumps show).
enum class TitleObjectType : int32_t {
    NOT_PRESSED = -1,
    NOTHING = 0,
    PUZZLE_OF_THE_DAY_BUTTON = 1,
    BROWSE_BUTTON = 2,
    HELP_BUTTON = 3,
    BACK_BUTTON = 5,
    DIFFICULTY_TAB = 7,
    PUZZLE_ENTRY = 11,
    PUZZLE_CHILD = 12,
    GENERIC_BUTTON_1 = 15,
    GENERIC_BUTTON_2 = 16,
    ABOUT_US_BUTTON = 27,
    QUOTE_SEARCH_BUTTON = 28,
    CONTACT_US_BUTTON = 29,
    WHATSNEW_OK = 30,
    SELECTOR_PREV_MONTH = 31,
    SELECTOR_NEXT_MONTH = 32,
    SELECTOR_PREV_YEAR = 33,
    SELECTOR_NEXT_YEAR = 34,
    SOUND_ON_BUTTON = 37,
    SOUND_OFF_BUTTON = 38,
    RESET_SCORES_BUTTON = 39,
    STATS_BUTTON = 40,
    SETTINGS_BUTTON = 41,
    STATS_CLOSE_BUTTON = 42,
    SETTINGS_ROW_BUTTON = 43,  // 43 to 47: the rows in SettingsDialog order
    SETTINGS_ROW_2_BUTTON = 44,
    SETTINGS_ROW_3_BUTTON = 45,
    SETTINGS_ROW_4_BUTTON = 46,
    SETTINGS_ROW_5_BUTTON = 47,
    SETTINGS_DONE_BUTTON = 48,
    MAKE_PUZZLE_BUTTON = 49,  // opens the maker
};

class TitleTouch {
public:
    using enum TitleObjectType;
    static constexpr float RAY_REACH = 100.0f;

    TitleObjectType objectTypePressed = NOT_PRESSED;
    int objectNumberPressed = -1;
    int objectChildNumberPressed = -1;
    bool draggable = false;
    vl::Ray globalRay;

    bool RayHits(vl::GameObject* obj) const;
    // A press on an active button under the ray: the touch records `stateToSetIfHit` and the
    // button shows itself pressed.
    bool CheckForButtonHit(vl::GameObject* buttonObject, TitleObjectType stateToSetIfHit);
    // The finger lifted: the button lets go, and acts only when the ray is still over it.
    bool ReleasedOnButton(vl::GameObject* buttonObject) const;
    // The touch is over: nothing pressed.
    void Clear();
};
