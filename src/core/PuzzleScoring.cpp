/*
 * Derives goal times, performance, stars and coins from one falling line, p = 110 - 907 * seconds
 * / N squared, so the goals and Performance must change together.
 */
#include "core/PuzzleScoring.h"

#include <algorithm>
#include <cstdio>

// The 60 is GOAL_INTERCEPT - STAR_CUTOFF2, and the 35 below is the same for STAR_CUTOFF3. For 30
// letters this goal is 54000 / 907 = 59 seconds.
int32_t PuzzleScoring::TwoStarGoal(int32_t letterCount) { return letterCount * letterCount * 60 / GOAL_LINEAR; }

int32_t PuzzleScoring::ThreeStarGoal(int32_t letterCount) { return letterCount * letterCount * 35 / GOAL_LINEAR; }

int32_t PuzzleScoring::Performance(int32_t seconds, int32_t letterCount) {
    const int32_t squared = letterCount * letterCount;
    if (squared <= 0) return MAX_PERFORMANCE;
    const float p = static_cast<float>(GOAL_INTERCEPT) -
                    static_cast<float>(GOAL_LINEAR) * static_cast<float>(seconds) / static_cast<float>(squared);
    // Clamped as a float first: a very slow finish would not fit an int.
    const float limited = std::clamp(p, 0.0f, static_cast<float>(MAX_PERFORMANCE));
    return static_cast<int32_t>(limited);
}

int32_t PuzzleScoring::StarsFor(int32_t performance) {
    if (performance >= STAR_CUTOFF3) return 3;
    if (performance >= STAR_CUTOFF2) return 2;
    return 1;
}

float PuzzleScoring::CoinStep(int32_t difficulty) {
    switch (difficulty) {
        case 3: return 100.0f / 59.0f;
        case 2: return 100.0f / 39.0f;
        default: return 100.0f / 19.0f;
    }
}

// For p = 69 at medium, 69 * 39 / 100 = 26.91 gives 26 + 1 = 27 coins; even p = 0 pays one.
int32_t PuzzleScoring::CoinsPaid(int32_t performance, int32_t difficulty) {
    return static_cast<int32_t>(static_cast<float>(performance) / CoinStep(difficulty)) + 1;
}

std::string PuzzleScoring::TimeDisplay(float seconds) {
    // The negated comparison also catches NaN, which must not reach the int cast.
    if (!(seconds < 3600.0f)) return "59:59";
    if (seconds < 0) seconds = 0;
    const int whole = static_cast<int>(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}
