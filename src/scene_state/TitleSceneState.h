#pragma once
// Process-wide state of the title scene: its control mode (set by the puzzle and help scenes to
// choose whether the title scene opens on the title screen or the browser) and the browser's tab
// and selector settings, which survive scene changes. (The selectors' absolute maxima come from
// the catalogue: CatalogueState::selectorAbsoluteMax.)
#include <array>

struct TitleSceneState {
    int titleScreenControlMode = 0;
    int titleScreenPreviousControlMode = 0;

    // Browser: tab shown and per-tab selector settings (month for the daily tab, year for packs).
    int selectedTab = 2;
    std::array<int, 3> selectorSetting{-1, -1, -1};
    std::array<int, 3> selectorMin{0, 0, 0};
    std::array<int, 3> selectorMax{0, 0, 0};
    bool updateNeeded = false;  // an open/close animation of a pack moved child bars
};
