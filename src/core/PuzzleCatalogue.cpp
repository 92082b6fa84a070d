#include "core/PuzzleCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/BoardModel.h"
#include "core/Session.h"
#include "core/Resources.h"
#include "core/Text.h"

namespace {

constexpr char16_t STARTER_MARK = u'S';
constexpr char16_t EXTRA_MARK = u'$';
constexpr char16_t MONTHLY_MARK = u'*';

// LF, CR LF and CR all end a line; a break at the very end of the text starts no further line.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::u16string cur;
    bool pending = false;  // characters (or a break) since the last line was closed
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u'\n' || ch == u'\r') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.push_back(std::move(cur));
            cur.clear();
            pending = false;
        } else {
            cur.push_back(ch);
            pending = true;
        }
    }
    if (pending) lines.push_back(std::move(cur));
    return lines;
}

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

std::u16string ReplaceAll(std::u16string s, char16_t what, const std::u16string& with) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t ch : s) {
        if (ch == what)
            out += with;
        else
            out.push_back(ch);
    }
    return out;
}

std::string Quoted(std::u16string_view s) { return "\"" + vl::U16ToUtf8(s) + "\""; }
std::string Quoted(char16_t c) { return "\"" + vl::U16ToUtf8(c) + "\""; }

bool IsPackMark(char16_t c) { return c == STARTER_MARK || c == EXTRA_MARK || c == MONTHLY_MARK; }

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
        const std::string which = "grid row " + std::to_string(r + 1);
        if (rows[r].empty()) return which + " is empty; every row needs at least one cell";
        if (rows[r].size() % 2 != 0)
            return which + " has " + std::to_string(rows[r].size()) +
                   " characters; a row is two characters per cell, so its length must be even";
        if (rows[r].size() != width)
            return which + " has " + std::to_string(rows[r].size()) + " characters but row 1 has " +
                   std::to_string(width) + "; all rows must be equally long";
    }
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
            const char16_t type = rows[r][2 * c], ch = rows[r][2 * c + 1];
            const std::string where = "grid row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1);
            if (type != FIXED_CELL && type != LETTER_CELL && !IsDigitType(type))
                return where + ": " + Quoted(type) + " is not a grid cell type (\"-\", \"=\" or a digit)";
            if (type == FIXED_CELL) continue;
            if (ch == u' ') return where + ": a letter cell needs a letter, not a space";
            ++gridLetters;
            if (IsDigitType(type)) clueTiles[type - u'0'].push_back(ch);
        }
    }
    if (gridLetters == 0) return std::string("the grid has no letter cell to fill");

    std::u16string types;
    for (size_t k = 0; k < ans.size() / 2; ++k) {
        const char16_t type = ans[2 * k], ch = ans[2 * k + 1];
        const std::string where = "answer cell " + std::to_string(k + 1);
        if (type != FIXED_CELL && type != RINGED_ANSWER_CELL && !IsDigitType(type))
            return where + ": " + Quoted(type) + " is not an answer cell type (\"-\", \"#\" or a digit)";
        if (type != FIXED_CELL && ch == u' ') return where + ": a letter cell needs a letter, not a space";
        if (IsDigitType(type)) clueTiles[type - u'0'].push_back(ch);
        types.push_back(type);
    }
    const std::vector<int32_t> wordOf = AnswerWordNumbers(types);
    std::map<int, std::u16string> wordLetters;
    for (size_t k = 0; k < wordOf.size(); ++k)
        if (wordOf[k] >= 0) wordLetters[wordOf[k]].push_back(ans[2 * k + 1]);
    if (wordLetters.empty()) return std::string("the answer line has no letter cell to fill");

    std::map<int, std::u16string> all = wordLetters;
    for (auto& [w, tiles] : clueTiles) all[w];
    for (auto& [w, unused] : all) {
        std::u16string want = wordLetters[w], got = clueTiles[w];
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

}  // namespace

