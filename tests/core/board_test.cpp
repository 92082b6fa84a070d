// The rules of the board on the core alone: placing, swapping and taking back letters with their
// piles and counters, the mirror tiles of ringed cells, completion, the power-up searches and the
// save record read back into a fresh board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Board.h"
#include "core/BoardModel.h"
#include "core/EnumCode.h"
#include "core/PuzzleData.h"
#include "core/SaveRecord.h"
#include "cats_puzzle.h"

namespace {

int PileSize(const Board& b, Axis axis, int line, char16_t letter) {
    for (const LetterPile& p : b.Piles(axis, line))
        if (p.letter == letter) return p.size;
    return -1;
}

std::u16string GridText(const Board& b) {
    std::u16string s;
    for (int r = 0; r < b.Rows(); ++r) {
        for (int c = 0; c < b.Cols(); ++c) s += b.IsCell(r, c) ? b.Cell(r, c).letter : u'#';
        s += u'/';
    }
    return s;
}

void SolveGrid(Board& b, const PuzzleData& p) {
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c)
            if (b.IsCell(r, c) && b.Cell(r, c).status != RECEPTACLE_LOCKED)
                b.PlaceLetterAt(r, c, p.puzzleCharArray[r][c], RECEPTACLE_LOCKED);
    b.SetCompletion(QUOTE_COMPLETE);
}

TEST(Board, StartsWithFullPilesFixedCellsLockedAndCountersAtZero) {
    const Board b(Cats());
    EXPECT_EQ(GridText(b), u"   !/   #/   #/");
    EXPECT_EQ(b.Cell(0, 3).status, RECEPTACLE_LOCKED);
    EXPECT_TRUE(b.Cell(0, 0).ringed);
    EXPECT_FALSE(b.Cell(1, 0).ringed);
    EXPECT_EQ(b.numTotalLetters, 9);
    EXPECT_EQ(b.numTotalAnsLetters, 5);
    EXPECT_EQ(b.numPlacedLetters, 0);
    EXPECT_EQ(PileSize(b, Axis::Row, 1, u'A'), 1);
    EXPECT_EQ(PileSize(b, Axis::Column, 3, u'!'), -1) << "a fixed character has no pile";
    // Given clues first, then one mirror per ringed cell, each waiting.
    ASSERT_EQ(b.Clues().size(), 5u);
    EXPECT_EQ(b.Clues()[0].letter, u'O');
    EXPECT_EQ(b.Clues()[0].word, 1);
    EXPECT_EQ(b.Clues()[2].letter, u' ');
    EXPECT_EQ(b.Cell(0, 0).mirror, 2);
    EXPECT_FALSE(b.IsAnsCell(3)) << "a separator without a character is no cell";
}

// Each case runs its steps on a fresh board and checks the piles and counters that follow.
TEST(Board, PlacingMovingAndTakingBackKeepPilesAndCountersInStep) {
    struct Step {
        int r, c;
        char16_t letter;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::u16string grid;
        int placed, correct;
        int rowA1, colA0, rowT1, colT0;  // pile sizes of A and T in row 1 and column 0
    };
    const std::vector<Case> cases = {
        {"a right letter takes a copy from both piles", {{1, 0, u'A'}}, u"   !/A  #/   #/", 1, 1, 0, 0, 1, 1},
        {"a wrong letter counts as placed, not correct", {{1, 0, u'T'}}, u"   !/T  #/   #/", 1, 0, 1, 1, 0, 0},
        {"dropping on a letter sends it back", {{1, 0, u'T'}, {1, 0, u'A'}}, u"   !/A  #/   #/", 1, 1, 0, 0, 1, 1},
        {"taking back fills both piles again", {{1, 0, u'A'}, {1, 0, u' '}}, u"   !/   #/   #/", 0, 0, 1, 1, 1, 1},
        // A move (and a swap) is a take-back at the origin and placings at the target.
        {"a swap of two letters of a row",
         {{1, 0, u'T'}, {1, 1, u'A'}, {1, 0, u' '}, {1, 1, u' '}, {1, 0, u'A'}, {1, 1, u'T'}},
         u"   !/AT #/   #/", 2, 2, 0, 0, 0, 1},
        {"taking back an empty cell changes nothing", {{2, 2, u' '}}, u"   !/   #/   #/", 0, 0, 1, 1, 1, 1},
        {"a gap and a position off the grid are ignored", {{1, 3, u'A'}, {7, 0, u'A'}}, u"   !/   #/   #/", 0, 0, 1, 1, 1, 1},
    };
    for (const Case& k : cases) {
        Board b(Cats());
        for (const Step& s : k.steps) b.PlaceLetterAt(s.r, s.c, s.letter, RECEPTACLE_NORMAL);
        EXPECT_EQ(GridText(b), k.grid) << k.name;
        EXPECT_EQ(b.numPlacedLetters, k.placed) << k.name;
        EXPECT_EQ(b.numCorrectLetters, k.correct) << k.name;
        EXPECT_EQ(PileSize(b, Axis::Row, 1, u'A'), k.rowA1) << k.name;
        EXPECT_EQ(PileSize(b, Axis::Column, 0, u'A'), k.colA0) << k.name;
        EXPECT_EQ(PileSize(b, Axis::Row, 1, u'T'), k.rowT1) << k.name;
        EXPECT_EQ(PileSize(b, Axis::Column, 0, u'T'), k.colT0) << k.name;
    }
}

