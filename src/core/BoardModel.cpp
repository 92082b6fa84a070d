/*
 * Unpacks the record's paired type and character strings into separate arrays, collects the
 * letters of the cells that are not fixed by row and column, and sorts them so that equal letters
 * form piles. Sorting must come before CountUniqueChars, which compares neighbours only. A flag in
 * the record makes later calls return at once.
 */
#include "core/BoardModel.h"

#include <algorithm>

bool ExpandBoardModel(PuzzleData& p) {
    if (p.boardExpanded) return false;
    const size_t rows = static_cast<size_t>(std::max(p.numRowsImmutable, 0));
    const size_t cols = static_cast<size_t>(std::max(p.numColsImmutable, 0));
    const size_t ansCols = static_cast<size_t>(std::max(p.numAnsColsImmutable, 0));

    p.puzzleCharArray.assign(rows, std::u16string(cols, u' '));
    p.puzzleTypeArray.assign(rows, std::u16string(cols, FIXED_CELL));
    p.answerCharArray.assign(ansCols, u' ');
    p.answerTypeArray.assign(ansCols, FIXED_CELL);
    p.rowLetterClues.assign(rows, {});
    p.colLetterClues.assign(cols, {});
    p.numRowLetterPiles.assign(rows, 0);
    p.numColLetterPiles.assign(cols, 0);
    p.maxRowClues = 0;
    p.maxColClues = 0;

    // A short or missing row string leaves the rest of its row as gaps rather than reading past it.
    for (size_t r = 0; r < rows && r < p.puzzleRows.size(); ++r) {
        const std::u16string& s = p.puzzleRows[r];
        // Each cell takes two characters, type then letter: "=A- " gives an A to be placed in
        // column 0 and a gap in column 1. A lone character at the end is dropped.
        for (size_t c = 0; c < cols && 2 * c + 1 < s.size(); ++c) {
            const char16_t type = s[2 * c], ch = s[2 * c + 1];
            p.puzzleTypeArray[r][c] = type;
            p.puzzleCharArray[r][c] = ch;
            // Fixed letters stay out of the clues, since they are not taken from a pile.
            if (type != FIXED_CELL) {
                p.rowLetterClues[r].push_back(ch);
                p.colLetterClues[c].push_back(ch);
            }
        }
    }
    const std::u16string& ans = p.puzzleRiddleAns;
    for (size_t k = 0; k < ansCols && 2 * k + 1 < ans.size(); ++k) {
        p.answerTypeArray[k] = ans[2 * k];
        p.answerCharArray[k] = ans[2 * k + 1];
    }
    for (size_t r = 0; r < rows; ++r) {
        std::sort(p.rowLetterClues[r].begin(), p.rowLetterClues[r].end());
        p.numRowLetterPiles[r] = CountUniqueChars(p.rowLetterClues[r]);
        p.maxRowClues = std::max(p.maxRowClues, p.numRowLetterPiles[r]);
    }
    for (size_t c = 0; c < cols; ++c) {
        std::sort(p.colLetterClues[c].begin(), p.colLetterClues[c].end());
        p.numColLetterPiles[c] = CountUniqueChars(p.colLetterClues[c]);
        p.maxColClues = std::max(p.maxColClues, p.numColLetterPiles[c]);
    }
    p.boardExpanded = true;
    return true;
}

// AAB counts 2 and an empty list 0; unsorted, ABA would count 3.
int32_t CountUniqueChars(std::u16string_view sortedChars) {
    int32_t n = 0;
    char16_t previous = u' ';
    for (char16_t ch : sortedChars) {
        if (ch != previous) ++n;
        previous = ch;
    }
    return n;
}

// Types ##--# give 0, 0, -1, -1, 2: adjacent separators each raise the number, so a word number
// can be skipped.
std::vector<int32_t> AnswerWordNumbers(std::u16string_view answerTypes) {
    std::vector<int32_t> words(answerTypes.size(), -1);
    int32_t word = 0;
    for (size_t k = 0; k < answerTypes.size(); ++k) {
        if (answerTypes[k] == FIXED_CELL)
            ++word;
        else
            words[k] = word;
    }
    return words;
}
