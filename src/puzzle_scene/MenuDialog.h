#pragma once
// MenuDialog: the puzzle scene's menu: back to the puzzle, to the title, help, reset, the sound
// switch, settings, and the goal times. It shows the sound setting and the goal times it is given;
// the controller opens and closes it and presses its buttons. The objects are set by the scene's
// authoring code.
#include <string>

namespace vl {
class GameObject;
}  // namespace vl

class MenuDialog {
public:
    vl::GameObject* box = nullptr;
    vl::GameObject* returnButton = nullptr;
    vl::GameObject* titleButton = nullptr;
    vl::GameObject* helpButton = nullptr;
    vl::GameObject* resetButton = nullptr;
    vl::GameObject* soundOnButton = nullptr;
    vl::GameObject* soundOffButton = nullptr;
    vl::GameObject* settingsButton = nullptr;
    vl::GameObject* time2StarGoal = nullptr;
    vl::GameObject* time3StarGoal = nullptr;

    // Exactly one of the two sound switches, by the setting; without a sound device the switch
    // says so, ghosted, and the player's choice is kept.
    void ShowSoundSwitches(bool muted, bool hasSoundDevice);
    void ShowGoalTimes(const std::string& twoStars, const std::string& threeStars);
};
