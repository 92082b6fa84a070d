// The catalogues that ship, loaded by the game's own loader: every puzzle has exactly one filling
// from what the player sees, clue tiles that carry their words' letters and tiles large enough
// on both screen shapes; the packs and days are all there; and the files are exactly what the
// builder makes from the committed corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "file_support.h"
#include "game_run.h"
#include "core/BoardModel.h"
#include "core/CatalogueState.h"
#include "core/PuzzleCatalogue.h"
#include "content/CatalogueExtender.h"
#include "content/DefinitionRiddle.h"
#include "core/maker/BoardSizing.h"
#include "core/maker/DeductionGrader.h"
#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"
#include "core/Resources.h"
#include "core/Text.h"

namespace fs = std::filesystem;

namespace {

// Points into the source tree, so the tests read the committed files and not a copy; the game run
// and the rebuild comparison below use the same directory.
const fs::path kData = fs::path(VERSILO_SOURCE_DIR) / "data";

// Loads the catalogue once for the whole suite and shares it through the static pointer. The tests
// only read it, so they can run in any order; a test that changed a puzzle would affect those
// after it.
class ShippedCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cat_ = new CatalogueState;
        CatalogueResult r = LoadCatalogue(*cat_, vl::Resources(kData.string()));
        // A failed load returns from here, so no board is expanded from a catalogue that did not
        // load.
        ASSERT_TRUE(r.ok) << r.message;
        // Expansion changes the shared puzzles in place, so it is done once here, before any test
        // reads their cell arrays.
        for (PuzzleData& p : cat_->puzzles) ExpandBoardModel(p);
    }
    static void TearDownTestSuite() {
        delete cat_;
        cat_ = nullptr;
    }
    static std::string Name(int i) {
        const PuzzleData& p = cat_->puzzles[i];
        return "puzzle " + std::to_string(i) + " \"" + vl::U16ToUtf8(p.puzzleTitle) + "\"";
    }
    static CatalogueState* cat_;
};
CatalogueState* ShippedCatalogue::cat_ = nullptr;

TEST_F(ShippedCatalogue, EveryPuzzleHasExactlyOneFilling) {
    for (int i = 0; i < static_cast<int>(cat_->puzzles.size()); ++i) {
        const PuzzleData& p = cat_->puzzles[i];
        std::vector<std::u16string> letters;
        int revealed = 0;
        for (int r = 0; r < p.numRowsImmutable; ++r) {
            std::u16string row;
            for (int c = 0; c < p.numColsImmutable; ++c) {
                const char16_t t = p.puzzleTypeArray[r][c], ch = p.puzzleCharArray[r][c];
                row += t == FIXED_CELL ? u' ' : ch;
                revealed += t == FIXED_CELL && ch >= u'A' && ch <= u'Z';
            }
            letters.push_back(row);
        }
        vl::maker::FillingCount n = vl::maker::FillingSolver(vl::maker::PileBoard::FromSolution(letters)).Count(2);
        EXPECT_FALSE(n.gaveUp) << Name(i);
        EXPECT_EQ(n.count, 1) << Name(i);
        EXPECT_LE(revealed, 3) << Name(i) << ": letters shown from the start";
    }
}

// Gathers each answer word's letters twice, from the answer itself and from the tiles marked with
// its number, and compares them. If word 2 is CAT with C and T marked 2 in the answer and A
// ringed, need[2] holds CAT and tiles[2] holds CT until a grid tile marked 2 supplies the A.
TEST_F(ShippedCatalogue, ClueTilesCarryTheirWordsLetters) {
    for (int i = 0; i < static_cast<int>(cat_->puzzles.size()); ++i) {
        const PuzzleData& p = cat_->puzzles[i];
        const std::vector<int32_t> words = AnswerWordNumbers(p.answerTypeArray);
        std::map<int, std::u16string> need, tiles;
        int ringedAnswerCells = 0, rings = 0;
        for (size_t k = 0; k < p.answerTypeArray.size(); ++k) {
            const char16_t t = p.answerTypeArray[k];
            if (t == FIXED_CELL) continue;
            need[words[k]] += p.answerCharArray[k];
            // A digit type is itself the word number, so a tile marked with the wrong word's digit
            // makes the two maps differ.
            if (IsDigitType(t)) tiles[t - u'0'] += p.answerCharArray[k];
            else ++ringedAnswerCells;
        }
        for (int r = 0; r < p.numRowsImmutable; ++r)
            for (int c = 0; c < p.numColsImmutable; ++c)
                if (IsDigitType(p.puzzleTypeArray[r][c])) {
                    tiles[p.puzzleTypeArray[r][c] - u'0'] += p.puzzleCharArray[r][c];
                    ++rings;
                }
        // Answer tiles are gathered before grid tiles, so the same letters can arrive as CAT and
        // CTA. Sorting makes the comparison ignore order but still count repeated letters.
        for (auto* m : {&need, &tiles})
            for (auto& [w, s] : *m) std::sort(s.begin(), s.end());
        EXPECT_EQ(need, tiles) << Name(i);
        EXPECT_EQ(ringedAnswerCells, rings) << Name(i);
        // Two empty maps compare equal, so a puzzle with no answer would pass without this.
        EXPECT_FALSE(need.empty()) << Name(i);
        // A speaker's name comes mostly out of the grid (a riddle's answer may not).
        size_t answerLetters = 0;
        for (const auto& [w, letters] : need) answerLetters += letters.size();
        if (p.puzzleRiddle == u"Who said it?") {
            // At least two fifths of the letters must come from the grid, kept in whole numbers to
            // avoid rounding: 10 letters need 4 rings, 11 need 5.
            EXPECT_GE(rings * 5, static_cast<int>(answerLetters) * 2) << Name(i);
        }
    }
}

