// The end of a puzzle: scoring against the goal times, the stars and coins it earns, the victory
// dialog's count-up (the bar fills, stars drop in, coins drop along the bar and then fly to the
// coin counter), the goal times shown before and during play, and the read-only solved view.
#include <algorithm>
#include <limits>
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "core/ScoreKeys.h"
#include "puzzle_scene/Star.h"
#include "scene_state/GameState.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/PlayerStatsKeys.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"
#include "widgets/SceneText.h"

namespace {

// The count-up waits for the dialog to have grown and the player to look, then runs at 40% a second.
constexpr float kCountUpDelay = 1.0f;
constexpr float kSecondsPerTenPercent = 0.25f;
constexpr float kCoinFlightSeconds = 1.0f;
constexpr float kFirstCoinDelay = 1.05f;
constexpr float kCoinSpacingSeconds = 0.05f;
constexpr float kCoinCounterOffsetX = 0.105f;
constexpr float kCoinFlightDepth = -5.2f;
constexpr int kMaxShownCoins = 999999;

using SceneText::PlayClip;

}  // namespace

float PuzzleHolder::XPositionForPercentage(float percentage) const {
    const float frameX = victoryScoreBarFrame ? victoryScoreBarFrame->localPosition.x : 0.0f;
    return percentage * 0.026f + frameX + 0.01f;
}

void PuzzleHolder::PutGoalTimesOnDialogs() {
    const int n = board().numTotalLetters + board().numTotalAnsLetters;
    const std::string two = FormatClock(static_cast<float>(PuzzleScoring::TwoStarGoal(n)));
    const std::string three = FormatClock(static_cast<float>(PuzzleScoring::ThreeStarGoal(n)));
    SetText(startDialogTime2StarGoal, two);
    SetText(startDialogTime3StarGoal, three);
    SetText(menuDialogTime2StarGoal, two);
    SetText(menuDialogTime3StarGoal, three);
}

