#pragma once
// TitleCarryOver: what the title scene brings over from the scene it replaces when the screen
// changes size. As the old scene is left it keeps the control mode it was in; the new scene, once
// its start has laid out the screen under any dialog, asks the old one's part what was in front
// of the player: whether the listing was on screen (under a dialog too) and a finger was
// scrolling it, and which dialog, the credits or what's new stood over it. For the generic dialog
// and what's new it sets the control modes again (the others' openers set their own). The
// controller brings back what it names; the part never calls the controller.
#include <optional>

#include "scene_state/SceneModes.h"
#include "widgets/DialogModes.h"

class TitleTouch;

class TitleCarryOver {
public:
    using enum TitleControlMode;

    // What the old scene had in front of the player.
    struct Shown {
        std::optional<TitleControlMode> mode;  // its control mode; none when it was never left
        bool browsing = false;                 // the listing was on screen, under a dialog or not
        bool scrolling = false;                // a finger was scrolling the listing
    };

    // The scene is left for a new screen size in this control mode.
    void Leaving(TitleControlMode mode) { modeBefore = mode; }
    // Asked of the old scene's part, with its touch in progress; `modes` are the run's, with the
    // control mode the new scene's start chose.
    Shown BringBack(DialogModes<TitleControlMode>& modes, const TitleTouch& touch) const;

private:
    std::optional<TitleControlMode> modeBefore;  // the control mode as it was when the screen changed size
};
