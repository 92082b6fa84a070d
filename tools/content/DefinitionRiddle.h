#pragma once
// Turns a dictionary definition into a riddle entry of the corpus: the grid holds the definition,
// the answer line the word. A definition is refused, with the reason, when its word is not a
// common one (not in the common-word list, or shorter than four letters), when it gives the
// answer away (the word, its stem, or a word the answer is built from), when the dictionary marks
// it as offensive or slang, when it holds a blocked word, or when it does not fit a grid.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/maker/CorpusEntry.h"
#include "content/WordFilter.h"

namespace content {

using vl::maker::CorpusEntry;

class DefinitionRiddle {
public:
    static constexpr int MIN_ANSWER_LETTERS = 4;
    static constexpr int MAX_ANSWER_LETTERS = 12;

    // commonWords: one word a line (wamerican's list); words with capitals or apostrophes are
    // names and forms, not answers, and are skipped.
    DefinitionRiddle(std::string_view commonWords, const WordFilter& blocked);

    std::optional<CorpusEntry> Make(const std::string& word, const std::string& definition,
                                    const std::string& collection, std::string* whyNot = nullptr) const;

    bool IsCommon(const std::string& word) const { return common_.count(word) > 0; }
    // "cats" -> "cat", "running" -> "runn", "happiness" -> "happi": enough to see a word in its
    // other forms, not a real stemmer.
    static std::string Stem(const std::string& lowerWord);
    // Whether the definition shows the answer, a form of it, a word it is made of, or a word
    // that begins with the same four letters.
    static bool GivesAway(const std::string& answer, std::string_view definition);

private:
    std::set<std::string> common_;
    const WordFilter& blocked_;
};

}  // namespace content
