// The catalogue builder's pieces: the blocked-word filter, the fortune extraction, the word wrap
// and the making of one puzzle (reveals, rings, texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/maker/FillingSolver.h"
#include "content/CatalogueExtender.h"
#include "content/DefinitionRiddle.h"
#include "core/Calendar.h"
#include "content/DevilDictionary.h"
#include "content/FortuneExtractor.h"
#include "content/FortuneReview.h"
#include "content/WordNetSenses.h"
#include "core/maker/DeductionGrader.h"
#include "core/maker/PileBoard.h"
#include "core/maker/PuzzleMaker.h"
#include "core/maker/QuoteLayout.h"
#include "content/WordFilter.h"

namespace {

using vl::maker::CorpusEntry;

// The filter is built on first use and then shared, so the returned reference stays valid for the
// whole run. The extractor test uses the same filter, so a change to this word list also changes
// which quotations are refused there.
const content::WordFilter& Blocked() {
    static const content::WordFilter f = content::WordFilter::FromText("# a comment\nhell\nkill*\ndon\nwasp\n");
    return f;
}

// Matching ignores case, and both the apostrophe and the hyphen end a word: "Don't" is caught
// through "don" and "wasp-waisted" through "wasp". An entry without a star takes the whole word
// only, so "wasps" and "Hello" pass. "kill*" must match from the start of a word, so "Killers" is
// caught and "Skill" is not.
TEST(WordFilter, MatchesWholeWordsAndPrefixesOnly) {
    const struct {
        const char* text;
        bool blocked;
    } cases[] = {
        {"Go to HELL!", true},          {"Hello there", false},       {"Killers and killjoys", true},
        {"Skill is learned", false},    {"Don't stop", true},         {"He wasps", false},
        {"A wasp-waisted dress", true}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Blocked().Blocks(c.text), c.blocked) << c.text;
}

// A signature is cut back to the name before the work it comes from, at a comma or at "in". The
// dots of initials stay, but a full stop after the surname goes. Three words are accepted, and a
// lower-case particle may stand in the middle, as in "Lope de Vega", but not at the start, as in
// "the committee".
TEST(FortuneExtractor, TurnsSignaturesIntoShortNames) {
    const struct {
        const char* signature;
        const char* speaker;  // "" when refused
    } cases[] = {
        {"-- Mark Twain", "Mark Twain"},
        {"-- R. A. Heinlein", "R. A. Heinlein"},
        {"-- Dorothy Parker, \"Theory\"", "Dorothy Parker"},
        {"-- Biff in \"Back to the Future\"", "Biff"},
        {"-- Lope de Vega", "Lope de Vega"},
        {"-- Jack Handey.", "Jack Handey"},
        {"-- Chinese proverb", ""},
        {"-- Anonymous", ""},
        {"-- Titus Maccius Plautus Secundus", ""},  // four words
        {"-- the committee", ""},
        {"-- C3PO", ""},
    };
    // A refusal is an empty optional; value_or turns it into "" so that one table can hold both
    // outcomes.
    for (const auto& c : cases)
        EXPECT_EQ(content::FortuneExtractor::SpeakerFromSignature(c.signature).value_or(""), c.speaker) << c.signature;
}

// Two kinds of result are covered. Spacing, dashes and typewriter-style quotes are repaired, while
// a slash, bar or plus refuses the whole text instead of being dropped from it. Outer quotation
// marks go only when they enclose everything, which is why "Half" keeps its pair. The bar is also
// the field separator of the catalogue lines read further down.
TEST(FortuneExtractor, CleansTextForCells) {
    const struct {
        const char* raw;
        const char* clean;  // "" when refused
    } cases[] = {
        {"Joined\n\tlines  and   spaces", "Joined lines and spaces"},
        {"``Straight'' quotes and `single' ones", "\"Straight\" quotes and 'single' ones"},
        {"\"Wholly quoted, so unquoted.\"", "Wholly quoted, so unquoted."},
        {"\"Half\" quoted stays", "\"Half\" quoted stays"},
        {"Dash---here ( and ) there !", "Dash -- here (and) there!"},
        {"No slashes/please", ""},
        {"No | bars", ""},
        {"No + plus", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(content::FortuneExtractor::CleanText(c.raw).value_or(""), c.clean) << c.raw;
}

// Eight fortunes go in over three calls: five, one and two. Three are kept and five refused, each
// of the five for a different reason. The extractor remembers earlier collections, so the second
// copy of the dream quotation is a duplicate although its case and punctuation differ. The last
// fortune of a collection needs no closing "%" line.
TEST(FortuneExtractor, KeepsSignedQuotationsAndShortRiddlesOnce) {
    content::FortuneExtractor ex(Blocked());
    ex.AddCollection("wisdom",
                     "A dream will always triumph over reality, once it is given the chance.\n"
                     "\t\t-- Stanislaw Lem\n%\n"
                     "An unsigned line that is long enough to be a puzzle on its own.\n%\n"
                     "Hell is other people, said somebody who was not wrong about it.\n\t-- Jean-Paul Sartre\n%\n"
                     "Knucklehead:  \"Knock, knock\"\nPee Wee: \"Who's there?\"\n\t-- Bob\n%\n"
                     "Do not use ``fancy'' quotes -- or dashes -- in grids , please.\n\t-- Some Body\n%\n");
    ex.AddCollection("people", "A dream will ALWAYS triumph over reality; once it is given the chance!\n\t-- Stanislaw Lem\n");
    ex.AddCollection("riddles", "Q:\tWhat do you call a boomerang that doesn't come back?\nA:\tA stick.\n%\n"
                                "Q: What is it?\nA: A very long answer that goes on.\n");
    const auto& e = ex.Entries();
    // Entries keep the order in which they were added, and the checks below index into them, so a
    // wrong size has to stop the test here.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].answer, "Stanislaw Lem");
    EXPECT_EQ(e[0].text, "A dream will always triumph over reality, once it is given the chance.");
    EXPECT_EQ(e[1].text, "Do not use \"fancy\" quotes -- or dashes -- in grids, please.");
    EXPECT_EQ(e[2].kind, CorpusEntry::Kind::Riddle);
    // The "A:" label and the final full stop are both removed, leaving words that can serve as an
    // answer.
    EXPECT_EQ(e[2].answer, "A stick");
    EXPECT_EQ(e[2].text, "What do you call a boomerang that doesn't come back?");
    const auto& why = ex.Rejections();
    // Reasons are looked up by their exact wording, so rewording one in the extractor means
    // changing it here too.
    for (const char* reason : {"no signature", "blocked word", "dialogue", "duplicate", "riddle answer is not a few plain words"})
        EXPECT_EQ(why.count(reason), 1u) << reason;
}

// Words puts the text in capitals, leaves punctuation attached to its word and makes the double
// dash a word of its own, written as a single "-". That gives seven words here, with the dash at
// index 4.
TEST(QuoteLayout, WrapsWithoutSplittingWords) {
    const auto words = vl::maker::QuoteLayout::Words("Coincidences are spiritual puns -- said he.");
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0], "COINCIDENCES");
    EXPECT_EQ(words[4], "-");
    // The arguments are sixteen columns and six rows. The first two rows fill the width exactly:
    // 12 + 1 + 3 for "COINCIDENCES ARE" and 9 + 1 + 4 + 1 + 1 for "SPIRITUAL PUNS -". Render pads
    // the last row with eight blanks so that all rows are equally wide.
    const auto greedy = vl::maker::QuoteLayout::Greedy(words, 16, 6);
    ASSERT_TRUE(greedy.ok);
    EXPECT_EQ(vl::maker::QuoteLayout::Render(words, greedy, 16),
              (std::vector<std::string>{"COINCIDENCES ARE", "SPIRITUAL PUNS -", "SAID HE.        "}));
    // Balanced may break the lines elsewhere, but it must come out with as many starts as Greedy.
    const auto balanced = vl::maker::QuoteLayout::Balanced(words, 16, 6);
    EXPECT_EQ(balanced.starts.size(), greedy.starts.size());
    EXPECT_FALSE(vl::maker::QuoteLayout::Greedy(words, 11, 6).ok);  // "COINCIDENCES" is twelve wide
    // At twelve columns "ARE SPIRITUAL" is thirteen wide and has to break, and the whole text
    // takes five rows.
    EXPECT_FALSE(vl::maker::QuoteLayout::Greedy(words, 12, 2).ok);  // needs more than two rows
}

// Each row and each column fixes only which letters it holds, not their order. The X and Y in the
// outer columns can therefore trade places between the rows, giving two fillings. Showing any one
// of those four corner cells settles the other three, so one reveal is enough.
TEST(PuzzleMaker, RevealsOneCellOfASwap) {
    const std::vector<std::string> rows = {"XAY", "YBX"};
    auto reveal = vl::maker::PuzzleMaker::CellsToReveal(rows, 3);
    ASSERT_TRUE(reveal.has_value());
    ASSERT_EQ(reveal->size(), 1u);
    auto [r, c] = (*reveal)[0];
    EXPECT_NE(c, 1);  // the A and B columns were never in doubt
    // An empty list means that nothing needs showing, while an empty optional means that the limit
    // of three is too small. Callers have to tell the two apart.
    EXPECT_TRUE(vl::maker::PuzzleMaker::CellsToReveal({"ABC", "CAD"}, 3)->empty());
    // Four independent swaps cannot be settled with three letters.
    EXPECT_FALSE(vl::maker::PuzzleMaker::CellsToReveal({"AB CD EF GH", "BA DC FE HG"}, 3).has_value());
}

// Letters of every answer word must be exactly those of its given tiles and ringed grid cells.
std::map<int, std::string> ClueLetters(const vl::maker::MadePuzzle& p, bool fromAnswerCells) {
    // Keys are word numbers counted from 0. With fromAnswerCells set, the number comes from
    // counting separators along the answer; otherwise it is read from the digit typed on a given
    // tile or ringed grid cell. The two maps are built independently, so comparing them checks the
    // numbering as well as the letters.
    std::map<int, std::string> out;
    int word = 0;
    for (size_t k = 0; k < p.ansTypes.size(); ++k) {
        const char t = p.ansTypes[k];
        if (t == '-') {
            // Every separator advances the number, even two in a row. In "R. A. HEINLEIN" the dot
            // and the space both count, so R is word 0, A is word 2 and HEINLEIN is word 4. Words
            // 1 and 3 have no letters and never enter the map.
            ++word;
            continue;
        }
        // A '#' cell carries no word number and gives nothing away, so its letter must be supplied
        // by a ringed cell in the grid.
        if (fromAnswerCells) out[word] += p.ansChars[k];
        else if (t != '#') out[t - '0'] += p.ansChars[k];
    }
    if (!fromAnswerCells)
        for (size_t r = 0; r < p.rowTypes.size(); ++r)
            for (size_t c = 0; c < p.rowTypes[r].size(); ++c)
                if (p.rowTypes[r][c] >= '0' && p.rowTypes[r][c] <= '9') out[p.rowTypes[r][c] - '0'] += p.rowChars[r][c];
    // The grid is read row by row and the answer from left to right, so the letters arrive in
    // different orders. Sorting makes the comparison one of letters and their counts.
    for (auto& [w, s] : out) std::sort(s.begin(), s.end());
    return out;
}

TEST(PuzzleMaker, MakesAUniqueFittingPuzzleWithMatchingClues) {
    const std::vector<CorpusEntry> corpus = {
        {CorpusEntry::Kind::Quotation, "wisdom", "R. A. Heinlein",
         "Certainly the game is rigged. Don't let that stop you; if you don't bet, you can't win."},
        {CorpusEntry::Kind::Riddle, "riddles", "A stick", "What do you call a boomerang that doesn't come back?"},
    };
    const vl::maker::PuzzleMaker maker(corpus, 1);
    for (const auto& e : corpus) {
        std::string why;
        auto p = maker.Make(e, &why);
        ASSERT_TRUE(p.has_value()) << why;
        // Make is called again on the same maker, so its result must not depend on what was made
        // before.
        EXPECT_EQ(p->Line(), maker.Make(e)->Line()) << "same entry and seed, same puzzle";
        ASSERT_LE(p->rowTypes.size(), 6u);
        ASSERT_LE(p->rowTypes[0].size(), 16u);
        EXPECT_LE(p->revealed, 3);
        // Reading the rows back gives the words of the text in order, none split.
        std::string read;
        // The added blank keeps the last word of a full row apart from the first word of the next.
        // It also ends the string with a blank, which the loop below relies on.
        for (const auto& row : p->rowChars) read += row + " ";
        std::vector<std::string> back;
        for (size_t i = 0; i < read.size();) {
            // Because the string ends in a blank, find always succeeds. Otherwise j + 1 would wrap
            // round to 0 and the loop would start over for ever. Runs of padding give j == i and
            // add no word.
            size_t j = read.find(' ', i);
            if (j > i) back.push_back(read.substr(i, j - i));
            i = j + 1;
        }
        EXPECT_EQ(back, vl::maker::QuoteLayout::Words(e.text));
        // Exactly one filling from what the player sees.
        std::vector<std::u16string> letters;
        for (size_t r = 0; r < p->rowTypes.size(); ++r) {
            std::u16string row;
            // A '-' cell goes in as a blank whatever character it carries, so only the other cells
            // reach the solver as letters.
            for (size_t c = 0; c < p->rowTypes[r].size(); ++c)
                row += p->rowTypes[r][c] == '-' ? u' ' : static_cast<char16_t>(p->rowChars[r][c]);
            letters.push_back(row);
        }
        // Looking for a second filling is enough to tell a unique board from an ambiguous one.
        EXPECT_EQ(vl::maker::FillingSolver(vl::maker::PileBoard::FromSolution(letters)).Count(2).count, 1);
        EXPECT_EQ(ClueLetters(*p, true), ClueLetters(*p, false));
        // About half or more of the answer letters come from ringed cells when the grid has them.
        int answerLetters = 0;
        // Separators are not counted. "R. A. HEINLEIN" has ten letters, so at least five of them
        // must come from rings. The riddle is not held to this share.
        for (char t : p->ansTypes) answerLetters += t != '-';
        if (e.kind == CorpusEntry::Kind::Quotation) {
            EXPECT_GE(2 * p->ringed, answerLetters);
        }
        EXPECT_EQ(p->intro.find('*'), std::string::npos);
        // A puzzle takes exactly one line of the catalogue, so a line break inside it would split
        // it in two.
        EXPECT_EQ(p->Line().find('\n'), std::string::npos);
    }
    EXPECT_EQ(maker.Make(corpus[0])->riddle, "Who said it?");
    // Each '~' replaces a space, cutting the question into pieces of 18, 22 and 10 characters
    // without splitting a word.
    EXPECT_EQ(maker.Make(corpus[1])->riddle, "What do you call a~boomerang that doesn't~come back?");
    EXPECT_EQ(maker.Make(corpus[0])->ansChars, "R. A. HEINLEIN");
}

TEST(PuzzleMaker, AnswerWordsAreNumberedBySeparators) {
    std::string types, chars;
    // The results come back through types and chars, which run cell for cell in parallel. Space,
    // hyphen and apostrophe all become '-', so JEAN, PAUL, O and NEIL are words 0 to 3.
    ASSERT_TRUE(vl::maker::PuzzleMaker::AnswerCells("Jean-Paul O'Neil", types, chars));
    EXPECT_EQ(chars, "JEAN-PAUL O'NEIL");
    EXPECT_EQ(types, "wwww-wwww-w-wwww");
    // Ten dots put K in word 10, and a cell type has room for a single digit only, so the answer
    // is refused.
    EXPECT_FALSE(vl::maker::PuzzleMaker::AnswerCells("A.B.C.D.E.F.G.H.I.J.K", types, chars));  // word 10 has a letter
}


// What solving a board takes, hardest step first found: a board settled cell by cell, one that
// needs a row's letter placed where nothing else in its column can take it, and two fillings.
TEST(DeductionGrader, TellsWhatSolvingTakes) {
    using vl::maker::Deductions;
    // In ABC over CAD, the first row and the third column share only C, which settles that corner,
    // and the rest follows in the same way. In the four-row board, E in the third row's second
    // cell is forced like that. After it no cell has a single candidate, but the third column's C
    // fits only in the top row. That is the placement step the higher level stands for.
    const struct {
        const char* name;
        std::vector<std::u16string> rows;
        int level;
        bool solved;
        bool linePlacements;
    } cases[] = {
        {"only one fits, cell after cell", {u"ABC", u"CAD"}, Deductions::ONLY_ONE_FITS, true, false},
        {"a pile letter with one place in its row",
         {u"BDCED", u"DE CA", u"EEAAB", u"E BAE"}, Deductions::ROW_AND_COLUMN, true, true},
        {"two fillings: no step settles it", {u"AB", u"BA"}, Deductions::BEYOND, false, false},
        {"a swap the reasoning cannot undo", {u"XAY", u"YBX"}, Deductions::BEYOND, false, false},
    };
    for (const auto& c : cases) {
        // FromSolution takes the finished rows, but the grader has to work the letters out again
        // from the board made of them.
        const auto d = vl::maker::DeductionGrader(vl::maker::PileBoard::FromSolution(c.rows)).Grade();
        EXPECT_EQ(d.level, c.level) << c.name;
        EXPECT_EQ(d.solved, c.solved) << c.name;
        // Only whether such placements were needed is checked, not how many, so the order in which
        // the grader takes its steps may change.
        EXPECT_EQ(d.linePlacements > 0, c.linePlacements) << c.name;
    }
}

TEST(WordNetSenses, TakesEachWordsMostFrequentSense) {
    // In the index, the numbers after the pointer symbols are the sense count, the tag count and
    // then the data offsets, most frequent sense first. For "dog" that gives a tag count of 5 and
    // the offset 02084071. The offset of "tiger" has no line in the data below, so the word is
    // dropped.
    const std::string index =
        "  1 This software and database is being provided\n"
        "dog n 2 1 @ 2 5 02084071 10114209  \n"
        "hot_dog n 1 1 @ 1 0 07697537  \n"
        "Paris n 1 1 @ 1 3 08932568  \n"
        "tiger n 1 1 @ 1 0 99999999  \n"
        "rain n 1 1 @ 1 2 11501381  \n";
    const std::string data =
        "  1 This software and database is being provided\n"
        "02084071 05 n 03 dog 0 domestic_dog 0 Canis_familiaris 0 000 | a member of the genus Canis (probably "
        "descended from the common wolf) that has been domesticated; \"the dog barked all night\"\n"
        "10114209 18 n 01 dog 0 000 | a dull unattractive unpleasant girl or woman\n"
        "11501381 19 n 02 rain 0 rainfall 0 000 | water falling in drops from vapor condensed in the atmosphere\n";
    const auto senses = content::WordNetSenses::MostFrequentSenses(index, data);
    ASSERT_EQ(senses.size(), 2u);  // not the phrase, the name, nor the word whose sense is missing
    EXPECT_EQ(senses[0].word, "dog");
    EXPECT_EQ(senses[0].lexFile, "noun.animal");
    EXPECT_EQ(senses[0].tagCount, 5);
    // Line numbers start at 1 and count the licence line too.
    EXPECT_EQ(senses[0].indexLine, 2u);
    // The gloss is stored whole; Definition then removes the bracketed remark and the quoted
    // example after the semicolon.
    EXPECT_EQ(content::WordNetSenses::Definition(senses[0].gloss),
              "a member of the genus Canis that has been domesticated");
    EXPECT_EQ(senses[1].word, "rain");
    EXPECT_EQ(senses[1].lexFile, "noun.phenomenon");
    EXPECT_EQ(content::WordNetSenses::LexFileName(13), "noun.food");
    EXPECT_EQ(content::WordNetSenses::LexFileName(38), "verb.motion");
    // A number beyond the known names gives "unknown" instead of failing.
    EXPECT_EQ(content::WordNetSenses::LexFileName(45), "unknown");
}

TEST(DevilDictionary, KeepsTheFirstSentenceOfEachEntry) {
    // A head word is in capitals at the very start of a line, so the title lines and the indented
    // ALONE begin no entry. Wrapped lines are joined with a space. The bracketed origin, the
    // second sentence and the verse under ACADEMY are all left out.
    const std::string text =
        "00-database-short\n     The Devil's Dictionary\n\n"
        "ABSURDITY, n.  A statement or belief manifestly inconsistent with\none's own opinion.\n\n"
        "ACADEMY, n.  [from {ACADEME}]   A modern school where football is\ntaught.  It was founded long ago.\n"
        "    Some verse\n\n"
        "ADMIRATION, n.  Our polite recognition of another's resemblance to\nourselves.\n\n"
        "  ALONE, adj.  Indented, so not a head word.\n";
    const auto defs = content::DevilDictionary::Parse(text);
    ASSERT_EQ(defs.size(), 3u);
    EXPECT_EQ(defs[0].word, "absurdity");
    EXPECT_EQ(defs[0].definition, "A statement or belief manifestly inconsistent with one's own opinion.");
    EXPECT_EQ(defs[0].line, 4u);
    EXPECT_EQ(defs[1].definition, "A modern school where football is taught.");
    EXPECT_EQ(defs[2].word, "admiration");
}

TEST(DefinitionRiddle, RefusesWhatIsUncommonGivenAwayOrUnfit) {
    const content::WordFilter blocked = content::WordFilter::FromText("kill*\n");
    // Apart from "zebu", every word tried below must be in this list, or it would be refused as
    // uncommon before reaching the check its row is meant for.
    const content::DefinitionRiddle maker("inexcusable\ntiger\nrain\nabsence\nlandlord\nsunflower\ncat\nParis\nmurder\nlion\n", blocked);
    // Giving the answer away covers more than the word itself: "absent" for absence, "landowner"
    // for landlord, "flower" for sunflower and "excuse" for inexcusable are all refused. The last
    // row is far longer than the 6 × 16 = 96 cells of the grid.
    const struct {
        const char* word;
        const char* definition;
        const char* why;  // "" when made
    } cases[] = {
        {"tiger", "large feline of forests in most of Asia having a tawny coat with black stripes", ""},
        {"rain", "water falling in drops from vapor condensed in the atmosphere", ""},
        {"zebu", "a domesticated ox of India with a hump and a dewlap and long ears", "not a common word"},
        {"cat", "a small domesticated feline mammal kept as a pet and for catching mice",
         "answer shorter than four letters"},
        {"absence", "the state of being absent from the place where one is expected",
         "definition holds the answer or its stem"},
        {"landlord", "a landowner who leases to others for a payment called rent",
         "definition holds the answer or its stem"},
        {"sunflower", "any plant of the genus Helianthus having a large yellow flower head",
         "definition holds the answer or its stem"},
        {"rain", "rains falling from a grey sky over the fields", "definition holds the answer or its stem"},
        {"inexcusable", "without excuse or justification of any kind at all", "definition holds the answer or its stem"},
        {"lion", "a large tawny wild cat (offensive in old usage) of Africa and India", "marked as offensive or slang"},
        {"tiger", "a big cat that will kill its prey with one swift blow of its paw", "blocked word"},
        {"rain", "drops", "too short"},
        {"tiger", "a very large striped feline of the forests of Asia, a solitary hunter that swims well and stalks "
                  "deer, pigs and buffalo in the tall grass at night",
         "does not fit six rows of sixteen"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto e = maker.Make(c.word, c.definition, "wordnet.noun.animal", &why);
        // The reason counts only when no entry was made; a made entry compares as "".
        EXPECT_EQ(e ? "" : why, c.why) << c.word << ": " << c.definition;
        if (!e) continue;
        EXPECT_EQ(e->kind, CorpusEntry::Kind::Riddle);
        EXPECT_EQ(e->collection, "wordnet.noun.animal");
        // The definitions go in lower case and without a full stop, so both the capital and the
        // stop come from Make. The cast is needed because isupper is undefined for negative char
        // values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e->answer[0])) && e->text.back() == '.') << e->text;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(e->text[0]))) << e->text;
    }
    EXPECT_FALSE(maker.IsCommon("Paris"));  // names in the list are not answers
}

// Only the signature decides: a title with a stardate, "(movie)" or "episode" marks a fortune as
// screen material, while "Show me" in the quotation itself does not.
TEST(FortuneReview, LeavesOutFilmAndTelevisionAndReadsTaggedFortunes) {
    const struct {
        const char* entry;
        bool screen;
    } cases[] = {
        {"Live long and prosper.\n\t\t-- Spock, \"Amok Time\", stardate 3372.7\n", true},
        {"I'll be back.\n\t-- The Terminator (movie)\n", true},
        {"D'oh!\n\t-- Homer, in an episode of the show\n", true},
        {"A man is known by the company he organizes.\n\t\t-- Ambrose Bierce\n", false},
        {"Show me a good loser and I'll show you a loser.\n\t-- Vince Lombardi\n", false},  // "show" in the text
    };
    for (const auto& c : cases) EXPECT_EQ(content::FortuneReview::FromTheScreen(c.entry), c.screen) << c.entry;
    // The kept fortune stands between two that go, so its own "%" line must survive and theirs
    // must not.
    const auto screened =
        content::FortuneReview::LeaveOutScreenLines(std::string(cases[0].entry) + "%\n" + cases[3].entry + "%\n" + cases[1].entry);
    EXPECT_EQ(screened.leftOut, 2);
    EXPECT_EQ(screened.text, std::string(cases[3].entry) + "%\n");
    // Each "----" tag line closes a fortune and becomes a "%" line, the form in which
    // AddCollection takes its text.
    EXPECT_EQ(content::FortuneReview::FromTaggedFortunes("One is less than two.\n---- math,geek\nB\n---- x\n"),
              "One is less than two.\n%\nB\n%\n");
}

// A made puzzle that is only its answer and its grade, enough for dealing puzzles out.
content::AddedPuzzle Dealt(CorpusEntry::Kind kind, const std::string& collection, const std::string& answer,
                           bool thoughtful, int n) {
    // The number n keeps texts and titles distinct, so that no two dealt puzzles look alike.
    // Difficulty is 3 for a thoughtful puzzle and otherwise alternates between 1 and 2.
    content::AddedPuzzle a;
    a.made.source = {kind, collection, answer, "Text " + std::to_string(n)};
    a.made.rowTypes = {"===="};
    a.made.rowChars = {"WORD"};
    a.made.ansTypes = "####";
    a.made.ansChars = "WORD";
    a.made.titleChoices = {"Title " + std::to_string(n)};
    a.made.title = a.made.titleChoices[0];
    a.made.letters = 4;
    a.deductions.level = thoughtful ? vl::maker::Deductions::ROW_AND_COLUMN : vl::maker::Deductions::ONLY_ONE_FITS;
    a.made.difficulty = thoughtful ? 3 : 1 + n % 2;
    return a;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    // getline adds no empty line after a final line break, so the size of the result is the number
    // of catalogue lines.
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Skips three bars and returns the fourth field: "1|Old 0|=A|Old speaker|i|r|#A" gives "Old
// speaker". It must be given a puzzle line, since a pack heading has too few bars.
std::string SpeakerOf(const std::string& line) {
    size_t a = 0;
    for (int i = 0; i < 3; ++i) a = line.find('|', a) + 1;
    return line.substr(a, line.find('|', a) - a);
}

TEST(CatalogueExtender, GrowsAfterTheLastLinesWithinTheRules) {
    // The shipped part: a starter pack, one monthly pack (June 2013), five days.
    std::string archive = "S|Starter\n";
    for (int k = 0; k < 10; ++k) archive += "1|Old " + std::to_string(k) + "|=A|Old speaker|i|r|#A\n";
    archive += "*|June\n";
    for (int k = 0; k < 10; ++k) archive += "1|June " + std::to_string(k) + "|=A|Old speaker|i|r|#A\n";
    std::string daily;
    // All five shipped days go to one speaker, which puts him at his limit before any new day is
    // dealt.
    for (int d = 0; d < 5; ++d) daily += "1|Day " + std::to_string(d) + "|=A|Often quoted|i|r|#A\n";

    std::vector<content::AddedPuzzle> made;
    std::map<std::string, bool> thoughtful;
    int n = 0;
    auto add = [&](CorpusEntry::Kind kind, const std::string& collection, const std::string& answer, bool t) {
        made.push_back(Dealt(kind, collection, answer, t, n++));
        // Catalogue lines are traced back to their puzzles by speaker alone, so the flag is kept
        // per answer and stays set once any puzzle of that speaker is thoughtful.
        thoughtful[answer] = thoughtful[answer] || t;
    };
    // This makes 252 puzzles, of which 24 are thoughtful: 4 speakers, 10 beasts and 10 dishes. The
    // extension needs 30 for packs and 195 for days.
    for (int k = 0; k < 12; ++k) add(CorpusEntry::Kind::Quotation, "politics", "Often quoted", false);
    for (int k = 0; k < 40; ++k) add(CorpusEntry::Kind::Quotation, "anarchism", "Speaker " + std::to_string(k), k % 10 == 0);
    for (int k = 0; k < 100; ++k) add(CorpusEntry::Kind::Riddle, "wordnet.noun.animal", "Beast" + std::to_string(k), k % 10 == 0);
    for (int k = 0; k < 100; ++k) add(CorpusEntry::Kind::Riddle, "wordnet.noun.food", "Dish" + std::to_string(k), k % 10 == 0);

    content::CatalogueExtender::Plan plan;
    // Both plan figures are totals that include what is already shipped: 4 - 1 = 3 new packs and
    // 200 - 5 = 195 new days.
    plan.monthlyPacks = 4;  // June to September 2013
    plan.days = 200;        // to 17 December 2013; one day in a hundred is two days
    const auto out = content::CatalogueExtender::Extend(archive, daily, made, plan, 7);
    // Shipped lines must stay unchanged at the front. The substr below also starts at the old
    // length, so the test stops here if that fails.
    ASSERT_EQ(out.archive.substr(0, archive.size()), archive);
    ASSERT_EQ(out.daily.substr(0, daily.size()), daily);
    EXPECT_EQ(out.newPacks, 3);
    EXPECT_EQ(out.newDaily, 195);

    const auto packLines = SplitLines(out.archive.substr(archive.size()));
    // Three packs of one heading and ten puzzles each make 33 lines, with headings at 0, 11 and
    // 22.
    ASSERT_EQ(packLines.size(), 33u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(packLines[11 * p][0], '*');
        int t = 0;
        for (int k = 1; k <= 10; ++k) t += thoughtful[SpeakerOf(packLines[11 * p + k])];
        EXPECT_GE(t, 1) << "pack " << p << " has nothing beyond only-one-fits";
    }
    const auto days = SplitLines(out.daily);
    ASSERT_EQ(days.size(), 200u);
    std::map<std::string, int> bySpeaker;
    std::map<int, int> thoughtfulByMonth;
    int quotationsInFirstNewDays = 0;
    for (int d = 0; d < 200; ++d) {
        const std::string who = SpeakerOf(days[d]);
        ++bySpeaker[who];
        // The shipped days are skipped because the extender did not choose them. Day 0 is 1 June,
        // so d = 30 is 1 July. Adding even a zero creates the month's entry, so a month without a
        // thoughtful puzzle is still checked below.
        if (d >= 5) thoughtfulByMonth[vl::Date{2013, 6, 1}.AddDays(d).month] += thoughtful[who];
        // These are the first thirty new days. The beasts and dishes are the riddles, so the two
        // name tests pick out the quotations.
        if (d >= 5 && d < 35) quotationsInFirstNewDays += who.rfind("Speaker", 0) == 0 || who == "Often quoted";
    }
    for (const auto& [who, k] : bySpeaker) EXPECT_LE(k, who == "Often quoted" ? 5 : 2) << who;
    EXPECT_EQ(bySpeaker["Often quoted"], 5) << "already at its cap: no new day for it";
    for (const auto& [month, k] : thoughtfulByMonth)
        EXPECT_GE(k, content::CatalogueExtender::THOUGHTFUL_PER_MONTH) << "month " << month;
    EXPECT_EQ(quotationsInFirstNewDays, 20) << "two days in three while quotations last";

    plan.days = 600;  // more days than puzzles
    // Running out of puzzles has to throw; repeating puzzles or returning a shorter calendar is
    // not accepted.
    EXPECT_THROW(content::CatalogueExtender::Extend(archive, daily, made, plan, 7), std::runtime_error);
}
}  // namespace
