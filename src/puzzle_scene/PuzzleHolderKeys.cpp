// Keyboard play on the puzzle scene. A cursor, drawn as an outline round its cell, starts on the
// first open grid cell (one that is neither fixed nor locked) at the first key. The arrows move
// it to the nearest open cell in their direction; a letter goes into the cursor's cell when both
// of the cell's piles hold it, by the same placement as a tap, and the cursor moves on to the next
// open cell in reading order that is still empty (the filled ones are skipped, and past the last
// empty cell it wraps round to the first); when a pile lacks the letter the cell shakes red as a
// tap's target does. BackSpace takes back the letter under the cursor, or else the one before it; Delete only
// the one under it. Once the grid is solved the cursor works the same way on the answer line.
// In a dialog, Return presses its default button (Escape is the back key, its cancel), or the one
// Tab has moved the focus to. Ctrl+Z undoes the player's last step, Ctrl+Shift+Z and Ctrl+Y do it
// again.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"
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
    if (press.ctrl) {
        // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y do again. No other key goes with Ctrl.
        if (press.key == vl::Key::Letter && press.letter == 'Z' && !press.shift) UndoStep();
        else if (press.key == vl::Key::Letter && (press.letter == 'Y' || (press.letter == 'Z' && press.shift))) RedoStep();
        return;
    }
    if (mode == SOLVING_PUZZLE) {
        KeyOnBoard(press);
        return;
    }
    DialogKeyStep(press);
}

