// A player's own quotation or riddle made into a puzzle: what fits is made with exactly one
// filling (revealing letters where the layout alone has more), and what cannot be made is refused
// with the reason the player has to act on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/maker/FillingSolver.h"
#include "core/maker/OwnPuzzle.h"
#include "core/maker/PileBoard.h"

namespace {

using vl::maker::OwnPuzzle;
using vl::maker::OwnPuzzleFault;
using vl::maker::OwnPuzzleRequest;

// Counts the fillings of a finished puzzle line with the solver, apart from what the maker
// reports. A row holds two characters a cell, a mark and then the letter, and a cell marked '-' is
// fixed or a gap, so it becomes a space: 0C-! gives "C ". The count stops at 3, which is enough to
// tell one filling from several.
int Fillings(const PuzzleLine& p) {
    std::vector<std::u16string> letters;
    for (const auto& row : p.rows) {
        std::u16string r;
        // Testing c + 1 against the size keeps row[c + 1] inside the row, and an empty row simply
        // gives no cells.
        for (size_t c = 0; c + 1 < row.size(); c += 2) r += row[c] == u'-' ? u' ' : row[c + 1];
        letters.push_back(r);
    }
    return vl::maker::FillingSolver(vl::maker::PileBoard::FromSolution(letters)).Count(3).count;
}

// A fixed cell is counted only when it shows a letter from A to Z, so gaps and punctuation, which
// carry the same '-' mark, are left out.
int FixedLetterCells(const PuzzleLine& p) {
    int n = 0;
    for (const auto& row : p.rows)
        for (size_t c = 0; c + 1 < row.size(); c += 2) n += row[c] == u'-' && row[c + 1] >= u'A' && row[c + 1] <= u'Z';
    return n;
}

TEST(OwnPuzzle, MakesOrRefusesWithTheReasonToActOn) {
    // A request lists whether it is a riddle, the text, the speaker or answer, and the title,
    // where an empty title leaves the choice to the maker.
    struct Case {
        const char* name;
        OwnPuzzleRequest request;
        OwnPuzzleFault fault;
        const char* messageHas;  // part of the message the player reads
    };
    const std::string sixteenRows(16 * 7, 'a');
    // The refused rows sit well past their limits: the long word has 34 letters for a row of 16,
    // the speaker takes 22 characters and the title 34 against 24. "Less is more." has 4 + 2 + 4 =
    // 10 letters, the number its message must name.
    const std::vector<Case> cases = {
        {"fits", {false, "Well begun is half done, and the rest follows.", "Aristotle", ""}, OwnPuzzleFault::None, ""},
        {"riddle", {true, "What has keys but cannot open a single lock?", "A piano", ""}, OwnPuzzleFault::None, ""},
        {"typographic quotes and a dash read as plain",
         {false, "\u201CIt\u2019s never too late \u2013 to be what you might have been.\u201D", "George Eliot", ""},
         OwnPuzzleFault::None, ""},
        {"nothing typed", {false, "   ", "Someone", ""}, OwnPuzzleFault::NoText, "Type a quotation"},
        {"no speaker", {false, "Well begun is half done, and the rest follows.", "", ""}, OwnPuzzleFault::NoAnswer,
         "who said it"},
        {"too long for six rows of sixteen",
         {false,
          "It is a truth universally acknowledged that a single man in possession of a good fortune must be in "
          "want of a wife, however little known",
          "Jane Austen", ""},
         OwnPuzzleFault::TooLong, "six rows of sixteen"},
        {"a word wider than a row", {false, "Supercalifragilisticexpialidocious is a word indeed", "Mary", ""},
         OwnPuzzleFault::TooLong, "SUPERCALIFRAGILISTICEXPIALIDOCIOUS"},
        {"speaker longer than sixteen",
         {false, "Well begun is half done, and the rest follows.", "Bartholomew Fitzgerald", ""},
         OwnPuzzleFault::AnswerTooLong, "sixteen"},
        {"fewer than sixteen letters", {false, "Less is more.", "Mies", ""}, OwnPuzzleFault::TooFewLetters,
         "has 10 letters"},
        {"a character the board cannot show", {false, "Well begun is half done \U0001F600 and the rest.", "Aristotle", ""},
         OwnPuzzleFault::BadCharacters, "\U0001F600"},
        {"a field separator in the text", {false, "Well begun | is half done, and the rest.", "Aristotle", ""},
         OwnPuzzleFault::BadCharacters, "\"|\""},
        {"an accented letter", {false, "Caf\u00E9 au lait every morning makes me happy", "Anon", ""},
         OwnPuzzleFault::BadCharacters, "\u00E9"},
        {"title too long", {false, "Well begun is half done, and the rest follows.", "Aristotle", "A title far too long for the board"},
         OwnPuzzleFault::TitleTooLong, "24"},
        {"anagrams in every order have no layout with one filling",
         {false, "stop pots tops spot stop pots tops spot", "Anon", ""}, OwnPuzzleFault::NotUnique, "one filling"},
    };
    for (const Case& c : cases) {
        const auto r = OwnPuzzle::Make(c.request);
        EXPECT_EQ(r.fault, c.fault) << c.name << ": " << r.message;
        // An empty messageHas is found at position 0 of any string, so the rows that succeed pass
        // here whatever their message is.
        EXPECT_NE(r.message.find(c.messageHas), std::string::npos) << c.name << ": " << r.message;
        if (c.fault == OwnPuzzleFault::None) {
            EXPECT_TRUE(r.Made()) << c.name;
            EXPECT_EQ(Fillings(r.line), 1) << c.name;
            EXPECT_LE(r.line.rows.size(), 6u) << c.name;
            // Half the length is the width in cells, as each cell takes two characters. Looking at
            // the first row is enough, because Fillings has just built a PileBoard from these rows
            // and that throws when their lengths differ.
            EXPECT_LE(r.line.rows[0].size() / 2, 16u) << c.name;
        } else {
            // A refusal must not hand back a half-made board that a caller could go on to show.
            EXPECT_TRUE(r.line.rows.empty()) << c.name;
        }
    }
}

TEST(OwnPuzzle, AQuotationWithManyFillingsIsMadeUniqueByRevealedLetters) {
    // Short words of the same few letters: no layout has one filling by itself.
    const auto r = OwnPuzzle::Make({false, "Eat at a tea tent at ten at a neat seat.", "Anon", ""});
    // An assertion and not an expectation, since the checks below need a finished line to look at.
    ASSERT_TRUE(r.Made()) << r.message;
    EXPECT_GT(r.revealed, 0);
    // The letters shown in the grid and the reported number must agree: a revealed letter is
    // written as a fixed cell, and no other letter may be fixed.
    EXPECT_EQ(FixedLetterCells(r.line), r.revealed);
    EXPECT_EQ(Fillings(r.line), 1);
}

TEST(OwnPuzzle, TheTitleTypedIsKeptAndTheSameTextMakesTheSamePuzzle) {
    const OwnPuzzleRequest request{false, "Well begun is half done, and the rest follows.", "Aristotle", "For Sam"};
    const auto a = OwnPuzzle::Make(request), b = OwnPuzzle::Make(request);
    ASSERT_TRUE(a.Made());
    EXPECT_EQ(a.line.title, u"For Sam");
    EXPECT_EQ(a.line.speaker, u"Aristotle");
    // Comparing the written lines covers the layout, the marks and the texts together. The two
    // calls share nothing but the request, so a layout that depended on the time or on an earlier
    // call would show up here.
    EXPECT_EQ(CatalogueLine::WritePuzzleLine(a.line), CatalogueLine::WritePuzzleLine(b.line));
    EXPECT_FALSE(OwnPuzzle::Make({false, request.text, request.answer, ""}).line.title.empty())
        << "the maker chooses a title when none is typed";
}

}  // namespace
