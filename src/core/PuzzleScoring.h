#pragma once
// PuzzleScoring: the arithmetic of a finished puzzle, free of any scene. A puzzle of N letters
// (grid cells plus answer cells to fill) has two goal times that grow with N squared; a finishing
// time gives a performance percentage p, limited to 0..99, which decides the stars (at least one)
// and, for a first solution, the coins paid by difficulty. Goals use 32-bit integer arithmetic,
// p single-precision arithmetic truncated toward zero, so results match to the coin.
#include <cstdint>
#include <string>

class PuzzleScoring {
public:
    static constexpr int GOAL_INTERCEPT = 110;
    static constexpr int GOAL_LINEAR = 907;
    static constexpr int STAR_CUTOFF2 = 50;
    static constexpr int STAR_CUTOFF3 = 75;
    static constexpr int MAX_PERFORMANCE = 99;

    // Whole seconds at which p reaches STAR_CUTOFF2 and STAR_CUTOFF3.
    static int32_t TwoStarGoal(int32_t letterCount);
    static int32_t ThreeStarGoal(int32_t letterCount);
    // p for a finish after `seconds` whole seconds, 0..99. A puzzle without letters scores 99.
    static int32_t Performance(int32_t seconds, int32_t letterCount);
    static int32_t StarsFor(int32_t performance);
    // Percentage points per coin: hard (3) 100/59, medium (2) 100/39, easy (1) 100/19. Any
    // other difficulty pays as easy.
    static float CoinStep(int32_t difficulty);
    // Coins for a first solution: the whole coin steps in p, plus one.
    static int32_t CoinsPaid(int32_t performance, int32_t difficulty);
    // A time as the game shows it: "mm:ss" of the whole seconds, "59:59" from one hour on.
    static std::string TimeDisplay(float seconds);
};
