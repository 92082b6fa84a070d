#pragma once
// What a player sees of a grid before placing anything: which cells take a letter, and the pile
// letters of every row and every column. The solution itself is deliberately not kept, so a
// solver working from a PileBoard can only use what the player has.
#include <cstdint>
#include <string>
#include <vector>

namespace vl::maker {

class PileBoard {
public:
    // At most this many distinct letters per board: the solver keeps letter sets as 64-bit masks.
    static constexpr int MAX_LETTERS = 64;

    // rows: equal-length strings, one char per column; ' ' is no open cell (gap or fixed cell),
    // any other char is the solution letter of an open cell. Throws std::invalid_argument for
    // unequal rows or too many distinct letters.
    static PileBoard FromSolution(const std::vector<std::u16string>& rows);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    bool IsOpen(int r, int c) const { return open_[r * cols_ + c]; }
    int NumOpen() const { return numOpen_; }
    int NumLetters() const { return static_cast<int>(letters_.size()); }
    char16_t Letter(int k) const { return letters_[k]; }
    // Copies of letter index k in row r's piles / column c's piles.
    int RowPile(int r, int k) const { return rowPiles_[r * NumLetters() + k]; }
    int ColPile(int c, int k) const { return colPiles_[c * NumLetters() + k]; }

private:
    int rows_ = 0;
    int cols_ = 0;
    int numOpen_ = 0;
    std::vector<bool> open_;
    std::u16string letters_;           // distinct letters, ascending
    std::vector<uint8_t> rowPiles_;    // rows x letters
    std::vector<uint8_t> colPiles_;    // cols x letters
};

}  // namespace vl::maker
