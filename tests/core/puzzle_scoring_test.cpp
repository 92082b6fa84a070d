// Scoring as pure arithmetic: goal times, the performance percentage, stars and coins, the clock
// as the game shows it, and the save prefixes puzzles are stored under.
#include <gtest/gtest.h>

#include "core/CatalogueState.h"
#include "core/PuzzleScoring.h"
#include "core/SaveRecord.h"

namespace {

TEST(PuzzleScoring, GoalTimesPerformanceAndStars) {
    struct Row {
        int letters, seconds, performance, stars;
    };
    // N = 30: the goals are 59 s (2 stars) and 34 s (3 stars), and p crosses 75 and 50 right there.
    const Row rows[] = {
        {30, 34, 75, 3}, {30, 35, 74, 2}, {30, 59, 50, 2}, {30, 60, 49, 1},
        {30, 0, 99, 3},        // p would be 110: the best is 99
        {30, 3, 99, 3},        // 107 as well
        {30, 100000, 0, 1},    // far below 0: still one star
        {14, 4, 91, 3},        // 110 - 18.5
    };
    EXPECT_EQ(PuzzleScoring::TwoStarGoal(30), 59);
    EXPECT_EQ(PuzzleScoring::ThreeStarGoal(30), 34);
    EXPECT_EQ(PuzzleScoring::TimeDisplay(static_cast<float>(PuzzleScoring::TwoStarGoal(30))), "00:59");
    EXPECT_EQ(PuzzleScoring::TimeDisplay(static_cast<float>(PuzzleScoring::ThreeStarGoal(30))), "00:34");
    for (const Row& r : rows) {
        const int p = PuzzleScoring::Performance(r.seconds, r.letters);
        EXPECT_EQ(p, r.performance) << "N=" << r.letters << " t=" << r.seconds;
        EXPECT_EQ(PuzzleScoring::StarsFor(p), r.stars) << "N=" << r.letters << " t=" << r.seconds;
    }
}

TEST(PuzzleScoring, CoinsByDifficultyAndPerformance) {
    struct Row {
        int difficulty, performance, coins;
    };
    const Row rows[] = {
        {3, 99, 59}, {2, 99, 39}, {1, 99, 19}, {1, 94, 18},
        {1, 0, 1},  {2, 0, 1},   {3, 0, 1},    // the slowest first solution still pays one coin
        {3, 50, 30}, {2, 75, 30}, {1, 50, 10},
        {7, 99, 19},                           // an unknown difficulty pays as easy
    };
    for (const Row& r : rows)
        EXPECT_EQ(PuzzleScoring::CoinsPaid(r.performance, r.difficulty), r.coins)
            << "difficulty " << r.difficulty << " p " << r.performance;
    // The start dialog promises one more than the most a difficulty can pay: 20, 40 and 60 coins
    // (the victory tests read those figures off the dialog).
    EXPECT_EQ(PuzzleScoring::CoinsPaid(99, 1) + 1, 20);
    EXPECT_EQ(PuzzleScoring::CoinsPaid(99, 2) + 1, 40);
    EXPECT_EQ(PuzzleScoring::CoinsPaid(99, 3) + 1, 60);
}

TEST(PuzzleClockFormat, MinutesAndWholeSecondsCappedAtAnHour) {
    struct Row {
        float seconds;
        const char* shown;
    };
    const Row rows[] = {{0, "00:00"},          {0.99f, "00:00"},   {59.9f, "00:59"},   {61, "01:01"},
                        {600, "10:00"},        {3599.4f, "59:59"}, {3600, "59:59"},    {3600.5f, "59:59"},
                        {100000, "59:59"}};
    for (const Row& r : rows) EXPECT_EQ(PuzzleScoring::TimeDisplay(r.seconds), r.shown) << r.seconds;
}

TEST(PuzzleSavePrefix, StarterExtraPackAndLaterPuzzles) {
    CatalogueState catalogue;
    catalogue.numBuyablePacks = 2;
    struct Row {
        int puzzle;
        const char* prefix;
    };
    const Row rows[] = {{0, "000000"},   {9, "000009"},   {10, "B000000"}, {29, "B000019"},
                        {30, "000010"},  {339, "000319"}};
    for (const Row& r : rows) EXPECT_EQ(SaveRecord::Prefix(catalogue, r.puzzle), r.prefix) << r.puzzle;
}

}  // namespace
