#pragma once
// Picks usable texts out of fortune-cookie files (entries separated by lines holding only "%"):
// quotations signed "-- Name" whose name is one to three words, and "Q: ... A: ..." riddles with
// short answers. Everything kept is plain ASCII on one line, fits six rows of sixteen cells and
// passes the blocked-word list; duplicates (same letters) are kept once, first come first kept.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/maker/CorpusEntry.h"
#include "content/WordFilter.h"

namespace content {

using vl::maker::CorpusEntry;

class FortuneExtractor {
public:
    static constexpr int MAX_ROWS = 6;
    static constexpr int MAX_COLS = 16;
    static constexpr int MAX_ANSWER_CELLS = 16;
    static constexpr int MIN_LETTERS = 16;

    explicit FortuneExtractor(const WordFilter& blocked) : blocked_(blocked) {}

    void AddCollection(const std::string& collection, std::string_view fileText);
    const std::vector<CorpusEntry>& Entries() const { return entries_; }
    // Why entries were left out, with counts, for the extraction log.
    const std::map<std::string, int>& Rejections() const { return rejected_; }

    // "R. A. Heinlein, \"Stranger\"" -> "R. A. Heinlein"; nothing when the signature is not a
    // name of one to three words made of letters, full stops, hyphens and apostrophes.
    static std::optional<std::string> SpeakerFromSignature(std::string_view signature);
    // Joins lines, straightens quote marks, turns "--" into a free-standing dash and refuses any
    // character a grid cell should not show.
    static std::optional<std::string> CleanText(std::string_view raw);
    // Cells of the answer line for a name or answer ("Mark Twain" -> "MARK TWAIN").
    static int AnswerCells(std::string_view answer);

private:
    void Reject(const std::string& why) { ++rejected_[why]; }
    bool Keep(CorpusEntry e);
    void TryQuotation(const std::string& collection, const std::vector<std::string>& lines);
    void TryRiddle(const std::string& collection, const std::string& joined);

    const WordFilter& blocked_;
    std::vector<CorpusEntry> entries_;
    std::set<std::string> seen_;
    std::map<std::string, int> rejected_;
};

}  // namespace content
