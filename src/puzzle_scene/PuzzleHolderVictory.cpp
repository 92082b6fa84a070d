// The end of a puzzle: the stars and coins it earns, paid and recorded, and the victory dialog
// brought up with its count-up (PuzzleVictory); the goal times shown before and during play, and
// the read-only solved view.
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
    victory.PutGoals(board().numTotalLetters + board().numTotalAnsLetters);

    // The stars are earned on the stopped clock against this puzzle's size.
    const int performance = score.performance;
    const int numStarsToGive = score.stars;

    // Every answer letter shows as confirmed.
    for (int k = 0; k < view.numAnsCols; ++k)
        if (ReceptacleTile* cell = view.ansObj[k]) cell->SetReceptacleAppearance(board().AnsCell(k).letter, RECEPTACLE_LOCKED, true);

    // The victory dialog.
    handOver.controlMode = VICTORY_DIALOG_ACTIVE;
    const std::string time = FormatClock(play.Seconds());
    victory.ShowResult(time, numStarsToGive);
    SetText(victoryDialogOnlineQuoteButton, vl::U16ToUtf8(selectedPuzzle->puzzleSpeaker));
    if (auto* b = victoryDialogTitleButton ? victoryDialogTitleButton->GetComponent<Button>() : nullptr) {
        b->normalColor = palette.textColor;
        b->NormalButton();
    }
    dialogs.BringOnScreen(victoryDialogBox);
    // The coin counter comes in front of the shroud so the coins are seen to land in it.
    toolBar.BringCoinCounterForward();

    // Coins, on a first solution of a catalogue puzzle only (a puzzle the player made or was sent
    // earns none: PuzzlePlay counts none for it); paid and stored before any animation runs.
    const bool madePuzzle = ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE;
    if (score.coinsEarned == 0) {
        victory.GiveNoCoins();
    } else {
        victory.GiveCoins(selectedPuzzle->puzzleDiff, progress.currencyLeft);
        // No play reaches the largest balance; a damaged store can, and there it stops, not wraps.
        const int paid = score.coinsEarned;
        const int most = std::numeric_limits<int>::max();
        progress.currencyLeft = progress.currencyLeft > most - paid ? most : progress.currencyLeft + paid;
        StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(progress.currencyLeft));
    }

    // The coins, the stars and the end of the save record reach the store in one save (the
    // erase below flushes): a kill between separate saves could pay the coins of a solve that
    // the store still has in progress, to be paid again.
    victory.ResetBar();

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
    victory.StartCountUp(performance);

    // A solved puzzle has nothing to resume: its save record goes (and the erase flushes the
    // store, which takes the coins and stars with it).
    EraseProgress();
}

void PuzzleHolder::ShowSolvedPuzzle() {
    ShowPlayChanges(play.ShowSolution());
    ActivateAnswerLine(false);
    toolBar.GhostPowerups();
    game.handOver.controlMode = game.handOver.previousControlMode = SHOWING_ANSWER;
}
