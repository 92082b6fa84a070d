#pragma once
// What the game reads of the finger each frame: whether the primary touch is down, where it is in
// screen pixels (origin top-left, y down, as devices report it), and whether the back key
// (Escape, or a device's back key) was released this frame, and the keys pressed this frame in
// order (a held key repeats as the keyboard repeats it), and how far the mouse wheel or a
// touchpad's scroll turned this frame. Escape is read as the back key only.
// While a scene takes text (Engine::BeginTextEntry), `textTyped` holds what was typed or pasted
// this frame (UTF-8) for the scene to insert at its caret; a page that keeps the text in an
// element of its own (a phone's browser) hands over the whole text instead, in `entryText`.
#include <optional>
#include <string>
#include <vector>

#include "platform/Keys.h"

namespace vl {

struct InputState {
    bool touchDown = false;
    float touchX = 0, touchY = 0;
    bool backReleased = false;
    std::vector<KeyPress> keysPressed;
    // Wheel notches this frame: positive away from the user (towards the start of a list), in
    // fractions from a touchpad.
    float wheelY = 0;
    std::string textTyped;
    std::optional<std::string> entryText;
};

}  // namespace vl