TEST(Board, APlacementReportsTheCellThePilesAndTheMirrorItChanged) {
    Board b(Cats());
    b.PlaceLetterAt(0, 0, u'A', RECEPTACLE_NORMAL);
    const BoardChange change = b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_NORMAL);
    EXPECT_EQ(change.cell, (CellRef{0, 0}));
    EXPECT_EQ(change.oldLetter, u'A');
    // A back to row 0 and column 0, then C out of both.
    ASSERT_EQ(change.piles.size(), 4u);
    EXPECT_EQ(change.piles[0].axis, Axis::Row);
    EXPECT_EQ(change.piles[1].axis, Axis::Column);
    EXPECT_EQ(change.clues, std::vector<int32_t>{2});
    EXPECT_EQ(b.Clues()[2].letter, u'C') << "the mirror shows what the ringed cell holds";
}

TEST(Board, TheGridIsSolvedExactlyWhenEveryLetterIsRight) {
    const PuzzleData p = Cats();
    Board b(p);
    b.PlaceLetterAt(1, 0, u'T', RECEPTACLE_NORMAL);
    b.PlaceLetterAt(2, 0, u'A', RECEPTACLE_NORMAL);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(c == 0 && r > 0)) b.PlaceLetterAt(r, c, p.puzzleCharArray[r][c], RECEPTACLE_NORMAL);
    EXPECT_EQ(b.numPlacedLetters, 9);
    EXPECT_FALSE(b.GridSolved()) << "two letters swapped";
    b.PlaceLetterAt(1, 0, u'A', RECEPTACLE_NORMAL);
    b.PlaceLetterAt(2, 0, u'T', RECEPTACLE_NORMAL);
    EXPECT_TRUE(b.GridSolved());
}

// Everything a move may change, in one line: letters and statuses of the grid and the answer line,
// every pile and clue tile, and the counters.
std::string Snapshot(const Board& b) {
    std::string s;
    auto cell = [&](const BoardCell& c) {
        s += c.exists ? static_cast<char>(c.letter) : '#';
        s += static_cast<char>('0' + vl::CodeOf(c.status));
    };
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) cell(b.Cell(r, c));
    s += '|';
    for (int k = 0; k < b.AnsCols(); ++k) cell(b.AnsCell(k));
    for (Axis axis : {Axis::Row, Axis::Column})
        for (int line = 0; line < (axis == Axis::Row ? b.Rows() : b.Cols()); ++line) {
            s += '|';
            for (const LetterPile& pile : b.Piles(axis, line)) s += std::to_string(pile.size);
        }
    s += '|';
    for (const ClueTile& t : b.Clues()) s += std::string(1, static_cast<char>(t.letter)) + std::to_string(t.size);
    for (int n : {b.numPlacedLetters, b.numCorrectLetters, b.numPlacedAnsLetters, b.numCorrectAnsLetters})
        s += ' ' + std::to_string(n);
    return s;
}