TEST_F(ShippedCatalogue, TilesStayLargeOnBothScreens) {
    for (int i = 0; i < static_cast<int>(cat_->puzzles.size()); ++i) {
        const PuzzleData& p = cat_->puzzles[i];
        EXPECT_LE(p.numRowsImmutable, 6) << Name(i);
        EXPECT_LE(p.numColsImmutable, 16) << Name(i);
        EXPECT_LE(p.numAnsColsImmutable, 16) << Name(i);
        const vl::maker::BoardShape shape{p.numRowsImmutable, p.numColsImmutable, p.numAnsColsImmutable, p.maxRowClues,
                                        p.maxColClues};
        EXPECT_GE(vl::maker::BoardSizing::TileHeight(shape, 4.0 / 3.0), 0.09) << Name(i);
        EXPECT_GE(vl::maker::BoardSizing::TileHeight(shape, 16.0 / 9.0), 0.08) << Name(i);
    }
}

namespace {

// The catalogue as it first shipped: its two files' lengths and FNV-1a hashes. Scores, statuses
// and saves are kept by position, so these lines must stay the first lines of the files.
struct FirstEdition {
    const char* file;
    size_t lines;
    uint64_t hash;
};
constexpr FirstEdition kFirstEdition[] = {{"VLAppData-PuzzlePacks.txt", 330, 0x0ccc8f8ef5626cf9ull},
                                          {"VLAppData-POTD.txt", 1253, 0xde78fd402d8bdf1eull}};

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The text of the first `lines` lines of a file, line ends included.
std::string FirstLines(const std::string& text, size_t lines) {
    size_t end = 0;
    for (size_t i = 0; i < lines; ++i) {
        const size_t nl = text.find('\n', end);
        if (nl == std::string::npos) return text;
        end = nl + 1;
    }
    return text.substr(0, end);
}

}  // namespace

TEST(ShippedCatalogueGrowth, TheFirstEditionsLinesStayFirst) {
    for (const auto& f : kFirstEdition) {
        const std::string text = test_support::ReadFile(kData / f.file);
        EXPECT_EQ(Fnv1a(FirstLines(text, f.lines)), f.hash) << f.file << ": a shipped line moved or changed";
    }
}

