#pragma once
// One usable text of the corpus: an attributed quotation (the answer is its speaker) or a riddle
// (the text is the question, the answer its answer). Plain ASCII, one line, no "|".
#include <string>

namespace vl::maker {

struct CorpusEntry {
    enum class Kind { Quotation, Riddle };
    Kind kind = Kind::Quotation;
    std::string collection;  // the source collection, e.g. "wisdom"
    std::string answer;      // speaker's name or riddle answer, as written
    std::string text;        // quotation or riddle question
};

}  // namespace vl::maker