// A move is the origin emptied, the target emptied, the target's letter put at the origin when it
// fits there, the letter put at the target: each case makes the move on a board set up by
// placings, and checks it against the same placings made one by one.
TEST(Board, AMovedLetterEndsWhereTheSamePlacingsWouldPutIt) {
    struct Step {
        int r, c;
        char16_t letter;
        CellStatus status = RECEPTACLE_NORMAL;
    };
    struct Case {
        const char* name;
        std::vector<Step> setUp;
        CellRef from, to;
        bool swapped;
        std::vector<Step> same;  // the placings the move stands for
    };
    const std::vector<Case> cases = {
        {"along its row", {{1, 1, u'A'}}, {1, 1}, {1, 0}, false, {{1, 1, u' '}, {1, 0, u'A'}}},
        {"along its column", {{1, 0, u'T'}}, {1, 0}, {2, 0}, false, {{1, 0, u' '}, {2, 0, u'T'}}},
        {"onto a letter that fits the origin: a swap", {{1, 0, u'T'}, {1, 1, u'A'}}, {1, 0}, {1, 1}, true,
         {{1, 0, u' '}, {1, 1, u' '}, {1, 0, u'A'}, {1, 1, u'T'}}},
        // Column 0 has no E: the E goes back to its piles and the origin stays empty.
        {"onto a letter the origin's column lacks", {{1, 0, u'T'}, {1, 1, u'E'}}, {1, 0}, {1, 1}, false,
         {{1, 0, u' '}, {1, 1, u' '}, {1, 1, u'T'}}},
        {"a letter marked wrong is normal again", {{1, 0, u'T', RECEPTACLE_WRONG}}, {1, 0}, {1, 1}, false,
         {{1, 0, u' '}, {1, 1, u'T'}}},
        {"onto a ringed cell: its mirror follows", {{1, 0, u'A'}}, {1, 0}, {0, 0}, false,
         {{1, 0, u' '}, {0, 0, u'A'}}},
    };
    for (const Case& k : cases) {
        Board moved(Cats()), placed(Cats());
        for (const Step& s : k.setUp) {
            moved.PlaceLetterAt(s.r, s.c, s.letter, s.status);
            placed.PlaceLetterAt(s.r, s.c, s.letter, s.status);
        }
        const char16_t letter = moved.Cell(k.from.row, k.from.col).letter;
        const BoardMove move = moved.MoveLetter(k.from, k.to);
        for (const Step& s : k.same) placed.PlaceLetterAt(s.r, s.c, s.letter, s.status);
        EXPECT_TRUE(move.moved) << k.name;
        EXPECT_EQ(move.swapped, k.swapped) << k.name;
        EXPECT_EQ(move.letter, letter) << k.name;
        EXPECT_EQ(Snapshot(moved), Snapshot(placed)) << k.name;
        ASSERT_EQ(move.changes.size(), k.same.size()) << k.name;
        for (size_t i = 0; i < k.same.size(); ++i)
            EXPECT_EQ(move.changes[i].cell, (CellRef{k.same[i].r, k.same[i].c})) << k.name << " change " << i;
        EXPECT_EQ(move.changes.back().cell, k.to) << k.name << ": the moved letter is placed last";
    }
}

TEST(Board, AMoveTheRulesDoNotAllowChangesNothing) {
    struct Case {
        const char* name;
        CellRef from, to;
    };
    // Set up: C hinted (locked) at (0, 0), A right at (1, 0), T wrong at (1, 1), E right at (1, 2),
    // A right at (2, 2).
    const std::vector<Case> cases = {
        {"from an empty cell", {2, 0}, {2, 1}},
        {"from a locked cell", {0, 0}, {0, 1}},
        {"from a fixed character", {0, 3}, {0, 2}},
        {"onto a locked cell", {1, 0}, {0, 0}},
        {"onto a gap", {1, 1}, {1, 3}},
        {"off the grid", {1, 1}, {1, 7}},
        {"onto itself", {1, 1}, {1, 1}},
        {"onto a cell holding the same letter", {1, 0}, {2, 2}},
        {"to the answer line", {1, 1}, {-1, 0}},
        {"where the target's column has no copy left", {2, 2}, {2, 0}},
        {"where the target's row has no such letter", {1, 2}, {0, 2}},
    };
    for (const Case& k : cases) {
        Board b(Cats());
        b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_LOCKED);
        b.PlaceLetterAt(1, 0, u'A', RECEPTACLE_NORMAL);
        b.PlaceLetterAt(1, 1, u'T', RECEPTACLE_NORMAL);
        b.PlaceLetterAt(1, 2, u'E', RECEPTACLE_NORMAL);
        b.PlaceLetterAt(2, 2, u'A', RECEPTACLE_NORMAL);
        const std::string before = Snapshot(b);
        const BoardMove move = b.MoveLetter(k.from, k.to);
        EXPECT_FALSE(move.moved) << k.name;
        EXPECT_TRUE(move.changes.empty()) << k.name;
        EXPECT_EQ(Snapshot(b), before) << k.name;
    }
}

