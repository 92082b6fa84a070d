// Undo and redo on the core alone: every step of a play undone and redone gives back exactly the
// board it was, piles, clue tiles and counters included; a new step drops what was undone; a
// barrier forgets the steps; a board changed behind the history's back is never written over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/BoardModel.h"
#include "core/PlayHistory.h"
#include "core/PuzzleData.h"

namespace {

// C A T !   answer C A T _ O K (C, A, T lent by the ringed top row)
// A T E
// T E A
PuzzleData Cats() {
    PuzzleData p;
    p.puzzleRows = {u"0C0A0T-!", u"=A=T=E- ", u"=T=E=A- "};
    p.puzzleRiddleAns = u"#C#A#T- 1O1K";
    p.numRowsImmutable = 3;
    p.numColsImmutable = 4;
    p.numAnsColsImmutable = 6;
    ExpandBoardModel(p);
    return p;
}

// Everything a player could see of a board, in one string.
std::string Seen(const Board& b) {
    std::string s;
    auto ch = [&](char16_t c) { s += static_cast<char>(c); };
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) {
            ch(b.Cell(r, c).letter);
            s += std::to_string(static_cast<int>(b.Cell(r, c).status));
        }
    s += '|';
    for (int k = 0; k < b.AnsCols(); ++k) ch(b.AnsCell(k).letter);
    s += '|';
    for (Axis a : {Axis::Row, Axis::Column})
        for (int line = 0; line < (a == Axis::Row ? b.Rows() : b.Cols()); ++line)
            for (const LetterPile& p : b.Piles(a, line)) s += std::to_string(p.size);
    s += '|';
    for (const ClueTile& t : b.Clues()) s += std::to_string(t.size) + static_cast<char>(t.letter);
    s += '|' + std::to_string(b.numPlacedLetters) + ',' + std::to_string(b.numCorrectLetters) + ',' +
         std::to_string(b.numPlacedAnsLetters) + ',' + std::to_string(b.numCorrectAnsLetters);
    return s;
}

TEST(PlayHistory, EveryStepUndoneAndRedoneGivesBackTheBoardItWas) {
    const PuzzleData p = Cats();
    Board b(p);
    PlayHistory h;
    h.Restart(b);
    struct Action {
        const char* what;
        std::function<void(Board&)> act;
    };
    const std::vector<Action> play = {
        {"place C", [](Board& x) { x.PlaceLetterAt(0, 0, u'C', RECEPTACLE_NORMAL); }},
        {"place T where A goes", [](Board& x) { x.PlaceLetterAt(0, 1, u'T', RECEPTACLE_NORMAL); }},
        {"move T along its row", [](Board& x) { x.MoveLetter({0, 1}, {0, 2}); }},
        {"place A", [](Board& x) { x.PlaceLetterAt(0, 1, u'A', RECEPTACLE_NORMAL); }},
        {"place E, T wrong way round", [](Board& x) {
             x.PlaceLetterAt(1, 1, u'E', RECEPTACLE_NORMAL);
             x.PlaceLetterAt(1, 2, u'T', RECEPTACLE_NORMAL);
         }},
        {"swap them", [](Board& x) { x.MoveLetter({1, 1}, {1, 2}); }},
        {"take C back", [](Board& x) { x.PlaceLetterAt(0, 0, u' ', RECEPTACLE_NORMAL); }},
        {"drop T over the A", [](Board& x) { x.PlaceLetterAt(0, 1, u'T', RECEPTACLE_NORMAL); }},
    };
    std::vector<std::string> states = {Seen(b)};
    for (const Action& a : play) {
        a.act(b);
        ASSERT_TRUE(h.Notice(b)) << a.what;
        EXPECT_FALSE(h.Notice(b)) << a.what << ": nothing changed since";
        states.push_back(Seen(b));
    }
    EXPECT_EQ(h.UndoSteps(), play.size());
    for (size_t i = play.size(); i-- > 0;) {
        EXPECT_FALSE(h.Undo(b).empty()) << play[i].what;
        EXPECT_EQ(Seen(b), states[i]) << "undoing " << play[i].what;
        EXPECT_FALSE(h.Notice(b)) << "an undo is not a step of its own";
    }
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.Undo(b).empty());
    for (size_t i = 0; i < play.size(); ++i) {
        EXPECT_FALSE(h.Redo(b).empty()) << play[i].what;
        EXPECT_EQ(Seen(b), states[i + 1]) << "redoing " << play[i].what;
    }
    EXPECT_FALSE(h.CanRedo());
}

TEST(PlayHistory, ANewStepDropsWhatWasUndoneAndABarrierForgetsEverything) {
    Board b(Cats());
    PlayHistory h;
    h.Restart(b);
    b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_NORMAL);
    h.Notice(b);
    b.PlaceLetterAt(0, 1, u'A', RECEPTACLE_NORMAL);
    h.Notice(b);
    h.Undo(b);
    ASSERT_TRUE(h.CanRedo());
    b.PlaceLetterAt(1, 0, u'A', RECEPTACLE_NORMAL);
    h.Notice(b);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.UndoSteps(), 2u);

    // A hint's locked letter, then the barrier: its coins are spent, nothing before it comes back.
    b.PlaceLetterAt(2, 0, u'T', RECEPTACLE_LOCKED);
    h.Restart(b);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_TRUE(h.Undo(b).empty());
    EXPECT_EQ(b.Cell(2, 0).letter, u'T');
    EXPECT_EQ(b.Cell(0, 0).letter, u'C');
}

TEST(PlayHistory, ABoardChangedBehindItsBackIsNeverWrittenOver) {
    Board b(Cats());
    PlayHistory h;
    h.Restart(b);
    b.PlaceLetterAt(0, 0, u'C', RECEPTACLE_NORMAL);
    h.Notice(b);
    b.PlaceLetterAt(0, 0, u'A', RECEPTACLE_NORMAL);  // not noticed
    EXPECT_TRUE(h.Undo(b).empty());
    EXPECT_EQ(b.Cell(0, 0).letter, u'A');
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

}  // namespace
