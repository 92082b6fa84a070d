#include "core/PuzzleCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/BoardModel.h"
#include "core/CatalogueLine.h"
#include "core/Session.h"
#include "core/Resources.h"
#include "core/Text.h"

namespace {

constexpr char16_t STARTER_MARK = CatalogueLine::STARTER_MARK;
constexpr char16_t EXTRA_MARK = CatalogueLine::EXTRA_MARK;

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

        if (CatalogueLine::IsPackMark(first)) {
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
        std::string what;
        const std::optional<PuzzleLine> read = CatalogueLine::ReadPuzzleLine(line, what);
        if (!read) return fault(lineNo, what);

        PuzzleData p;
        p.puzzleDiff = read->difficulty;
        p.puzzleTitle = read->title;
        p.puzzleRows = read->rows;
        p.puzzleSpeaker = read->speaker;
        // Line breaks first, so a speaker's own "~" is never turned into one.
        p.puzzleIntro = ReplaceAll(ReplaceAll(read->intro, u'~', u"\n"), u'*', p.puzzleSpeaker);
        p.puzzleRiddle = ReplaceAll(read->riddle, u'~', u"\n");
        p.puzzleRiddleAns = read->answer;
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
