// The board model: expansion of a record into grids and sorted piles, pile counts, answer words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BoardModel.h"
#include "core/PuzzleData.h"

namespace {

// Checks how ExpandBoardModel turns the two-characters-per-cell row and answer strings of a
// PuzzleData into separate letter and type grids, sorted clue strings per row and column, and pile
// counts with their maxima. Record builds the input: it halves string lengths to get the column
// counts, so it needs at least one row, and an empty answer gives zero answer columns. The last
// two tests call the helpers CountUniqueChars and AnswerWordNumbers directly.
PuzzleData Record(std::vector<std::u16string> rows, std::u16string answer = u"") {
    PuzzleData p;
    p.puzzleRows = std::move(rows);
    p.puzzleRiddleAns = std::move(answer);
    p.numRowsImmutable = static_cast<int32_t>(p.puzzleRows.size());
    p.numColsImmutable = static_cast<int32_t>(p.puzzleRows[0].size() / 2);
    p.numAnsColsImmutable = static_cast<int32_t>(p.puzzleRiddleAns.size() / 2);
    return p;
}

TEST(BoardModel, RowPilesAreSortedWithRepeatsAndSkipFixedCells) {
    struct Case {
        const char* name;
        std::u16string row;
        std::u16string clues;
        int piles;
    };
    const std::vector<Case> cases = {
        {"one letter throughout", u"=E=E0E=E", u"EEEE", 1},
        {"gaps and fixed cells only", u"- -,-A- ", u"", 0},
        {"a comma is fixed", u"=H=I-,- =Y=O=U", u"HIOUY", 5},
        {"ascending code order", u"=T0A=E=A", u"AAET", 3},
        {"ringed letters are in the piles", u"3Z=A1Z", u"AZZ", 2},
    };
    for (const Case& c : cases) {
        // With a single row, index 0 is the row under test and its pile count is also the maximum:
        // "3Z=A1Z" sorts to AZZ, which makes two piles.
        PuzzleData p = Record({c.row});
        ASSERT_TRUE(ExpandBoardModel(p)) << c.name;
        EXPECT_EQ(p.rowLetterClues[0], c.clues) << c.name;
        EXPECT_EQ(p.numRowLetterPiles[0], c.piles) << c.name;
        EXPECT_EQ(p.maxRowClues, c.piles) << c.name;
    }
}

TEST(BoardModel, GridsColumnsAndMaximaOfATwoRowGrid) {
    PuzzleData p = Record({u"=T=O- =B=E", u"-,0O=N=E0E"}, u"#J#O- 1B");
    ASSERT_TRUE(ExpandBoardModel(p));
    EXPECT_EQ(p.puzzleCharArray, (std::vector<std::u16string>{u"TO BE", u",ONEE"}));
    EXPECT_EQ(p.puzzleTypeArray, (std::vector<std::u16string>{u"==-==", u"-0==0"}));
    EXPECT_EQ(p.answerCharArray, u"JO B");
    EXPECT_EQ(p.answerTypeArray, u"##-1");
    // Column clues leave out fixed cells: column 0 is T above a fixed comma and gives just T,
    // while column 3 is B above E and gives two piles, the most of any column.
    EXPECT_EQ(p.colLetterClues, (std::vector<std::u16string>{u"T", u"OO", u"N", u"BE", u"EE"}));
    EXPECT_EQ(p.numColLetterPiles, (std::vector<int32_t>{1, 1, 1, 2, 1}));
    EXPECT_EQ(p.maxColClues, 2);
    EXPECT_EQ(p.rowLetterClues, (std::vector<std::u16string>{u"BEOT", u"EENO"}));
    EXPECT_EQ(p.numRowLetterPiles, (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(p.maxRowClues, 4);
}

TEST(BoardModel, AllRowsWithoutLettersGiveNoPiles) {
    // The A has type "-", so it is a fixed character like the full stop and enters no pile.
    PuzzleData p = Record({u"-A- ", u"-.-!"});
    ExpandBoardModel(p);
    EXPECT_EQ(p.numRowLetterPiles, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(p.maxRowClues, 0);
    EXPECT_EQ(p.maxColClues, 0);
}

TEST(BoardModel, ExpandsOnceAndKeepsTheModel) {
    PuzzleData p = Record({u"=A=B"});
    EXPECT_FALSE(p.IsExpanded());
    // The result tells whether this call did the expansion: true the first time, false on a
    // repeat.
    EXPECT_TRUE(ExpandBoardModel(p));
    p.rowLetterClues[0] = u"changed";  // a second call must not rebuild
    EXPECT_FALSE(ExpandBoardModel(p));
    EXPECT_EQ(p.rowLetterClues[0], u"changed");
    EXPECT_TRUE(p.IsExpanded());
}

TEST(BoardModel, CountUniqueChars) {
    struct Case { std::u16string s; int n; };
    for (const Case& c : std::vector<Case>{{u"", 0}, {u"A", 1}, {u"AAA", 1}, {u"AAET", 3}, {u"ABCDE", 5}, {u"!,A", 3}})
        EXPECT_EQ(CountUniqueChars(c.s), c.n) << c.n;
}

// Each "-" raises the word number, even in first place or right after another, so "-##" begins
// with word 1. The separators themselves get -1.
TEST(BoardModel, AnswerWordNumbers) {
    struct Case { const char* name; std::u16string types; std::vector<int32_t> words; };
    const std::vector<Case> cases = {
        // J O E _ B O B: word 0, a separator, word 1 (its first B given above word 1).
        {"two words", u"###-1##", {0, 0, 0, -1, 1, 1, 1}},
        // A full stop and a space separator in a row leave word 1 without cells.
        {"two separators", u"##--##", {0, 0, -1, -1, 2, 2}},
        {"ends in a fixed character", u"#0#-", {0, 0, 0, -1}},
        {"starts with a separator", u"-##", {-1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerWordNumbers(c.types), c.words) << c.name;
}

}  // namespace
