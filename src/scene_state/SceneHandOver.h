#pragma once
// SceneHandOver: the values one scene leaves for the next, since loading a scene ends the one
// before it. The title scene selects the puzzle and sets the puzzle scene's control modes before
// it loads "PuzzleScene"; the puzzle scene keeps its modes here so that a reload (help and back,
// reset, a new screen size) goes on correctly; the puzzle and help scenes choose whether the title
// scene opens on its title screen or its browser; the menus say where help returns to. The
// browser's tab and selector settings, and whether a pack has ever been opened or closed (the
// listing is re-stacked every frame from then on), last for the whole run. The shroud is the
// current scene's cover behind dialogs: each scene with dialogs sets it when it starts, and it is
// cleared when its object goes away with its scene (ShroudGuard).
#include <array>
#include <string>

#include "scene_state/SceneModes.h"

namespace vl {
class GameObject;
}

struct SceneHandOver {
    // Where help was opened from (menuCallOrigin).
    using enum HelpOrigin;

    // The puzzle scene.
    int selectedPuzzleNum = -1;   // catalogue index of the puzzle being played, -1 for none
    PuzzleControlMode controlMode = PuzzleControlMode::SOLVING_PUZZLE;          // which layer takes touches
    PuzzleControlMode previousControlMode = PuzzleControlMode::SOLVING_PUZZLE;  // where a closing dialog returns

    // The title scene and its browser: tab shown and per-tab selector settings (month for the
    // daily tab, year for packs). The selectors' absolute maxima come from the catalogue
    // (CatalogueState::selectorAbsoluteMax).
    TitleControlMode titleScreenControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;
    TitleControlMode titleScreenPreviousControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;
    BrowserTab selectedTab = BrowserTab::TAB_STARTER_PACK;
    std::array<int, 3> selectorSetting{-1, -1, -1};
    std::array<int, 3> selectorMin{0, 0, 0};
    std::array<int, 3> selectorMax{0, 0, 0};
    bool updateNeeded = false;  // an open/close animation of a pack moved child bars

    // The help scene.
    HelpOrigin menuCallOrigin = FROM_NOWHERE;

    // The maker: what the player typed, and the last puzzle made from it (its link), kept while
    // the player tries the puzzle and comes back.
    struct MakerDraft {
        bool riddle = false;
        std::string text, answer, title;
        std::string madeLink;
        int focusedField = -1;  // only across a relayout
        bool listShown = false;  // only across a relayout
    };
    MakerDraft makerDraft;

    // Dialogs (TweenHelper): the current scene's shroud, null when it set none.
    vl::GameObject* shroud = nullptr;
};