TEST(Board, MovesOnTheAnswerLineStayInTheirWordAndAlwaysSwap) {
    const PuzzleData p = Cats();
    Board b(p);
    SolveGrid(b, p);
    b.PlaceAnsLetterAt(0, u'A', RECEPTACLE_NORMAL);
    b.PlaceAnsLetterAt(1, u'C', RECEPTACLE_NORMAL);
    b.PlaceAnsLetterAt(4, u'O', RECEPTACLE_NORMAL);
    const std::string before = Snapshot(b);
    EXPECT_FALSE(b.MoveLetter({-1, 0}, {-1, 5}).moved) << "K's word is not A's";
    EXPECT_FALSE(b.MoveLetter({-1, 0}, {1, 1}).moved) << "never into the grid";
    EXPECT_EQ(Snapshot(b), before);

    const BoardMove swap = b.MoveLetter({-1, 0}, {-1, 1});
    EXPECT_TRUE(swap.swapped);
    EXPECT_EQ(swap.displaced, u'C');
    EXPECT_EQ(b.AnsCell(0).letter, u'C');
    EXPECT_EQ(b.AnsCell(1).letter, u'A');
    EXPECT_EQ(b.numCorrectAnsLetters, 3);
    EXPECT_EQ(b.numPlacedAnsLetters, 3);
    for (const ClueTile& t : b.Clues())
        EXPECT_EQ(t.size, t.letter == u'T' || t.letter == u'K' ? 1 : 0) << static_cast<char>(t.letter);

    const BoardMove slide = b.MoveLetter({-1, 4}, {-1, 5});
    EXPECT_FALSE(slide.swapped);
    EXPECT_EQ(b.AnsCell(5).letter, u'O');
    EXPECT_EQ(b.numCorrectAnsLetters, 2);
}

// On the grid a move never solves: it leaves its origin empty, and a swap that would finish a
// full grid needs a copy more than the column has. On the answer line a swap can.
TEST(Board, AMoveCanBeTheOneThatSolvesTheAnswer) {
    const PuzzleData p = Cats();
    Board b(p);
    SolveGrid(b, p);
    const char16_t answer[] = u"CTA KO";
    for (int k = 0; k < 6; ++k)
        if (b.IsAnsCell(k)) b.PlaceAnsLetterAt(k, answer[k], RECEPTACLE_NORMAL);
    b.MoveLetter({-1, 1}, {-1, 2});
    ASSERT_TRUE(b.AnswerFilled());
    EXPECT_FALSE(b.AnswerSolved());
    b.MoveLetter({-1, 5}, {-1, 4});
    EXPECT_TRUE(b.AnswerSolved());
}

TEST(Board, AnswerLettersComeFromTheirWordsTilesAndGoBackToThem) {
    const PuzzleData p = Cats();
    Board b(p);
    SolveGrid(b, p);
    ASSERT_EQ(b.AvailableClue(0, u'C'), 2) << "the mirrors of the ringed cells serve word 0";
    EXPECT_EQ(b.AvailableClue(0, u'O'), -1) << "O belongs to word 1";

    b.PlaceAnsLetterAt(0, u'C', RECEPTACLE_NORMAL, 2);  // dropped from its tile
    EXPECT_EQ(b.Clues()[2].size, 0);
    b.PlaceAnsLetterAt(0, u'A', RECEPTACLE_NORMAL);  // over it: C back, A from the first A tile
    EXPECT_EQ(b.Clues()[2].size, 1);
    EXPECT_EQ(b.Clues()[3].size, 0);
    EXPECT_EQ(b.numPlacedAnsLetters, 1);
    EXPECT_EQ(b.numCorrectAnsLetters, 0);

    const char16_t answer[] = u"CAT OK";
    for (int k = 0; k < 6; ++k)
        if (b.IsAnsCell(k)) b.PlaceAnsLetterAt(k, answer[k], RECEPTACLE_NORMAL);
    EXPECT_TRUE(b.AnswerFilled());
    EXPECT_TRUE(b.AnswerSolved());
    for (const ClueTile& t : b.Clues()) EXPECT_EQ(t.size, 0);
    b.LockAnswerLine();
    EXPECT_EQ(b.AnsCell(5).status, RECEPTACLE_LOCKED);
}

