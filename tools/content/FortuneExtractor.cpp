/*
 * Sorts the entries of fortune files into quotations and riddles and keeps those that suit the
 * grid. AddCollection cuts the text at "%" lines and sends each entry to TryRiddle if it starts
 * with "Q:", otherwise to TryQuotation. Both clean the text with CleanText and finish in Keep,
 * which applies the size, blocked-word and duplicate checks. The kept entries, the keys already
 * seen and the rejection counts build up over all calls, so the order in which collections are
 * added decides which of two duplicates stays.
 */
#include "content/FortuneExtractor.h"

#include <cctype>
#include <sstream>

#include "core/maker/QuoteLayout.h"

namespace content {

namespace {

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Tabs and line breaks count as spaces too, so text joined from several lines comes out as one
// line with single gaps and none at the ends.
std::string CollapseSpaces(std::string_view s) {
    std::string out;
    for (char ch : s) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += ch;
        }
    }
    return Trim(out);
}

// Drops case, spaces, digits and punctuation, so "Know thyself!" and "know thyself" share the key
// KNOWTHYSELF.
std::string LetterKey(std::string_view s) {
    std::string k;
    for (char ch : s)
        if (std::isalpha(static_cast<unsigned char>(ch))) k += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return k;
}

int CountLetters(std::string_view s) { return static_cast<int>(LetterKey(s).size()); }

// Words that mark a signature as a source rather than a person.
const std::set<std::string>& NotANameWords() {
    static const std::set<std::string> words = {
        "ad", "adage", "advertisement", "album", "anon", "anonymous", "author", "axiom", "bible",
        "book", "bumper", "button", "catalog", "catalogue", "commercial", "corollary", "dictionary",
        "encyclopedia", "epitaph", "episode", "film", "fortune", "graffiti", "graffito", "guide",
        "handbook", "headline", "journal", "law", "laws", "letter", "magazine", "manual", "maxim",
        "memo", "motto", "movie", "narrator", "news", "opportunity", "announcer", "notice", "poster", "postulate", "principle", "proverb",
        "proverbs", "quote", "report", "review", "rule", "rules", "saying", "sayings", "series",
        "show", "sign", "slogan", "somebody", "someone", "song", "sticker", "theorem", "times",
        "unknown", "various"};
    return words;
}

// These may stand in lower case within a name, as in "Ludwig van Beethoven"; other words need a
// capital.
bool IsParticle(const std::string& lowerWord) {
    static const std::set<std::string> particles = {"de", "da", "van", "von", "der", "den", "la",
                                                    "le", "du", "di", "del", "of", "the", "y"};
    return particles.count(lowerWord) > 0;
}

// "Knucklehead:  Knock, knock": a speaker's label opening a line of dialogue.
bool LooksLikeDialogue(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || !std::isalpha(static_cast<unsigned char>(line[i]))) return false;
    const size_t start = i++;
    // The bound keeps a long clause before a colon from passing as a speaker's label. Digits stop
    // the scan, so "At 10:30" is no label.
    while (i < line.size() && i - start <= 25 &&
           (std::isalpha(static_cast<unsigned char>(line[i])) || line[i] == ' ' || line[i] == '.' || line[i] == '\''))
        ++i;
    // White space must follow the colon on the same line, so a line that merely ends in a colon
    // does not count.
    return i < line.size() && line[i] == ':' && i + 1 < line.size() && std::isspace(static_cast<unsigned char>(line[i + 1]));
}

}  // namespace

// Spaces take cells as well: "Mark Twain" needs 10.
int FortuneExtractor::AnswerCells(std::string_view answer) { return static_cast<int>(CollapseSpaces(answer).size()); }

