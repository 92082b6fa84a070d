#pragma once
// PuzzleToolBar: the puzzle scene's tool bar as the player sees it: the menu button, undo and
// redo, the clock, the coin counter and the three power-up buttons with their prices. It shows
// what the controller gives it (the clock's seconds, a balance, whether a step can be undone or a
// power-up used) and decides nothing about the play; the controller reads its buttons to classify
// a touch. The objects are set by the scene's authoring code.
#include <string>

namespace vl {
class GameObject;
}  // namespace vl

class PuzzleToolBar {
public:
    vl::GameObject* mainMenuButton = nullptr;
    vl::GameObject* undoButton = nullptr;
    vl::GameObject* redoButton = nullptr;
    vl::GameObject* timerText = nullptr;
    vl::GameObject* currencyButton = nullptr;
    vl::GameObject* currencyText = nullptr;
    vl::GameObject* hintButton = nullptr;
    vl::GameObject* hintCost = nullptr;
    vl::GameObject* inspectorButton = nullptr;
    vl::GameObject* inspectorCost = nullptr;
    vl::GameObject* autoCompleteButton = nullptr;
    vl::GameObject* autoCompleteCost = nullptr;

    // The clock as "mm:ss" ("59:59" from one hour on); the clock's text as it stands.
    void ShowClock(float seconds);
    void ShowClockText(const std::string& text);
    // The coin counter, "999999" above that.
    void ShowCoinCount(int coins);
    // The coin counter in front of the shroud, where the victory's coins are seen to land.
    void BringCoinCounterForward();
    void ShowPrices(int hintCost, int inspectorCost, int autoCompleteCost);
    // Undo and redo are lit only while there is a step to take back or do again and the player
    // is solving.
    void ShowUndoButtons(bool canUndo, bool canRedo);
    // The inspector follows the placed letters; the auto-complete is spent once the grid is
    // solved, and in the solved view every power-up is.
    void ShowInspector(bool anyPlaced);
    void GhostAutoComplete();
    void GhostPowerups();
};