TEST(Board, HintSearchesFindTheFirstEmptyCellAndTheWrongCopyToFree) {
    const PuzzleData p = Cats();
    Board b(p);
    EXPECT_EQ(b.FirstEmptyCell(), (CellRef{0, 0}));
    b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_LOCKED);
    EXPECT_EQ(b.FirstEmptyCell(), (CellRef{0, 1})) << "row by row, fixed characters skipped";

    // Row 1's only A stands wrongly in column 1: a hint for (1, 0) must free it first; column 0
    // still has its A.
    b.PlaceLetterAt(1, 1, u'A', RECEPTACLE_NORMAL);
    EXPECT_EQ(b.CopyToFree(Axis::Row, 1, u'A'), (CellRef{1, 1}));
    EXPECT_EQ(b.CopyToFree(Axis::Column, 0, u'A'), CellRef{});
    // Column 1's A pile is empty too, but its A is the wrong one in row 1 as well.
    EXPECT_EQ(b.CopyToFree(Axis::Column, 1, u'A'), (CellRef{1, 1}));

    SolveGrid(b, p);
    EXPECT_EQ(b.FirstEmptyAnsCell(), (CellRef{-1, 0}));
    EXPECT_EQ(b.FirstEmptyAnsCell(1), (CellRef{-1, 4})) << "the first empty cell of word 1";
    b.PlaceAnsLetterAt(4, u'K', RECEPTACLE_NORMAL);
    EXPECT_EQ(b.WrongAnsCopy(u'K', 1), 4);
    EXPECT_EQ(b.WrongAnsCopy(u'K', 0), -1);
}

TEST(Board, TheInspectorMarksOnlyUnmarkedWrongLettersColumnByColumn) {
    const PuzzleData p = Cats();
    Board b(p);
    b.PlaceLetterAt(2, 0, u'A', RECEPTACLE_NORMAL);  // wrong
    b.PlaceLetterAt(1, 0, u'T', RECEPTACLE_NORMAL);  // wrong
    b.PlaceLetterAt(0, 1, u'A', RECEPTACLE_NORMAL);  // right
    b.PlaceLetterAt(2, 1, u'A', RECEPTACLE_LOCKED);  // wrong but locked: never marked
    int already = -1;
    std::vector<CellRef> marks = b.InspectorMarks(&already);
    EXPECT_EQ(marks, (std::vector<CellRef>{{1, 0}, {2, 0}}));
    EXPECT_EQ(already, 0);
    for (const CellRef& m : marks) b.MarkWrong(m);
    marks = b.InspectorMarks(&already);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(already, 2);

    SolveGrid(b, p);
    b.PlaceAnsLetterAt(0, u'T', RECEPTACLE_NORMAL);
    b.PlaceAnsLetterAt(2, u'T', RECEPTACLE_NORMAL);
    EXPECT_EQ(b.InspectorMarks(&already), (std::vector<CellRef>{{-1, 0}})) << "the answer line once the grid is done";
}

TEST(Board, AutoCompleteForcesOnlyLettersWhosePilesMeetAsManyCells) {
    struct Case {
        const char* name;
        std::vector<std::u16string> rows;
        std::vector<ForcedLetter> forced;
    };
    const std::vector<Case> cases = {
        // Every letter could go to two cells: nothing is forced.
        {"two cells for every pile", {u"=A=B", u"=B=A"}, {}},
        {"two rows sharing no letters", {u"=A=B", u"=C=D"}, {{0, 0, u'A'}, {0, 1, u'B'}, {1, 0, u'C'}, {1, 1, u'D'}}},
        {"a column of one letter", {u"=E=X", u"=E=Y"}, {{0, 0, u'E'}, {0, 1, u'X'}, {1, 0, u'E'}, {1, 1, u'Y'}}},
    };
    for (const Case& k : cases) {
        PuzzleData p;
        p.puzzleRows = k.rows;
        p.numRowsImmutable = static_cast<int32_t>(k.rows.size());
        p.numColsImmutable = static_cast<int32_t>(k.rows[0].size() / 2);
        ExpandBoardModel(p);
        const Board b(p);
        const std::vector<ForcedLetter> forced = b.ForcedLetters();
        ASSERT_EQ(forced.size(), k.forced.size()) << k.name;
        for (size_t i = 0; i < forced.size(); ++i) {
            EXPECT_EQ(forced[i].row, k.forced[i].row) << k.name;
            EXPECT_EQ(forced[i].col, k.forced[i].col) << k.name;
            EXPECT_EQ(forced[i].letter, k.forced[i].letter) << k.name;
        }
    }
}

