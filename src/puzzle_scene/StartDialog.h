#pragma once
// StartDialog: the dialog the puzzle scene opens on: the puzzle's title and intro, the goal times,
// and what solving it earns (coins by difficulty; none for a puzzle solved before, which offers
// to show its answer instead, nor for a player's own puzzle). It shows what it is given; the
// controller brings it up, presses its buttons and closes it. The objects are set by the scene's
// authoring code.
#include <string>

namespace vl {
class GameObject;
struct Color;
}  // namespace vl

class PuzzleData;

class StartDialog {
public:
    static constexpr int MAX_PAYOFF_FOR_EASY = 20;
    static constexpr int MAX_PAYOFF_FOR_MED = 40;
    static constexpr int MAX_PAYOFF_FOR_HARD = 60;

    vl::GameObject* box = nullptr;
    vl::GameObject* title = nullptr;
    vl::GameObject* intro = nullptr;
    vl::GameObject* time2StarGoal = nullptr;
    vl::GameObject* time3StarGoal = nullptr;
    vl::GameObject* coinInfoText1 = nullptr;
    vl::GameObject* coinInfoText2 = nullptr;
    vl::GameObject* coinInfoText3 = nullptr;
    vl::GameObject* startPuzzleButton = nullptr;
    vl::GameObject* showAnswerButton = nullptr;

    // The dialog for `puzzle`, shown at once without growing (the scene opens on it).
    void Show(const PuzzleData& puzzle, bool madePuzzle, const vl::Color& textColor);
    void ShowGoalTimes(const std::string& twoStars, const std::string& threeStars);
};
