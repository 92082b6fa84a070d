/*
 * Turns the values it is given into the look of the tool bar. Every text goes through SceneText,
 * and the button looks go through the Ghost and Normal helpers, which skip an object without a
 * Button. No balance, price or play state is kept here, so each call must bring the current value.
 */
#include "puzzle_scene/PuzzleToolBar.h"

#include "core/PuzzleScoring.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"

namespace {

constexpr int kMaxShownCoins = 999999;

void Ghost(vl::GameObject* obj) {
    if (Button* b = Button::Of(obj)) b->GhostButton(true);
}

void Normal(vl::GameObject* obj) {
    if (Button* b = Button::Of(obj)) b->NormalButton();
}

}  // namespace

void PuzzleToolBar::ShowClock(float seconds) { SceneText::SetText(timerText, PuzzleScoring::TimeDisplay(seconds)); }

void PuzzleToolBar::ShowClockText(const std::string& text) { SceneText::SetText(timerText, text); }

void PuzzleToolBar::ShowCoinCount(int coins) {
    const std::string text = coins > kMaxShownCoins ? std::to_string(kMaxShownCoins) : std::to_string(coins);
    vl::TextMesh* mesh = SceneText::TextOf(currencyText);
    // Compares with the committed text first, so repeated calls with an unchanged balance do not
    // set the text again.
    if (mesh && mesh->CommittedText() != text) SceneText::SetText(currencyText, text);
}

void PuzzleToolBar::BringCoinCounterForward() {
    if (!currencyButton) return;
    const vl::Vec3 p = currencyButton->WorldPosition();
    currencyButton->SetWorldPosition({p.x, p.y, -5.1f});
}

// All three prices are plain ints, so a call with two of them swapped still compiles; keep the
// order hint, inspector, auto-complete.
void PuzzleToolBar::ShowPrices(int hint, int inspector, int autoComplete) {
    SceneText::SetText(inspectorCost, std::to_string(inspector));
    SceneText::SetText(autoCompleteCost, std::to_string(autoComplete));
    SceneText::SetText(hintCost, std::to_string(hint));
}

void PuzzleToolBar::ShowUndoButtons(bool canUndo, bool canRedo) {
    auto show = [](vl::GameObject* button, bool enabled) {
        Button* b = Button::Of(button);
        // A button already in the wanted state is left alone, and one not yet initialised is
        // skipped until a later call.
        if (!b || !b->wasInitialized || b->isActive == enabled) return;
        if (enabled)
            Normal(button);
        else
            Ghost(button);
    };
    show(undoButton, canUndo);
    show(redoButton, canRedo);
}

void PuzzleToolBar::ShowInspector(bool anyPlaced) {
    if (anyPlaced)
        Normal(inspectorButton);
    else
        Ghost(inspectorButton);
}

void PuzzleToolBar::GhostAutoComplete() { Ghost(autoCompleteButton); }

void PuzzleToolBar::GhostPowerups() {
    Ghost(autoCompleteButton);
    Ghost(inspectorButton);
    Ghost(hintButton);
}
