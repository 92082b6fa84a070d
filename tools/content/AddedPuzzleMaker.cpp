/*
 * Turns one corpus entry into a puzzle that shows few letters at the start and still has a single
 * filling. Make takes the layout from PuzzleMaker, then tries its shown letters one at a time,
 * using OpenLetters and Unique to judge each trial grid. The letter count, deductions and
 * difficulty are read from the board after that pass, because hiding a letter changes all three.
 */
#include "content/AddedPuzzleMaker.h"

#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"

namespace content {

using vl::maker::DeductionGrader;
using vl::maker::FillingCount;
using vl::maker::FillingSolver;
using vl::maker::PileBoard;

namespace {

// The grid as the solver sees it: letters of the cells the player fills, ' ' elsewhere.
std::vector<std::u16string> OpenLetters(const MadePuzzle& p) {
    // A cell counts as shown when its type is '-', so Make can hide or show a letter by changing
    // the type alone, leaving rowChars untouched.
    std::vector<std::u16string> rows;
    for (size_t r = 0; r < p.rowTypes.size(); ++r) {
        std::u16string row;
        for (size_t c = 0; c < p.rowTypes[r].size(); ++c)
            row += p.rowTypes[r][c] == '-' ? u' ' : static_cast<char16_t>(p.rowChars[r][c]);
        rows.push_back(row);
    }
    return rows;
}

// Asking for two fillings is enough to tell one from several. A search that gave up counts as not
// unique, so a letter stays shown unless the solver settled the question.
bool Unique(const std::vector<std::u16string>& rows) {
    const PileBoard b = PileBoard::FromSolution(rows);
    const FillingCount c = FillingSolver(b).Count(2);
    return c.count == 1 && !c.gaveUp;
}

const char* ThemeWord(const std::string& collection) {
    static const std::pair<const char*, const char*> words[] = {
        {"noun.animal", "an animal"},      {"noun.food", "something to eat"}, {"noun.plant", "a plant"},
        {"noun.body", "a part of the body"}, {"noun.phenomenon", "something in nature"},
        {"noun.person", "a person"},       {"noun.artifact", "a thing people make"},
        {"noun.location", "a place"},      {"noun.time", "a time"},           {"noun.feeling", "a feeling"},
        {"noun.substance", "a substance"}, {"noun.object", "a thing of nature"}};
    // Position 8 skips the prefix "wordnet.", so "wordnet.noun.food" is compared as "noun.food". A
    // file without an entry gives "", which makes Make fall back to the general intro.
    for (const auto& [file, word] : words)
        if (collection.size() > 8 && collection.compare(8, std::string::npos, file) == 0) return word;
    return "";
}

}  // namespace

// With 47 letters and no step from ROW_AND_COLUMN up the grade is 1, with 48 it is 2; from that
// level up it is 3 at whatever length.
int AddedPuzzleMaker::Grade(const Deductions& d, int letters) {
    if (d.level >= Deductions::ROW_AND_COLUMN) return 3;
    return letters >= MEDIUM_LETTERS ? 2 : 1;
}

std::optional<AddedPuzzle> AddedPuzzleMaker::Make(const CorpusEntry& entry, std::string* whyNot) const {
    PuzzleMaker::Choice choice;
    choice.preferThought = true;
    auto made = maker_.Make(entry, choice, whyNot);
    if (!made) return std::nullopt;
    AddedPuzzle a{std::move(*made), {}};
    MadePuzzle& p = a.made;
    // Hide again every revealed letter the filling does not need, last revealed first.
    for (int r = static_cast<int>(p.rowTypes.size()) - 1; r >= 0; --r)
        for (int c = static_cast<int>(p.rowTypes[r].size()) - 1; c >= 0; --c) {
            const char ch = p.rowChars[r][c];
            // Shown characters outside A to Z are left as they are; they are not letters to fill
            // in.
            if (p.rowTypes[r][c] != '-' || ch < 'A' || ch > 'Z') continue;
            p.rowTypes[r][c] = '=';
            // Each trial sees the letters hidden before it, so the scan order decides which of two
            // letters that can replace each other stays shown. A failed trial puts the '-' back
            // and leaves the revealed count alone.
            if (Unique(OpenLetters(p))) --p.revealed;
            else p.rowTypes[r][c] = '-';
        }
    const auto rows = OpenLetters(p);
    // The pass above keeps a single filling but cannot create one, so a grid that had several from
    // the start is turned down here.
    if (!Unique(rows)) {
        if (whyNot) *whyNot = "no single filling";
        return std::nullopt;
    }
    const PileBoard board = PileBoard::FromSolution(rows);
    p.letters = board.NumOpen();
    a.deductions = DeductionGrader(board).Grade();
    p.difficulty = Grade(a.deductions, p.letters);

    if (entry.collection == "devil") {
        p.intro = "Ambrose Bierce defined~a word this way.~Fill the grid to read~his definition.";
        p.riddle = "Which word did Bierce~define so?";
    } else if (entry.collection.rfind("wordnet.", 0) == 0) {
        const std::string what = ThemeWord(entry.collection);
        p.intro = what.empty() ? "A dictionary's definition~hides in the grid.~Which word is it?"
                               : "A dictionary's words~for " + what + "~hide in the grid.";
        p.riddle = "What word is defined~as this?";
    }
    return a;
}

}  // namespace content
