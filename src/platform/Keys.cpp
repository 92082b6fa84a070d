/*
 * Converts between key names and presses through one shared table, with single letters handled
 * apart from it in both directions. A name made from a parsed press therefore parses back to that
 * same press.
 */
#include "platform/Keys.h"

#include <cctype>

namespace vl {

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Named {
    const char* name;
    Key key;
};

// The first name of each key is the one KeyName writes.
constexpr Named kNames[] = {
    {"Left", Key::Left},           {"Right", Key::Right},       {"Up", Key::Up},         {"Down", Key::Down},
    {"Return", Key::Return},       {"Enter", Key::Return},      {"Keypad Enter", Key::Return},
    {"Escape", Key::Escape},       {"Esc", Key::Escape},        {"BackSpace", Key::BackSpace},
    {"Delete", Key::Delete},       {"Tab", Key::Tab},           {"Space", Key::Space},
    {"Home", Key::Home},           {"End", Key::End},
};

}  // namespace

std::optional<KeyPress> ParseKeyName(const std::string& raw) {
    KeyPress press;
    std::string name = raw;
    const std::string shift = "shift+";
    // Only one prefix is taken off. "Shift+" alone leaves an empty name, which matches no row and
    // gives nothing.
    if (Lower(name).rfind(shift, 0) == 0) {
        press.shift = true;
        name = name.substr(shift.size());
    }
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        press.key = Key::Letter;
        press.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return press;
    }
    const std::string low = Lower(name);
    for (const Named& n : kNames) {
        // Both sides are lowered because the table keeps display spelling: "ENTER" matches "Enter"
        // and gives Key::Return, which KeyName writes as "Return".
        if (Lower(n.name) == low) {
            press.key = n.key;
            return press;
        }
    }
    return std::nullopt;
}

std::string KeyName(const KeyPress& press) {
    std::string name = press.shift ? "Shift+" : "";
    if (press.key == Key::Letter) return name + std::string(1, press.letter);
    for (const Named& n : kNames)
        if (n.key == press.key) return name + n.name;
    return name + "?";
}

}  // namespace vl
