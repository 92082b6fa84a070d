// The catalogue builder's pieces: the blocked-word filter, the fortune extraction, the word wrap
// and the making of one puzzle (reveals, rings, texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/maker/FillingSolver.h"
#include "content/FortuneExtractor.h"
#include "core/maker/PileBoard.h"
#include "core/maker/PuzzleMaker.h"
#include "core/maker/QuoteLayout.h"
#include "content/WordFilter.h"

namespace {

using vl::maker::CorpusEntry;

const content::WordFilter& Blocked() {
    static const content::WordFilter f = content::WordFilter::FromText("# a comment\nhell\nkill*\ndon\nwasp\n");
    return f;
}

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
    for (const auto& c : cases)
        EXPECT_EQ(content::FortuneExtractor::SpeakerFromSignature(c.signature).value_or(""), c.speaker) << c.signature;
}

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
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].answer, "Stanislaw Lem");
    EXPECT_EQ(e[0].text, "A dream will always triumph over reality, once it is given the chance.");
    EXPECT_EQ(e[1].text, "Do not use \"fancy\" quotes -- or dashes -- in grids, please.");
    EXPECT_EQ(e[2].kind, CorpusEntry::Kind::Riddle);
    EXPECT_EQ(e[2].answer, "A stick");
    EXPECT_EQ(e[2].text, "What do you call a boomerang that doesn't come back?");
    const auto& why = ex.Rejections();
    for (const char* reason : {"no signature", "blocked word", "dialogue", "duplicate", "riddle answer is not a few plain words"})
        EXPECT_EQ(why.count(reason), 1u) << reason;
}

TEST(QuoteLayout, WrapsWithoutSplittingWords) {
    const auto words = vl::maker::QuoteLayout::Words("Coincidences are spiritual puns -- said he.");
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0], "COINCIDENCES");
    EXPECT_EQ(words[4], "-");
    const auto greedy = vl::maker::QuoteLayout::Greedy(words, 16, 6);
    ASSERT_TRUE(greedy.ok);
    EXPECT_EQ(vl::maker::QuoteLayout::Render(words, greedy, 16),
              (std::vector<std::string>{"COINCIDENCES ARE", "SPIRITUAL PUNS -", "SAID HE.        "}));
    const auto balanced = vl::maker::QuoteLayout::Balanced(words, 16, 6);
    EXPECT_EQ(balanced.starts.size(), greedy.starts.size());
    EXPECT_FALSE(vl::maker::QuoteLayout::Greedy(words, 11, 6).ok);  // "COINCIDENCES" is twelve wide
    EXPECT_FALSE(vl::maker::QuoteLayout::Greedy(words, 12, 2).ok);  // needs more than two rows
}

TEST(PuzzleMaker, RevealsOneCellOfASwap) {
    const std::vector<std::string> rows = {"XAY", "YBX"};
    auto reveal = vl::maker::PuzzleMaker::CellsToReveal(rows, 3);
    ASSERT_TRUE(reveal.has_value());
    ASSERT_EQ(reveal->size(), 1u);
    auto [r, c] = (*reveal)[0];
    EXPECT_NE(c, 1);  // the A and B columns were never in doubt
    EXPECT_TRUE(vl::maker::PuzzleMaker::CellsToReveal({"ABC", "CAD"}, 3)->empty());
    // Four independent swaps cannot be settled with three letters.
    EXPECT_FALSE(vl::maker::PuzzleMaker::CellsToReveal({"AB CD EF GH", "BA DC FE HG"}, 3).has_value());
}

// Letters of every answer word must be exactly those of its given tiles and ringed grid cells.
std::map<int, std::string> ClueLetters(const vl::maker::MadePuzzle& p, bool fromAnswerCells) {
    std::map<int, std::string> out;
    int word = 0;
    for (size_t k = 0; k < p.ansTypes.size(); ++k) {
        const char t = p.ansTypes[k];
        if (t == '-') {
            ++word;
            continue;
        }
        if (fromAnswerCells) out[word] += p.ansChars[k];
        else if (t != '#') out[t - '0'] += p.ansChars[k];
    }
    if (!fromAnswerCells)
        for (size_t r = 0; r < p.rowTypes.size(); ++r)
            for (size_t c = 0; c < p.rowTypes[r].size(); ++c)
                if (p.rowTypes[r][c] >= '0' && p.rowTypes[r][c] <= '9') out[p.rowTypes[r][c] - '0'] += p.rowChars[r][c];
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
        EXPECT_EQ(p->Line(), maker.Make(e)->Line()) << "same entry and seed, same puzzle";
        ASSERT_LE(p->rowTypes.size(), 6u);
        ASSERT_LE(p->rowTypes[0].size(), 16u);
        EXPECT_LE(p->revealed, 3);
        // Reading the rows back gives the words of the text in order, none split.
        std::string read;
        for (const auto& row : p->rowChars) read += row + " ";
        std::vector<std::string> back;
        for (size_t i = 0; i < read.size();) {
            size_t j = read.find(' ', i);
            if (j > i) back.push_back(read.substr(i, j - i));
            i = j + 1;
        }
        EXPECT_EQ(back, vl::maker::QuoteLayout::Words(e.text));
        // Exactly one filling from what the player sees.
        std::vector<std::u16string> letters;
        for (size_t r = 0; r < p->rowTypes.size(); ++r) {
            std::u16string row;
            for (size_t c = 0; c < p->rowTypes[r].size(); ++c)
                row += p->rowTypes[r][c] == '-' ? u' ' : static_cast<char16_t>(p->rowChars[r][c]);
            letters.push_back(row);
        }
        EXPECT_EQ(vl::maker::FillingSolver(vl::maker::PileBoard::FromSolution(letters)).Count(2).count, 1);
        EXPECT_EQ(ClueLetters(*p, true), ClueLetters(*p, false));
        // About half or more of the answer letters come from ringed cells when the grid has them.
        int answerLetters = 0;
        for (char t : p->ansTypes) answerLetters += t != '-';
        if (e.kind == CorpusEntry::Kind::Quotation) {
            EXPECT_GE(2 * p->ringed, answerLetters);
        }
        EXPECT_EQ(p->intro.find('*'), std::string::npos);
        EXPECT_EQ(p->Line().find('\n'), std::string::npos);
    }
    EXPECT_EQ(maker.Make(corpus[0])->riddle, "Who said it?");
    EXPECT_EQ(maker.Make(corpus[1])->riddle, "What do you call a~boomerang that doesn't~come back?");
    EXPECT_EQ(maker.Make(corpus[0])->ansChars, "R. A. HEINLEIN");
}

TEST(PuzzleMaker, AnswerWordsAreNumberedBySeparators) {
    std::string types, chars;
    ASSERT_TRUE(vl::maker::PuzzleMaker::AnswerCells("Jean-Paul O'Neil", types, chars));
    EXPECT_EQ(chars, "JEAN-PAUL O'NEIL");
    EXPECT_EQ(types, "wwww-wwww-w-wwww");
    EXPECT_FALSE(vl::maker::PuzzleMaker::AnswerCells("A.B.C.D.E.F.G.H.I.J.K", types, chars));  // word 10 has a letter
}

}  // namespace
