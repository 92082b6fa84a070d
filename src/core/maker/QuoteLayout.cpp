/*
 * Splits a text into upper-case words and decides where rows break. A layout is just the index of
 * each row's first word, so Greedy and Balanced can be swapped freely and UsedWidth and Render
 * read either result. Breaks should be rendered only when ok is set.
 */
#include "core/maker/QuoteLayout.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace vl::maker {

std::vector<std::string> QuoteLayout::Words(std::string_view text) {
    std::vector<std::string> out;
    std::string w;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The extra step past the end reads as a space, which stores the last word without a
        // separate case.
        const char ch = i < text.size() ? text[i] : ' ';
        if (ch == ' ') {
            if (w == "--") w = "-";
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        }
    }
    return out;
}

namespace {
int RowLength(const std::vector<std::string>& words, int from, int to) {
    int n = 0;
    for (int i = from; i < to; ++i) n += static_cast<int>(words[i].size()) + (i > from ? 1 : 0);
    return n;
}
}  // namespace

QuoteLayout::Breaks QuoteLayout::Greedy(const std::vector<std::string>& words, int width, int maxRows) {
    Breaks b;
    if (words.empty()) return b;
    // The value -1 means that no row has been opened yet.
    int len = -1;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        const int w = static_cast<int>(words[i].size());
        if (w > width) return b;
        if (len < 0) {
            b.starts.push_back(i);
            len = w;
        } else if (len + 1 + w <= width) {
            len += 1 + w;
        } else {
            b.starts.push_back(i);
            len = w;
        }
    }
    b.ok = static_cast<int>(b.starts.size()) <= maxRows;
    return b;
}

QuoteLayout::Breaks QuoteLayout::Balanced(const std::vector<std::string>& words, int width, int maxRows) {
    Breaks greedy = Greedy(words, width, maxRows);
    if (!greedy.ok) return greedy;
    const int n = static_cast<int>(words.size());
    // Keeps Greedy's row count, the fewest possible at this width, so balancing evens out the rows
    // without adding any.
    const int rows = static_cast<int>(greedy.starts.size());
    // cost[r][i]: least sum of squared slack laying words i.. into r rows.
    const long INF = std::numeric_limits<long>::max() / 4;
    std::vector<std::vector<long>> cost(rows + 1, std::vector<long>(n + 1, INF));
    std::vector<std::vector<int>> next(rows + 1, std::vector<int>(n + 1, -1));
    // No words in no rows cost nothing. At width 10, words of 4, 4 and 1 letters cost 1 + 81 = 82
    // when broken greedily as 9 and 1, but 36 + 16 = 52 as 4 and 6, so the second is chosen.
    cost[0][n] = 0;
    for (int r = 1; r <= rows; ++r)
        for (int i = n - 1; i >= 0; --i)
            for (int j = i + 1; j <= n; ++j) {
                const int len = RowLength(words, i, j);
                if (len > width) break;
                if (cost[r - 1][j] == INF) continue;
                const long slack = width - len;
                const long c = cost[r - 1][j] + slack * slack;
                if (c < cost[r][i]) {
                    cost[r][i] = c;
                    next[r][i] = j;
                }
            }
    Breaks b;
    if (cost[rows][0] == INF) return greedy;
    // Follows the stored choices from the first word on; next[r][i] is read before r drops.
    for (int r = rows, i = 0; r > 0; i = next[r][i], --r) b.starts.push_back(i);
    b.ok = true;
    return b;
}

std::vector<std::string> QuoteLayout::Render(const std::vector<std::string>& words, const Breaks& b, int width) {
    std::vector<std::string> rows;
    const int n = static_cast<int>(words.size());
    for (size_t r = 0; r < b.starts.size(); ++r) {
        const int to = r + 1 < b.starts.size() ? b.starts[r + 1] : n;
        std::string row;
        for (int i = b.starts[r]; i < to; ++i) {
            if (i > b.starts[r]) row += ' ';
            row += words[i];
        }
        // Pads short rows because PileBoard demands equal lengths. The width must be at least
        // UsedWidth, or resize would cut letters off.
        row.resize(width, ' ');
        rows.push_back(row);
    }
    return rows;
}

int QuoteLayout::UsedWidth(const std::vector<std::string>& words, const Breaks& b) {
    int used = 0;
    const int n = static_cast<int>(words.size());
    for (size_t r = 0; r < b.starts.size(); ++r) {
        const int to = r + 1 < b.starts.size() ? b.starts[r + 1] : n;
        used = std::max(used, RowLength(words, b.starts[r], to));
    }
    return used;
}

}  // namespace vl::maker