// Cuts the signature down to what stands before the source, then requires each remaining word to
// look like part of a name. For "-- Mark Twain, on travel" the dashes go, the comma cuts the rest
// and "Mark Twain" is returned.
std::optional<std::string> FortuneExtractor::SpeakerFromSignature(std::string_view signature) {
    std::string s = Trim(signature);
    while (!s.empty() && s[0] == '-') s.erase(0, 1);
    s = CollapseSpaces(s);
    // npos is the largest size_t, so taking the minimum picks the earliest cut and a mark that is
    // not found changes nothing.
    size_t cut = s.find_first_of(",(\";:[");
    for (const char* w : {" in ", " on ", " to ", " from ", " about ", " as "}) cut = std::min(cut, s.find(w));
    if (cut != std::string::npos) s = Trim(s.substr(0, cut));
    while (!s.empty() && s.back() == '.') {
        // A trailing full stop closes the sentence unless it closes an initial ("Jr.", "T.").
        size_t sp = s.rfind(' ');
        std::string last = s.substr(sp == std::string::npos ? 0 : sp + 1);
        // The length includes the stop: "Jr." has three characters and keeps it, "Twain." has six
        // and loses it.
        if (last.size() <= 3) break;
        s.pop_back();
    }
    if (s.empty()) return std::nullopt;
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words.size() > 3) return std::nullopt;
    for (const auto& w : words) {
        bool hasLetter = false;
        for (char ch : w) {
            if (std::isalpha(static_cast<unsigned char>(ch))) hasLetter = true;
            else if (ch != '.' && ch != '-' && ch != '\'') return std::nullopt;
        }
        if (!hasLetter) return std::nullopt;
        const std::string lw = Lower(w);
        // Compared without punctuation as well, so "Ad." is still recognised as "ad".
        std::string bare;
        for (char ch : lw)
            if (std::isalpha(static_cast<unsigned char>(ch))) bare += ch;
        if (NotANameWords().count(bare) || NotANameWords().count(lw)) return std::nullopt;
        // The first character itself must be a capital, so a word that opens with an apostrophe or
        // hyphen is refused.
        if (!std::isupper(static_cast<unsigned char>(w[0])) && !IsParticle(lw)) return std::nullopt;
    }
    // Initials alone are too little: "J. B." has two letters and is refused.
    if (CountLetters(s) < 3) return std::nullopt;
    return s;
}

// Rewrites typewriter punctuation first, then tidies spaces, and checks the characters last, so
// back quotes are already converted when the check runs. A returned text is never empty;
// DefinitionRiddle relies on this when it reads the first and last characters.
std::optional<std::string> FortuneExtractor::CleanText(std::string_view raw) {
    std::string s;
    for (size_t i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        // The doubled marks must be tested before the single one, or a pair of back quotes would
        // become two apostrophes instead of one double quote.
        if (ch == '`' && i + 1 < raw.size() && raw[i + 1] == '`') {
            s += '"';
            ++i;
        } else if (ch == '\'' && i + 1 < raw.size() && raw[i + 1] == '\'') {
            s += '"';
            ++i;
        } else if (ch == '`') {
            s += '\'';
        } else if (ch == '-' && i + 1 < raw.size() && raw[i + 1] == '-') {
            while (i + 1 < raw.size() && raw[i + 1] == '-') ++i;
            // A run of two or more hyphens becomes one dash, while a single hyphen, as in
            // "well-known", stays. Spaces doubled here are collapsed below.
            s += " -- ";
        } else {
            s += ch;
        }
    }
    s = CollapseSpaces(s);
    // "heaven for ?" -> "heaven for?": punctuation leans on the word before it.
    std::string tight;
    // Looks at one space at a time, which suffices because runs were collapsed above. Double
    // quotes are not in the list, since a space before one may belong to an opening quote.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ' && i + 1 < s.size() && std::string_view(",.;:!?)").find(s[i + 1]) != std::string_view::npos)
            continue;
        if (s[i] == ' ' && !tight.empty() && tight.back() == '(') continue;
        tight += s[i];
    }
    s = tight;
    // A text wholly inside one pair of quote marks loses them: they would only take up cells.
    if (s.size() > 2 && s.front() == '"' && s.find('"', 1) == s.size() - 1) s = s.substr(1, s.size() - 2);
    for (char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (std::isalnum(u) || ch == ' ') continue;
        if (std::string_view(".,;:!?'\"()-&").find(ch) == std::string_view::npos) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    return s;
}

// Each refused entry is counted under the first check it fails.
bool FortuneExtractor::Keep(CorpusEntry e) {
    const auto words = vl::maker::QuoteLayout::Words(e.text);
    if (!vl::maker::QuoteLayout::Greedy(words, MAX_COLS, MAX_ROWS).ok) {
        Reject("does not fit six rows of sixteen");
        return false;
    }
    if (CountLetters(e.text) < MIN_LETTERS) {
        Reject("too short");
        return false;
    }
    if (AnswerCells(e.answer) > MAX_ANSWER_CELLS) {
        Reject("answer longer than sixteen cells");
        return false;
    }
    if (blocked_.Blocks(e.text) || blocked_.Blocks(e.answer)) {
        Reject("blocked word");
        return false;
    }
    // Must stay the last check: insert records the key, so an entry refused above leaves no trace
    // that would make a later one a duplicate. Only the text counts, so the same words under
    // another speaker are a duplicate.
    if (!seen_.insert(LetterKey(e.text)).second) {
        Reject("duplicate");
        return false;
    }
    entries_.push_back(std::move(e));
    return true;
}

