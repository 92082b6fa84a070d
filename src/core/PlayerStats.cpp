/*
 * Keeps the running figures of solved puzzles, stars, times and streak, and repairs them after
 * loading. RecordSolve and RecordDailySolve are separate entries: the first never touches the
 * streak, the second changes nothing else. Both rely on figures that already keep the rules, so
 * Mend belongs before them when the figures come from a store. The averages, best times and
 * current streak are worked out on request and change nothing.
 */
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
    // The solved counts are mended first because the limits for the stars are computed from them.
    for (int k = 0; k < NUM_KINDS; ++k) atLeastZero(solved[k], kinds[k]);
    // Added in 64 bits, since damaged counts may be too large for 32. Solved counts of 2, 1 and 0
    // give total 3 and most 9, so 12 stars are read as 9 and 1 star as 3.
    const int32_t total = std::min<int64_t>(INT32_MAX, int64_t{solved[0]} + solved[1] + solved[2]);
    const int32_t most = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t{3} * total));
    if (stars < total || stars > most) {
        const int32_t mended = std::clamp(stars, total, most);
        mends.push_back("stars were " + std::to_string(stars) + " for " + std::to_string(total) +
                        " puzzles solved, read as " + std::to_string(mended));
        stars = mended;
    }
    for (int d = 0; d < NUM_DIFFICULTIES; ++d) {
        Times& t = times[d];
        // No time can be below the best, so 3 puzzles with a best of 40 need a total of at least
        // 120. Without puzzles, both times must be 0.
        const bool sound = t.count >= 0 && t.totalSeconds >= 0 && t.bestSeconds >= 0 &&
                           (t.count == 0 ? t.totalSeconds == 0 && t.bestSeconds == 0
                                         : int64_t{t.bestSeconds} * t.count <= t.totalSeconds);
        if (!sound) {
            mends.push_back("solving times of difficulty " + std::to_string(d + 1) + " were " + std::to_string(t.count) +
                            " / " + std::to_string(t.totalSeconds) + " s / best " + std::to_string(t.bestSeconds) +
                            " s, read as none");
            t = Times{};
        }
    }
    // The last test demands that the day and the current streak are both zero or both set.
    if (currentStreak < 0 || longestStreak < 0 || lastStreakDay < 0 || currentStreak > longestStreak ||
        (lastStreakDay == 0) != (currentStreak == 0)) {
        mends.push_back("daily streak was " + std::to_string(currentStreak) + " (longest " + std::to_string(longestStreak) +
                        ", last day " + std::to_string(lastStreakDay) + "), read as none");
        // The longest streak is kept unless negative; only the running one is dropped.
        longestStreak = std::max(longestStreak, 0);
        currentStreak = 0;
        lastStreakDay = 0;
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
