/*
 * Applies one finished play to the session's records and queues the matching keys: coins first,
 * then statistics, then stars. The order matters, because the statistics are handed the puzzle's
 * previous score, which the last step may overwrite.
 */
#include "core/SolveRecord.h"

#include <limits>

#include "core/KeyStoreAccess.h"
#include "core/PlayerStatsKeys.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"

void SolveRecord::Write(Session& session, int32_t puzzleNum, const PlayScore& score, int32_t todayDayNumber) {
    ProgressState& progress = session.progress;
    PuzzleData& puzzle = session.catalogue.puzzles.at(static_cast<size_t>(puzzleNum));

    if (score.coinsEarned > 0) {
        const int most = std::numeric_limits<int>::max();
        const int paid = score.coinsEarned;
        // Comparing with most - paid avoids a sum that could overflow: with paid at 5, any balance
        // above most - 5 becomes most.
        progress.currencyLeft = progress.currencyLeft > most - paid ? most : progress.currencyLeft + paid;
        StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(progress.currencyLeft));
    }

    if (ReturnPuzzleType(session.catalogue, puzzleNum) != MADE_PUZZLE) {
        progress.stats.RecordSolve(PlayerStatsKeys::KindOf(session.catalogue, puzzleNum), puzzle.puzzleDiff,
                                   score.seconds, puzzle.score, score.stars);
        if (puzzleNum == progress.todaysPuzzleID) progress.stats.RecordDailySolve(todayDayNumber);
        PlayerStatsKeys::Store(progress, progress.stats);
    }

    if (score.stars > puzzle.score) {
        puzzle.score = score.stars;
        SavePuzzleKey(session, puzzleNum);
    }
}
