/*
 * Reads a puzzle line of the catalogue into a PuzzleLine and writes puzzle and pack lines back as
 * UTF-8 text. Reading splits the line at its separators and checks the raw fields first; they are
 * copied into the result only once the grid, the answer line and the clue tiles agree with each
 * other. The first check that fails ends the reading, and its sentence goes back to the caller.
 * Writing uses the same field order but checks nothing, and no state is kept between calls.
 */
#include "core/CatalogueLine.h"

#include <algorithm>
#include <map>

#include "core/BoardModel.h"
#include "core/PuzzleCatalogue.h"
#include "core/Text.h"

namespace {

// Keeps empty parts: n separators give n + 1 parts, so "a++b" split at "+" gives "a", "" and "b",
// and an empty string gives one empty part. The result therefore has at least one entry, which
// lets the caller read rows[0] without asking.
std::vector<std::u16string> Split(const std::u16string& s, char16_t sep) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        if (at == std::u16string::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::string Quoted(std::u16string_view s) { return "\"" + vl::U16ToUtf8(s) + "\""; }
std::string Quoted(char16_t c) { return "\"" + vl::U16ToUtf8(c) + "\""; }

// What is wrong with one puzzle line's fields, or nothing. `fields` has seven entries.
std::optional<std::string> PuzzleLineFault(const std::vector<std::u16string>& fields) {
    const std::u16string& diff = fields[0];
    if (diff != u"1" && diff != u"2" && diff != u"3")
        return "the difficulty must be 1, 2 or 3, not " + Quoted(diff);

    const std::vector<std::u16string> rows = Split(fields[2], u'+');
    if (rows.size() > static_cast<size_t>(MAX_GRID_ROWS))
        return "the grid has " + std::to_string(rows.size()) + " rows; at most " + std::to_string(MAX_GRID_ROWS) +
               " are allowed";
    const size_t width = rows[0].size();
    for (size_t r = 0; r < rows.size(); ++r) {
        // Fault texts are built only for a fault: a sound catalogue of thousands of lines never needs them.
        auto which = [r] { return "grid row " + std::to_string(r + 1); };
        // This comes before the parity check because a length of 0 is even and would pass it.
        if (rows[r].empty()) return which() + " is empty; every row needs at least one cell";
        if (rows[r].size() % 2 != 0)
            return which() + " has " + std::to_string(rows[r].size()) +
                   " characters; a row is two characters per cell, so its length must be even";
        if (rows[r].size() != width)
            return which() + " has " + std::to_string(rows[r].size()) + " characters but row 1 has " +
                   std::to_string(width) + "; all rows must be equally long";
    }
    // Row 1 can speak for the whole grid here, since the loop has shown the rows equally long and
    // even: a width of 24 characters is 12 columns.
    if (width / 2 > static_cast<size_t>(MAX_GRID_COLS))
        return "the grid has " + std::to_string(width / 2) + " columns; at most " + std::to_string(MAX_GRID_COLS) +
               " are allowed";

    const std::u16string& ans = fields[6];
    if (ans.size() % 2 != 0)
        return "the answer line has " + std::to_string(ans.size()) +
               " characters; it is two characters per cell, so its length must be even";
    if (ans.size() / 2 > static_cast<size_t>(MAX_ANSWER_CELLS))
        return "the answer line has " + std::to_string(ans.size() / 2) + " cells; at most " +
               std::to_string(MAX_ANSWER_CELLS) + " are allowed";

    // Clue tiles per word: given answer letters of digit d, then ringed grid cells of digit d.
    std::map<int, std::u16string> clueTiles;
    int gridLetters = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < width / 2; ++c) {
            // Both indexes stay inside the row only because the lengths were checked above: cell c
            // takes characters 2c and 2c + 1.
            const char16_t type = rows[r][2 * c], ch = rows[r][2 * c + 1];
            auto where = [r, c] { return "grid row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1); };
            if (type != FIXED_CELL && type != LETTER_CELL && !IsDigitType(type))
                return where() + ": " + Quoted(type) + " is not a grid cell type (\"-\", \"=\" or a digit)";
            // A fixed cell may carry a space or a character of its own; neither counts as a letter
            // to fill nor makes a clue tile.
            if (type == FIXED_CELL) continue;
            if (ch == u' ') return where() + ": a letter cell needs a letter, not a space";
            ++gridLetters;
            if (IsDigitType(type)) clueTiles[type - u'0'].push_back(ch);
        }
    }
    // With no letters to place, Board::GridSolved would compare 0 with 0 and hold before the first
    // move.
    if (gridLetters == 0) return std::string("the grid has no letter cell to fill");

    std::u16string types;
    for (size_t k = 0; k < ans.size() / 2; ++k) {
        const char16_t type = ans[2 * k], ch = ans[2 * k + 1];
        auto where = [k] { return "answer cell " + std::to_string(k + 1); };
        if (type != FIXED_CELL && type != RINGED_ANSWER_CELL && !IsDigitType(type))
            return where() + ": " + Quoted(type) + " is not an answer cell type (\"-\", \"#\" or a digit)";
        if (type != FIXED_CELL && ch == u' ') return where() + ": a letter cell needs a letter, not a space";
        if (IsDigitType(type)) clueTiles[type - u'0'].push_back(ch);
        types.push_back(type);
    }
    // Types "#-#" give the words 0, -1, 1. Two separators in a row use up a number: "#--#" gives
    // 0, -1, -1, 2, and the clue digits must follow that count.
    const std::vector<int32_t> wordOf = AnswerWordNumbers(types);
    std::map<int, std::u16string> wordLetters;
    for (size_t k = 0; k < wordOf.size(); ++k)
        if (wordOf[k] >= 0) wordLetters[wordOf[k]].push_back(ans[2 * k + 1]);
    if (wordLetters.empty()) return std::string("the answer line has no letter cell to fill");

    std::map<int, std::u16string> all = wordLetters;
    // Adds the words that only clue tiles name, so a digit pointing at a word without letters is
    // caught too.
    for (auto& [w, tiles] : clueTiles) all[w];
    for (auto& [w, unused] : all) {
        std::u16string want = wordLetters[w], got = clueTiles[w];
        // Sorted copies compare the letters with their repeats but not their order: the word "TOO"
        // is satisfied by tiles collected as "OTO", since both sort to "OOT". The unsorted word is
        // kept for the fault text. A tile type is a single digit, so a word numbered 10 or higher
        // can get no tiles and is refused here.
        std::u16string wantSorted = want, gotSorted = got;
        std::sort(wantSorted.begin(), wantSorted.end());
        std::sort(gotSorted.begin(), gotSorted.end());
        if (wantSorted == gotSorted) continue;
        if (want.empty())
            return "clue tiles name answer word " + std::to_string(w) + " (" + Quoted(gotSorted) +
                   "), but the answer line has no letters for that word";
        return "answer word " + std::to_string(w) + " " + Quoted(want) + " gets the clue tiles " +
               Quoted(gotSorted) + "; given letters and ringed cells of digit " + std::to_string(w) +
               " must carry exactly its letters";
    }
    return std::nullopt;
}


// The reverse of Split: joining its parts with the same separator gives the original string, empty
// parts included.
std::u16string Join(const std::vector<std::u16string>& parts, char16_t sep) {
    std::u16string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

}  // namespace

bool CatalogueLine::IsPackMark(char16_t c) { return c == STARTER_MARK || c == EXTRA_MARK || c == MONTHLY_MARK; }

// `fault` is written only when nothing is returned; after a success it still holds what the caller
// had in it.
std::optional<PuzzleLine> CatalogueLine::ReadPuzzleLine(const std::u16string& line, std::string& fault) {
    const std::vector<std::u16string> fields = Split(line, u'|');
    if (fields.size() != 7) {
        fault = "a puzzle line has seven fields separated by \"|\", this one has " + std::to_string(fields.size());
        return std::nullopt;
    }
    if (auto what = PuzzleLineFault(fields)) {
        fault = *what;
        return std::nullopt;
    }
    PuzzleLine p;
    // The check has left only "1", "2" or "3" here, so the single character turns into its number:
    // "2" gives 2.
    p.difficulty = fields[0][0] - u'0';
    p.title = fields[1];
    p.rows = Split(fields[2], u'+');
    p.speaker = fields[3];
    p.intro = fields[4];
    p.riddle = fields[5];
    p.answer = fields[6];
    return p;
}

// The difficulty must be a single digit, and no field may contain "|", nor a row "+", or the line
// would split differently when read back.
std::string CatalogueLine::WritePuzzleLine(const PuzzleLine& p) {
    const std::u16string line = std::u16string(1, static_cast<char16_t>(u'0' + p.difficulty)) + u"|" + p.title + u"|" +
                                Join(p.rows, u'+') + u"|" + p.speaker + u"|" + p.intro + u"|" + p.riddle + u"|" +
                                p.answer;
    return vl::U16ToUtf8(line);
}

std::string CatalogueLine::WritePackLine(char16_t mark, const std::u16string& title) {
    return vl::U16ToUtf8(std::u16string(1, mark) + u"|" + title);
}
