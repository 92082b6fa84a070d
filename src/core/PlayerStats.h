#pragma once
// PlayerStats: the player's lasting record beside the scores, free of any scene or store: puzzles
// solved by kind, the stars they earned, solving times by difficulty and the daily streak.
//
// Rules kept here:
// - A first solution (the puzzle's stored score was 0) counts one solved puzzle of its kind, adds
//   its stars and its time; a replay adds only the stars it raises the best score by. So the
//   stars always lie between the solved count and three times it ("earned out of possible").
// - A daily streak counts calendar days on which the player solved the puzzle of the day. Solving
//   it on the day after the last counted day extends the streak; on a later day it starts again
//   at 1; on the same day it changes nothing. A day missed ends the streak: CurrentStreak of a day
//   two or more days after the last counted one is 0. The longest streak never falls.
// - Damaged figures (negative, or breaking the rules above) are mended to the nearest sound value
//   by Mend, which names every mend so the caller can log it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PlayerStats {
public:
    // Kinds of puzzles counted apart; their numbers index `solved`.
    enum class Kind : int32_t {
        KIND_DAILY = 0,
        KIND_PACK = 1,
        KIND_STARTER = 2,
    };
    using enum Kind;
    static constexpr int NUM_KINDS = 3;
    // Difficulties 1..3 are kept at index difficulty - 1.
    static constexpr int NUM_DIFFICULTIES = 3;

    struct Times {
        int32_t count = 0;         // first solutions timed
        int32_t totalSeconds = 0;  // their whole seconds added up
        int32_t bestSeconds = 0;   // the fastest; 0 while count is 0
        bool operator==(const Times&) const = default;
    };

    std::array<int32_t, NUM_KINDS> solved{0, 0, 0};
    int32_t stars = 0;
    std::array<Times, NUM_DIFFICULTIES> times{};
    int32_t currentStreak = 0;    // as of lastStreakDay
    int32_t longestStreak = 0;
    int32_t lastStreakDay = 0;    // day number of the last day counted; 0: none yet

    bool operator==(const PlayerStats&) const = default;

    int32_t& Solved(Kind kind) { return solved[static_cast<size_t>(kind)]; }
    int32_t Solved(Kind kind) const { return solved[static_cast<size_t>(kind)]; }
    int32_t SolvedTotal() const { return solved[0] + solved[1] + solved[2]; }
    int32_t StarsPossible() const { return 3 * SolvedTotal(); }

    // A finished puzzle: its kind, difficulty (1..3; others are counted as easy), the whole
    // seconds it took, its stored score before and the stars earned now.
    void RecordSolve(Kind kind, int difficulty, int32_t seconds, int32_t previousScore, int32_t starsEarned);
    // The puzzle of the day was solved on day `dayNumber`.
    void RecordDailySolve(int32_t dayNumber);
    // The streak as it stands on `dayNumber`: 0 once a day was missed.
    int32_t CurrentStreak(int32_t dayNumber) const;

    // Average whole seconds of a difficulty (1..3), or -1 when none was timed.
    int32_t AverageSeconds(int difficulty) const;
    int32_t BestSeconds(int difficulty) const;  // -1 when none was timed

    // Brings every figure within the rules; returns one line per mend (empty when sound).
    std::vector<std::string> Mend();

    // The spoiler-free text a player shares: the game's name, which puzzle (`dailyDate` "YYYY-MM-DD"
    // for a daily puzzle, else `packTitle` and `puzzleTitle`), the stars as symbols, the time
    // ("mm:ss") and the daily streak. Never the quotation or its answer.
    static std::string ShareText(bool daily, const std::string& dailyDate, const std::string& packTitle,
                                 const std::string& puzzleTitle, int32_t stars, const std::string& time,
                                 int32_t streak);
};
