/*
 * Fills the opening dialog from a puzzle and brings it up. Show picks one of three messages
 * (solved before, a player's own, or coins to earn) and sets the visibility of the coin texts and
 * answer button in each, so nothing lingers from an earlier call. The goal times are not touched
 * by Show and need their own call to ShowGoalTimes.
 */
#include "puzzle_scene/StartDialog.h"

#include "core/PuzzleData.h"
#include "core/Text.h"
#include "platform/GameObject.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"

using SceneText::SetText;

// The box, both buttons and the second and third coin texts are used without a null check, so they
// must be set beforehand.
void StartDialog::Show(const PuzzleData& puzzle, bool madePuzzle, const vl::Color& textColor) {
    SetText(title, vl::U16ToUtf8(puzzle.puzzleTitle));
    SetText(intro, vl::U16ToUtf8(puzzle.puzzleIntro));
    // Tested before madePuzzle, so a player's own puzzle that already has a score also offers its
    // answer.
    if (puzzle.score != 0) {
        SetText(coinInfoText1, "This puzzle was previously solved.\nYou won't earn coins for solving it again.");
        coinInfoText2->SetActive(false);
        coinInfoText3->SetActive(false);
        showAnswerButton->SetActive(true);
        if (auto* b = showAnswerButton->GetComponent<Button>()) b->ResetCollider();
    } else if (madePuzzle) {
        SetText(coinInfoText1, "A player's own puzzle earns no coins,\nbut your stars for it are kept.");
        coinInfoText2->SetActive(false);
        coinInfoText3->SetActive(false);
        showAnswerButton->SetActive(false);
    } else {
        // The three texts read as one sentence: difficulty 2 gives "Earn up to", "40", "for
        // solving this MEDIUM puzzle!".
        SetText(coinInfoText1, "Earn up to");
        coinInfoText2->SetActive(true);
        coinInfoText3->SetActive(true);
        switch (puzzle.puzzleDiff) {
            case 1:
                SetText(coinInfoText2, std::to_string(MAX_PAYOFF_FOR_EASY));
                SetText(coinInfoText3, "for solving this EASY puzzle!");
                break;
            case 2:
                SetText(coinInfoText2, std::to_string(MAX_PAYOFF_FOR_MED));
                SetText(coinInfoText3, "for solving this MEDIUM puzzle!");
                break;
            case 3:
                SetText(coinInfoText2, std::to_string(MAX_PAYOFF_FOR_HARD));
                SetText(coinInfoText3, "for solving this HARD puzzle!");
                break;
            default:
                break;
        }
        showAnswerButton->SetActive(false);
    }
    if (auto* b = startPuzzleButton->GetComponent<Button>()) {
        b->normalColor = textColor;
        b->NormalButton();
    }
    box->SetActive(true);
    box->SetWorldPosition({0, 0, -5});
}

void StartDialog::ShowGoalTimes(const std::string& twoStars, const std::string& threeStars) {
    SetText(time2StarGoal, twoStars);
    SetText(time3StarGoal, threeStars);
}
