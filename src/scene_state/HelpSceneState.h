#pragma once
// Process-wide state of the help scene: where help was opened from, so that leaving it returns
// there. The title screen and the puzzle scene's menu set it before they load "HelpScene".

struct HelpSceneState {
    static constexpr int FROM_NOWHERE = 0;
    static constexpr int FROM_PUZZLE = 1;
    static constexpr int FROM_TITLE_SCREEN = 2;
    int menuCallOrigin = FROM_NOWHERE;
};
