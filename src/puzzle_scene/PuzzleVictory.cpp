/*
 * Runs the victory dialog's count-up as a chain of tweens. Bind must come first, since the tweens
 * and coins need the scene; then the goals, result and coin choice are set, and StartCountUp
 * begins the chain. Its tween feeds UpdateScoreBar, which moves the bar and drops stars and coins;
 * its end calls FinishVictoryCountup, which sends the coins off, and each landing ends in
 * CoinConclusion. CarryOver followed by ShowEnded reaches the final picture without that tween.
 */
#include "puzzle_scene/PuzzleVictory.h"

#include <algorithm>
#include <memory>

#include "core/ProgressState.h"
#include "core/PuzzleScoring.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleEffects.h"
#include "puzzle_scene/Star.h"
#include "widgets/SceneText.h"

namespace {

// The count-up waits for the dialog to have grown and the player to look, then runs at 40% a second.
constexpr float kCountUpDelay = 1.0f;
constexpr float kSecondsPerTenPercent = 0.25f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kFirstCoinDelay = 1.05f;
constexpr float kCoinSpacingSeconds = 0.05f;
constexpr float kCoinCounterOffsetX = 0.105f;
// Slightly nearer the viewer than the -5.1 at which the tool bar places its coin counter, so
// flying coins pass in front of it.
constexpr float kCoinFlightDepth = -5.2f;

using SceneText::ClipOf;
using SceneText::PlayClip;
using SceneText::SetText;
using SceneText::TextIn;

std::string Clock(int seconds) { return PuzzleScoring::TimeDisplay(static_cast<float>(seconds)); }

}  // namespace

void PuzzleVictory::Bind(vl::Scene& scene, vl::GameObject* box, vl::GameObject* coinCounter, Hooks hooks) {
    scene_ = &scene;
    box_ = box;
    coinCounter_ = coinCounter;
    hooks_ = std::move(hooks);
}

// Shared by arrows and coins so that they line up with the bar: 0.026 units per percent from the
// frame's left end, plus a 0.01 nudge. With the frame at x = -1.3, 50 percent gives 1.3 - 1.3 +
// 0.01 = 0.01.
float PuzzleVictory::XPositionForPercentage(float percentage) const {
    const float frameX = scoreBarFrame ? scoreBarFrame->localPosition.x : 0.0f;
    return percentage * 0.026f + frameX + 0.01f;
}

void PuzzleVictory::PutGoals(int letters) {
    if (twoStarArrow) twoStarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF2);
    if (threeStarArrow) threeStarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF3);
    SetText(twoStarGoalText, Clock(PuzzleScoring::TwoStarGoal(letters)));
    SetText(threeStarGoalText, Clock(PuzzleScoring::ThreeStarGoal(letters)));
}

void PuzzleVictory::ShowResult(const std::string& time, int starsToGive) {
    numStarsToGive_ = starsToGive;
    SetText(userTimeText, time);
    SetText(dialogText, "You completed the puzzle in " + time + "!");
    // An inactive star also means "not given yet" to UpdateScoreBar and FinishVictoryCountup, so
    // all three must be off before the count-up starts.
    for (vl::GameObject* star : stars)
        if (star) star->SetActive(false);
}

void PuzzleVictory::GiveNoCoins() {
    giveOutCoins_ = false;
    if (bonusRibbon) bonusRibbon->SetActive(false);
}

void PuzzleVictory::GiveCoins(int difficulty, int shownBalance) {
    giveOutCoins_ = true;
    ticksBetweenCoins_ = PuzzleScoring::CoinStep(difficulty);
    if (bonusRibbon) {
        const bool bonus = difficulty == 3 || difficulty == 2;
        bonusRibbon->SetActive(bonus);
        if (bonus) {
            PlayClip(bonusRibbon, difficulty == 3 ? "Hard" : "Medium");
            SetText(bonusRibbon, difficulty == 3 ? "HARD BONUS" : "MEDIUM BONUS");
        }
    }
    // One step below zero, so the first update at progress 0 already drops a coin at the bar's
    // left end. With a step of 5, 0 - (-5) >= 5 holds and the tick becomes 0.
    lastCoinTick_ = -ticksBetweenCoins_;
    coinList_.clear();
    coinsLanded_ = 0;
    coinDisplay_ = shownBalance;
}

