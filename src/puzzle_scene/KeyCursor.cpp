/*
 * Steps a keyboard cursor over the cells that may still change and lays an outline on the current
 * one. The play's completion state is asked afresh on each call and decides whether the grid
 * position or the answer position counts. The movement methods change only these indices, so Show
 * has to run afterwards to bring the outline into line. Reset comes first, because its sizes bound
 * every index into the cell tables.
 */
#include "puzzle_scene/KeyCursor.h"

#include <cstdlib>

#include "board_view/ReceptacleTile.h"
#include "core/PuzzlePlay.h"
#include "platform/GameObject.h"
#include "widgets/SceneText.h"

void KeyCursor::Reset(int rows, int cols, int ansCols) {
    rows_ = rows;
    cols_ = cols;
    ansCols_ = ansCols;
    // At -1 the range checks fail, so Cell() gives nullptr until a cell is chosen.
    row = col = ans = -1;
    if (outline) outline->SetActive(false);
}

bool KeyCursor::OnAnswerLine() const { return play_.Completion() == QUOTE_COMPLETE; }

bool KeyCursor::Shown() const { return outline && outline->ActiveSelf(); }

// The range check comes before any table access, so callers may pass -1. A null entry is a gap in
// the board and counts as not open.
bool KeyCursor::IsOpenGridCell(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return false;
    return grid_[r][c] && play_.board().Cell(r, c).status != RECEPTACLE_LOCKED;
}

bool KeyCursor::IsOpenAnsCell(int k) const {
    if (k < 0 || k >= ansCols_) return false;
    return answer_[k] && play_.board().AnsCell(k).status != RECEPTACLE_LOCKED;
}

// Openness is tested again here, so a cell locked after the cursor reached it yields nullptr.
ReceptacleTile* KeyCursor::Cell() const {
    if (OnAnswerLine()) return IsOpenAnsCell(ans) ? answer_[ans] : nullptr;
    return IsOpenGridCell(row, col) ? grid_[row][col] : nullptr;
}

void KeyCursor::ToFirstOpenCell() {
    const Board& board = play_.board();
    row = col = ans = -1;
    if (OnAnswerLine()) {
        // The first empty answer cell, else the first one that may change.
        for (int k = 0; k < ansCols_ && ans < 0; ++k)
            if (IsOpenAnsCell(k) && board.AnsCell(k).letter == u' ') ans = k;
        for (int k = 0; k < ansCols_ && ans < 0; ++k)
            if (IsOpenAnsCell(k)) ans = k;
        return;
    }
    // Pass 0 takes the first open cell without a letter, pass 1 any open cell. The break leaves
    // only the column loop; the row < 0 tests end the other two. With no open cell the position
    // stays -1.
    for (int pass = 0; pass < 2 && row < 0; ++pass)
        for (int r = 0; r < rows_ && row < 0; ++r)
            for (int c = 0; c < cols_; ++c)
                if (IsOpenGridCell(r, c) && (pass == 1 || board.Cell(r, c).letter == u' ')) {
                    row = r;
                    col = c;
                    break;
                }
}

void KeyCursor::ToNextOpenCell(bool forward) {
    if (OnAnswerLine()) {
        for (int k = ans + (forward ? 1 : -1); k >= 0 && k < ansCols_; k += forward ? 1 : -1)
            if (IsOpenAnsCell(k)) {
                ans = k;
                return;
            }
        return;
    }
    // Cells are numbered row by row, so a step runs over the row's end: with 5 columns, row 1
    // column 4 is 9, and 10 is row 2 column 0. The search stops at either end of the grid without
    // wrapping, leaving the cursor where it was.
    int i = row * cols_ + col;
    for (i += forward ? 1 : -1; i >= 0 && i < rows_ * cols_; i += forward ? 1 : -1)
        if (IsOpenGridCell(i / cols_, i % cols_)) {
            row = i / cols_;
            col = i % cols_;
            return;
        }
}

void KeyCursor::Move(vl::Key direction) {
    const int dx = direction == vl::Key::Right ? 1 : direction == vl::Key::Left ? -1 : 0;
    const int dy = direction == vl::Key::Down ? 1 : direction == vl::Key::Up ? -1 : 0;
    if (OnAnswerLine()) {
        if (dx != 0) ToNextOpenCell(dx > 0);
        return;
    }
    // The nearest open cell on that side: along the direction first, then across it.
    int bestR = -1, bestC = -1, best = 0;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            if (!IsOpenGridCell(r, c)) continue;
            const int along = dx != 0 ? (c - col) * dx : (r - row) * dy;
            const int across = dx != 0 ? std::abs(r - row) : std::abs(c - col);
            if (along <= 0) continue;
            // Sideways distance counts double: a cell two ahead in line scores 2 and beats a
            // diagonal neighbour at 1 + 2 = 3. On a tie the cell met first, in row order, stays.
            const int d = along + 2 * across;
            if (bestR < 0 || d < best) {
                best = d;
                bestR = r;
                bestC = c;
            }
        }
    if (bestR >= 0) {
        row = bestR;
        col = bestC;
    }
}

void KeyCursor::ToNextEmptyCell() {
    // Cells that hold a letter are passed over, as a word game's typing does; after the last empty
    // cell the search goes on from the first, and with none empty the cursor steps on as before.
    const Board& board = play_.board();
    const bool onAnswer = OnAnswerLine();
    auto empty = [&](int i) {
        return onAnswer ? IsOpenAnsCell(i) && board.AnsCell(i).letter == u' '
                        : IsOpenGridCell(i / cols_, i % cols_) && board.Cell(i / cols_, i % cols_).letter == u' ';
    };
    const int count = onAnswer ? ansCols_ : rows_ * cols_;
    const int from = onAnswer ? ans : row * cols_ + col;
    for (int step = 1; step <= count; ++step) {
        // The second modulo brings a negative remainder into range, as when no cell is chosen yet.
        // From 18 of 20 cells, step 3 wraps to 1. The last step, equal to count, tests the
        // starting cell itself.
        const int i = ((from + step) % count + count) % count;
        if (!empty(i)) continue;
        if (onAnswer) {
            ans = i;
        } else {
            row = i / cols_;
            col = i % cols_;
        }
        return;
    }
    ToNextOpenCell(true);
}

void KeyCursor::Show() {
    if (!outline) return;
    ReceptacleTile* cell = Cell();
    // A finished puzzle hides the outline even if a grid cell is still open.
    if (!cell || play_.Completion() == PUZZLE_COMPLETE) {
        outline->SetActive(false);
        return;
    }
    const vl::Vec3 p = SceneText::PosOf(cell);
    // The outline takes its scale from the cell, since answer cells can differ in size from grid
    // cells.
    const vl::Vec3 s = cell->gameObject()->WorldScale();
    outline->SetActive(true);
    outline->SetWorldPosition({p.x, p.y, -0.6f});
    outline->localScale = {s.x, s.y, 1};
}