std::vector<PuzzleHolder::ObjectType> PuzzleHolder::DialogFocusCodes() const {
    std::vector<ObjectType> codes;
    switch (game.handOver.controlMode) {
        case VICTORY_DIALOG_ACTIVE:
            codes = {VICTORY_TITLE_BUTTON, VICTORY_ONLINE_QUOTE_BUTTON, VICTORY_REREAD_QUOTE_BUTTON, VICTORY_SHARE_BUTTON};
            break;
        case MENU_DIALOG_ACTIVE:
            codes = {MENU_RETURN_BUTTON, MENU_TITLE_BUTTON,    MENU_HELP_BUTTON,     MENU_RESET_BUTTON,
                     MENU_SOUND_ON_BUTTON, MENU_SOUND_OFF_BUTTON, MENU_SETTINGS_BUTTON};
            break;
        case SETTINGS_DIALOG_ACTIVE:
            for (int i = 0; i < SettingsDialog::NUM_ROWS; ++i) codes.push_back(SettingsRowCode(i));
            codes.push_back(SETTINGS_DONE_BUTTON);
            break;
        case GENERIC_DIALOG_ACTIVE: codes = {GENERIC_BUTTON_1, GENERIC_BUTTON_2}; break;
        case START_DIALOG_ACTIVE: codes = {START_PUZZLE_BUTTON, SHOW_ANSWER_BUTTON}; break;
        case SOLVING_PUZZLE:
        case SHOWING_ANSWER: break;
    }
    // What a finger could press, in reading order: top to bottom, then left to right.
    std::erase_if(codes, [this](ObjectType code) {
        const vl::GameObject* obj = ButtonForCode(code);
        const Button* b = obj && obj->IsShown() ? obj->GetComponent<Button>() : nullptr;
        return !b || !b->isActive;
    });
    auto centre = [this](ObjectType code) { return ButtonForCode(code)->WorldPosition(); };
    std::stable_sort(codes.begin(), codes.end(), [&](ObjectType a, ObjectType b) {
        const vl::Vec3 pa = centre(a), pb = centre(b);
        if (std::fabs(pa.y - pb.y) > 0.02f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return codes;
}

void PuzzleHolder::DialogKeyStep(const vl::KeyPress& press) {
    const std::vector<ObjectType> codes = DialogFocusCodes();
    const int n = static_cast<int>(codes.size());
    const bool shown = keyFocusRing && keyFocusRing->ActiveSelf() && keyFocusMode == game.handOver.controlMode &&
                       keyDialogFocus >= 0 && keyDialogFocus < n;
    switch (press.key) {
        case vl::Key::Tab:
            if (n == 0) return;
            if (!shown) {
                // The first Tab shows the focus on the default button.
                const auto it = std::find(codes.begin(), codes.end(), DefaultButtonCode());
                keyDialogFocus = it == codes.end() ? 0 : static_cast<int>(it - codes.begin());
            } else {
                keyDialogFocus = (keyDialogFocus + (press.shift ? n - 1 : 1)) % n;
            }
            keyFocusMode = game.handOver.controlMode;
            ShowDialogFocus();
            return;
        case vl::Key::Return:
        case vl::Key::Space: {
            const ObjectType code = shown ? codes[static_cast<size_t>(keyDialogFocus)] : DefaultButtonCode();
            if (code == NOTHING) return;
            const ControlMode before = game.handOver.controlMode;
            ProcessButtonRelease(code);
            if (game.handOver.controlMode != before && keyFocusRing) {
                keyFocusRing->SetActive(false);
                keyDialogFocus = -1;
            } else if (shown) {
                ShowDialogFocus();
            }
            return;
        }
        default:
            return;
    }
}

void PuzzleHolder::ShowDialogFocus() {
    if (!keyFocusRing) return;
    const std::vector<ObjectType> codes = DialogFocusCodes();
    if (keyDialogFocus < 0 || keyDialogFocus >= static_cast<int>(codes.size())) {
        keyFocusRing->SetActive(false);
        return;
    }
    vl::GameObject* target = ButtonForCode(codes[static_cast<size_t>(keyDialogFocus)]);
    vl::Vec3 c = target->WorldPosition();
    vl::Vec3 size{0.2f, 0.2f, 1};
    if (auto* box = target->GetComponent<vl::BoxCollider>()) {
        const vl::Vec3 s = target->WorldScale();
        c = target->LocalToWorld(box->center);
        size = {box->size.x * s.x, box->size.y * s.y, 1};
    }
    keyFocusRing->SetActive(true);
    keyFocusRing->SetWorldPosition({c.x, c.y, target->WorldPosition().z - 0.05f});
    // Sized through its look, so the line keeps its width on a wide button.
    if (auto* sprite = keyFocusRing->GetComponent<vl::Sprite>()) {
        sprite->look.width = size.x + 0.03f;
        sprite->look.height = size.y + 0.03f;
    }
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
            effects.PlaySound(effects.whooshSound);
            SpawnFlyer(PosOf(clue), PosOf(cell), letter);
            PlaceAnsLetterAt(keyAns, letter, -1);
        }
        if (play.Completion() == QUOTE_COMPLETE) CursorToNextEmptyCell();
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
        effects.PlaySound(effects.whooshSound);
        SpawnFlyer(PosOf(rowPile), PosOf(cell), letter);
        SpawnFlyer(PosOf(colPile), PosOf(cell), letter);
        PlaceLetterAt(keyRow, keyCol, letter);
    }
    // The last right letter opens the answer line, where the cursor goes on.
    if (CursorOnAnswerLine()) CursorToFirstOpenCell();
    else CursorToNextEmptyCell();
}

void PuzzleHolder::CursorToNextEmptyCell() {
    // Cells that hold a letter are passed over, as a word game's typing does; after the last empty
    // cell the search goes on from the first, and with none empty the cursor steps on as before.
    auto empty = [this](int i) {
        return CursorOnAnswerLine() ? IsOpenAnsCell(i) && board().AnsCell(i).letter == u' '
                                    : IsOpenGridCell(i / numCols, i % numCols) && board().Cell(i / numCols, i % numCols).letter == u' ';
    };
    const int count = CursorOnAnswerLine() ? numAnsCols : numRows * numCols;
    const int from = CursorOnAnswerLine() ? keyAns : keyRow * numCols + keyCol;
    for (int step = 1; step <= count; ++step) {
        const int i = ((from + step) % count + count) % count;
        if (!empty(i)) continue;
        if (CursorOnAnswerLine()) {
            keyAns = i;
        } else {
            keyRow = i / numCols;
            keyCol = i % numCols;
        }
        return;
    }
    CursorToNextOpenCell(true);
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
        effects.PlaySound(effects.whooshSound);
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
