#pragma once
// Keys: the keyboard as the game reads it. A key press is one of a few named keys or a letter,
// with whether Shift was held. Both the window (from SDL's own key names) and the script driver
// (`key NAME`) turn names into presses with ParseKeyName, so a script plays exactly as a keyboard.
#include <optional>
#include <string>

namespace vl {

enum class Key { Left, Right, Up, Down, Return, Escape, BackSpace, Delete, Tab, Space, Home, End, Letter };

struct KeyPress {
    Key key = Key::Letter;
    char letter = 0;  // 'A'..'Z' for Key::Letter, else 0
    bool shift = false;
    bool operator==(const KeyPress&) const = default;
};

// SDL key names ("Left", "Return", "Backspace", "A", "Tab", "Escape", ...), case-insensitive, with
// a few spellings people use ("BackSpace", "Enter", "Esc"); "Shift+Tab" holds Shift. Single
// letters give Key::Letter in upper case. Anything else: nothing.
std::optional<KeyPress> ParseKeyName(const std::string& name);
// The name ParseKeyName reads back ("Left", "A", "Shift+Tab").
std::string KeyName(const KeyPress& press);

}  // namespace vl
