/*
 * Turns a word and its dictionary definition into a riddle entry, or gives the reason it cannot.
 * Make runs the checks in order and stops at the first failure: length, common word, giveaway,
 * usage marks, blocked words, then dangling references. The definition then goes through
 * FortuneExtractor::CleanText, gets its capital and full stop, and must fit the same grid as the
 * fortune texts. The word and the definition's words are compared in lower case, so the caller
 * passes the word in lower case.
 */
#include "content/DefinitionRiddle.h"

#include <cctype>
#include <algorithm>
#include <sstream>
#include <vector>

#include "content/FortuneExtractor.h"
#include "core/maker/QuoteLayout.h"

namespace content {

using vl::maker::QuoteLayout;

namespace {

std::vector<std::string> LowerWords(std::string_view text) {
    std::vector<std::string> out;
    std::string w;
    // Runs one step past the end with a made-up space, so a word that ends the text is pushed too.
    // Anything but a letter splits: "don't" gives "don" and "t".
    for (size_t i = 0; i <= text.size(); ++i) {
        const char ch = i < text.size() ? text[i] : ' ';
        if (std::isalpha(static_cast<unsigned char>(ch))) w += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else if (!w.empty()) {
            out.push_back(w);
            w.clear();
        }
    }
    return out;
}

int Letters(std::string_view s) {
    int n = 0;
    for (char ch : s) n += std::isalpha(static_cast<unsigned char>(ch)) != 0;
    return n;
}

}  // namespace

// The filter is held by reference and must outlive this object.
DefinitionRiddle::DefinitionRiddle(std::string_view commonWords, const WordFilter& blocked) : blocked_(blocked) {
    std::istringstream in{std::string(commonWords)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool plain = !line.empty();
        // One character outside a to z drops the whole line, so "Paris" and "cat's" never enter
        // the set.
        for (char ch : line) plain &= ch >= 'a' && ch <= 'z';
        if (plain) common_.insert(line);
    }
}

std::string DefinitionRiddle::Stem(const std::string& w) {
    static const char* const suffixes[] = {"ness", "ment", "ing", "ity", "ion", "ies", "ed", "es", "er", "ly", "al",
                                           "s",    "y",    "e"};
    // The first match wins, so the order matters: "cities" loses "ies" and gives "cit", where "es"
    // would leave "citi". At least three letters must remain, which keeps "king" whole.
    for (const char* suf : suffixes) {
        const std::string s(suf);
        if (w.size() >= s.size() + 3 && w.compare(w.size() - s.size(), s.size(), s) == 0)
            return w.substr(0, w.size() - s.size());
    }
    return w;
}

// Errs towards refusing: one suspicious word in the definition is enough. The answer must be lower
// case, because only the definition is lowered here.
bool DefinitionRiddle::GivesAway(const std::string& answer, std::string_view definition) {
    const std::string stem = Stem(answer);
    for (const auto& w : LowerWords(definition)) {
        if (w.find(stem) != std::string::npos) return true;  // the answer or a form of it
        if (w.size() >= 4 && answer.find(w) != std::string::npos) return true;  // a part of it
        // Stem("excuse") is "excus", which "inexcusable" contains although it does not contain
        // "excuse". The four-letter floor keeps short stems from matching by chance.
        if (w.size() >= 4 && Stem(w).size() >= 4 && answer.find(Stem(w)) != std::string::npos)
            return true;  // its root: "excuse" in "inexcusable"
        size_t same = 0;  // "absence" and "absent", "landlord" and "landowner"
        while (same < w.size() && same < answer.size() && w[same] == answer[same]) ++same;
        // The minimum lets an answer under four letters match on its full length; without it such
        // an answer could never reach four.
        if (same >= std::min<size_t>(4, answer.size())) return true;
    }
    return false;
}

std::optional<CorpusEntry> DefinitionRiddle::Make(const std::string& word, const std::string& definition,
                                                  const std::string& collection, std::string* whyNot) const {
    auto fail = [&](const char* why) -> std::optional<CorpusEntry> {
        // whyNot is written on refusal only; after a success it holds whatever the caller left
        // there.
        if (whyNot) *whyNot = why;
        return std::nullopt;
    };
    const int n = static_cast<int>(word.size());
    if (n < MIN_ANSWER_LETTERS) return fail("answer shorter than four letters");
    if (n > MAX_ANSWER_LETTERS) return fail("answer longer than twelve letters");
    if (!IsCommon(word)) return fail("not a common word");
    if (GivesAway(word, definition)) return fail("definition holds the answer or its stem");
    for (const auto& w : LowerWords(definition))
        for (const char* mark : {"offensive", "slur", "vulgar", "obscene", "derogatory", "disparaging", "slang",
                                 "profane", "taboo", "insulting", "contemptuous"})
            if (w == mark) return fail("marked as offensive or slang");
    if (blocked_.Blocks(word) || blocked_.Blocks(definition)) return fail("blocked word");
    // A definition that ends by deferring to the entry it came from ("having leaves as ...", the
    // kind of leaves named beside it in the dictionary) leaves a riddle's reader with nothing.
    const auto words = LowerWords(definition);
    // Written as i + 1 < size because size - 1 would wrap round when the definition holds no
    // words.
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == "as" && words[i + 1] == "specified") return fail("leans on a context the riddle lacks");
    auto text = FortuneExtractor::CleanText(definition);
    if (!text) return fail("characters a cell cannot show");
    // CleanText returns no empty string, so t[0] and t.back() below are valid.
    std::string t = *text;
    t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    // The full stop is added before the layout check, so the cell it takes is counted.
    if (std::string_view(".!?").find(t.back()) == std::string_view::npos) t += '.';
    if (Letters(t) < FortuneExtractor::MIN_LETTERS) return fail("too short");
    if (!QuoteLayout::Greedy(QuoteLayout::Words(t), FortuneExtractor::MAX_COLS, FortuneExtractor::MAX_ROWS).ok)
        return fail("does not fit six rows of sixteen");
    std::string answer = word;
    // The length check above guarantees a first letter, and at twelve letters at most the answer
    // stays within the sixteen cells allowed to fortune answers.
    answer[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
    return CorpusEntry{CorpusEntry::Kind::Riddle, collection, answer, t};
}

}  // namespace content