void PuzzleVictory::ResetBar() {
    PlayClip(scoreBarEndCap, "Full");
    if (scoreBar) scoreBar->localScale.x = 0;
}

void PuzzleVictory::StartCountUp(int performance) {
    if (progressArrow) progressArrow->localPosition.x = XPositionForPercentage(0);
    effects_.PlaySound(effects_.applauseSound);
    // The duration grows with the score to keep the speed constant: a performance of 80 takes 80 *
    // 0.25 / 10 = 2 seconds.
    auto& countUp = scene_->tweens().Float(
        0, static_cast<float>(performance), static_cast<float>(performance) * kSecondsPerTenPercent / 10,
        [this](float v) { UpdateScoreBar(v); }, vl::Ease::Linear);
    countUp.delay = kCountUpDelay;
    countUp.tag = "victory-countup";
    countUp.target = box_;
    // The first star comes as the bar starts to move, whatever the performance; only the second
    // and third depend on cut-offs.
    countUp.onStart = [this] { BringStarOn(stars[0]); };
    countUp.onComplete = [this] { FinishVictoryCountup(); };
}

void PuzzleVictory::CarryOver(const PuzzleVictory& before, vl::Scene& oldScene) {
    numStarsToGive_ = before.numStarsToGive_;
    // Keeps ShowEnded's call of UpdateScoreBar from dropping a coin in the new scene.
    giveOutCoins_ = false;
    if (twoStarArrow) twoStarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF2);
    if (threeStarArrow) threeStarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF3);
    // Texts are copied from the object with the same path in the old scene, because neither the
    // letter count nor the finishing time is passed in here. An object missing on either side is
    // skipped.
    for (vl::GameObject* o : {twoStarGoalText, threeStarGoalText, userTimeText, dialogText})
        if (vl::GameObject* old = o ? oldScene.Find(o->Path()) : nullptr) SetText(o, TextIn(old));
    if (bonusRibbon && before.bonusRibbon) {
        bonusRibbon->SetActive(before.bonusRibbon->ActiveSelf());
        PlayClip(bonusRibbon, ClipOf(before.bonusRibbon));
        SetText(bonusRibbon, TextIn(before.bonusRibbon));
    }
    PlayClip(scoreBarEndCap, "Full");
}

void PuzzleVictory::ShowEnded(int performance) {
    // Stars are set before the bar is updated: UpdateScoreBar then finds the earned ones active
    // and does not drop them again. TweenStar(0) places each at its home.
    for (size_t i = 0; i < stars.size(); ++i) {
        vl::GameObject* star = stars[i];
        if (!star) continue;
        star->SetActive(static_cast<int>(i) < numStarsToGive_);
        if (Star* s = star->GetComponent<Star>()) s->TweenStar(0);
    }
    UpdateScoreBar(static_cast<float>(performance));
}

void PuzzleVictory::UpdateScoreBar(float progress) {
    if (scoreBar && scoreBarFrame) scoreBar->localScale.x = scoreBarFrame->localScale.x * 0.01f * progress;
    if (progressArrow) progressArrow->localPosition.x = XPositionForPercentage(progress);

    vl::GameObject* star2 = stars[1];
    vl::GameObject* star3 = stars[2];
    // The third star is considered only once the second is active or absent, so one call brings on
    // at most one star.
    if (star2 && !star2->ActiveSelf()) {
        if (progress >= PuzzleScoring::STAR_CUTOFF2 && numStarsToGive_ > 1) BringStarOn(star2);
    } else if (star3 && !star3->ActiveSelf() && progress >= PuzzleScoring::STAR_CUTOFF3 && numStarsToGive_ == 3) {
        BringStarOn(star3);
    }

    if (!giveOutCoins_ || !coinTemplate || !scoreBar) return;
    // At most one coin drops per call, and the tick advances by one step rather than to the
    // current progress. Coins therefore stay evenly spaced even when a slow frame skips past
    // several steps.
    if (progress - lastCoinTick_ >= ticksBetweenCoins_) {
        lastCoinTick_ += ticksBetweenCoins_;
        const vl::Vec3 bar = scoreBar->localPosition;
        vl::GameObject* coin = scene_->Instantiate(*coinTemplate, {0, 0, 0}, coinTemplate->localRotation, box_);
        coin->SetName("Coin");
        // Each later coin sits a little nearer the viewer, so it overlaps the one before: at tick
        // 50 the offset from the bar is 0.06, at tick 0 it is 0.01.
        coin->localPosition = {XPositionForPercentage(lastCoinTick_), bar.y, bar.z - (lastCoinTick_ * 0.001f + 0.01f)};
        coinList_.push_back(coin);
        effects_.PlaySound(effects_.coinSound);
        scene_->tweens().PunchScale(coin, {1, 1, 1}, 1.0f, 3, 0.1f).tag = vl::ScaleTag(coin);
    }
}

