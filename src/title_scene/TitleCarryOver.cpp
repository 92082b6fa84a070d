#include "title_scene/TitleCarryOver.h"

#include "title_scene/TitleTouch.h"

TitleCarryOver::Shown TitleCarryOver::BringBack(DialogModes<TitleControlMode>& modes, const TitleTouch& touch) const {
    Shown shown;
    shown.mode = modeBefore;
    const std::optional<TitleControlMode> mode = modeBefore;
    // The listing where it was, still gliding if it was flung.
    const bool overBrowser = mode == GENERIC_DIALOG_ACTIVE || mode == STATS_ACTIVE || mode == SETTINGS_ACTIVE;
    shown.browsing = mode == BROWSING_PUZZLES || (overBrowser && modes.Previous() == BROWSING_PUZZLES);
    shown.scrolling = mode == BROWSING_PUZZLES && touch.objectTypePressed == TitleObjectType::NOTHING && touch.draggable;

    if (mode == GENERIC_DIALOG_ACTIVE) {
        // The screen under it (the one the start laid out) is where it returns to, as before.
        modes.Raise(GENERIC_DIALOG_ACTIVE);
    } else if (mode == SEEING_WHATS_NEW) {
        // Over the title screen, as on a first start with a new version.
        modes.RaiseOver(TITLE_SCREEN_ACTIVE, SEEING_WHATS_NEW);
    }
    return shown;
}