CatalogueResult LoadPuzzleData(CatalogueState& cat, const std::u16string& text, const std::string& fileLabel,
                               int32_t fileType) {
    auto fault = [&](size_t line, const std::string& what) {
        return CatalogueResult{false, fileLabel + ":" + std::to_string(line) + ": " + what};
    };
    if (fileType != KEY_ARCHIVE && fileType != KEY_POTD)
        return CatalogueResult{false, fileLabel + ": unknown catalogue file type " + std::to_string(fileType)};

    const std::vector<std::u16string> lines = SplitLines(text);
    if (lines.empty())
        return fault(1, fileType == KEY_ARCHIVE ? "the file is empty; it must start with the starter pack line"
                                                : "the file is empty; it must hold at least one daily puzzle");

    std::vector<PuzzleData> newPuzzles;
    std::vector<PuzzlePackData> newPacks;
    int32_t buyable = cat.numBuyablePacks;
    std::array<int32_t, 3> selectorMax = cat.selectorAbsoluteMax;
    int packLines = 0;            // pack lines of this file read so far
    int puzzleLines = 0;          // puzzle lines of this file read so far
    size_t openPackLine = 0;      // line of the pack whose puzzles are being read (archive)
    int openPackPuzzles = 0;
    bool sawMonthly = false;

    for (size_t n = 0; n < lines.size(); ++n) {
        const size_t lineNo = n + 1;
        const std::u16string& line = lines[n];
        const char16_t first = line.empty() ? u'\0' : line[0];

        if (IsPackMark(first)) {
            if (fileType == KEY_POTD) return fault(lineNo, "the daily catalogue holds puzzle lines only, not pack lines");
            if (openPackLine != 0 && openPackPuzzles != PUZZLES_PER_PACK)
                return fault(openPackLine, "this pack has " + std::to_string(openPackPuzzles) +
                                               " puzzle lines; every pack line must be followed by exactly ten");
            if (first == STARTER_MARK && packLines != 0)
                return fault(lineNo, "a second starter pack line; only the first pack of the file is the starter pack");
            if (first != STARTER_MARK && packLines == 0)
                return fault(lineNo, "the file must start with the starter pack line (\"S\")");
            if (first == EXTRA_MARK && sawMonthly)
                return fault(lineNo, "an extra pack line after the monthly packs; extra packs come first");

            PuzzlePackData pack;
            pack.packTitle = line.size() > 2 ? line.substr(2) : std::u16string();
            pack.status = LOCKED;
            pack.yearSinceDeploy = -1;
            if (first == STARTER_MARK) {
                pack.date = u"Starter";
            } else if (first == EXTRA_MARK) {
                pack.date = u"Extra";
                ++buyable;
            } else {
                sawMonthly = true;
                const vl::Date month = cat.deployDate.AddMonths(packLines - buyable - 1);
                pack.date = vl::Utf8ToU16(month.Format("MMM yyyy"));
                pack.yearSinceDeploy = month.year - cat.deployDate.year;
                selectorMax[1] = std::max(selectorMax[1], pack.yearSinceDeploy);
            }
            newPacks.push_back(std::move(pack));
            ++packLines;
            openPackLine = lineNo;
            openPackPuzzles = 0;
            continue;
        }

        if (fileType == KEY_ARCHIVE) {
            if (openPackLine == 0) return fault(lineNo, "the file must start with the starter pack line (\"S\")");
            if (openPackPuzzles == PUZZLES_PER_PACK)
                return fault(lineNo, "an eleventh puzzle line after the pack line at line " +
                                         std::to_string(openPackLine) + "; every pack holds exactly ten");
        }
        const std::vector<std::u16string> fields = Split(line, u'|');
        if (fields.size() != 7)
            return fault(lineNo, line.empty() ? std::string("an empty line; a puzzle line has seven fields")
                                              : "a puzzle line has seven fields separated by \"|\", this one has " +
                                                    std::to_string(fields.size()));
        if (auto what = PuzzleLineFault(fields)) return fault(lineNo, *what);

        PuzzleData p;
        p.puzzleDiff = fields[0][0] - u'0';
        p.puzzleTitle = fields[1];
        p.puzzleRows = Split(fields[2], u'+');
        p.puzzleSpeaker = fields[3];
        // Line breaks first, so a speaker's own "~" is never turned into one.
        p.puzzleIntro = ReplaceAll(ReplaceAll(fields[4], u'~', u"\n"), u'*', p.puzzleSpeaker);
        p.puzzleRiddle = ReplaceAll(fields[5], u'~', u"\n");
        p.puzzleRiddleAns = fields[6];
        p.numRowsImmutable = static_cast<int32_t>(p.puzzleRows.size());
        p.numColsImmutable = static_cast<int32_t>(p.puzzleRows[0].size() / 2);
        p.numAnsColsImmutable = static_cast<int32_t>(p.puzzleRiddleAns.size() / 2);
        if (fileType == KEY_POTD) {
            const vl::Date day = cat.deployDate.AddDays(puzzleLines);
            p.date = vl::Utf8ToU16(day.Format("d"));
            p.monthSinceDeploy = (day.year - cat.deployDate.year) * 12 + day.month - cat.deployDate.month;
            selectorMax[0] = std::max(selectorMax[0], p.monthSinceDeploy);
        } else {
            p.date = puzzleLines <= 9 ? u"Starter" : u"Pack";
            p.monthSinceDeploy = -1;
        }
        newPuzzles.push_back(std::move(p));
        ++puzzleLines;
        ++openPackPuzzles;
    }
    if (fileType == KEY_ARCHIVE && openPackPuzzles != PUZZLES_PER_PACK)
        return fault(openPackLine, "this pack has " + std::to_string(openPackPuzzles) +
                                       " puzzle lines; every pack line must be followed by exactly ten");

    for (auto& p : newPuzzles) cat.puzzles.push_back(std::move(p));
    for (auto& p : newPacks) cat.puzzlePacks.push_back(std::move(p));
    cat.numBuyablePacks = buyable;
    cat.selectorAbsoluteMax = selectorMax;
    return {};
}

