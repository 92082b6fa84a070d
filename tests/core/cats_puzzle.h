#pragma once
// The small puzzle the rules' tests play on:   C A T !     answer  C A T _ O K
//                                             A T E        (C, A, T lent by the ringed top row;
//                                             T E A         O and K given in word 1)
// Expanded, of the difficulty and with the stars saved that a test asks for.
#include "core/BoardModel.h"
#include "core/PuzzleData.h"

inline PuzzleData Cats(int difficulty = 2, int score = 0) {
    PuzzleData p;
    p.puzzleRows = {u"0C0A0T-!", u"=A=T=E- ", u"=T=E=A- "};
    p.puzzleRiddleAns = u"#C#A#T- 1O1K";
    p.numRowsImmutable = 3;
    p.numColsImmutable = 4;
    p.numAnsColsImmutable = 6;
    p.puzzleDiff = difficulty;
    p.score = score;
    ExpandBoardModel(p);
    return p;
}
