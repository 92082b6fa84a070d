/*
 * Prepares whole fortune files as text, without parsing them into corpus entries.
 * LeaveOutScreenLines cuts a file at "%" lines, asks FromTheScreen about each entry, copies the
 * rest and counts those left out. FromTaggedFortunes is a separate conversion that gives a file
 * with dashed separator lines the "%" form.
 */
#include "content/FortuneReview.h"

#include <cctype>
#include <vector>

namespace content {

namespace {

std::string Lower(std::string_view s) {
    std::string out;
    for (char ch : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::string w;
    for (size_t i = 0; i <= s.size(); ++i) {
        const char ch = i < s.size() ? s[i] : ' ';
        if (std::isalnum(static_cast<unsigned char>(ch))) w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else if (!w.empty()) {
            out.push_back(w);
            w.clear();
        }
    }
    return out;
}

}  // namespace

bool FortuneReview::FromTheScreen(std::string_view entry) {
    const std::string lower = Lower(entry);
    // Titles and characters count anywhere in the entry, even inside a longer word.
    for (const char* show : {"star trek", "star wars", "simpsons", "futurama", "monty python", "blackadder",
                             "babylon 5", "x-files", "seinfeld", "hitchhiker's guide", "doctor who", "dr. who",
                             "casablanca", "spock", "kirk", "mccoy", "picard", "scotty"})
        if (lower.find(show) != std::string::npos) return true;
    // General words such as "show" are looked for only from the last "--" on, and only as whole
    // words, so a quotation that merely mentions a show stays.
    const size_t sig = lower.rfind("--");
    if (sig == std::string::npos) return false;
    for (const auto& w : Words(std::string_view(lower).substr(sig)))
        for (const char* mark : {"movie", "movies", "film", "films", "tv", "television", "episode", "sitcom",
                                 "show", "series", "cartoon", "screenplay", "broadcast", "radio"})
            if (w == mark) return true;
    return false;
}

FortuneReview::Screened FortuneReview::LeaveOutScreenLines(std::string_view file) {
    Screened out;
    std::string entry;
    auto finish = [&](bool last) {
        if (FromTheScreen(entry)) ++out.leftOut;
        else out.text += entry + (last ? "" : "%\n");
        entry.clear();
    };
    size_t pos = 0;
    while (pos < file.size()) {
        size_t end = file.find('\n', pos);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(pos, end - pos);
        pos = end + 1;
        // Lines keep their carriage return here, so both forms of the separator are accepted; both
        // are written back as "%" and a newline.
        if (line == "%" || line == "%\r") finish(false);
        else entry += std::string(line) + "\n";
    }
    if (!entry.empty()) finish(true);
    return out;
}

std::string FortuneReview::FromTaggedFortunes(std::string_view file) {
    std::string out;
    size_t pos = 0;
    while (pos < file.size()) {
        size_t end = file.find('\n', pos);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(pos, end - pos);
        pos = end + 1;
        // The whole line is replaced, including any tag after the dashes. Four dashes are
        // required, so a signature such as "-- Mark Twain" passes unchanged.
        out += line.rfind("----", 0) == 0 ? std::string("%") : std::string(line);
        out += '\n';
    }
    return out;
}

}  // namespace content