CatalogueResult LoadPuzzleData(CatalogueState& cat, const vl::Resources& res, const std::string& fileName,
                               int32_t fileType) {
    const std::string path = res.PathOf(fileName);
    std::optional<std::string> text = res.LoadText(fileName);
    if (!text) return CatalogueResult{false, path + ": the catalogue file is missing or cannot be read"};
    return LoadPuzzleData(cat, vl::Utf8ToU16(*text), path, fileType);
}

CatalogueResult LoadCatalogue(CatalogueState& cat, const vl::Resources& res) {
    CatalogueState work = cat;
    CatalogueResult r = LoadPuzzleData(work, res, ARCHIVE_RESOURCE, KEY_ARCHIVE);
    if (!r.ok) return r;
    work.numArchivePuzzles = static_cast<int32_t>(work.puzzles.size());
    r = LoadPuzzleData(work, res, POTD_RESOURCE, KEY_POTD);
    if (!r.ok) return r;
    work.numPuzzlesOfTheDay = static_cast<int32_t>(work.puzzles.size()) - work.numArchivePuzzles;
    work.numPuzzlePacks = static_cast<int32_t>(work.puzzlePacks.size());
    work.loaded = true;
    cat = std::move(work);
    return {};
}

int32_t ReturnPuzzleType(const CatalogueState& cat, int32_t puzzleID) {
    if (puzzleID < PUZZLES_PER_PACK) return STARTER_PUZZLE;
    if (puzzleID < PUZZLES_PER_PACK * cat.numBuyablePacks + PUZZLES_PER_PACK) return BUYABLE_PACK_PUZZLE;
    if (puzzleID >= cat.numArchivePuzzles) return POTD_PUZZLE;
    return MONTHLY_PACK_PUZZLE;
}

int32_t ReturnPuzzleType(int32_t puzzleID) { return ReturnPuzzleType(Session::Current().catalogue, puzzleID); }

std::string CatalogueSummary(const CatalogueState& cat) {
    const char* kindNames[] = {"starter", "extra", "monthly", "daily"};
    int packs[3] = {0, 0, 0};
    for (size_t k = 0; k < cat.puzzlePacks.size(); ++k) {
        const int32_t kind = ReturnPuzzleType(cat, static_cast<int32_t>(k * PUZZLES_PER_PACK));
        if (kind >= 0 && kind < 3) ++packs[kind];
    }
    int byKind[4] = {0, 0, 0, 0};
    int byKindDiff[4][3] = {};
    for (size_t n = 0; n < cat.puzzles.size(); ++n) {
        const int32_t kind = ReturnPuzzleType(cat, static_cast<int32_t>(n));
        const int32_t d = cat.puzzles[n].puzzleDiff;
        ++byKind[kind];
        if (d >= 1 && d <= 3) ++byKindDiff[kind][d - 1];
    }
    std::ostringstream out;
    out << "packs: " << cat.puzzlePacks.size() << " (" << packs[0] << " starter, " << packs[1] << " extra, "
        << packs[2] << " monthly)\n";
    out << "puzzles: " << cat.puzzles.size() << "\n";
    for (int k = 0; k < 4; ++k) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "  %-8s %5d  (easy %d, medium %d, hard %d)\n", kindNames[k], byKind[k],
                      byKindDiff[k][0], byKindDiff[k][1], byKindDiff[k][2]);
        out << buf;
    }
    if (cat.numPuzzlesOfTheDay > 0)
        out << "daily dates: " << cat.deployDate.Iso() << " to "
            << cat.deployDate.AddDays(cat.numPuzzlesOfTheDay - 1).Iso() << "\n";
    else
        out << "daily dates: none\n";
    return out.str();
}

int RunCatalogueCheck(const std::string& dataDir) {
    vl::Resources res(dataDir);
    CatalogueState cat;
    CatalogueResult r = LoadCatalogue(cat, res);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        return 3;
    }
    std::fputs(("catalogue " + res.PathOf(ARCHIVE_RESOURCE) + " and " + res.PathOf(POTD_RESOURCE) + ": ok\n").c_str(),
               stdout);
    std::fputs(CatalogueSummary(cat).c_str(), stdout);
    return 0;
}
