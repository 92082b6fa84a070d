// Keyboard play on the puzzle scene. A cursor, drawn as an outline round its cell, starts on the
// first open grid cell (one that is neither fixed nor locked) at the first key. The arrows move
// it to the nearest open cell in their direction; a letter goes into the cursor's cell when both
// of the cell's piles hold it, by the same placement as a tap, and the cursor moves on to the next
// open cell in reading order; when a pile lacks the letter the cell shakes red as a tap's target
// does. BackSpace takes back the letter under the cursor, or else the one before it; Delete only
// the one under it. Once the grid is solved the cursor works the same way on the answer line.
// In a dialog, Return presses its default button (Escape is the back key, its cancel).
#include <cmath>
#include <cstdlib>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/GameObject.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/SceneText.h"

namespace {

using SceneText::PosOf;

}  // namespace

bool PuzzleHolder::IsOpenGridCell(int row, int col) const {
    if (row < 0 || row >= numRows || col < 0 || col >= numCols) return false;
    return gridObj[row][col] && board().Cell(row, col).status != RECEPTACLE_LOCKED;
}

bool PuzzleHolder::IsOpenAnsCell(int k) const {
    if (k < 0 || k >= numAnsCols) return false;
    return ansObj[k] && board().AnsCell(k).status != RECEPTACLE_LOCKED;
}

PuzzleHolder::ObjectType PuzzleHolder::DefaultButtonCode() const {
    switch (game.handOver.controlMode) {
        case START_DIALOG_ACTIVE: return START_PUZZLE_BUTTON;
        case MENU_DIALOG_ACTIVE: return MENU_RETURN_BUTTON;
        case VICTORY_DIALOG_ACTIVE: return VICTORY_TITLE_BUTTON;
        case SETTINGS_DIALOG_ACTIVE: return SETTINGS_DONE_BUTTON;
        case GENERIC_DIALOG_ACTIVE:
            // A power-up prompt's default is to use it, as asked; a reset's is to keep the puzzle.
            if (genericDialogType() == GENERIC_POWERUP_INSP_PROMPT || genericDialogType() == GENERIC_POWERUP_AUTO_PROMPT ||
                genericDialogType() == GENERIC_POWERUP_HINT_PROMPT)
                return GENERIC_BUTTON_2;
            return GENERIC_BUTTON_1;
        case SOLVING_PUZZLE:
        case SHOWING_ANSWER: break;
    }
    return NOTHING;
}

void PuzzleHolder::KeyStep(const vl::KeyPress& press) {
    const ControlMode mode = game.handOver.controlMode;
    if (mode == SOLVING_PUZZLE) {
        KeyOnBoard(press);
        return;
    }
    if (press.key != vl::Key::Return && press.key != vl::Key::Space) return;
    if (const ObjectType code = DefaultButtonCode(); code != NOTHING) ProcessButtonRelease(code);
}

void PuzzleHolder::KeyOnBoard(const vl::KeyPress& press) {
    if (play.Completion() == PUZZLE_COMPLETE) return;
    const bool onAnswer = CursorOnAnswerLine();
    if (onAnswer ? !IsOpenAnsCell(keyAns) : !IsOpenGridCell(keyRow, keyCol)) CursorToFirstOpenCell();
    switch (press.key) {
        case vl::Key::Left:
        case vl::Key::Right:
        case vl::Key::Up:
        case vl::Key::Down:
            KeyMove(press.key);
            break;
        case vl::Key::Letter:
            KeyTypeLetter(static_cast<char16_t>(press.letter));
            break;
        case vl::Key::BackSpace:
            KeyBackSpace(false);
            break;
        case vl::Key::Delete:
            KeyBackSpace(true);
            break;
        default:
            break;
    }
    ShowKeyCursor();
}

void PuzzleHolder::CursorToFirstOpenCell() {
    keyRow = keyCol = keyAns = -1;
    if (CursorOnAnswerLine()) {
        // The first empty answer cell, else the first one that may change.
        for (int k = 0; k < numAnsCols && keyAns < 0; ++k)
            if (IsOpenAnsCell(k) && board().AnsCell(k).letter == u' ') keyAns = k;
        for (int k = 0; k < numAnsCols && keyAns < 0; ++k)
            if (IsOpenAnsCell(k)) keyAns = k;
        return;
    }
    for (int pass = 0; pass < 2 && keyRow < 0; ++pass)
        for (int r = 0; r < numRows && keyRow < 0; ++r)
            for (int c = 0; c < numCols; ++c)
                if (IsOpenGridCell(r, c) && (pass == 1 || board().Cell(r, c).letter == u' ')) {
                    keyRow = r;
                    keyCol = c;
                    break;
                }
}

