#pragma once
// SolveRecord: what a solved puzzle leaves in the player's progress, written once, when the
// puzzle completes. A first solution's coins go onto the balance, which stops at the largest
// balance instead of wrapping (no play gets there; a damaged store can). The solve is counted in
// the statistics, and the puzzle of the day also counts toward the daily streak. The stars are
// kept, and a replay never lowers them. A puzzle the player made or was sent has no place in
// the statistics: only its stars are kept. Everything goes into the key cache. The caller
// flushes it in the same save that ends the puzzle's save record, so that a kill cannot pay one
// solve twice.
#include <cstdint>

#include "core/PuzzlePlay.h"
#include "core/Session.h"

class SolveRecord {
public:
    // `score` is the play's, counted when it completed; `todayDayNumber` is today's day number
    // (DailyPuzzleCalendar::DayNumber).
    static void Write(Session& session, int32_t puzzleNum, const PlayScore& score, int32_t todayDayNumber);
};
