#pragma once
// DialogKeyFocus: the keyboard's focus in a dialog of the puzzle scene, drawn as a dark outline
// (`ring`) round the button Tab moved it to and hidden until Tab is pressed there. It keeps which
// button of the dialog's focus order has it and in which dialog it was moved, orders a dialog's
// buttons as a reader meets them, and draws the ring; which buttons a dialog offers, its default
// and what a press does are the controller's.
#include <cstddef>
#include <vector>

#include "scene_state/SceneModes.h"

namespace vl {
class GameObject;
}  // namespace vl

class DialogKeyFocus {
public:
    vl::GameObject* ring = nullptr;  // set by the scene's authoring code
    int index = -1;  // into the dialog's focus order
    PuzzleControlMode mode = PuzzleControlMode::SOLVING_PUZZLE;  // the dialog the focus was moved in

    // The buttons a finger could press (shown and active), as indices into `buttons`, in reading
    // order: top to bottom, then left to right.
    static std::vector<size_t> ReadingOrder(const std::vector<const vl::GameObject*>& buttons);

    // The ring is up, moved in dialog `current`, on one of its `count` buttons.
    bool ShownIn(PuzzleControlMode current, int count) const;
    // Tab (Shift+Tab `back`) in dialog `current` of `count` buttons: the first shows the focus on
    // the default button (`defaultIndex`, or the first when it has none); the next ones walk round.
    void Tab(bool back, int count, int defaultIndex, PuzzleControlMode current);
    // The ring round `target`, as large as its collider; off when there is none.
    void ShowOn(const vl::GameObject* target);
    // The ring off, and no button has the focus.
    void Hide();
};
