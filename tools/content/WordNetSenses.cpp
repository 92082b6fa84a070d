/*
 * Joins an index text to its data text: the data is read first into a map from offset to
 * lexicographer number and gloss, then each index line that passes the checks looks up its first
 * offset there. The results keep the order of the index. Malformed lines are passed over rather
 * than reported, so one bad line does not stop the run. Trimming a gloss to its definition is a
 * separate step that the join does not apply.
 */
#include "content/WordNetSenses.h"

#include <cctype>
#include <iterator>
#include <sstream>
#include <unordered_map>

namespace content {

namespace {

std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// Also turns down digits, hyphens, underscores and the empty string, which is what keeps
// multi-word lemmas such as "hot_dog" out of the results.
bool AllLower(const std::string& w) {
    if (w.empty()) return false;
    for (char ch : w)
        if (ch < 'a' || ch > 'z') return false;
    return true;
}

}  // namespace

// The number is the position in the table, so 5 gives "noun.animal"; reordering or removing an
// entry would shift every name after it.
std::string WordNetSenses::LexFileName(int number) {
    // WordNet's fixed numbering of its lexicographer files (lexnames).
    static const char* const names[] = {
        "adj.all",         "adj.pert",        "adv.all",          "noun.Tops",       "noun.act",
        "noun.animal",     "noun.artifact",   "noun.attribute",   "noun.body",       "noun.cognition",
        "noun.communication", "noun.event",   "noun.feeling",     "noun.food",       "noun.group",
        "noun.location",   "noun.motive",     "noun.object",      "noun.person",     "noun.phenomenon",
        "noun.plant",      "noun.possession", "noun.process",     "noun.quantity",   "noun.relation",
        "noun.shape",      "noun.state",      "noun.substance",   "noun.time",       "verb.body",
        "verb.change",     "verb.cognition",  "verb.communication", "verb.competition", "verb.consumption",
        "verb.contact",    "verb.creation",   "verb.emotion",     "verb.motion",     "verb.perception",
        "verb.possession", "verb.social",     "verb.stative",     "verb.weather",    "adj.ppl"};
    if (number < 0 || number >= static_cast<int>(std::size(names))) return "unknown";
    return names[number];
}

std::string WordNetSenses::Definition(std::string_view gloss) {
    // Without a ";" find gives npos and the whole gloss is kept.
    std::string_view def = gloss.substr(0, gloss.find(';'));
    std::string out;
    int depth = 0;
    for (char ch : def) {
        if (ch == '(') ++depth;
        else if (ch == ')') depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0) out += ch;
    }
    // Dropping an aside leaves the spaces from both its sides, so runs of whitespace shrink to one
    // and leading ones vanish.
    std::string tight;
    for (char ch : out) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!tight.empty() && tight.back() != ' ') tight += ' ';
        } else {
            // "dog (tame), cat" has become "dog , cat" by now; the space before the comma is taken
            // back to give "dog, cat".
            if (!tight.empty() && tight.back() == ' ' && std::string_view(",.;:").find(ch) != std::string_view::npos)
                tight.pop_back();
            tight += ch;
        }
    }
    while (!tight.empty() && tight.back() == ' ') tight.pop_back();
    return tight;
}

std::vector<WordNetSenses::Sense> WordNetSenses::MostFrequentSenses(std::string_view indexText, std::string_view dataText) {
    // data.noun: "OFFSET LEX n WCOUNT word lexid ... | gloss"; the offset is the byte position,
    // but it is looked up by text so a file with other line ends still reads.
    std::unordered_map<std::string, std::pair<int, std::string>> synsets;
    {
        size_t pos = 0;
        while (pos < dataText.size()) {
            size_t end = dataText.find('\n', pos);
            if (end == std::string_view::npos) end = dataText.size();
            std::string_view line = dataText.substr(pos, end - pos);
            pos = end + 1;
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            const size_t sp = line.find(' ');
            const size_t bar = line.find(" | ");
            // The last test makes sure two characters follow the first space, the width read as
            // the number below.
            if (sp == std::string_view::npos || bar == std::string_view::npos || sp + 3 > line.size()) continue;
            int lex = 0;
            try {
                lex = std::stoi(std::string(line.substr(sp + 1, 2)));
            } catch (...) {
                continue;
            }
            std::string gloss(line.substr(bar + 3));
            while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.pop_back();
            // emplace keeps the first entry if an offset occurs twice.
            synsets.emplace(std::string(line.substr(0, sp)), std::make_pair(lex, std::move(gloss)));
        }
    }
    std::vector<Sense> out;
    size_t pos = 0, lineNo = 0;
    while (pos < indexText.size()) {
        size_t end = indexText.find('\n', pos);
        if (end == std::string_view::npos) end = indexText.size();
        std::string_view line = indexText.substr(pos, end - pos);
        pos = end + 1;
        // Counted before any line is skipped, so the number matches the line in the index text
        // itself.
        ++lineNo;
        if (line.empty() || line[0] == ' ') continue;
        // "lemma pos synset_cnt p_cnt [ptr x p_cnt] sense_cnt tagsense_cnt offsets..."
        const auto f = Fields(line);
        if (f.size() < 6 || !AllLower(f[0])) continue;
        int pointers = 0;
        try {
            pointers = std::stoi(f[3]);
        } catch (...) {
            continue;
        }
        // With 5 pointers, fields 4 to 8 are the pointer symbols, 9 is sense_cnt, 10 is
        // tagsense_cnt and 11 the first offset, which WordNet gives to the most frequent sense.
        const size_t tagAt = 4 + pointers + 1, firstAt = tagAt + 1;
        if (pointers < 0 || firstAt >= f.size()) continue;
        int tags = 0;
        try {
            tags = std::stoi(f[tagAt]);
        } catch (...) {
            continue;
        }
        auto it = synsets.find(f[firstAt]);
        if (it == synsets.end()) continue;
        // The gloss is copied, not moved, because several words can share one synset.
        out.push_back({f[0], LexFileName(it->second.first), it->second.second, tags, lineNo});
    }
    return out;
}

}  // namespace content
