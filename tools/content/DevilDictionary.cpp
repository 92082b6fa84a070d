/*
 * Scans the dictionary line by line and collects one definition per head word. A blank line closes
 * the current paragraph, and HeadLength is asked only about the line after a blank one or the very
 * first line. Paragraphs that open without a head are passed over. When a paragraph closes,
 * FirstSentence reduces it to a single clean line, and an entry left with no text is dropped.
 */
#include "content/DevilDictionary.h"

#include <cctype>

namespace content {

namespace {

// "WORD, n." or "WORD-WORD, v.t." at the start of a line; the length of the head, or 0.
size_t HeadLength(std::string_view line) {
    // For "ABSURDITY, n.  A statement" i stops at the comma, 9, and j runs from 11 over "n." to
    // 13, which is returned.
    size_t i = 0;
    while (i < line.size() && (std::isupper(static_cast<unsigned char>(line[i])) || line[i] == '-' || line[i] == '\''))
        ++i;
    if (i < 2 || i + 2 >= line.size() || line[i] != ',' || line[i + 1] != ' ') return 0;
    size_t j = i + 2;
    while (j < line.size() && (std::islower(static_cast<unsigned char>(line[j])) || line[j] == '.')) ++j;
    // The part of speech must end in a full stop, so a sentence opening "ROME, and" is no head.
    if (j == i + 2 || line[j - 1] != '.') return 0;
    return j;
}

std::string FirstSentence(const std::string& para) {
    std::string clean;
    // A depth rather than a flag, so nested notes are dropped whole. A stray closing bracket is
    // ignored instead of taking the depth below zero. Braces and underscores go, but the text
    // between them stays.
    int bracket = 0;
    for (char ch : para) {
        if (ch == '[') ++bracket;
        else if (ch == ']') bracket = bracket > 0 ? bracket - 1 : 0;
        else if (bracket == 0 && ch != '{' && ch != '}' && ch != '_') clean += ch;
    }
    // Runs of white space shrink to one space first, because the sentence test below looks for
    // exactly one between the stop and the capital.
    std::string tight;
    for (char ch : clean) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!tight.empty() && tight.back() != ' ') tight += ' ';
        } else {
            tight += ch;
        }
    }
    while (!tight.empty() && tight.front() == ' ') tight.erase(0, 1);
    // The sentence ends at a full stop followed by a space and a capital, or at the end.
    for (size_t i = 0; i + 2 < tight.size(); ++i)
        if ((tight[i] == '.' || tight[i] == '!' || tight[i] == '?') && tight[i + 1] == ' ' &&
            std::isupper(static_cast<unsigned char>(tight[i + 2])))
            return tight.substr(0, i + 1);
    while (!tight.empty() && tight.back() == ' ') tight.pop_back();
    return tight;
}

}  // namespace

std::vector<DevilDictionary::Definition> DevilDictionary::Parse(std::string_view text) {
    std::vector<Definition> out;
    Definition cur;
    std::string para;
    bool open = false;
    // Safe to call with nothing open, so it runs at every blank line, before each new head and
    // once at the end for a last paragraph with no blank line after it.
    auto finish = [&]() {
        if (open) {
            cur.definition = FirstSentence(para);
            if (!cur.definition.empty()) out.push_back(cur);
        }
        open = false;
        para.clear();
    };
    size_t pos = 0, lineNo = 0;
    bool previousBlank = true;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        bool blank = true;
        for (char ch : line) blank &= std::isspace(static_cast<unsigned char>(ch)) != 0;
        if (blank) {
            finish();
            previousBlank = true;
            if (end == text.size()) break;
            continue;
        }
        // Capitals and a comma inside a running paragraph are ordinary text, so the previous line
        // must have been blank.
        const size_t head = previousBlank ? HeadLength(line) : 0;
        if (head > 0) {
            finish();
            cur = Definition{};
            // HeadLength accepted only capitals, hyphens and apostrophes before the comma, so the
            // first comma ends the head word.
            const size_t comma = line.find(',');
            for (char ch : line.substr(0, comma)) cur.word += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            cur.line = lineNo;
            para = std::string(line.substr(head));
            open = true;
        } else if (open) {
            // The line break is gone by now; without this space the last word of one line would
            // join the first of the next.
            para += ' ';
            para += line;
        }
        previousBlank = false;
        if (end == text.size()) break;
    }
    finish();
    return out;
}

}  // namespace content
