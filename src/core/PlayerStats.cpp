#include "core/PlayerStats.h"

#include <algorithm>
#include <climits>

namespace {

// Difficulties 1, 2 and 3 give 0, 1 and 2; anything else, such as 7, gives 0, which keeps the
// index into times within bounds.
int DifficultyIndex(int difficulty) { return difficulty >= 1 && difficulty <= 3 ? difficulty - 1 : 0; }

// Additions that stop at the largest figure rather than wrap round.
int32_t Plus(int32_t a, int32_t b) { return a > INT32_MAX - b ? INT32_MAX : a + b; }

}  // namespace

void PlayerStats::RecordSolve(Kind kind, int difficulty, int32_t seconds, int32_t previousScore, int32_t starsEarned) {
    if (static_cast<size_t>(kind) >= NUM_KINDS) kind = KIND_PACK;
    starsEarned = std::clamp(starsEarned, 1, 3);
    previousScore = std::clamp(previousScore, 0, 3);
    // Plus subtracts its second argument from INT32_MAX, which would overflow for a negative one,
    // so the seconds are raised to 0 first.
    seconds = std::max(seconds, 0);
    if (previousScore == 0) {
        Solved(kind) = Plus(Solved(kind), 1);
        stars = Plus(stars, starsEarned);
        Times& t = times[DifficultyIndex(difficulty)];
        // Must run before count is raised: a count of 0 marks bestSeconds as unset, and its 0
        // would otherwise win every min.
        t.bestSeconds = t.count == 0 ? seconds : std::min(t.bestSeconds, seconds);
        t.count = Plus(t.count, 1);
        t.totalSeconds = Plus(t.totalSeconds, seconds);
    } else if (starsEarned > previousScore) {
        // A replay that goes from 1 star to 3 adds 2; its time and the solved count stay as they
        // were.
        stars = Plus(stars, starsEarned - previousScore);
    }
}

void PlayerStats::RecordDailySolve(int32_t dayNumber) {
    if (dayNumber <= lastStreakDay) return;  // counted already (or a clock set back)
    // With last day 10 and a streak of 4, day 11 gives 5 and day 13 gives 1. A last day of 0 means
    // none yet, so day 1 does not count as following it.
    currentStreak = dayNumber == lastStreakDay + 1 && lastStreakDay > 0 ? Plus(currentStreak, 1) : 1;
    lastStreakDay = dayNumber;
    longestStreak = std::max(longestStreak, currentStreak);
}

int32_t PlayerStats::CurrentStreak(int32_t dayNumber) const {
    if (lastStreakDay <= 0) return 0;
    // A clock set back shows the streak as it stood on its last day.
    return dayNumber - lastStreakDay <= 1 ? currentStreak : 0;
}

int32_t PlayerStats::AverageSeconds(int difficulty) const {
    const Times& t = times[DifficultyIndex(difficulty)];
    // Whole-number division drops the remainder: 100 seconds over 3 puzzles gives 33.
    return t.count > 0 ? t.totalSeconds / t.count : -1;
}

int32_t PlayerStats::BestSeconds(int difficulty) const {
    const Times& t = times[DifficultyIndex(difficulty)];
    return t.count > 0 ? t.bestSeconds : -1;
}

std::vector<std::string> PlayerStats::Mend() {
    std::vector<std::string> mends;
    auto atLeastZero = [&](int32_t& v, const std::string& what) {
        if (v >= 0) return;
        mends.push_back(what + " was " + std::to_string(v) + ", read as 0");
        v = 0;
    };
    static const char* kinds[] = {"daily puzzles solved", "pack puzzles solved", "starter puzzles solved"};
    for (int k = 0; k < NUM_KINDS; ++k) atLeastZero(solved[k], kinds[k]);
    const int32_t total = std::min<int64_t>(INT32_MAX, int64_t{solved[0]} + solved[1] + solved[2]);
    const int32_t most = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{3} * total));
    if (stars < total || stars > most) {
        const int32_t mended = std::clamp(stars, total, most);
        mends.push_back("stars were " + std::to_string(stars) + " for " + std::to_string(total) +
                        " puzzles solved, read as " + std::to_string(mended));
        stars = mended;
    }
    // Each figure is mended on its own, as little as makes the whole sound: a count or a best that
    // cannot be is no reason to forget the figures beside it.
    for (int d = 0; d < NUM_DIFFICULTIES; ++d) {
        Times& t = times[d];
        const std::string which = "solving times of difficulty " + std::to_string(d + 1);
        atLeastZero(t.count, which + ": the count");
        atLeastZero(t.totalSeconds, which + ": the total");
        atLeastZero(t.bestSeconds, which + ": the best");
        if (t.count == 0 && (t.totalSeconds != 0 || t.bestSeconds != 0)) {
            // Without a count there is no telling how many times the total holds.
            mends.push_back(which + " were " + std::to_string(t.totalSeconds) + " s / best " +
                            std::to_string(t.bestSeconds) + " s for no puzzle timed, read as none");
            t = Times{};
        } else if (t.count > 0 && int64_t{t.bestSeconds} * t.count > t.totalSeconds) {
            // The best is never slower than the average: at most the average it is.
            const int32_t best = t.totalSeconds / t.count;
            mends.push_back(which + ": the best " + std::to_string(t.bestSeconds) + " s is slower than the average of " +
                            std::to_string(t.count) + " in " + std::to_string(t.totalSeconds) + " s, read as " +
                            std::to_string(best) + " s");
            t.bestSeconds = best;
        }
    }
    atLeastZero(currentStreak, "daily streak");
    atLeastZero(longestStreak, "longest daily streak");
    atLeastZero(lastStreakDay, "last day of the daily streak");
    if (lastStreakDay == 0 && currentStreak != 0) {
        // A streak with no day it was counted on can never be extended; what it reached stays as
        // the longest below.
        mends.push_back("daily streak was " + std::to_string(currentStreak) + " with no day counted, read as none");
        longestStreak = std::max(longestStreak, currentStreak);
        currentStreak = 0;
    } else if (lastStreakDay != 0 && currentStreak == 0) {
        mends.push_back("daily streak was 0 on day " + std::to_string(lastStreakDay) + ", read as none running");
        lastStreakDay = 0;
    }
    if (currentStreak > longestStreak) {
        // The longest streak never falls below one that was counted.
        mends.push_back("longest daily streak was " + std::to_string(longestStreak) + " below the current " +
                        std::to_string(currentStreak) + ", read as " + std::to_string(currentStreak));
        longestStreak = currentStreak;
    }
    return mends;
}

std::string PlayerStats::ShareText(bool daily, const std::string& dailyDate, const std::string& packTitle,
                                   const std::string& puzzleTitle, int32_t stars, const std::string& time,
                                   int32_t streak) {
    std::string text = "Versilo ";
    text += daily ? "daily " + dailyDate : packTitle + ": " + puzzleTitle;
    text += "\n";
    stars = std::clamp(stars, 0, 3);
    for (int i = 0; i < 3; ++i) text += i < stars ? "\u2605" : "\u2606";
    text += " in " + time;
    if (streak > 0) text += ", daily streak " + std::to_string(streak);
    return text;
}
