#pragma once
// One puzzle of the catalogue: the text of its catalogue line, its saved score and status, and its
// board model. The loader fills the catalogue fields once; ExpandBoardModel (core/BoardModel.h)
// fills the board model the first time the puzzle is opened, and it is kept for the rest of the run.
// Strings are 16-bit code units, as the catalogue's letters are; convert with vl::U16ToUtf8 to show.
#include <cstdint>
#include <string>
#include <vector>

#include "core/PuzzleStatus.h"

class PuzzleData {
public:
    // Catalogue fields.
    int32_t puzzleDiff = 0;          // 1 easy, 2 medium, 3 hard
    std::u16string puzzleTitle;
    std::u16string puzzleSpeaker;
    std::u16string puzzleIntro;      // line breaks and the speaker already filled in
    std::u16string puzzleRiddle;     // line breaks filled in
    std::u16string puzzleRiddleAns;  // the answer line's cell pairs, as written in the catalogue
    int32_t score = 0;               // best stars, 0 = never solved
    PuzzleStatus status = NOT_IN_PROGRESS;
    std::u16string date;             // browser label: "Starter", "Pack" or the daily puzzle's short date
    int32_t monthSinceDeploy = 0;    // daily puzzles only; -1 for archive puzzles
    int32_t numRowsImmutable = 0;
    int32_t numColsImmutable = 0;
    int32_t numAnsColsImmutable = 0;
    std::vector<std::u16string> puzzleRows;  // cell pairs per grid row, top row first

    // Board model, empty until expanded. Grids are indexed [row][column].
    bool boardExpanded = false;
    std::vector<std::u16string> puzzleCharArray;
    std::vector<std::u16string> puzzleTypeArray;
    std::u16string answerCharArray;
    std::u16string answerTypeArray;
    std::vector<std::u16string> rowLetterClues;  // each sorted ascending, repeats kept
    std::vector<int32_t> numRowLetterPiles;
    int32_t maxRowClues = 0;
    std::vector<std::u16string> colLetterClues;
    std::vector<int32_t> numColLetterPiles;
    int32_t maxColClues = 0;

    bool IsExpanded() const { return boardExpanded; }
};
