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
    const bool onAnswer = cursor.OnAnswerLine();
    if (onAnswer ? !cursor.IsOpenAnsCell(cursor.ans) : !cursor.IsOpenGridCell(cursor.row, cursor.col)) cursor.ToFirstOpenCell();
    switch (press.key) {
        case vl::Key::Left:
        case vl::Key::Right:
        case vl::Key::Up:
        case vl::Key::Down:
            cursor.Move(press.key);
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
    cursor.Show();
}

void PuzzleHolder::KeyTypeLetter(char16_t letter) {
    if (cursor.OnAnswerLine()) {
        if (!cursor.IsOpenAnsCell(cursor.ans)) return;
        ReceptacleTile* cell = view.ansObj[cursor.ans];
        if (board().AnsCell(cursor.ans).letter != letter) {
            Tile* clue = view.FindAvailableAnsLetter(cell->linkedWord, letter);
            if (!clue) {
                ShakeCellInError(cell, -0.5f);
                return;
            }
            effects.PlaySound(effects.whooshSound);
            SpawnFlyer(PosOf(clue), PosOf(cell), letter);
            PlaceAnsLetterAt(cursor.ans, letter, -1);
        }
        if (play.Completion() == QUOTE_COMPLETE) cursor.ToNextEmptyCell();
        return;
    }
    if (!cursor.IsOpenGridCell(cursor.row, cursor.col)) return;
    ReceptacleTile* cell = view.gridObj[cursor.row][cursor.col];
    if (board().Cell(cursor.row, cursor.col).letter != letter) {
        Tile* rowPile = view.FindAvailableRowLetter(cursor.row, letter);
        Tile* colPile = view.FindAvailableColLetter(cursor.col, letter);
        if (!rowPile || !colPile) {
            ShakeCellInError(cell, -0.5f);
            return;
        }
        effects.PlaySound(effects.whooshSound);
        SpawnFlyer(PosOf(rowPile), PosOf(cell), letter);
        SpawnFlyer(PosOf(colPile), PosOf(cell), letter);
        PlaceLetterAt(cursor.row, cursor.col, letter);
    }
    // The last right letter opens the answer line, where the cursor goes on.
    if (cursor.OnAnswerLine()) cursor.ToFirstOpenCell();
    else cursor.ToNextEmptyCell();
}

void PuzzleHolder::KeyBackSpace(bool onlyUnderCursor) {
    auto takeBack = [this]() {
        if (cursor.OnAnswerLine()) {
            if (!cursor.IsOpenAnsCell(cursor.ans) || board().AnsCell(cursor.ans).letter == u' ') return false;
            TakeBackLetterAt({-1, cursor.ans});
        } else {
            if (!cursor.IsOpenGridCell(cursor.row, cursor.col) || board().Cell(cursor.row, cursor.col).letter == u' ') return false;
            TakeBackLetterAt({cursor.row, cursor.col});
        }
        effects.PlaySound(effects.whooshSound);
        return true;
    };
    if (takeBack() || onlyUnderCursor) return;
    const int row = cursor.row, col = cursor.col, ans = cursor.ans;
    cursor.ToNextOpenCell(false);
    if (cursor.row == row && cursor.col == col && cursor.ans == ans) return;  // nothing before it
    takeBack();
}