void PuzzleVictory::BringStarOn(vl::GameObject* starObj) {
    if (!starObj) return;
    Star* star = starObj->GetComponent<Star>();
    starObj->localPosition = {0, 6, 0};
    starObj->SetActive(true);
    effects_.PlaySound(effects_.impactSound);
    if (!star) return;
    // Takes the starting pose at once, so the star does not wait for the tween's first step.
    star->TweenStar(1);
    auto& drop = scene_->tweens().Float(1, 0, 0.2f, [star](float v) { star->TweenStar(v); }, vl::Ease::InQuad);
    drop.target = starObj;
    drop.onComplete = [star] { star->PunchStar(); };
}

void PuzzleVictory::FinishVictoryCountup() {
    // Catches stars the updates did not bring on. If the bar fills in a single step,
    // UpdateScoreBar gives only the second star, and the third is given here.
    if (stars[1] && !stars[1]->ActiveSelf() && numStarsToGive_ > 1) BringStarOn(stars[1]);
    if (stars[2] && !stars[2]->ActiveSelf() && numStarsToGive_ == 3) BringStarOn(stars[2]);
    if (!giveOutCoins_ || !coinCounter_) return;

    // The coin dropped last, furthest right on the bar, leaves first.
    std::reverse(coinList_.begin(), coinList_.end());
    const vl::Vec3 counter = coinCounter_->WorldPosition();
    const vl::Vec3 goal{counter.x + kCoinCounterOffsetX, counter.y, kCoinFlightDepth};
    float delay = kFirstCoinDelay;
    for (vl::GameObject* coin : coinList_) {
        // The dialog may shrink or move while the coin waits: it leaves from where it is then.
        auto& flight = scene_->tweens().Vector({0, 0, 0}, {1, 1, 1}, kCoinFlightSeconds, nullptr, vl::Ease::Linear);
        // Shared by the two callbacks, which outlive this loop: onStart writes the starting point
        // and onStep reads it.
        auto from = std::make_shared<vl::Vec3>();
        flight.target = coin;
        flight.delay = delay;
        flight.onStart = [this, coin, from] {
            *from = coin->WorldPosition();
            // Detached from the dialog box, so the box's later movement no longer carries the coin
            // along.
            coin->SetParent(nullptr, true);
            effects_.PlaySound(effects_.coinCountSound);
        };
        flight.onStep = [coin, from, goal](float e, float) { coin->SetWorldPosition(vl::Vec3::Lerp(*from, goal, e)); };
        flight.onComplete = [this, coin] { CoinConclusion(coin); };
        delay += kCoinSpacingSeconds;
    }
}

// The balance is read at each landing, so the payment must be in the progress before the coins
// arrive.
void PuzzleVictory::CoinConclusion(vl::GameObject* flyer) {
    // The counter never runs past the balance, and the last coin lands on it: with reduced motion
    // the bar fills in one step and drops a single coin for the whole payment.
    const int balance = progress_.currencyLeft;
    if (coinDisplay_ < balance) ++coinDisplay_;
    // The list is not shortened as coins are destroyed, because its size is the total to compare
    // with. From 100 to a balance of 120, a lone coin first makes 101, then this sets 120.
    if (++coinsLanded_ >= coinList_.size()) coinDisplay_ = balance;
    if (hooks_.showCoinCount) hooks_.showCoinCount(coinDisplay_);
    if (flyer) scene_->Destroy(flyer);
}
