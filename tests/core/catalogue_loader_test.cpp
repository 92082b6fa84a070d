// The catalogue loader: line grammar, substitutions, positions, kinds and dates, and the refusal
// of a faulty catalogue with the file and line of its first fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PuzzleCatalogue.h"
#include "core/Calendar.h"
#include "core/Resources.h"
#include "core/Text.h"

namespace {

namespace fs = std::filesystem;

// A small sound puzzle line: grid "AB C" with A and B ringed for the answer word "AB".
const std::string kPuzzle = "1|Title|0A0B- =C|Speaker|Intro|Riddle|#A#B";

// Returns a pack line followed by ten copies of one puzzle line, eleven lines in all. Blocks
// joined together therefore have their pack lines at 1, 12, 23 and so on, and the line numbers
// expected by the fault tests rest on that.
std::string PackBlock(const std::string& packLine, const std::string& puzzle = kPuzzle) {
    std::string s = packLine + "\n";
    for (int i = 0; i < 10; ++i) s += puzzle + "\n";
    return s;
}

// Keeps the order the loader demands: the starter pack, then the extra packs, then the monthly
// ones. Archive(1, 1) gives three blocks, 33 lines with a break after the last; Archive(3, 9)
// gives 13 packs with 130 puzzles.
std::string Archive(int extraPacks, int monthlyPacks) {
    std::string s = PackBlock("S|Starter pack");
    for (int i = 0; i < extraPacks; ++i) s += PackBlock("$|Extra " + std::to_string(i));
    for (int i = 0; i < monthlyPacks; ++i) s += PackBlock("*|Month " + std::to_string(i));
    return s;
}

std::string Daily(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kPuzzle + "\n";
    return s;
}

// Hands text straight to the parser under the made-up file name "F.txt", with no file involved.
// Tests about raw bytes, size or missing files have to go through LoadCatalogue and a TempDataDir
// instead.
CatalogueResult Load(CatalogueState& cat, const std::string& text, CatalogueKind type) {
    return LoadPuzzleData(cat, vl::Utf8ToU16(text), "F.txt", type);
}

std::u16string U(const std::string& s) { return vl::Utf8ToU16(s); }

// Owns a fresh directory for the length of one test, which stands in for the data directory of the
// loader. The destructor deletes it with its contents, so a path taken from it must not be used
// after the object is gone.
class TempDataDir {
public:
    TempDataDir() {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/versilo-catalogue-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~TempDataDir() { fs::remove_all(dir_); }
    void Write(const std::string& resource, const std::string& text) const {
        // Binary mode keeps line breaks and malformed bytes as given, which the tests of byte
        // positions need. The temporary stream closes at the end of the statement, so the text is
        // on disk before a loader opens the file.
        std::ofstream(dir_ / (resource + ".txt"), std::ios::binary) << text;
    }
    std::string Path() const { return dir_.string(); }

private:
    fs::path dir_;
};

TEST(CatalogueGrammar, PuzzleLineFieldsAndSubstitutions) {
    CatalogueState cat;
    // The grid field holds two rows parted by "+", each cell being two characters, a type and its
    // content. Rings 0E and 0G supply the letters of answer word 0, "EG"; after the separator "- "
    // comes word 1, whose only letter X is given, so the line passes the clue check.
    const std::string line =
        "3|A Title|=A=B=C=D+0E=F- 0G|Mr~Tilde|Said *:~\"well\" * said|Who*~is it?|#E#G- 1X";
    CatalogueResult r = Load(cat, line + "\n", KEY_POTD);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(cat.puzzles.size(), 1u);
    const PuzzleData& p = cat.puzzles[0];
    EXPECT_EQ(p.puzzleDiff, 3);
    EXPECT_EQ(p.puzzleTitle, u"A Title");
    EXPECT_EQ(p.puzzleSpeaker, u"Mr~Tilde");
    // Line breaks first, then the speaker: the speaker's own "~" survives.
    EXPECT_EQ(p.puzzleIntro, u"Said Mr~Tilde:\n\"well\" Mr~Tilde said");
    // The riddle keeps its "*": only the intro names the speaker.
    EXPECT_EQ(p.puzzleRiddle, u"Who*\nis it?");
    EXPECT_EQ(p.puzzleRiddleAns, u"#E#G- 1X");
    EXPECT_EQ(p.puzzleRows, (std::vector<std::u16string>{u"=A=B=C=D", u"0E=F- 0G"}));
    // Columns are half the row's characters: "=A=B=C=D" has 8, so 4 columns. The answer line
    // "#E#G- 1X" also has 8 and counts 4 cells, its separator included.
    EXPECT_EQ(p.numRowsImmutable, 2);
    EXPECT_EQ(p.numColsImmutable, 4);
    EXPECT_EQ(p.numAnsColsImmutable, 4);
    EXPECT_EQ(p.score, 0);
    EXPECT_EQ(p.status, NOT_IN_PROGRESS);
    // Loading keeps the rows as text only; the expanded board is a separate step that has not run
    // yet.
    EXPECT_FALSE(p.IsExpanded());
}

TEST(CatalogueGrammar, PackTitleSkipsSecondCharacterWhateverItIs) {
    // The first character gives the kind and the title begins at the third, so "|", a space and
    // "x" in between all lead to the same title. The ten puzzle lines of PackBlock are needed as
    // well, since a pack with fewer is refused.
    for (const char* line : {"S|My Pack", "S My Pack", "SxMy Pack"}) {
        CatalogueState cat;
        ASSERT_TRUE(Load(cat, PackBlock(line), KEY_ARCHIVE).ok) << line;
        ASSERT_EQ(cat.puzzlePacks.size(), 1u);
        EXPECT_EQ(cat.puzzlePacks[0].packTitle, u"My Pack") << line;
    }
}

TEST(CatalogueGrammar, LineBreaksOfEveryKindAndNoLineAfterTheLast) {
    struct Case { const char* name; std::string text; };
    const std::string a = "1|One|0A0B- =C|S|I|R|#A#B", b = "2|Two|0A0B- =C|S|I|R|#A#B";
    // CR LF must count as one break: taken as two it would put a blank line between the puzzles,
    // and a blank line is a fault. A break at the very end closes the last line and opens no new
    // one.
    const std::vector<Case> cases = {
        {"LF", a + "\n" + b + "\n"},  {"LF, no final break", a + "\n" + b},
        {"CR LF", a + "\r\n" + b + "\r\n"}, {"CR", a + "\r" + b + "\r"},
        {"mixed", a + "\r\n" + b},
    };
    for (const Case& c : cases) {
        CatalogueState cat;
        CatalogueResult r = Load(cat, c.text, KEY_POTD);
        ASSERT_TRUE(r.ok) << c.name << ": " << r.message;
        ASSERT_EQ(cat.puzzles.size(), 2u) << c.name;
        EXPECT_EQ(cat.puzzles[0].puzzleTitle, u"One") << c.name;
        EXPECT_EQ(cat.puzzles[1].puzzleDiff, 2) << c.name;
        EXPECT_EQ(cat.puzzles[1].puzzleRiddleAns, u"#A#B") << c.name;  // no stray CR kept
    }
}

TEST(CataloguePositions, PacksKindsAndDatesWithThreeExtraPacks) {
    TempDataDir dir;
    // One starter, three extra and nine monthly packs make 13 packs and 130 archive puzzles. The
    // two daily puzzles follow them in the same list, at positions 130 and 131.
    dir.Write(ARCHIVE_RESOURCE, Archive(3, 9));
    dir.Write(POTD_RESOURCE, Daily(2));
    CatalogueState cat;
    CatalogueResult r = LoadCatalogue(cat, vl::Resources(dir.Path()));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(cat.loaded);
    EXPECT_EQ(cat.numBuyablePacks, 3);
    EXPECT_EQ(cat.numArchivePuzzles, 130);
    EXPECT_EQ(cat.numPuzzlesOfTheDay, 2);
    EXPECT_EQ(cat.numPuzzlePacks, 13);
    ASSERT_EQ(cat.puzzlePacks.size(), 13u);
    ASSERT_EQ(cat.puzzles.size(), 132u);

    EXPECT_EQ(cat.puzzlePacks[0].date, u"Starter");
    EXPECT_EQ(cat.puzzlePacks[0].packTitle, u"Starter pack");
    EXPECT_EQ(cat.puzzlePacks[3].date, u"Extra");
    // -1 marks a pack that belongs to no month; the years of monthly packs count from 0.
    EXPECT_EQ(cat.puzzlePacks[3].yearSinceDeploy, -1);
    // The first monthly pack is pack 4, June 2013; the eighth is January 2014.
    EXPECT_EQ(cat.puzzlePacks[4].packTitle, u"Month 0");
    EXPECT_EQ(cat.puzzlePacks[4].date, U(vl::Date{2013, 6, 1}.Format("MMM yyyy")));
    EXPECT_EQ(cat.puzzlePacks[4].yearSinceDeploy, 0);
    // Pack 11 is seven months after pack 4, so June 2013 becomes January 2014. The year number
    // goes up with the calendar year, not after twelve months, and is already 1 here.
    EXPECT_EQ(cat.puzzlePacks[11].date, U(vl::Date{2014, 1, 1}.Format("MMM yyyy")));
    EXPECT_EQ(cat.puzzlePacks[11].yearSinceDeploy, 1);
    // The highest year number among the packs: the ninth and last monthly pack is February 2014,
    // in year 1.
    EXPECT_EQ(cat.selectorAbsoluteMax[1], 1);
    for (const PuzzlePackData& pack : cat.puzzlePacks) {
        EXPECT_EQ(pack.status, PackStatus::LOCKED);
        EXPECT_FALSE(pack.expandedInBrowser);
    }
    EXPECT_EQ(cat.puzzles[9].date, u"Starter");
    EXPECT_EQ(cat.puzzles[10].date, u"Pack");  // the eleventh puzzle line: the first extra-pack puzzle
    EXPECT_EQ(cat.puzzles[129].date, u"Pack");
    // Archive puzzles carry -1 even when their pack is a monthly one, as position 129 is; only
    // from position 130, the first daily puzzle, do months count from 0.
    EXPECT_EQ(cat.puzzles[129].monthSinceDeploy, -1);
    EXPECT_EQ(cat.puzzles[130].monthSinceDeploy, 0);

    struct Kind { int id; PuzzleType kind; };
    // The kind follows from the counters, so changing this one is enough to move the borders
    // without loading again. With three extra packs the starter takes 0-9, the extras 10-39, the
    // monthly packs 40-99, and daily puzzles begin at 100. The table below tests both sides of
    // each border.
    cat.numArchivePuzzles = 100;  // the positions the kinds are defined against
    for (Kind k : std::vector<Kind>{{0, STARTER_PUZZLE}, {9, STARTER_PUZZLE}, {10, BUYABLE_PACK_PUZZLE},
                                    {39, BUYABLE_PACK_PUZZLE}, {40, MONTHLY_PACK_PUZZLE},
                                    {99, MONTHLY_PACK_PUZZLE}, {100, POTD_PUZZLE}})
        EXPECT_EQ(ReturnPuzzleType(cat, k.id), k.kind) << "position " << k.id;
}

TEST(CataloguePositions, DailyDatesAndMonths) {
    CatalogueState cat;
    // 215 puzzles reach just into the next year: June to December 2013 have 214 days, so index 214
    // is 1 January 2014, month 7 counted from June as 0.
    ASSERT_TRUE(Load(cat, Daily(215), KEY_POTD).ok);
    struct Case { int d; vl::Date day; int month; };
    for (Case c : std::vector<Case>{{0, {2013, 6, 1}, 0}, {29, {2013, 6, 30}, 0}, {30, {2013, 7, 1}, 1},
                                    {214, {2014, 1, 1}, 7}}) {
        EXPECT_EQ(cat.puzzles[c.d].date, U(c.day.Format("d"))) << "daily puzzle " << c.d;
        EXPECT_EQ(cat.puzzles[c.d].monthSinceDeploy, c.month) << "daily puzzle " << c.d;
    }
    // Slot 0 holds the highest month of the daily puzzles, while slot 1, checked in the test
    // above, holds the highest year of the packs.
    EXPECT_EQ(cat.selectorAbsoluteMax[0], 7);
    EXPECT_TRUE(cat.puzzlePacks.empty());
}

// One faulty catalogue per rule: the fault is named with its file and line, and nothing is loaded.
TEST(CatalogueChecks, EachRuleRefusesTheWholeCatalogueAtTheFaultyLine) {
    // Pack lines stand at 1 (starter), 12 (extra) and 23 (monthly), with their puzzles at 2-11,
    // 13-22 and 24-33. The line numbers in the table below depend on this layout.
    const std::string good = Archive(1, 1);  // lines 1-33
    // Returns the good archive with one line, counted from 1, exchanged for another. The
    // replacement must hold no line break, or the lines after it would shift.
    auto withLine = [&](int lineNo, const std::string& replacement) {
        std::vector<std::string> lines;
        size_t start = 0;
        // Collects only text that ends in a break, which is enough because the archive ends with
        // one.
        for (size_t at; (at = good.find('\n', start)) != std::string::npos; start = at + 1)
            lines.push_back(good.substr(start, at - start));
        lines[lineNo - 1] = replacement;
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    };
    // Builds a line of seven fields in which only difficulty, grid and answer vary, so a case
    // breaks the one rule it names.
    auto puzzle = [](const std::string& diff, const std::string& rows, const std::string& ans) {
        return diff + "|T|" + rows + "|S|I|R|" + ans;
    };
    // Two hundred characters of fixed "-." cells. A case puts four characters in front and drops
    // four with substr(4), so the row is still 200 characters, or exactly 100 columns, a width
    // that is already refused. The answer line below is built the same way.
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "-.";
    std::string longAnswer;
    for (int i = 0; i < 100; ++i) longAnswer += "-.";

    struct Case {
        const char* rule;
        std::string archive, daily;
        std::string where;  // "FILE:LINE:" expected at the start of the message
        const char* what;   // expected somewhere in the message
    };
    const std::string A = "ARC.txt:", D = "DAY.txt:";
    const std::vector<Case> cases = {
        {"six fields", withLine(2, "1|T|0A0B|S|I|#A#B"), Daily(1), A + "2:", "seven fields"},
        {"eight fields", withLine(5, kPuzzle + "|extra"), Daily(1), A + "5:", "seven fields"},
        {"difficulty 0", withLine(3, puzzle("0", "0A0B", "#A#B")), Daily(1), A + "3:", "difficulty"},
        {"difficulty 4", good, puzzle("4", "0A0B", "#A#B"), D + "1:", "difficulty"},
        {"difficulty not a number", good, Daily(1) + puzzle("x", "0A0B", "#A#B"), D + "2:", "difficulty"},
        {"no grid row", withLine(4, puzzle("1", "", "#A#B")), Daily(1), A + "4:", "empty"},
        {"seven rows", withLine(4, puzzle("1", "0A0B+=C+=C+=C+=C+=C+=C", "#A#B")), Daily(1), A + "4:", "7 rows"},
        {"odd row", withLine(6, puzzle("1", "0A0B=", "#A#B")), Daily(1), A + "6:", "even"},
        {"unequal rows", withLine(7, puzzle("1", "0A0B+=C", "#A#B")), Daily(1), A + "7:", "equally long"},
        {"100 columns", withLine(8, puzzle("1", "0A0B" + wide.substr(4), "#A#B")), Daily(1), A + "8:",
         "100 columns"},
        {"odd answer line", withLine(9, puzzle("1", "0A0B", "#A#B-")), Daily(1), A + "9:", "even"},
        {"100 answer cells", withLine(9, puzzle("1", "0A0B", "#A#B" + longAnswer.substr(4))), Daily(1),
         A + "9:", "100 cells"},
        {"grid type", withLine(10, puzzle("1", "0A0Bx.", "#A#B")), Daily(1), A + "10:", "column 3"},
        {"answer type in the grid", withLine(10, puzzle("1", "0A0B#C", "#A#B")), Daily(1), A + "10:",
         "not a grid cell type"},
        {"answer type", withLine(11, puzzle("1", "0A0B", "#A#B=C")), Daily(1), A + "11:", "not an answer cell type"},
        {"letter cell holding a space", withLine(11, puzzle("1", "0A0B= ", "#A#B")), Daily(1), A + "11:",
         "needs a letter"},
        {"no grid letter", withLine(2, puzzle("1", "-A-B", "0A0B")), Daily(1), A + "2:", "no letter cell"},
        {"no answer letter", withLine(2, puzzle("1", "=A=B", "-.")), Daily(1), A + "2:", "no letter cell"},
        {"clue tiles carry other letters", withLine(3, puzzle("1", "0A0C", "#A#B")), Daily(1), A + "3:",
         "answer word 0"},
        {"word without clue tiles", withLine(3, puzzle("1", "0A0B", "#A#B- #C")), Daily(1), A + "3:",
         "answer word 1"},
        {"clue tiles of a word that is not there", withLine(3, puzzle("1", "0A0B3C", "#A#B")), Daily(1), A + "3:",
         "word 3"},
        {"pack with nine puzzles", withLine(11, "$|Extra"), Daily(1), A + "1:", "9 puzzle lines"},
        {"pack with eleven puzzles", withLine(23, kPuzzle), Daily(1), A + "23:", "eleventh"},
        {"last pack short", good.substr(0, good.rfind(kPuzzle)), Daily(1), A + "23:", "9 puzzle lines"},
        {"archive starting with a puzzle", kPuzzle + "\n" + good, Daily(1), A + "1:", "starter pack"},
        {"archive starting with an extra pack", withLine(1, "$|Extra"), Daily(1), A + "1:", "starter pack"},
        {"second starter pack", withLine(12, "S|Again"), Daily(1), A + "12:", "second starter"},
        {"extra pack after a monthly pack", Archive(0, 1) + PackBlock("$|Late"), Daily(1), A + "23:",
         "after the monthly"},
        {"pack line among the daily puzzles", good, Daily(2) + "*|Month\n", D + "3:", "pack lines"},
        {"blank line", good, Daily(2) + "\n" + Daily(1), D + "3:", "a blank line"},
        {"two breaks at the end", good, Daily(2) + "\n", D + "3:", "a blank line"},
        // After a full pack a blank line is still a blank line, not an eleventh puzzle line.
        {"blank line after a pack", PackBlock("S|Starter pack") + "\n" + PackBlock("$|Extra"),
         Daily(1), A + "12:", "a blank line"},
        {"NUL in a title", good, Daily(1) + "1|Ti" + std::string(1, '\0') + "tle|0A0B|S|I|R|#A#B\n", D + "2:",
         "control character (U+0000) at character 5"},
        {"tab in a speaker", withLine(3, "1|T|0A0B|Sp\teaker|I|R|#A#B"), Daily(1), A + "3:", "(U+0009)"},
        {"C1 control in a pack title", withLine(12, "$|Extra\u0085"), Daily(1), A + "12:", "(U+0085)"},
        // Two files joined: the second one's mark is no control character, and is named for what it is.
        {"byte-order mark inside the file", good, Daily(1) + "\uFEFF" + Daily(1), D + "2:",
         "a byte-order mark (U+FEFF) at character 1, not at the start of the file"},
        {"line too long", good, Daily(1) + "1|" + std::string(5000, 'T') + "|0A0B|S|I|R|#A#B\n", D + "2:",
         "5018 characters long"},
        {"empty archive", "", Daily(1), A + "1:", "empty"},
        {"empty daily catalogue", good, "", D + "1:", "empty"},
    };
    for (const Case& c : cases) {
        CatalogueState cat;
        // The archive goes first and the daily text is parsed only if it passed, so r holds the
        // first fault. Cases about the daily file therefore need a sound archive in front.
        CatalogueResult r = LoadPuzzleData(cat, U(c.archive), "ARC.txt", KEY_ARCHIVE);
        if (r.ok) r = LoadPuzzleData(cat, U(c.daily), "DAY.txt", KEY_POTD);
        ASSERT_FALSE(r.ok) << c.rule;
        // rfind with position 0 can only match at the start, so this asks whether the message
        // begins with the file and line.
        EXPECT_EQ(r.message.rfind(c.where, 0), 0u) << c.rule << ": " << r.message;
        EXPECT_NE(r.message.find(c.what), std::string::npos) << c.rule << ": " << r.message;
    }
}

// A byte-order mark in front of either file is skipped: the file loads as it would without one.
TEST(CatalogueChecks, AByteOrderMarkIsSkipped) {
    // Goes through files, since the mark is given as its three UTF-8 bytes. Left in place it would
    // be the first character of the line, where the archive needs its "S" and a daily line its
    // difficulty.
    TempDataDir dir;
    dir.Write(ARCHIVE_RESOURCE, "\xEF\xBB\xBF" + Archive(1, 1));
    dir.Write(POTD_RESOURCE, "\xEF\xBB\xBF" + Daily(3));
    CatalogueState cat;
    CatalogueResult r = LoadCatalogue(cat, vl::Resources(dir.Path()));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(cat.puzzlePacks[0].packTitle, u"Starter pack");
    EXPECT_EQ(cat.numBuyablePacks, 1);
    EXPECT_EQ(cat.numPuzzlesOfTheDay, 3);
}

// What is not UTF-8 text, or too much of it, is refused as a fault of its file (and line).
TEST(CatalogueChecks, BytesThatAreNoTextAndFilesPastTheBoundsAreRefused) {
    // The expected text begins right after the file's path. A fault of a line starts with ":2:" or
    // the like, while one of the whole file, such as its size, has no line number.
    struct Case {
        const char* name;
        std::string daily;
        std::string what;  // after the file name
    };
    std::string manyLines;
    // The loop runs up to and including the limit, which gives one line more than allowed. The
    // lines are no valid puzzles either, yet the expected message is about their number, so the
    // count has to be checked before the grammar.
    for (size_t i = 0; i <= MAX_CATALOGUE_LINES; ++i) manyLines += "x\n";
    // Bytes are counted from 1 within their line: in "1|T" the stray byte is the fourth, and after
    // the 19 characters of a whole short puzzle line the cut character starts at 20. When editing,
    // note that a hex escape swallows any hex digits after it; "\xFFitle" works because "i" is
    // none.
    const std::vector<Case> cases = {
        {"a stray byte", Daily(1) + "1|T\xFFitle|0A0B|S|I|R|#A#B\n", ":2: byte 4 (0xFF) is not UTF-8 text"},
        {"a character cut short", Daily(2) + "1|T|0A0B|S|I|R|#A#B\xE2\x82\n", ":3: byte 20 (0xE2) is not UTF-8"},
        {"an overlong slash", "1|T|0A0B|S\xC0\xAF|I|R|#A#B\n", ":1: byte 11 (0xC0)"},
        {"after CR and CR LF line breaks", kPuzzle + "\r" + kPuzzle + "\r\n1|\xED\xA0\x80|0A0B|S|I|R|#A#B\r",
         ":3: byte 3 (0xED)"},  // a surrogate written as UTF-8
        {"too many lines", manyLines, ":100001: more than 100000 lines"},
        {"too many bytes", std::string(MAX_CATALOGUE_BYTES + 1, 'x'), ": the catalogue file is 33554433 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        dir.Write(ARCHIVE_RESOURCE, Archive(1, 1));
        dir.Write(POTD_RESOURCE, c.daily);
        CatalogueState cat;
        CatalogueResult r = LoadCatalogue(cat, vl::Resources(dir.Path()));
        ASSERT_FALSE(r.ok);
        const std::string file = vl::Resources(dir.Path()).PathOf(POTD_RESOURCE);
        EXPECT_EQ(r.message.rfind(file + c.what, 0), 0u) << r.message;
        // The archive in this directory is sound, so an empty list shows that its puzzles were not
        // kept when the daily file failed.
        EXPECT_TRUE(cat.puzzles.empty());
    }
    // A directory (or a device) where the file should be is no catalogue either.
    TempDataDir dir;
    dir.Write(ARCHIVE_RESOURCE, Archive(1, 1));
    // Puts a directory at the very path where the loader looks for the daily file, so the path
    // exists but cannot be read as a catalogue.
    fs::create_directory(vl::Resources(dir.Path()).PathOf(POTD_RESOURCE));
    CatalogueState cat;
    CatalogueResult r = LoadCatalogue(cat, vl::Resources(dir.Path()));
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.message.find("is not a regular file"), std::string::npos) << r.message;
}

TEST(CatalogueChecks, AFaultInEitherFileLeavesTheListsAsTheyWere) {
    TempDataDir dir;
    dir.Write(ARCHIVE_RESOURCE, Archive(1, 1));
    // Three good lines, then a fourth whose rings carry A and C for the answer word "AB". The
    // fault lies as late as possible, after the whole archive and three daily puzzles have been
    // read.
    dir.Write(POTD_RESOURCE, Daily(3) + "1|T|0A0C|S|I|R|#A#B\n");
    CatalogueState cat;
    CatalogueResult r = LoadCatalogue(cat, vl::Resources(dir.Path()));
    ASSERT_FALSE(r.ok);
    // Compares the whole message, so any change to its wording, or to the file name, has to be
    // made here too.
    EXPECT_EQ(r.message, (fs::path(dir.Path()) / "VLAppData-POTD.txt").string() +
                             ":4: answer word 0 \"AB\" gets the clue tiles \"AC\"; given letters and ringed cells "
                             "of digit 0 must carry exactly its letters");
    EXPECT_TRUE(cat.puzzles.empty());
    EXPECT_TRUE(cat.puzzlePacks.empty());
    // The counters must stay back along with the lists, since the kind of a puzzle is worked out
    // from them.
    EXPECT_EQ(cat.numBuyablePacks, 0);
    EXPECT_FALSE(cat.loaded);

    // Loads again into the same state after a failure. A missing file is named without a line
    // number, and the lists are still empty.
    fs::remove(fs::path(dir.Path()) / "VLAppData-POTD.txt");
    r = LoadCatalogue(cat, vl::Resources(dir.Path()));
    ASSERT_FALSE(r.ok);
    EXPECT_NE(r.message.find("VLAppData-POTD.txt: the catalogue file is missing"), std::string::npos) << r.message;
    EXPECT_TRUE(cat.puzzles.empty());
}

TEST(CatalogueChecks, CluesMayComeFromGivenTilesAndRingsOfAnyCellOrder) {
    // Word 0 "JOE" from three rings; word 1 "BOB": one given B, its O and second B from rings;
    // a fixed full stop and a separator in a row leave word 2 empty, so "X" is word 3.
    const std::string line = "2|T|0J0O=Z- 0E+1O=Q1B3X- |S|I|R|#J#O#E- 1B#O#B-.- #X";
    CatalogueState cat;
    // The letters of a word are compared without regard to order. Word 1 gets O and B from the
    // rings of the second row and a given B from the answer line, which together make "BOB"; ring
    // 3X serves word 3. The line has no break at its end, which is allowed.
    CatalogueResult r = Load(cat, line, KEY_POTD);
    EXPECT_TRUE(r.ok) << r.message;
}

TEST(CatalogueShippedData, PassesAndHoldsEveryKind) {
    CatalogueState cat;
    // Reads the real data from the source tree, whose path the build passes in as a macro, so a
    // fault in the shipped catalogue fails here with its file and line.
    CatalogueResult r = LoadCatalogue(cat, vl::Resources(std::string(VERSILO_SOURCE_DIR) + "/data"));
    ASSERT_TRUE(r.ok) << r.message;
    // Lower bounds rather than exact numbers stay true as packs and puzzles are added. Three is
    // the least that can hold one pack of each kind.
    ASSERT_GE(cat.numPuzzlePacks, 3);
    EXPECT_GE(cat.numBuyablePacks, 1);
    // The starter and the extra packs account for PUZZLES_PER_PACK * (numBuyablePacks + 1)
    // puzzles; with one extra pack of ten that is 20. Anything above it can only come from monthly
    // packs.
    EXPECT_GT(cat.numArchivePuzzles, PUZZLES_PER_PACK * (cat.numBuyablePacks + 1));  // monthly packs too
    EXPECT_GE(cat.numPuzzlesOfTheDay, 10);
    for (const PuzzleData& p : cat.puzzles) {
        EXPECT_FALSE(p.puzzleTitle.empty());
        EXPECT_FALSE(p.puzzleSpeaker.empty());
    }
}

}  // namespace
