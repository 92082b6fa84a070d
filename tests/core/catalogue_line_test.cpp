// The catalogue line format in both directions: what the builder writes the loader reads back
// field for field, and a line the loader refuses says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CatalogueLine.h"
#include "core/Text.h"

namespace {

// Sends catalogue lines through ReadPuzzleLine and WritePuzzleLine and expects the same UTF-8 text
// back, then feeds in faulty lines and compares the fault text. The reader returns an empty result
// on failure and puts the reason in the string passed by reference.
TEST(CatalogueLine, APuzzleLineReadsBackIntoTheLineItCameFrom) {
    const std::vector<std::string> lines = {
        "1|Cats|0C0A0T-!+=A=T=E- +=T=E=A- |Test Speaker|A small test~grid:|What is it?|#C#A#T- 1O1K",
        "3|Ünïcödé|0É=T=É|Zoë|* said~so|Who?|#É",
    };
    for (const std::string& text : lines) {
        std::string fault;
        const auto read = CatalogueLine::ReadPuzzleLine(vl::Utf8ToU16(text), fault);
        ASSERT_TRUE(read) << text << ": " << fault;
        EXPECT_EQ(CatalogueLine::WritePuzzleLine(*read), text);
    }
    std::string fault;
    const auto cats = CatalogueLine::ReadPuzzleLine(vl::Utf8ToU16(lines[0]), fault);
    ASSERT_TRUE(cats);
    EXPECT_EQ(cats->difficulty, 1);
    EXPECT_EQ(cats->rows.size(), 3u);
    EXPECT_EQ(cats->intro, u"A small test~grid:") << "line breaks are the loader's to fill in";
}

TEST(CatalogueLine, PackLinesAndFaultyPuzzleLines) {
    EXPECT_EQ(CatalogueLine::WritePackLine(CatalogueLine::EXTRA_MARK, u"Wit & Wisdom"), "$|Wit & Wisdom");
    // The first character tells the two kinds of line apart: a pack mark such as S, or the
    // difficulty digit of a puzzle line.
    EXPECT_TRUE(CatalogueLine::IsPackMark(u'S'));
    EXPECT_FALSE(CatalogueLine::IsPackMark(u'1'));
    struct Case {
        const char* line;
        const char* fault;
    };
    // Row lengths are reported in characters, two to a cell, and rows count from 1: "=A=B" has 4
    // and "=C" has 2.
    const std::vector<Case> cases = {
        {"=A", "a puzzle line has seven fields separated by \"|\", this one has 1"},
        {"1|T|=A|S|I|R", "a puzzle line has seven fields separated by \"|\", this one has 6"},
        {"4|T|=A|S|I|R|#A", "the difficulty must be 1, 2 or 3, not \"4\""},
        {"1|T|=A=B+=C|S|I|R|#A", "grid row 2 has 2 characters but row 1 has 4; all rows must be equally long"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier message from passing for this one.
        std::string fault;
        EXPECT_FALSE(CatalogueLine::ReadPuzzleLine(vl::Utf8ToU16(c.line), fault)) << c.line;
        EXPECT_EQ(fault, c.fault) << c.line;
    }
}

}  // namespace