// The play is solved: its clock stopped and its score counted. Here the victory is shown, the
// coins paid and the solve recorded.
void PuzzleHolder::SetPuzzleAsCompleted() {
    if (play.Completion() != PUZZLE_COMPLETE) return;
    auto& handOver = game.handOver;
    auto& progress = game.progress;
    const PlayScore& score = play.Score();
    const int seconds = score.seconds;

    // The goal arrows with their times.
    const int n = board().numTotalLetters + board().numTotalAnsLetters;
    if (victory2StarArrow) victory2StarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF2);
    if (victory3StarArrow) victory3StarArrow->localPosition.x = XPositionForPercentage(PuzzleScoring::STAR_CUTOFF3);
    SetText(victory2StarGoalText, FormatClock(static_cast<float>(PuzzleScoring::TwoStarGoal(n))));
    SetText(victory3StarGoalText, FormatClock(static_cast<float>(PuzzleScoring::ThreeStarGoal(n))));

    // The stars are earned on the stopped clock against this puzzle's size.
    const int performance = score.performance;
    numStarsToGive = score.stars;

    // Every answer letter shows as confirmed.
    for (int k = 0; k < numAnsCols; ++k)
        if (ReceptacleTile* cell = ansObj[k]) cell->SetReceptacleAppearance(board().AnsCell(k).letter, RECEPTACLE_LOCKED, true);

    // The victory dialog.
    handOver.controlMode = VICTORY_DIALOG_ACTIVE;
    const std::string time = FormatClock(play.Seconds());
    SetText(victoryUserTimeText, time);
    SetText(victoryDialogOnlineQuoteButton, vl::U16ToUtf8(selectedPuzzle->puzzleSpeaker));
    SetText(victoryDialogText, "You completed the puzzle in " + time + "!");
    if (auto* b = victoryDialogTitleButton ? victoryDialogTitleButton->GetComponent<Button>() : nullptr) {
        b->normalColor = palette.textColor;
        b->NormalButton();
    }
    for (vl::GameObject* star : victoryStars)
        if (star) star->SetActive(false);
    dialogs.BringOnScreen(victoryDialogBox);
    // The coin counter comes in front of the shroud so the coins are seen to land in it.
    if (currencyButton) {
        const vl::Vec3 p = currencyButton->WorldPosition();
        currencyButton->SetWorldPosition({p.x, p.y, -5.1f});
    }

    // Coins, on a first solution of a catalogue puzzle only (a puzzle the player made or was sent
    // earns none: PuzzlePlay counts none for it); paid and stored before any animation runs.
    const bool madePuzzle = ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE;
    if (score.coinsEarned == 0) {
        giveOutCoins = false;
        if (victoryBonusRibbon) victoryBonusRibbon->SetActive(false);
    } else {
        giveOutCoins = true;
        const int diff = selectedPuzzle->puzzleDiff;
        ticksBetweenCoins = PuzzleScoring::CoinStep(diff);
        if (victoryBonusRibbon) {
            victoryBonusRibbon->SetActive(diff == 3 || diff == 2);
            if (diff == 3 || diff == 2) {
                const char* clip = diff == 3 ? "Hard" : "Medium";
                PlayClip(victoryBonusRibbon, clip);
                SetText(victoryBonusRibbon, diff == 3 ? "HARD BONUS" : "MEDIUM BONUS");
            }
        }
        lastCoinTick = -ticksBetweenCoins;
        coinList.clear();
        coinsLanded = 0;
        coinDisplay = progress.currencyLeft;
        // No play reaches the largest balance; a damaged store can, and there it stops, not wraps.
        const int paid = score.coinsEarned;
        const int most = std::numeric_limits<int>::max();
        progress.currencyLeft = progress.currencyLeft > most - paid ? most : progress.currencyLeft + paid;
        StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(progress.currencyLeft));
    }

    // The coins, the stars and the end of the save record reach the store in one save (the
    // erase below flushes): a kill between separate saves could pay the coins of a solve that
    // the store still has in progress, to be paid again.
    PlayClip(victoryScoreBarEndCap, "Full");
    if (victoryScoreBar) victoryScoreBar->localScale.x = 0;

    // The player's record: this solve, and the daily streak when it is the puzzle of the day. A
    // made puzzle's stars are its own (MadePuzzleList), outside the record.
    if (!madePuzzle) {
        const int puzzleNum = handOver.selectedPuzzleNum;
        progress.stats.RecordSolve(PlayerStatsKeys::KindOf(game.catalogue, puzzleNum), selectedPuzzle->puzzleDiff,
                                   seconds, selectedPuzzle->score, numStarsToGive);
        if (puzzleNum == progress.todaysPuzzleID)
            progress.stats.RecordDailySolve(DailyPuzzleCalendar::DayNumber(scene()->engine().calendar().Today()));
        PlayerStatsKeys::Store(progress, progress.stats);
    }

    // A replay never lowers the stars already earned.
    if (numStarsToGive > selectedPuzzle->score) {
        selectedPuzzle->score = numStarsToGive;
        SavePuzzleKey(game, handOver.selectedPuzzleNum);
    }

    // The count-up: the bar fills, the stars come on as it passes their cut-offs, the coins fly.
    if (victoryProgressArrow) victoryProgressArrow->localPosition.x = XPositionForPercentage(0);
    effects.PlaySound(effects.applauseSound);
    auto& countUp = scene()->tweens().Float(
        0, static_cast<float>(performance), static_cast<float>(performance) * kSecondsPerTenPercent / 10,
        [this](float v) { UpdateScoreBar(v); }, vl::Ease::Linear);
    countUp.delay = kCountUpDelay;
    countUp.tag = "victory-countup";
    countUp.target = victoryDialogBox;
    countUp.onStart = [this] { BringStarOn(victoryStars[0]); };
    countUp.onComplete = [this] { FinishVictoryCountup(); };

    // A solved puzzle has nothing to resume: its save record goes (and the erase flushes the
    // store, which takes the coins and stars with it).
    EraseProgress();
}

