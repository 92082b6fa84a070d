/*
 * Turns the archive and daily catalogue texts into puzzle and pack records whose position in the
 * lists is their identity. LoadCatalogue loads the archive and then the daily file into a copy of
 * the state. For each file the resource overload of LoadPuzzleData checks size and encoding, then
 * hands the converted text to the text overload, which checks it line by line and appends the
 * records only once the whole file has passed. ReturnPuzzleType later recovers a puzzle's kind
 * purely from its position and the counts set here, so the order starter, extra, monthly, daily
 * has to hold. RunCatalogueCheck runs the same load and prints CatalogueSummary.
 */
#include "core/PuzzleCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/BoardModel.h"
#include "core/CatalogueLine.h"
#include "core/Resources.h"
#include "core/Text.h"

namespace {

constexpr char16_t STARTER_MARK = CatalogueLine::STARTER_MARK;
constexpr char16_t EXTRA_MARK = CatalogueLine::EXTRA_MARK;

// LF, CR LF and CR all end a line; a break at the very end of the text starts no further line.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    // For example "a\r\n\nb" gives "a", "" and "b", while "a\n" gives just "a" and an empty text
    // gives no lines at all. Blank lines inside the text are kept so that the loader can refuse
    // them under their right number.
    std::vector<std::u16string> lines;
    std::u16string cur;
    bool pending = false;  // characters (or a break) since the last line was closed
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch == u'\n' || ch == u'\r') {
            // Steps over the LF of a CR LF pair; counted by itself it would add a blank line after
            // every line of such a file.
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.push_back(std::move(cur));
            // A moved-from string holds an unspecified value, so it is emptied before the next
            // line is collected.
            cur.clear();
            pending = false;
        } else {
            cur.push_back(ch);
            pending = true;
        }
    }
    // Closes a last line that has no break after it; straight after a break nothing is pending and
    // no empty line is added.
    if (pending) lines.push_back(std::move(cur));
    return lines;
}

// Makes a single pass over the input and never rescans inserted text, so `with` may itself contain
// `what`.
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

constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;

// C0 and C1 controls and DEL: nothing a title, a speaker or a grid may hold. A NUL would cut a
// title short on screen and reach the quote search as "%00".
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::string CodePoint(char16_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// The first byte that does not belong to valid UTF-8 (a stray or missing continuation byte, an
// overlong form, a surrogate, past U+10FFFF), with its line (counted as SplitLines counts) and
// its byte in that line; nothing when the whole text is valid.
// Past MAX_CATALOGUE_LINES line breaks the scan stops and reports the line after the last one
// allowed, before the text is taken apart into lines at all.
struct Utf8Fault {
    // Both count from 1, and column counts bytes, not characters. When tooManyLines is set, column
    // and byte are just 0, so a caller has to test that flag first.
    size_t line, column;
    unsigned char byte;
    bool tooManyLines = false;
};
std::optional<Utf8Fault> FirstInvalidUtf8(const std::string& s) {
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == '\n' || b == '\r') {
            if (b == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            ++line;
            lineStart = i;
            if (line > MAX_CATALOGUE_LINES && i < s.size()) return Utf8Fault{line, 0, 0, true};
            continue;
        }
        if (b < 0x80) {
            ++i;
            continue;
        }
        size_t len = 0;
        char32_t cp = 0, min = 0;
        // The lead byte gives the sequence length and the first bits of the code point; min is the
        // smallest value that needs that length. C0 AF decodes to 0x2F, below 0x80, and is refused
        // as overlong, while E2 82 AC decodes to 0x20AC and passes the 0x800 limit.
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
        // len stays 0 for a byte that cannot start a sequence, such as a stray continuation byte.
        // The size test keeps the loop below from reading past the end when the text stops in
        // mid-sequence.
        bool ok = len != 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The fault names the lead byte of the sequence even when a later byte is the wrong one:
        // for C3 28 it reports C3 and its column.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return Utf8Fault{line, i - lineStart + 1, b};
        i += len;
    }
    return std::nullopt;
}

}  // namespace

