#pragma once
// Reads one of WordNet's index and data file pairs (index.noun and data.noun, or those of verbs
// or adjectives, of Debian's wordnet-base) and gives, for every one-word lower-case lemma, its
// most frequent sense: the gloss, the name of the lexicographer file the sense lives in
// ("noun.animal", "verb.motion", ...) and how often the word's senses were met in WordNet's
// tagged texts, which tells a common word from a rare one.
#include <string>
#include <string_view>
#include <vector>

namespace content {

class WordNetSenses {
public:
    struct Sense {
        std::string word;     // lower-case letters only
        std::string lexFile;  // "noun.animal"; "unknown" for a number outside the table
        std::string gloss;    // the whole gloss, examples included
        int tagCount = 0;     // tagged occurrences of all the word's senses
        size_t indexLine = 0; // 1-based line of the word in the index, for reports
    };

    // Lines that do not follow the format (the licence header among them) are skipped; a word
    // whose first sense is not in the data text is skipped too.
    static std::vector<Sense> MostFrequentSenses(std::string_view indexText, std::string_view dataText);
    static std::string LexFileName(int number);
    // The definition part of a gloss: before the first ";" with parenthesised asides taken out,
    // e.g. "a member of the genus Canis (probably ...) that has been domesticated".
    static std::string Definition(std::string_view gloss);
};

}  // namespace content
