#pragma once
// Reads and writes the committed corpus file: "#" comment lines, then one entry per line as
// KIND|COLLECTION|ANSWER|TEXT with KIND "Q" (quotation) or "R" (riddle).
#include <string>
#include <string_view>
#include <vector>

#include "core/maker/CorpusEntry.h"

namespace content {

using vl::maker::CorpusEntry;

class CorpusFile {
public:
    // Throws std::runtime_error naming the line of the first malformed entry.
    // lineNumbers, when given, receives the 1-based line of every entry, for reports.
    static std::vector<CorpusEntry> Parse(std::string_view text, const std::string& name,
                                          std::vector<int>* lineNumbers = nullptr);
    static std::vector<CorpusEntry> Read(const std::string& path, std::vector<int>* lineNumbers = nullptr);
    static std::string Format(const std::vector<CorpusEntry>& entries, std::string_view header);
};

}  // namespace content
