/*
 * Reduces a solved letter grid to its open cells and the letter counts of each row and column. A
 * first pass checks the shape and gathers the alphabet, which is sorted to fix the letter indices.
 * Only then can a second pass count by index.
 */
#include "core/maker/PileBoard.h"

#include <algorithm>
#include <stdexcept>

namespace vl::maker {

PileBoard PileBoard::FromSolution(const std::vector<std::u16string>& rows) {
    PileBoard b;
    b.rows_ = static_cast<int>(rows.size());
    b.cols_ = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != b.cols_) throw std::invalid_argument("rows of unequal length");
        for (char16_t ch : row)
            if (ch != u' ' && b.letters_.find(ch) == std::u16string::npos) b.letters_.push_back(ch);
    }
    if (b.letters_.size() > MAX_LETTERS) throw std::invalid_argument("too many distinct letters");
    std::sort(b.letters_.begin(), b.letters_.end());
    const int k = b.NumLetters();
    b.open_.assign(b.rows_ * b.cols_, false);
    b.rowPiles_.assign(b.rows_ * k, 0);
    b.colPiles_.assign(b.cols_ * k, 0);
    for (int r = 0; r < b.rows_; ++r) {
        for (int c = 0; c < b.cols_; ++c) {
            char16_t ch = rows[r][c];
            if (ch == u' ') continue;
            // With letters A, C, T, a T at row 1, column 2 has index 2 and adds one to rowPiles_[1
            // * 3 + 2] and colPiles_[2 * 3 + 2].
            int li = static_cast<int>(b.letters_.find(ch));
            b.open_[r * b.cols_ + c] = true;
            ++b.numOpen_;
            ++b.rowPiles_[r * k + li];
            ++b.colPiles_[c * k + li];
        }
    }
    return b;
}

}  // namespace vl::maker