void PuzzleHolder::UpdateScoreBar(float progress) {
    if (victoryScoreBar && victoryScoreBarFrame)
        victoryScoreBar->localScale.x = victoryScoreBarFrame->localScale.x * 0.01f * progress;
    if (victoryProgressArrow) victoryProgressArrow->localPosition.x = XPositionForPercentage(progress);

    vl::GameObject* star2 = victoryStars[1];
    vl::GameObject* star3 = victoryStars[2];
    if (star2 && !star2->ActiveSelf()) {
        if (progress >= PuzzleScoring::STAR_CUTOFF2 && numStarsToGive > 1) BringStarOn(star2);
    } else if (star3 && !star3->ActiveSelf() && progress >= PuzzleScoring::STAR_CUTOFF3 && numStarsToGive == 3) {
        BringStarOn(star3);
    }

    if (!giveOutCoins || !coinTemplate || !victoryScoreBar) return;
    if (progress - lastCoinTick >= ticksBetweenCoins) {
        lastCoinTick += ticksBetweenCoins;
        const vl::Vec3 bar = victoryScoreBar->localPosition;
        vl::GameObject* coin = scene()->Instantiate(*coinTemplate, {0, 0, 0}, coinTemplate->localRotation, victoryDialogBox);
        coin->SetName("Coin");
        coin->localPosition = {XPositionForPercentage(lastCoinTick), bar.y, bar.z - (lastCoinTick * 0.001f + 0.01f)};
        coinList.push_back(coin);
        effects.PlaySound(effects.coinSound);
        scene()->tweens().PunchScale(coin, {1, 1, 1}, 1.0f, 3, 0.1f).tag = vl::ScaleTag(coin);
    }
}

void PuzzleHolder::BringStarOn(vl::GameObject* starObj) {
    if (!starObj) return;
    Star* star = starObj->GetComponent<Star>();
    starObj->localPosition = {0, 6, 0};
    starObj->SetActive(true);
    effects.PlaySound(effects.impactSound);
    if (!star) return;
    star->TweenStar(1);
    auto& drop = scene()->tweens().Float(1, 0, 0.2f, [star](float v) { star->TweenStar(v); }, vl::Ease::InQuad);
    drop.target = starObj;
    drop.onComplete = [star] { star->PunchStar(); };
}

void PuzzleHolder::FinishVictoryCountup() {
    if (victoryStars[1] && !victoryStars[1]->ActiveSelf() && numStarsToGive > 1) BringStarOn(victoryStars[1]);
    if (victoryStars[2] && !victoryStars[2]->ActiveSelf() && numStarsToGive == 3) BringStarOn(victoryStars[2]);
    if (!giveOutCoins || !currencyButton) return;

    std::reverse(coinList.begin(), coinList.end());
    const vl::Vec3 counter = currencyButton->WorldPosition();
    const vl::Vec3 goal{counter.x + kCoinCounterOffsetX, counter.y, kCoinFlightDepth};
    float delay = kFirstCoinDelay;
    for (vl::GameObject* coin : coinList) {
        // The dialog may shrink or move while the coin waits: it leaves from where it is then.
        auto& flight = scene()->tweens().Vector({0, 0, 0}, {1, 1, 1}, kCoinFlightSeconds, nullptr, vl::Ease::Linear);
        auto from = std::make_shared<vl::Vec3>();
        flight.target = coin;
        flight.delay = delay;
        flight.onStart = [this, coin, from] {
            *from = coin->WorldPosition();
            coin->SetParent(nullptr, true);
            effects.PlaySound(effects.coinCountSound);
        };
        flight.onStep = [coin, from, goal](float e, float) { coin->SetWorldPosition(vl::Vec3::Lerp(*from, goal, e)); };
        flight.onComplete = [this, coin] { CoinConclusion(coin); };
        delay += kCoinSpacingSeconds;
    }
}

void PuzzleHolder::CoinConclusion(vl::GameObject* flyer) {
    // The counter never runs past the balance, and the last coin lands on it: with reduced motion
    // the bar fills in one step and drops a single coin for the whole payment.
    const int balance = game.progress.currencyLeft;
    if (coinDisplay < balance) ++coinDisplay;
    if (++coinsLanded >= coinList.size()) coinDisplay = balance;
    ShowCoinCount(coinDisplay);
    if (flyer) scene()->Destroy(flyer);
}

void PuzzleHolder::ShowCoinCount(int coins) {
    const std::string text = coins > kMaxShownCoins ? std::to_string(kMaxShownCoins) : std::to_string(coins);
    vl::TextMesh* mesh = TextOf(currencyText);
    if (mesh && mesh->CommittedText() != text) SetText(currencyText, text);
}

void PuzzleHolder::ShowSolvedPuzzle() {
    ShowPlayChanges(play.ShowSolution());
    ActivateAnswerLine(false);
    GhostButton(autoCompleteButton, true);
    GhostButton(inspectorButton, true);
    GhostButton(hintButton, true);
    game.handOver.controlMode = game.handOver.previousControlMode = SHOWING_ANSWER;
}
