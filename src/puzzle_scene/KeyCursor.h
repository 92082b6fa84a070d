#pragma once
// KeyCursor: where keyboard play stands on the puzzle's board, drawn as an outline round its cell:
// a grid cell, or an answer cell once the quotation is solved. It moves only over open cells
// (neither fixed nor locked), reading the play's board and the drawn cells it is made with; what a
// key does to the play is the controller's. Hidden until the first key.
#include <vector>

#include "platform/Keys.h"

namespace vl {
class GameObject;
}  // namespace vl

class PuzzlePlay;
class ReceptacleTile;

class KeyCursor {
public:
    using Grid = std::vector<std::vector<ReceptacleTile*>>;
    using Line = std::vector<ReceptacleTile*>;
    KeyCursor(const PuzzlePlay& play, const Grid& grid, const Line& answer) : play_(play), grid_(grid), answer_(answer) {}

    vl::GameObject* outline = nullptr;  // set by the scene's authoring code
    int row = -1, col = -1;  // on the grid
    int ans = -1;            // on the answer line

    // The board's size; the cursor starts from rest, hidden.
    void Reset(int rows, int cols, int ansCols);
    bool OnAnswerLine() const;
    bool Shown() const;
    bool IsOpenGridCell(int r, int c) const;
    bool IsOpenAnsCell(int k) const;
    bool OnOpenCell() const { return OnAnswerLine() ? IsOpenAnsCell(ans) : IsOpenGridCell(row, col); }
    // The drawn cell under the cursor (an open one), or nullptr.
    ReceptacleTile* Cell() const;

    void ToFirstOpenCell();
    void ToNextOpenCell(bool forward);  // reading order; stays when none is left
    void ToNextEmptyCell();             // reading order, wrapping; past filled cells
    void Move(vl::Key direction);       // the nearest open cell that way
    void Show();

private:
    const PuzzlePlay& play_;
    const Grid& grid_;
    const Line& answer_;
    int rows_ = 0, cols_ = 0, ansCols_ = 0;
};
