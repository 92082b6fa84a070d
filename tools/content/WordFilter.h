#pragma once
// Decides whether a text holds a blocked word. The list is one word per line, lower case; a word
// ending in "*" blocks every word it begins; "#" starts a comment. Text is split into words at
// every character that is not a letter, so "don't" is checked as "don" and "t" and also as "dont".
#include <string>
#include <string_view>
#include <vector>

namespace content {

class WordFilter {
public:
    WordFilter() = default;
    static WordFilter FromText(std::string_view listText);
    // Throws std::runtime_error when the file cannot be read.
    static WordFilter FromFile(const std::string& path);

    bool Blocks(std::string_view text) const;
    // The first blocked word of the text, or "" when there is none.
    std::string FirstBlocked(std::string_view text) const;
    bool Empty() const { return exact_.empty() && prefixes_.empty(); }

private:
    bool BlocksWord(const std::string& lowerWord) const;
    std::vector<std::string> exact_;     // sorted
    std::vector<std::string> prefixes_;
};

}  // namespace content