TEST(Board, AWrongLetterThatMisleadsTheCountForcesNothingWrong) {
    // Row 0 and row 1 both hold A and B; with B wrongly in (0, 0), row 0's A can only go to (0, 1)
    // by the count, which is not its place: it is not forced.
    PuzzleData p;
    p.puzzleRows = {u"=A=B", u"=B=A"};
    p.numRowsImmutable = 2;
    p.numColsImmutable = 2;
    ExpandBoardModel(p);
    Board b(p);
    b.PlaceLetterAt(0, 0, u'B', RECEPTACLE_NORMAL);
    for (const ForcedLetter& f : b.ForcedLetters()) EXPECT_EQ(f.letter, p.puzzleCharArray[f.row][f.col]) << f.row << f.col;
}

TEST(SaveRecord, AGridAndAnAnswerLineReadBackIntoAFreshBoardAsTheyWere) {
    const PuzzleData p = Cats();
    Board b(p);
    b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_LOCKED);
    b.PlaceLetterAt(1, 0, u'T', RECEPTACLE_NORMAL);
    b.MarkWrong({1, 0});
    b.PlaceLetterAt(2, 2, u'A', RECEPTACLE_NORMAL);
    EXPECT_EQ(SaveRecord::GridRow(b, 0), u"*C- - *!");
    EXPECT_EQ(SaveRecord::GridRow(b, 1), u"xT- - - ");

    Board again(p);
    for (int r = 0; r < 3; ++r) SaveRecord::RestoreGridRow(again, r, SaveRecord::GridRow(b, r));
    EXPECT_EQ(GridText(again), GridText(b));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(again.Cell(r, c).status, b.Cell(r, c).status) << r << c;
    EXPECT_EQ(again.numPlacedLetters, b.numPlacedLetters);
    EXPECT_EQ(again.numCorrectLetters, b.numCorrectLetters);
    EXPECT_EQ(PileSize(again, Axis::Row, 1, u'T'), 0);

    SolveGrid(b, p);
    b.PlaceAnsLetterAt(0, u'C', RECEPTACLE_LOCKED);
    b.PlaceAnsLetterAt(5, u'O', RECEPTACLE_NORMAL);
    EXPECT_EQ(SaveRecord::AnswerLine(b), u"*C: : - : :O");
    Board line(p);
    SolveGrid(line, p);
    SaveRecord::RestoreAnswerLine(line, SaveRecord::AnswerLine(b));
    EXPECT_EQ(line.AnsCell(0).letter, u'C');
    EXPECT_EQ(line.AnsCell(0).status, RECEPTACLE_LOCKED);
    EXPECT_EQ(line.AnsCell(5).letter, u'O');
    EXPECT_EQ(line.numPlacedAnsLetters, 2);

    EXPECT_EQ(SaveRecord::PowerupFlags({true, false, true}), "101");
    EXPECT_EQ(SaveRecord::ReadPowerupFlags("1x"), (std::array<bool, 3>{true, false, false}));
}

TEST(SaveRecord, ADamagedRowPutsBackOnlyWhatTheBoardCouldHaveTaken) {
    struct Case {
        const char* name;
        std::u16string row1;
        std::u16string grid;
    };
    const std::vector<Case> cases = {
        {"an unknown mark is skipped", u"?A:T- - ", u"   !/ T #/   #/"},
        {"a letter with no copy left in its piles is left out", u":A:A:A- ", u"   !/A  #/   #/"},
        {"a letter foreign to the row is left out", u":Z- - - ", u"   !/   #/   #/"},
        {"a letter on the gap is ignored", u"- - - :A", u"   !/   #/   #/"},
        {"a short row fills what it has", u":A", u"   !/A  #/   #/"},
    };
    for (const Case& k : cases) {
        Board b(Cats());
        SaveRecord::RestoreGridRow(b, 1, k.row1);
        EXPECT_EQ(GridText(b), k.grid) << k.name;
        EXPECT_GE(PileSize(b, Axis::Row, 1, u'A'), 0) << k.name;
    }
    Board b(Cats());
    SaveRecord::RestoreGridRow(b, 0, u":X:A:T:?");
    EXPECT_EQ(b.Cell(0, 3).letter, u'!') << "a fixed character never changes";
}

}  // namespace
