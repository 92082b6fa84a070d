#pragma once
// Reads the text of Bierce's Devil's Dictionary as Debian's dict-devil ships it (the dictd
// database, unpacked): every entry opens a paragraph with its head word in capitals, a comma and
// the part of speech ("ABSURDITY, n.  A statement or belief ..."). Only the first sentence of an
// entry's first paragraph is kept; verse, anecdotes and cross references that follow are not.
#include <string>
#include <string_view>
#include <vector>

namespace content {

class DevilDictionary {
public:
    struct Definition {
        std::string word;        // lower case, as the head word is spelt
        std::string definition;  // the first sentence, one line, without "[from ...]" notes
        size_t line = 0;         // 1-based line of the head word, for reports
    };

    static std::vector<Definition> Parse(std::string_view text);
};

}  // namespace content
