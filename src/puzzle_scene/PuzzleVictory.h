#pragma once
// PuzzleVictory: the victory dialog's count-up. Given the stopped play's score, it puts the goal
// arrows at their cut-offs, fills the score bar at 40% a second, drops the stars in as the bar
// passes their cut-offs and, on a paid solution, drops coins along the bar that then fly to the
// tool bar's coin counter, which it counts up to the balance through its hooks. It owns the
// dialog's authored parts below the buttons (set by the scene's authoring code) and the
// count-up's state; the controller pays, records and opens the dialog, and presses its buttons.
// It plays its sounds through the scene's effects; a relayout shows where the count-up ends.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vl {
class GameObject;
class Scene;
}  // namespace vl

class PuzzleEffects;
struct ProgressState;

class PuzzleVictory {
public:
    // What the count-up tells the tool bar: the coin counter shows this many coins.
    struct Hooks {
        std::function<void(int coins)> showCoinCount;
    };

    PuzzleVictory(PuzzleEffects& effects, const ProgressState& progress) : effects_(effects), progress_(progress) {}

    // ---- Authored parts (the scene's authoring code sets them) ----
    vl::GameObject* dialogText = nullptr;
    vl::GameObject* userTimeText = nullptr;     // the finishing time, riding on the progress arrow
    vl::GameObject* scoreBarFrame = nullptr;    // origin at its left end; 100% is 2.6 units at x scale 1
    vl::GameObject* scoreBar = nullptr;         // origin at its left end; grows by its x scale
    vl::GameObject* scoreBarEndCap = nullptr;   // AnimatedSprite "Empty" / "Full"
    vl::GameObject* twoStarArrow = nullptr;
    vl::GameObject* threeStarArrow = nullptr;
    vl::GameObject* progressArrow = nullptr;
    vl::GameObject* twoStarGoalText = nullptr;    // under the 2-star arrow
    vl::GameObject* threeStarGoalText = nullptr;  // under the 3-star arrow
    std::array<vl::GameObject*, 3> stars{};       // "Star1".."Star3", each with a Star
    vl::GameObject* bonusRibbon = nullptr;        // AnimatedSprite "Medium" / "Hard", caption child
    vl::GameObject* coinTemplate = nullptr;       // the coins the count-up drops

    // The scene built: the dialog box the coins ride on and the counter they fly to.
    void Bind(vl::Scene& scene, vl::GameObject* box, vl::GameObject* coinCounter, Hooks hooks);

    // The goal arrows at their cut-offs with the goal times of a puzzle of this many letters.
    void PutGoals(int letters);
    // The finishing time, the stars to give, all stars off until the count-up brings them.
    void ShowResult(const std::string& time, int starsToGive);
    // No coins this time; or coins for a puzzle of this difficulty, the counter starting from
    // `shownBalance`.
    void GiveNoCoins();
    void GiveCoins(int difficulty, int shownBalance);
    // The bar empties, then counts up to `performance` (percent) after the dialog has grown.
    void ResetBar();
    void StartCountUp(int performance);
    // A new screen size: the dialog's texts and ribbon as `before` (in `oldScene`) had them; once
    // the dialog is up, ShowEnded shows the count-up at its end.
    void CarryOver(const PuzzleVictory& before, vl::Scene& oldScene);
    void ShowEnded(int performance);

    int StarsToGive() const { return numStarsToGive_; }
    const std::vector<vl::GameObject*>& Coins() const { return coinList_; }

private:
    float XPositionForPercentage(float percentage) const;
    void UpdateScoreBar(float progress);
    void BringStarOn(vl::GameObject* starObj);
    void FinishVictoryCountup();
    void CoinConclusion(vl::GameObject* flyer);

    PuzzleEffects& effects_;
    const ProgressState& progress_;
    vl::Scene* scene_ = nullptr;
    vl::GameObject* box_ = nullptr;
    vl::GameObject* coinCounter_ = nullptr;
    Hooks hooks_;

    int numStarsToGive_ = 1;
    bool giveOutCoins_ = false;
    float ticksBetweenCoins_ = 0.5f;
    float lastCoinTick_ = 0;
    std::vector<vl::GameObject*> coinList_;
    size_t coinsLanded_ = 0;
    int coinDisplay_ = 0;
};
