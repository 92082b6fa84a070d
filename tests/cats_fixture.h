#pragma once
// The "Cats" fixture puzzle the game's end-to-end tests play through GameRun, the taps that solve
// it, and ExpectConsistentBoard, which checks a dumped board.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"

// A small puzzle that is easy to reason about, for fixture catalogues (GameRun::FixtureData):
//
//   C A T !      row piles:    A C T | A E T | A E T
//   A T E        column piles: A C T | A E T | A E T   ("!" is a fixed cell, the rest of its
//   T E A                                               column gaps)
//
// The top row is ringed and lends C, A, T to answer word 0; word 1 is O K from given tiles.
// Pile names RowrrCluejj / ColccCluejj count the piles in letter order (A=00, C or E=01, T=02);
// cells are GridrrCC, answer cells AnsBlankkk, answer tiles AnsClueWWnn.
inline constexpr const char* kCatsPuzzle =
    "1|Cats|0C0A0T-!+=A=T=E- +=T=E=A- |Test Speaker|A small test~grid:|What is it?|#C#A#T- 1O1K";
// Taps that fill its grid from the row piles, the last one completing the quotation, and taps that
// then fill its answer line, the last one solving it.
inline const std::string kCatsGridTaps =
    "tap Row00Clue01\ntap Row00Clue00\ntap Row00Clue02\n"
    "tap Row01Clue00\ntap Row01Clue02\ntap Row01Clue01\n"
    "tap Row02Clue02\ntap Row02Clue01\ntap Row02Clue00\n";
inline const std::string kCatsAnswerTaps =
    "tap AnsClue0000\ntap AnsClue0001\ntap AnsClue0002\ntap AnsClue0100\ntap AnsClue0101\n";

// Checks the counters against the board itself: every pile count is 0 or more, the placed and
// correct counts are what the cells show, and correct <= placed <= total.
inline void ExpectConsistentBoard(const JsonValue& c, const std::string& where) {
    int placed = 0, correct = 0;
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["fixed"].Bool()) continue;
        if (cell["letter"].String() != " ") ++placed;
        if (cell["letter"].String() == cell["solution"].String()) ++correct;
    }
    for (const auto& [name, pile] : c["piles"].Members()) EXPECT_GE(pile["sizeOfPile"].Int(), 0) << where << " " << name;
    if (c["completionStatus"].Int() == 0) {
        EXPECT_EQ(c["numPlacedLetters"].Int(), placed) << where;
        EXPECT_EQ(c["numCorrectLetters"].Int(), correct) << where;
    }
    EXPECT_LE(0, c["numCorrectLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectLetters"].Int(), c["numPlacedLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedLetters"].Int(), c["numTotalLetters"].Int()) << where;
    EXPECT_LE(0, c["numCorrectAnsLetters"].Int()) << where;
    EXPECT_LE(c["numCorrectAnsLetters"].Int(), c["numPlacedAnsLetters"].Int()) << where;
    EXPECT_LE(c["numPlacedAnsLetters"].Int(), c["numTotalAnsLetters"].Int()) << where;
}
