#pragma once
// Cuts a quotation into words and lays the words into grid rows without ever splitting one. A row
// is a string with one char per column: an upper-case letter for a letter cell, any other
// printable char for a fixed cell, ' ' for a gap. Words are one gap apart; rows are padded with
// gaps to the common width.
#include <string>
#include <string_view>
#include <vector>

namespace vl::maker {

class QuoteLayout {
public:
    // Upper-cases letters and splits at spaces; a free-standing "--" becomes a one-cell "-".
    static std::vector<std::string> Words(std::string_view text);

    // Row breaks as the index of the first word of every row after the first; empty optional-like
    // result (ok == false) when a word is wider than the width or more than maxRows rows are needed.
    struct Breaks {
        bool ok = false;
        std::vector<int> starts;  // first word of each row, starting with 0
    };
    // Fills each row as far as it goes.
    static Breaks Greedy(const std::vector<std::string>& words, int width, int maxRows);
    // The same number of rows as Greedy, with the slack spread as evenly as possible.
    static Breaks Balanced(const std::vector<std::string>& words, int width, int maxRows);

    static std::vector<std::string> Render(const std::vector<std::string>& words, const Breaks& b, int width);
    // The narrowest width that still holds every row of these breaks.
    static int UsedWidth(const std::vector<std::string>& words, const Breaks& b);
};

}  // namespace vl::maker
