#pragma once
// The modes and codes one scene hands to the next, with the numbers dumps and scripts show: the
// puzzle scene's control modes (set by the title scene when it launches a puzzle), the title
// scene's (set by the puzzle and help scenes to open it on its title screen or its browser), the
// browser's tabs, and where help was opened from.
#include <cstdint>

// Which layer of the puzzle scene takes touches.
enum class PuzzleControlMode : int32_t {
    SOLVING_PUZZLE = 0,
    VICTORY_DIALOG_ACTIVE = 1,
    MENU_DIALOG_ACTIVE = 2,
    GENERIC_DIALOG_ACTIVE = 3,
    START_DIALOG_ACTIVE = 5,
    SHOWING_ANSWER = 6,
    SETTINGS_DIALOG_ACTIVE = 7,
};

// Which layer of the title scene takes touches.
enum class TitleControlMode : int32_t {
    TITLE_SCREEN_ACTIVE = 0,
    BROWSING_PUZZLES = 1,
    GENERIC_DIALOG_ACTIVE = 2,
    CREDITS_ACTIVE = 4,
    SEEING_WHATS_NEW = 5,
    STATS_ACTIVE = 6,
    SETTINGS_ACTIVE = 7,
};

// The browser's tabs; their numbers index the per-tab lists and selector settings.
enum class BrowserTab : int32_t {
    TAB_DAILY_PUZZLES = 0,
    TAB_PUZZLE_PACKS = 1,
    TAB_STARTER_PACK = 2,
};

// Where help was opened from, so that leaving it returns there.
enum class HelpOrigin : int32_t {
    FROM_NOWHERE = 0,
    FROM_PUZZLE = 1,
    FROM_TITLE_SCREEN = 2,
};
