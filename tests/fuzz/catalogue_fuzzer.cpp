// Fuzzes the catalogue loader and its checks with any bytes, read as the archive file and as the
// daily file. The board builder and the score strings trust every record the loader accepts, so an
// accepted file must hold only records of the shape they rely on, and a refused one must leave the
// lists exactly as they were (a daily file is loaded after a sound archive, as at start-up).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/BoardModel.h"
#include "core/CatalogueState.h"
#include "core/PuzzleCatalogue.h"
#include "core/Log.h"
#include "core/Text.h"

namespace {

// abort() ends the process with a signal, which libFuzzer reports as a crash and saves the input
// for; a plain return would let the broken rule pass unnoticed.
void Fail(const char* what) {
    std::fprintf(stderr, "catalogue fuzzer: %s\n", what);
    std::abort();
}

void Expect(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Built on the first call and then kept, so callers take a copy and leave this one unchanged. It
// holds one starter pack with ten puzzles, and numArchivePuzzles is set by hand after the load,
// which puts the first daily puzzle at index 10.
const CatalogueState& ArchiveOnly() {
    static const CatalogueState cat = [] {
        std::string text = "S|Starter\n";
        for (int i = 0; i < 10; ++i) text += "1|T|0A0B- =C|Speaker|Intro|Riddle|#A#B\n";
        CatalogueState c;
        if (!LoadPuzzleData(c, vl::Utf8ToU16(text), "archive", KEY_ARCHIVE).ok) Fail("the fixed archive is refused");
        c.numArchivePuzzles = static_cast<int32_t>(c.puzzles.size());
        return c;
    }();
    return cat;
}

// What the board builder and the score strings take for granted of an accepted puzzle.
void CheckPuzzle(PuzzleData& p) {
    Expect(p.puzzleDiff >= 1 && p.puzzleDiff <= 3, "difficulty out of range");
    Expect(p.numRowsImmutable >= 1 && p.numRowsImmutable <= MAX_GRID_ROWS, "row count out of range");
    Expect(p.numColsImmutable >= 1 && p.numColsImmutable <= MAX_GRID_COLS, "column count out of range");
    Expect(p.numAnsColsImmutable >= 1 && p.numAnsColsImmutable <= MAX_ANSWER_CELLS, "answer cell count out of range");
    Expect(p.puzzleRows.size() == static_cast<size_t>(p.numRowsImmutable), "row strings and row count differ");
    // Each cell takes two characters, its type and then its letter, so a row string such as 0A0B-
    // =C has 8 characters and needs a column count of 4. The answer string follows the same rule.
    for (const auto& row : p.puzzleRows)
        Expect(row.size() == 2 * static_cast<size_t>(p.numColsImmutable), "a row string of another width");
    Expect(p.puzzleRiddleAns.size() == 2 * static_cast<size_t>(p.numAnsColsImmutable), "answer string and cell count differ");

    // The return value tells whether this call did the expanding: true here, false for the repeat
    // at the end. The ranges are checked first because the counts bound the loops over the arrays
    // below.
    Expect(ExpandBoardModel(p), "a fresh record was already expanded");
    size_t rowLetters = 0, colLetters = 0, cells = 0;
    for (const auto& r : p.rowLetterClues) rowLetters += r.size();
    for (const auto& c : p.colLetterClues) colLetters += c.size();
    for (int r = 0; r < p.numRowsImmutable; ++r)
        for (int c = 0; c < p.numColsImmutable; ++c)
            if (p.puzzleTypeArray[r][c] != FIXED_CELL) {
                ++cells;
                Expect(p.puzzleCharArray[r][c] != u' ', "a letter cell without a letter");
            }
    Expect(cells > 0, "a grid without letter cells");
    // A letter cell lies in one row and one column, so the row piles and the column piles must
    // each add up to the number of letter cells.
    Expect(rowLetters == cells && colLetters == cells, "piles do not hold exactly the grid's letters");

    // Every answer word gets exactly its letters as clue tiles (given tiles and ringed cells).
    const std::vector<int32_t> words = AnswerWordNumbers(p.answerTypeArray);
    // Net count for each word and letter: an answer cell adds one, a clue tile takes one away.
    // With A and B in word 0 and ringed cells 0A and 0B, both entries go to 1 and back to 0. A
    // missing tile leaves a positive count, a surplus or wrongly numbered one a negative count.
    std::map<std::pair<int, char16_t>, int> counts;
    auto add = [&](int word, char16_t ch, int delta) { counts[{word, ch}] += delta; };
    bool anyLetter = false;
    for (size_t k = 0; k < words.size(); ++k) {
        // A negative number marks an answer cell that belongs to no word.
        if (words[k] < 0) continue;
        anyLetter = true;
        Expect(p.answerCharArray[k] != u' ', "an answer letter cell without a letter");
        add(words[k], p.answerCharArray[k], 1);
        // A given tile counts on both sides: its letter is added to the word it stands in and
        // taken from the word its digit names, so the two cancel only when those agree.
        if (IsDigitType(p.answerTypeArray[k])) add(p.answerTypeArray[k] - u'0', p.answerCharArray[k], -1);
    }
    Expect(anyLetter, "an answer line without letter cells");
    for (int r = 0; r < p.numRowsImmutable; ++r)
        for (int c = 0; c < p.numColsImmutable; ++c)
            if (IsDigitType(p.puzzleTypeArray[r][c])) add(p.puzzleTypeArray[r][c] - u'0', p.puzzleCharArray[r][c], -1);
    for (const auto& [wordAndLetter, n] : counts) Expect(n == 0, "an answer word whose clue tiles are not its letters");
    Expect(!ExpandBoardModel(p), "a record expanded twice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser silences the log once per process, not once per input; the comma
    // expression supplies the value to store.
    static const bool quiet = (vl::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::u16string text = vl::Utf8ToU16(std::string(reinterpret_cast<const char*>(data), size));

    for (CatalogueKind type : {KEY_ARCHIVE, KEY_POTD}) {
        // A fresh list for every pass, so nothing carries over from one kind or input to the next.
        CatalogueState cat = type == KEY_POTD ? ArchiveOnly() : CatalogueState{};
        const size_t puzzlesBefore = cat.puzzles.size(), packsBefore = cat.puzzlePacks.size();
        const auto selectorBefore = cat.selectorAbsoluteMax;
        const int32_t buyableBefore = cat.numBuyablePacks;
        const CatalogueResult r = LoadPuzzleData(cat, text, "F", type);
        if (!r.ok) {
            Expect(r.message.rfind("F:", 0) == 0, "a refusal without the file's name");
            Expect(cat.puzzles.size() == puzzlesBefore && cat.puzzlePacks.size() == packsBefore &&
                       cat.selectorAbsoluteMax == selectorBefore && cat.numBuyablePacks == buyableBefore,
                   "a refused file changed the lists");
            continue;
        }
        Expect(!r.message.size(), "an accepted file with a fault message");
        Expect(cat.puzzles.size() > puzzlesBefore, "an accepted file without puzzles");
        if (type == KEY_ARCHIVE) {
            Expect(!cat.puzzlePacks.empty() && cat.puzzles.size() == PUZZLES_PER_PACK * cat.puzzlePacks.size(),
                   "packs without exactly ten puzzles each");
            Expect(cat.numBuyablePacks < static_cast<int32_t>(cat.puzzlePacks.size()), "more extra packs than packs");
            cat.numArchivePuzzles = static_cast<int32_t>(cat.puzzles.size());
        } else {
            Expect(cat.puzzlePacks.size() == packsBefore, "the daily file made packs");
            // The daily puzzles follow the archive in the same list: 13 puzzles after a load onto
            // 10 make 3 daily ones.
            cat.numPuzzlesOfTheDay = static_cast<int32_t>(cat.puzzles.size()) - cat.numArchivePuzzles;
        }
        cat.numPuzzlePacks = static_cast<int32_t>(cat.puzzlePacks.size());
        // Only the records this load added are checked; CheckPuzzle expands them in place, so each
        // may be passed to it just once.
        for (size_t i = puzzlesBefore; i < cat.puzzles.size(); ++i) {
            CheckPuzzle(cat.puzzles[i]);
            const PuzzleType kind = ReturnPuzzleType(cat, static_cast<int32_t>(i));
            // A daily record must be POTD_PUZZLE. For an archive the first comparison sets kind
            // against itself, leaving only the range test.
            Expect(kind == (type == KEY_POTD ? POTD_PUZZLE : kind) && kind >= STARTER_PUZZLE && kind <= POTD_PUZZLE,
                   "a puzzle of the wrong kind");
        }
        (void)CatalogueSummary(cat);
    }
    return 0;
}