void PuzzleHolder::CursorToNextOpenCell(bool forward) {
    if (CursorOnAnswerLine()) {
        for (int k = keyAns + (forward ? 1 : -1); k >= 0 && k < numAnsCols; k += forward ? 1 : -1)
            if (IsOpenAnsCell(k)) {
                keyAns = k;
                return;
            }
        return;
    }
    int i = keyRow * numCols + keyCol;
    for (i += forward ? 1 : -1; i >= 0 && i < numRows * numCols; i += forward ? 1 : -1)
        if (IsOpenGridCell(i / numCols, i % numCols)) {
            keyRow = i / numCols;
            keyCol = i % numCols;
            return;
        }
}

void PuzzleHolder::KeyMove(vl::Key direction) {
    const int dx = direction == vl::Key::Right ? 1 : direction == vl::Key::Left ? -1 : 0;
    const int dy = direction == vl::Key::Down ? 1 : direction == vl::Key::Up ? -1 : 0;
    if (CursorOnAnswerLine()) {
        if (dx != 0) CursorToNextOpenCell(dx > 0);
        return;
    }
    // The nearest open cell on that side: along the direction first, then across it.
    int bestR = -1, bestC = -1, best = 0;
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numCols; ++c) {
            if (!IsOpenGridCell(r, c)) continue;
            const int along = dx != 0 ? (c - keyCol) * dx : (r - keyRow) * dy;
            const int across = dx != 0 ? std::abs(r - keyRow) : std::abs(c - keyCol);
            if (along <= 0) continue;
            const int d = along + 2 * across;
            if (bestR < 0 || d < best) {
                best = d;
                bestR = r;
                bestC = c;
            }
        }
    if (bestR >= 0) {
        keyRow = bestR;
        keyCol = bestC;
    }
}

void PuzzleHolder::KeyTypeLetter(char16_t letter) {
    if (CursorOnAnswerLine()) {
        if (!IsOpenAnsCell(keyAns)) return;
        ReceptacleTile* cell = ansObj[keyAns];
        if (board().AnsCell(keyAns).letter != letter) {
            Tile* clue = FindAvailableAnsLetter(cell->linkedWord, letter);
            if (!clue) {
                ShakeCellInError(cell, -0.5f);
                return;
            }
            PlaySound(whooshSound);
            SpawnFlyer(PosOf(clue), PosOf(cell), letter);
            PlaceAnsLetterAt(keyAns, letter, -1);
        }
        if (play.Completion() == QUOTE_COMPLETE) CursorToNextOpenCell(true);
        return;
    }
    if (!IsOpenGridCell(keyRow, keyCol)) return;
    ReceptacleTile* cell = gridObj[keyRow][keyCol];
    if (board().Cell(keyRow, keyCol).letter != letter) {
        Tile* rowPile = FindAvailableRowLetter(keyRow, letter);
        Tile* colPile = FindAvailableColLetter(keyCol, letter);
        if (!rowPile || !colPile) {
            ShakeCellInError(cell, -0.5f);
            return;
        }
        PlaySound(whooshSound);
        SpawnFlyer(PosOf(rowPile), PosOf(cell), letter);
        SpawnFlyer(PosOf(colPile), PosOf(cell), letter);
        PlaceLetterAt(keyRow, keyCol, letter);
    }
    // The last right letter opens the answer line, where the cursor goes on.
    if (CursorOnAnswerLine()) CursorToFirstOpenCell();
    else CursorToNextOpenCell(true);
}

void PuzzleHolder::KeyBackSpace(bool onlyUnderCursor) {
    auto takeBack = [this]() {
        if (CursorOnAnswerLine()) {
            if (!IsOpenAnsCell(keyAns) || board().AnsCell(keyAns).letter == u' ') return false;
            TakeBackLetterAt({-1, keyAns});
        } else {
            if (!IsOpenGridCell(keyRow, keyCol) || board().Cell(keyRow, keyCol).letter == u' ') return false;
            TakeBackLetterAt({keyRow, keyCol});
        }
        PlaySound(whooshSound);
        return true;
    };
    if (takeBack() || onlyUnderCursor) return;
    const int row = keyRow, col = keyCol, ans = keyAns;
    CursorToNextOpenCell(false);
    if (keyRow == row && keyCol == col && keyAns == ans) return;  // nothing before it
    takeBack();
}

void PuzzleHolder::ShowKeyCursor() {
    if (!keyCursor) return;
    ReceptacleTile* cell = nullptr;
    if (CursorOnAnswerLine()) {
        if (IsOpenAnsCell(keyAns)) cell = ansObj[keyAns];
    } else if (IsOpenGridCell(keyRow, keyCol)) {
        cell = gridObj[keyRow][keyCol];
    }
    if (!cell || play.Completion() == PUZZLE_COMPLETE) {
        keyCursor->SetActive(false);
        return;
    }
    const vl::Vec3 p = PosOf(cell);
    const vl::Vec3 s = cell->gameObject()->WorldScale();
    keyCursor->SetActive(true);
    keyCursor->SetWorldPosition({p.x, p.y, -0.6f});
    keyCursor->localScale = {s.x, s.y, 1};
}
