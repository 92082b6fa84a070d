#pragma once
// TitleKeyFocus: keyboard play on the title scene. Tab and Shift+Tab move the focus through what the
// current mode lets the finger press, in reading order; Return (or Space) presses the focused
// object exactly as a tap at its centre does, so every button, tab and bar keeps one way of acting.
// In the browser Tab goes on from the header through every row of the listing, and Up and Down
// from row to row, the listing scrolling to bring the row into view. A dialog's focus starts on its
// default button: the safe first button of the quit and reset prompts, OK, Close or Done.
// It reads the scene's objects and the modes of the run's GameState and moves the browser's
// listing; the tap a key asks for, and the end of the credits, it returns to the controller, which
// presses and then tells it (AfterTap). It never calls the controller.
#include <vector>

#include "platform/Keys.h"
#include "platform/Math.h"
#include "scene_state/SceneModes.h"

namespace vl {
class GameObject;
}
class GameState;
class GenericDialog;
class PuzzleBrowser;
class SettingsDialog;
struct TitleSceneObjects;

class TitleKeyFocus {
public:
    using enum TitleControlMode;

    // What a key asks of the controller: a tap at the centre of `tap` (from a row of the listing
    // when `fromRow`), or the end of the credits.
    struct Action {
        vl::GameObject* tap = nullptr;
        bool fromRow = false;
        bool dismissCredits = false;
    };

    int keyFocus = -1;  // index into FocusList(); -1: the mode's default

    TitleKeyFocus(GameState& game, const TitleSceneObjects& objects, const GenericDialog& genericDialog,
                  const SettingsDialog& settings, PuzzleBrowser& browser);

    Action KeyStep(const vl::KeyPress& press);
    // After the tap a key asked for: a new mode (a dialog opened or closed, the browser left)
    // starts on its default focus.
    void AfterTap(TitleControlMode modeBefore, bool fromRow);
    // A dialog opened or closed: the focus goes to the new mode's default.
    void Reset() { keyFocus = -1; }
    // FocusList holds what the focus can be on apart from the browser's rows.
    std::vector<vl::GameObject*> FocusList() const;
    int DefaultFocus(const std::vector<vl::GameObject*>& list) const;
    void ShowKeyFocus();

    // Where a tap on the object lands: its collider's centre.
    static vl::Vec3 TouchCentre(const vl::GameObject* obj);

private:
    // Keys on the browser's rows; false when the key is the header's to handle.
    bool BrowserKeyStep(const vl::KeyPress& press, bool fresh, int headerCount, Action& action);
    void FocusRow(int row, int child);

    GameState& game;
    const TitleSceneObjects& objects;
    const GenericDialog& genericDialog;
    const SettingsDialog& settings;
    PuzzleBrowser& browser;
};
