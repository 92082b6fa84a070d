/*
 * Turns a word list into a sorted vector of whole words and a vector of prefixes, then checks each
 * letter run of a text against both. Loading a file ends in the same parser as in-memory text, and
 * the yes/no query just tests whether the search for the first hit came back empty.
 */
#include "content/WordFilter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

WordFilter WordFilter::FromText(std::string_view listText) {
    WordFilter f;
    std::istringstream in{std::string(listText)};
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::string w;
        // Drops whitespace inside the line too, so "ab cd" is stored as "abcd"; this also removes
        // the CR that a binary read keeps.
        for (char ch : line)
            if (!std::isspace(static_cast<unsigned char>(ch))) w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (w.empty()) continue;
        if (w.back() == '*') {
            w.pop_back();
            // A lone "*" is skipped, since an empty prefix would match every word.
            if (!w.empty()) f.prefixes_.push_back(w);
        } else {
            f.exact_.push_back(w);
        }
    }
    // The binary search in BlocksWord depends on this order.
    std::sort(f.exact_.begin(), f.exact_.end());
    return f;
}

WordFilter WordFilter::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read word list " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    return FromText(ss.str());
}

bool WordFilter::BlocksWord(const std::string& w) const {
    if (w.empty()) return false;
    if (std::binary_search(exact_.begin(), exact_.end(), w)) return true;
    for (const auto& p : prefixes_)
        if (w.compare(0, p.size(), p) == 0) return true;
    return false;
}

std::string WordFilter::FirstBlocked(std::string_view text) const {
    std::string word, joined;  // joined keeps apostrophes out: "don't" -> "dont"
    auto flush = [&]() -> std::string {
        std::string hit;
        if (BlocksWord(word)) hit = word;
        else if (joined != word && BlocksWord(joined)) hit = joined;
        word.clear();
        joined.clear();
        return hit;
    };
    // Runs one step past the end, where a made-up space flushes the last word.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char ch = i < text.size() ? text[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(ch))) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            word += lower;
            joined += lower;
        } else if (ch == '\'' && !joined.empty() && i + 1 < text.size() &&
                   std::isalpha(static_cast<unsigned char>(text[i + 1]))) {
            // For "don't", "don" is checked here; the final flush then checks "t" and "dont".
            if (BlocksWord(word)) return word;
            word.clear();
        } else {
            if (std::string hit = flush(); !hit.empty()) return hit;
        }
    }
    return "";
}

bool WordFilter::Blocks(std::string_view text) const { return !FirstBlocked(text).empty(); }

}  // namespace content