// Searches upwards from the last line for the signature, so a line in the body that starts with a
// dash is not taken for it when a signature follows.
void FortuneExtractor::TryQuotation(const std::string& collection, const std::vector<std::string>& lines) {
    int sig = -1;
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const std::string t = Trim(lines[i]);
        if (t.rfind("--", 0) == 0) {
            sig = i;
            break;
        }
        // Only indented continuation lines may follow a signature.
        if (lines[i].empty() || !std::isspace(static_cast<unsigned char>(lines[i][0]))) break;
    }
    // At -1 no signature was found; at 0 it is the first line and there is no text above it to
    // quote.
    if (sig <= 0) {
        Reject("no signature");
        return;
    }
    std::string signature, body;
    // The added space keeps words apart where a signature runs over several lines.
    for (int i = sig; i < static_cast<int>(lines.size()); ++i) signature += lines[i] + " ";
    for (int i = 0; i < sig; ++i) {
        // Tested on the separate lines because a label counts only at the start of one; in the
        // joined body it could not be told from a colon in mid-sentence.
        if (LooksLikeDialogue(lines[i])) {
            Reject("dialogue");
            return;
        }
        body += lines[i] + " ";
    }
    auto speaker = SpeakerFromSignature(signature);
    if (!speaker) {
        Reject("signature is not a short name");
        return;
    }
    auto text = CleanText(body);
    if (!text) {
        Reject("characters a cell cannot show");
        return;
    }
    Keep({CorpusEntry::Kind::Quotation, collection, *speaker, *text});
}

void FortuneExtractor::TryRiddle(const std::string& collection, const std::string& joined) {
    // "Q: question A: answer", already on one line.
    const size_t a = joined.find(" A:");
    if (joined.rfind("Q:", 0) != 0 || a == std::string::npos) return;
    // The text starts with "Q:", so " A:" is found at 2 or later and a - 2 cannot wrap.
    const std::string questionText = Trim(joined.substr(2, a - 2));
    // Outer quotes and end marks are stripped before the words are checked: "A mule." in double
    // quotes becomes A mule.
    std::string answer = Trim(joined.substr(a + 3));
    while (!answer.empty() && (answer.front() == '"' || answer.front() == '\'')) answer.erase(0, 1);
    while (!answer.empty() && std::string_view("\"'.!?").find(answer.back()) != std::string_view::npos) answer.pop_back();
    std::istringstream in(answer);
    int words = 0;
    for (std::string w; in >> w;) {
        ++words;
        // A second question in the same entry ends up in the answer, where the colon of its "Q:"
        // gets the riddle refused.
        for (char ch : w)
            if (!std::isalpha(static_cast<unsigned char>(ch)) && ch != '\'' && ch != '-') {
                Reject("riddle answer is not a few plain words");
                return;
            }
    }
    if (words < 1 || words > 3) {
        Reject("riddle answer is not a few plain words");
        return;
    }
    auto question = CleanText(questionText);
    if (!question) {
        Reject("characters a cell cannot show");
        return;
    }
    Keep({CorpusEntry::Kind::Riddle, collection, CollapseSpaces(answer), *question});
}

void FortuneExtractor::AddCollection(const std::string& collection, std::string_view fileText) {
    std::vector<std::string> lines;
    auto finish = [&]() {
        while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
        while (!lines.empty() && Trim(lines.front()).empty()) lines.erase(lines.begin());
        // Two "%" lines in a row, or a "%" at the very end, leave nothing here and are not counted
        // as rejections.
        if (lines.empty()) return;
        bool ascii = true;
        for (const auto& l : lines)
            for (char ch : l) {
                const unsigned char u = static_cast<unsigned char>(ch);
                // Tab is the one control character let through; it becomes a space when the text
                // is collapsed.
                if (u >= 0x80 || (u < 0x20 && ch != '\t')) ascii = false;
            }
        if (!ascii) {
            Reject("not plain ASCII");
        } else {
            std::string joined;
            for (const auto& l : lines) joined += l + " ";
            joined = CollapseSpaces(joined);
            // Riddles go on as one line because the answer may share a line with the question or
            // follow on another. Quotations need the lines kept, since indentation and line starts
            // decide where the signature begins.
            if (joined.rfind("Q:", 0) == 0) TryRiddle(collection, joined);
            else TryQuotation(collection, lines);
        }
        lines.clear();
    };
    std::istringstream in{std::string(fileText)};
    for (std::string line; std::getline(in, line);) {
        // Stripped before the comparison, or "%" would not match in a file with carriage returns
        // and its entries would run together.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "%") finish();
        else lines.push_back(line);
    }
    // The last entry need not be followed by "%".
    finish();
}

}  // namespace content