TEST_F(ShippedCatalogue, HoldsAPackForEveryMonthAndAPuzzleForEveryDayThrough2027) {
    const CatalogueState& c = *cat_;
    EXPECT_GE(c.numBuyablePacks, 3);
    EXPECT_EQ(c.numPuzzlePacks, 1 + c.numBuyablePacks + 175);  // June 2013 to December 2027
    EXPECT_EQ(c.selectorAbsoluteMax[1], 2027 - 2013);
    EXPECT_EQ(c.numPuzzlesOfTheDay, 5327);  // 1 June 2013 to 31 December 2027
    EXPECT_EQ(c.selectorAbsoluteMax[0], 174);
    EXPECT_EQ(c.puzzlePacks.back().yearSinceDeploy, 2027 - 2013);
    EXPECT_EQ(c.puzzles.back().monthSinceDeploy, 174);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(c.puzzles[i].puzzleDiff, 1) << Name(i);
    // The first edition's days keep their thirds; the new ones have every grade.
    const int firstDays = static_cast<int>(kFirstEdition[1].lines);
    int byDiff[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    for (int d = 0; d < c.numPuzzlesOfTheDay; ++d) ++byDiff[d >= firstDays][c.puzzles[c.numArchivePuzzles + d].puzzleDiff];
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(byDiff[0][k] * 4, firstDays) << "difficulty " << k;
        EXPECT_LT(byDiff[0][k] * 5, firstDays * 2) << "difficulty " << k;
        EXPECT_GT(byDiff[1][k] * 50, c.numPuzzlesOfTheDay - firstDays) << "difficulty " << k << " is rarer than 2 %";
    }
    // No quotation twice across both catalogues, and no title that names its speaker.
    std::set<std::u16string> seen;
    for (int i = 0; i < static_cast<int>(c.puzzles.size()); ++i) {
        const PuzzleData& p = c.puzzles[i];
        std::u16string key;
        for (const auto& row : p.puzzleCharArray)
            for (char16_t ch : row)
                if (ch >= u'A' && ch <= u'Z') key += ch;
        EXPECT_TRUE(seen.insert(key).second) << Name(i) << " repeats an earlier quotation";
        std::string title = vl::U16ToUtf8(p.puzzleTitle), speaker = vl::U16ToUtf8(p.puzzleSpeaker);
        for (auto* s : {&title, &speaker})
            for (char& ch : *s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::istringstream words(speaker);
        for (std::string w; words >> w;)
            EXPECT_NE(title, w) << Name(i) << " is titled by its speaker";
    }
}

using test_support::ReadFile;

// The boards with the smallest tiles, opened in the real game on each screen shape: the game's
// own sizing gives them the tile height the builder planned, and no less than the bound.
TEST_F(ShippedCatalogue, SmallestBoardsKeepTheirTilesInTheGame) {
    const struct {
        int width, height;
        double aspect, bound;
    } screens[] = {{1024, 768, 4.0 / 3.0, 0.09}, {1280, 720, 16.0 / 9.0, 0.08}};
    for (const auto& screen : screens) {
        int smallest = 0;
        double planned = 1;
        for (int i = 0; i < static_cast<int>(cat_->puzzles.size()); ++i) {
            const PuzzleData& p = cat_->puzzles[i];
            const double g = vl::maker::BoardSizing::TileHeight(
                {p.numRowsImmutable, p.numColsImmutable, p.numAnsColsImmutable, p.maxRowClues, p.maxColClues},
                screen.aspect);
            if (g < planned) {
                planned = g;
                smallest = i;
            }
        }
        GameRun run;  // a fresh save directory for each screen
        const GameRun::Result r = run.Run("--size " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                                              " --puzzle " + std::to_string(smallest) + " --data-dir '" + kData.string() + "'",
                                          "frames 2\ndump " + run.DumpPath("dump") + "\nquit\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const JsonValue dump = run.Load("dump");
        const JsonValue& controller = dump["controller"];
        EXPECT_EQ(controller["selectedPuzzleNum"].Int(), smallest);
        const double g = controller["calcHeightOfTile"].Number();
        EXPECT_NEAR(g, planned, 1e-4) << Name(smallest) << " at " << screen.width << "x" << screen.height;
        EXPECT_GE(g, screen.bound - 1e-6) << Name(smallest);
    }
}

// The builder remakes the shipped files byte for byte, and names every corpus entry it could not
// make into a puzzle with its file, line and reason: as many as the entries it read minus the
// puzzles it made, none left out in silence.
TEST(ShippedCatalogueBuild, FilesAreWhatTheBuilderMakesFromTheCorpus) {
    const fs::path out = fs::temp_directory_path() / ("versilo-rebuild-" + std::to_string(::getpid()));
    fs::create_directories(out);
    const std::string cmd = std::string("'") + VERSILO_CATALOGUE_BUILDER + "' build --corpus '" +
                            (kData / "corpus").string() + "' --out '" + out.string() + "' 2>'" +
                            (out / "log").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    for (const char* f : {"VLAppData-PuzzlePacks.txt", "VLAppData-POTD.txt"})
        EXPECT_TRUE(ReadFile(out / f) == ReadFile(kData / f)) << f << " differs from a fresh build: rebuild the catalogues";
    const std::string log = ReadFile(out / "log");
    const struct {
        const char* file;
        const char* summary;  // "<entries> <summary><puzzles> puzzles"
    } corpora[] = {{"quotations.txt", " corpus entries, "}, {"additions.txt", " additions, "}};
    for (const auto& c : corpora) {
        const size_t at = log.find(c.summary);
        ASSERT_NE(at, std::string::npos) << log.substr(0, 2000);
        const size_t lineStart = log.rfind('\n', at) + 1;
        const int entries = std::stoi(log.substr(lineStart, at - lineStart));
        const int puzzles = std::stoi(log.substr(at + std::strlen(c.summary)));
        int named = 0;
        std::istringstream lines(log);
        for (std::string l; std::getline(lines, l);)
            if (l.rfind(std::string(c.file) + ":", 0) == 0) {
                ++named;
                EXPECT_NE(l.find(": left out ("), std::string::npos) << l;
                EXPECT_GT(std::atoi(l.c_str() + std::strlen(c.file) + 1), 0) << l;
            }
        EXPECT_GT(entries, puzzles) << c.file;
        EXPECT_EQ(named, entries - puzzles) << c.file;
    }
    fs::remove_all(out);
}

// No speaker and no answer takes more than one daily puzzle in a hundred.
TEST_F(ShippedCatalogue, NoSpeakerOrAnswerTakesMoreThanOneDayInAHundred) {
    const CatalogueState& c = *cat_;
    std::map<std::u16string, int> days;
    for (int d = 0; d < c.numPuzzlesOfTheDay; ++d) ++days[c.puzzles[c.numArchivePuzzles + d].puzzleSpeaker];
    for (const auto& [who, n] : days) EXPECT_LE(n * 100, c.numPuzzlesOfTheDay) << vl::U16ToUtf8(who) << ": " << n;
}

// Every month the catalogue grew by, in its pack and among its days, has a puzzle that
// only-one-fits placements cannot finish, and the grade says so: such a puzzle is hard.
TEST_F(ShippedCatalogue, EveryNewMonthHasPuzzlesThatNeedThought) {
    const CatalogueState& c = *cat_;
    auto needsThought = [&](int i) {
        std::vector<std::u16string> rows;
        const PuzzleData& p = c.puzzles[i];
        for (size_t r = 0; r < p.puzzleCharArray.size(); ++r) {
            std::u16string row;
            for (size_t k = 0; k < p.puzzleCharArray[r].size(); ++k)
                row += p.puzzleTypeArray[r][k] == FIXED_CELL ? u' ' : p.puzzleCharArray[r][k];
            rows.push_back(row);
        }
        const auto d = vl::maker::DeductionGrader(vl::maker::PileBoard::FromSolution(rows)).Grade();
        EXPECT_TRUE(d.solved) << Name(i);
        return d.level > vl::maker::Deductions::ONLY_ONE_FITS;
    };
    const int firstMonthly = 1 + c.numBuyablePacks;
    for (int pack = firstMonthly + 24; pack < c.numPuzzlePacks; ++pack) {
        int thoughtful = 0;
        for (int k = 0; k < 10; ++k) thoughtful += needsThought(10 * pack + k);
        EXPECT_GE(thoughtful, content::CatalogueExtender::THOUGHTFUL_PER_PACK) << "the pack of " << vl::U16ToUtf8(c.puzzlePacks[pack].packTitle) << ", "
                                 << vl::U16ToUtf8(c.puzzlePacks[pack].date);
    }
    std::map<int, int> byMonth;
    for (int d = static_cast<int>(kFirstEdition[1].lines); d < c.numPuzzlesOfTheDay; ++d) {
        const int i = c.numArchivePuzzles + d;
        const bool hard = needsThought(i);
        byMonth[c.puzzles[i].monthSinceDeploy] += hard;
        if (hard) {
            EXPECT_EQ(c.puzzles[i].puzzleDiff, 3) << Name(i);
        }
    }
    for (const auto& [month, n] : byMonth)
        EXPECT_GE(n, content::CatalogueExtender::THOUGHTFUL_PER_MONTH) << "daily puzzles of month " << month;
}

// A riddle made of a definition never shows its answer, a form of it or a word it is built from.
TEST_F(ShippedCatalogue, DefinitionRiddlesDoNotGiveTheirAnswerAway) {
    const CatalogueState& c = *cat_;
    for (int i = 0; i < static_cast<int>(c.puzzles.size()); ++i) {
        const PuzzleData& p = c.puzzles[i];
        if (p.puzzleRiddle.find(u"defin") == std::u16string::npos) continue;
        std::string answer = vl::U16ToUtf8(p.puzzleSpeaker), text;
        for (char& ch : answer) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const auto& row : p.puzzleCharArray) text += vl::U16ToUtf8(row) + " ";
        EXPECT_FALSE(content::DefinitionRiddle::GivesAway(answer, text)) << Name(i) << ": " << text;
    }
}

}  // namespace