CatalogueResult LoadPuzzleData(CatalogueState& cat, const std::u16string& text, const std::string& fileLabel,
                               CatalogueKind fileType) {
    // Builds the refusal for a line counted from 1; fault(12, "a blank line") with the label "x"
    // reads "x:12: a blank line".
    auto fault = [&](size_t line, const std::string& what) {
        return CatalogueResult{false, fileLabel + ":" + std::to_string(line) + ": " + what};
    };
    // An enum with a fixed underlying type can hold values beyond its named ones through a cast,
    // so the type is checked before anything depends on it.
    if (fileType != KEY_ARCHIVE && fileType != KEY_POTD)
        return CatalogueResult{false, fileLabel + ": unknown catalogue file type " + std::to_string(static_cast<int32_t>(fileType))};

    // A byte-order mark says nothing the loader needs (the files are UTF-8 by definition); editors
    // on some systems put one in front, so it is skipped rather than read as the first character.
    const bool bom = !text.empty() && text[0] == BYTE_ORDER_MARK;
    // The mark is cut off before splitting, so character positions reported for the first line do
    // not count it.
    const std::vector<std::u16string> lines = SplitLines(bom ? text.substr(1) : text);
    if (lines.size() > MAX_CATALOGUE_LINES)
        return fault(MAX_CATALOGUE_LINES + 1, "more than " + std::to_string(MAX_CATALOGUE_LINES) +
                                                  " lines; a catalogue file holds at most that many");
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::u16string& line = lines[n];
        if (line.size() > MAX_CATALOGUE_LINE_LENGTH)
            return fault(n + 1, "the line is " + std::to_string(line.size()) + " characters long; at most " +
                                    std::to_string(MAX_CATALOGUE_LINE_LENGTH) + " are allowed");
        for (size_t k = 0; k < line.size(); ++k) {
            // Named for what it is: a mark left where two files were joined, not a control.
            if (line[k] == BYTE_ORDER_MARK)
                return fault(n + 1, "a byte-order mark (U+FEFF) at character " + std::to_string(k + 1) +
                                        ", not at the start of the file; only the first character of a file may be one");
            if (IsControl(line[k]))
                return fault(n + 1, "a control character (" + CodePoint(line[k]) + ") at character " +
                                        std::to_string(k + 1) + "; catalogue text cannot hold control characters");
        }
    }
    // Reached for a text with nothing in it or only a byte-order mark. A text of one line break
    // holds one blank line instead and is refused in the loop below.
    if (lines.empty())
        return fault(1, fileType == KEY_ARCHIVE ? "the file is empty; it must start with the starter pack line"
                                                : "the file is empty; it must hold at least one daily puzzle");

    std::vector<PuzzleData> newPuzzles;
    std::vector<PuzzlePackData> newPacks;
    newPuzzles.reserve(lines.size());  // records are large: no copies while the list grows
    // The counts are worked on as local copies, like the two lists above, so that a fault on any
    // line can return without having touched cat.
    int32_t buyable = cat.numBuyablePacks;
    std::array<int32_t, 3> selectorMax = cat.selectorAbsoluteMax;
    int packLines = 0;            // pack lines of this file read so far
    int puzzleLines = 0;          // puzzle lines of this file read so far
    // 0 means that no pack has been opened yet, which works because line numbers start at 1.
    size_t openPackLine = 0;      // line of the pack whose puzzles are being read (archive)
    int openPackPuzzles = 0;
    bool sawMonthly = false;

    for (size_t n = 0; n < lines.size(); ++n) {
        const size_t lineNo = n + 1;
        const std::u16string& line = lines[n];
        if (line.empty())
            return fault(lineNo, "a blank line; a catalogue has none, every line is a pack line or a puzzle line");
        const char16_t first = line[0];

        if (CatalogueLine::IsPackMark(first)) {
            if (fileType == KEY_POTD) return fault(lineNo, "the daily catalogue holds puzzle lines only, not pack lines");
            // A pack can be judged complete only when the next pack line arrives, so the fault
            // points back to the line that opened the short pack. The last pack has no successor
            // and is checked after the loop.
            if (openPackLine != 0 && openPackPuzzles != PUZZLES_PER_PACK)
                return fault(openPackLine, "this pack has " + std::to_string(openPackPuzzles) +
                                               " puzzle lines; every pack line must be followed by exactly ten");
            if (first == STARTER_MARK && packLines != 0)
                return fault(lineNo, "a second starter pack line; only the first pack of the file is the starter pack");
            if (first != STARTER_MARK && packLines == 0)
                return fault(lineNo, "the file must start with the starter pack line (\"S\")");
            // ReturnPuzzleType takes the extra packs to sit directly behind the starter pack, and
            // the month of a monthly pack is worked out from the number of extras before it. An
            // extra pack further down would break both.
            if (first == EXTRA_MARK && sawMonthly)
                return fault(lineNo, "an extra pack line after the monthly packs; extra packs come first");

            PuzzlePackData pack;
            // The title starts at the third character. A line of one or two characters gives an
            // empty title; without the size test, substr(2) would throw on a line holding the mark
            // alone.
            pack.packTitle = line.size() > 2 ? line.substr(2) : std::u16string();
            pack.status = PackStatus::LOCKED;
            pack.yearSinceDeploy = -1;
            if (first == STARTER_MARK) {
                pack.date = u"Starter";
            } else if (first == EXTRA_MARK) {
                pack.date = u"Extra";
                ++buyable;
            } else {
                sawMonthly = true;
                // packLines does not yet count this line, so taking off the extras and the starter
                // pack leaves the number of monthly packs before it. With one starter and 3 extra
                // packs, the first monthly pack has 4 - 3 - 1 = 0 and falls in the deploy month,
                // the next one a month later.
                const vl::Date month = cat.deployDate.AddMonths(packLines - buyable - 1);
                pack.date = vl::Utf8ToU16(month.Format("MMM yyyy"));
                // Counts calendar years, not spans of twelve months: with a deploy date in June
                // 2013, the pack of January 2014 already gets 1.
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
        // Receives the reader's explanation, which becomes the fault message when no puzzle line
        // is returned.
        std::string what;
        const std::optional<PuzzleLine> read = CatalogueLine::ReadPuzzleLine(line, what);
        if (!read) return fault(lineNo, what);

        PuzzleData p = PuzzleDataFromLine(*read);
        if (fileType == KEY_POTD) {
            // Daily puzzles carry no date in the file; the line's position sets it. The first line
            // falls on the deploy date and each later line one day on, so inserting or removing a
            // line moves every date after it.
            const vl::Date day = cat.deployDate.AddDays(puzzleLines);
            p.date = vl::Utf8ToU16(day.Format("d"));
            // Whole calendar months since the deploy month: from June 2013 to February 2014 this
            // is 1 * 12 + 2 - 6 = 8.
            p.monthSinceDeploy = (day.year - cat.deployDate.year) * 12 + day.month - cat.deployDate.month;
            selectorMax[0] = std::max(selectorMax[0], p.monthSinceDeploy);
        } else {
            // puzzleLines is still the count before this puzzle, so 0 to 9 are the ten puzzles of
            // the starter pack.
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

    // From here on nothing can be refused; cat is changed only after every line has passed.
    cat.puzzles.reserve(cat.puzzles.size() + newPuzzles.size());
    for (auto& p : newPuzzles) cat.puzzles.push_back(std::move(p));
    for (auto& p : newPacks) cat.puzzlePacks.push_back(std::move(p));
    cat.numBuyablePacks = buyable;
    cat.selectorAbsoluteMax = selectorMax;
    return {};
}

CatalogueResult LoadPuzzleData(CatalogueState& cat, const vl::Resources& res, const std::string& fileName,
                               CatalogueKind fileType) {
    const std::string path = res.PathOf(fileName);
    // Looked at before it is read: a device or a pipe could hand out bytes without end.
    std::error_code ec;
    // The error_code overloads report failure without throwing. If the file is missing or cannot
    // be examined, the checks are passed over and the read below gives the message.
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(st)) {
        if (!std::filesystem::is_regular_file(st))
            return CatalogueResult{false, path + ": the catalogue is not a regular file"};
        const auto size = std::filesystem::file_size(path, ec);
        if (!ec && size > MAX_CATALOGUE_BYTES)
            return CatalogueResult{false, path + ": the catalogue file is " + std::to_string(size) + " bytes; at most " +
                                              std::to_string(MAX_CATALOGUE_BYTES) + " are allowed"};
    }
    std::optional<std::string> text = res.LoadText(fileName);
    if (!text) return CatalogueResult{false, path + ": the catalogue file is missing or cannot be read"};
    // Measured again on the bytes actually read, since the size query may have failed or the file
    // may have grown in between.
    if (text->size() > MAX_CATALOGUE_BYTES)
        return CatalogueResult{false, path + ": the catalogue file is larger than " + std::to_string(MAX_CATALOGUE_BYTES) +
                                          " bytes"};
    // Done on the raw bytes, before the conversion to 16-bit units, while the line and byte of a
    // fault can still be told.
    if (const auto bad = FirstInvalidUtf8(*text)) {
        if (bad->tooManyLines)
            return CatalogueResult{false, path + ":" + std::to_string(bad->line) + ": more than " +
                                              std::to_string(MAX_CATALOGUE_LINES) +
                                              " lines; a catalogue file holds at most that many"};
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", bad->byte);
        return CatalogueResult{false, path + ":" + std::to_string(bad->line) + ": byte " + std::to_string(bad->column) +
                                          " (" + byte + ") is not UTF-8 text; the catalogue must be UTF-8"};
    }
    return LoadPuzzleData(cat, vl::Utf8ToU16(*text), path, fileType);
}

CatalogueResult LoadCatalogue(CatalogueState& cat, const vl::Resources& res) {
    // Each file is loaded whole or not at all, but a sound archive followed by a faulty daily file
    // would still leave half a catalogue. Working on a copy makes the pair succeed or fail
    // together.
    CatalogueState work = cat;
    CatalogueResult r = LoadPuzzleData(work, res, ARCHIVE_RESOURCE, KEY_ARCHIVE);
    if (!r.ok) return r;
    // Taken between the two loads, because this count is also the position of the first daily
    // puzzle, where ReturnPuzzleType draws the line between monthly and daily.
    work.numArchivePuzzles = static_cast<int32_t>(work.puzzles.size());
    r = LoadPuzzleData(work, res, POTD_RESOURCE, KEY_POTD);
    if (!r.ok) return r;
    work.numPuzzlesOfTheDay = static_cast<int32_t>(work.puzzles.size()) - work.numArchivePuzzles;
    work.numPuzzlePacks = static_cast<int32_t>(work.puzzlePacks.size());
    work.loaded = true;
    cat = std::move(work);
    return {};
}

PuzzleData PuzzleDataFromLine(const PuzzleLine& line) {
    PuzzleData p;
    p.puzzleDiff = line.difficulty;
    p.puzzleTitle = line.title;
    p.puzzleRows = line.rows;
    p.puzzleSpeaker = line.speaker;
    // Line breaks first, so a speaker's own "~" is never turned into one.
    p.puzzleIntro = ReplaceAll(ReplaceAll(line.intro, u'~', u"\n"), u'*', p.puzzleSpeaker);
    p.puzzleRiddle = ReplaceAll(line.riddle, u'~', u"\n");
    p.puzzleRiddleAns = line.answer;
    p.numRowsImmutable = static_cast<int32_t>(p.puzzleRows.size());
    // A cell takes two characters, so a row of 12 characters makes 6 columns. The first row alone
    // sets the width.
    p.numColsImmutable = p.puzzleRows.empty() ? 0 : static_cast<int32_t>(p.puzzleRows[0].size() / 2);
    p.numAnsColsImmutable = static_cast<int32_t>(p.puzzleRiddleAns.size() / 2);
    return p;
}

// The tests depend on their order: the made puzzle's slot comes first because the ranges below
// would otherwise claim it. With 3 extra packs, 0 to 9 are starter, 10 to 39 extra, 40 up to
// numArchivePuzzles - 1 monthly, and the rest daily. A negative ID that reaches the ranges counts
// as starter.
PuzzleType ReturnPuzzleType(const CatalogueState& cat, int32_t puzzleID) {
    if (cat.madePuzzleSlot >= 0 && puzzleID == cat.madePuzzleSlot) return MADE_PUZZLE;
    if (puzzleID < PUZZLES_PER_PACK) return STARTER_PUZZLE;
    if (puzzleID < PUZZLES_PER_PACK * cat.numBuyablePacks + PUZZLES_PER_PACK) return BUYABLE_PACK_PUZZLE;
    if (puzzleID >= cat.numArchivePuzzles) return POTD_PUZZLE;
    return MONTHLY_PACK_PUZZLE;
}

std::string CatalogueSummary(const CatalogueState& cat) {
    const char* kindNames[] = {"starter", "extra", "monthly", "daily"};
    int packs[3] = {0, 0, 0};
    for (size_t k = 0; k < cat.puzzlePacks.size(); ++k) {
        // Pack k owns the ten puzzles from position k * 10, so the kind of its first puzzle is the
        // kind of the pack; pack 2 is judged by puzzle 20.
        const auto kind = static_cast<int32_t>(ReturnPuzzleType(cat, static_cast<int32_t>(k * PUZZLES_PER_PACK)));
        if (kind >= 0 && kind < 3) ++packs[kind];
    }
    int byKind[4] = {0, 0, 0, 0};
    int byKindDiff[4][3] = {};
    for (size_t n = 0; n < cat.puzzles.size(); ++n) {
        const auto kind = static_cast<int32_t>(ReturnPuzzleType(cat, static_cast<int32_t>(n)));
        const int32_t d = cat.puzzles[n].puzzleDiff;
        ++byKind[kind];
        // A difficulty outside 1 to 3 has no column; such a puzzle still counts in its kind's
        // total.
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
    // The first daily puzzle falls on the deploy date itself, so the last is one day less than the
    // count later: 30 puzzles from 1 June end on 30 June.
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
    // On a fault only stderr is written to, so stdout carries text only for a catalogue that
    // loaded whole.
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.message.c_str());
        return 3;
    }
    std::fputs(("catalogue " + res.PathOf(ARCHIVE_RESOURCE) + " and " + res.PathOf(POTD_RESOURCE) + ": ok\n").c_str(),
               stdout);
    std::fputs(CatalogueSummary(cat).c_str(), stdout);
    return 0;
}
