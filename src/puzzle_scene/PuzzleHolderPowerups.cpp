// The three power-ups, paid with coins: the hint places one correct letter (first freeing a copy
// a wrong letter holds, if it must), the inspector marks wrongly placed letters red, and the
// auto-complete places every grid letter the piles force into a single cell. Each runs to its end
// within the frame; only its pop-ups, pulses and spinners go on afterwards.
#include <string>
#include <vector>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

constexpr float kAutoCompleteSpacing = 0.1f;  // seconds between the letters auto-complete pops up
constexpr float kSpinnerTurnSeconds = 1.0f;
constexpr float kSpinnerFadeSeconds = 1.0f;

vl::Vec3 PosOf(const vl::Component* c) { return c->gameObject()->WorldPosition(); }

void PlayEmitters(vl::GameObject* spinner, bool play) {
    for (size_t i = 0; i < 2; ++i) {
        vl::GameObject* child = spinner->Child(i);
        auto* e = child ? child->GetComponent<vl::ParticleEmitter>() : nullptr;
        if (!e) continue;
        if (play)
            e->Play();
        else
            e->Stop();
    }
}

}  // namespace

// ---- Hint ----

void PuzzleHolder::UseHint() {
    if (completionStatus != QUOTE_INCOMPLETE) {
        FindNextAvailableAnswerSpot(false);
        if (selectedReceptacle) {
            UpdatePowerupAndCurrencyButtons(-HINT_COST);
            powerupsUsed[HINT] = true;
            PlaceAnsHintAt(selectedReceptacle);
            return;
        }
    } else {
        FindNextAvailableGridSpot();
        if (selectedReceptacle) {
            PlaceHintAt(selectedReceptacle);
            UpdatePowerupAndCurrencyButtons(-HINT_COST);
            powerupsUsed[HINT] = true;
            return;
        }
    }
    CallGenericDialog("Oops!",
                      "There are no spaces left to put a hint. Try using an inspector to find your incorrectly-placed letters.",
                      "OK", "", GENERIC_INFO_DIALOG, false);
}

void PuzzleHolder::FindNextAvailableGridSpot() {
    selectedReceptacle = nullptr;
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numCols; ++c) {
            ReceptacleTile* cell = gridObj[r][c];
            if (!cell || cell->letterPlacedHere != u' ') continue;
            selectedClueRow = r;
            selectedClueCol = c;
            selectedReceptacle = cell;
            return;
        }
}

void PuzzleHolder::PlaceHintAt(ReceptacleTile* destination) {
    const int r = selectedClueRow, c = selectedClueCol;
    PlaceLetterAt(r, c, u' ', RECEPTACLE_NORMAL, false);
    const char16_t letter = selectedPuzzle->puzzleCharArray[r][c];
    // With the row's (or column's) copies all used, a wrong copy in that row (column) holds one.
    if (!FindAvailableRowLetter(r, letter)) {
        for (int col = 0; col < numCols; ++col)
            if (gridObj[r][col] && gridObj[r][col] == FindIncorrectRowReceptacle(r, letter)) {
                PlaceLetterAt(r, col, u' ', RECEPTACLE_NORMAL, false);
                break;
            }
    }
    if (!FindAvailableColLetter(c, letter)) {
        for (int row = 0; row < numRows; ++row)
            if (gridObj[row][c] && gridObj[row][c] == FindIncorrectColReceptacle(c, letter)) {
                PlaceLetterAt(row, c, u' ', RECEPTACLE_NORMAL, false);
                break;
            }
    }
    SpawnPopper(PosOf(destination), letter, 0, hintSound);
    PlaceLetterAt(r, c, letter, RECEPTACLE_LOCKED, true);
}

void PuzzleHolder::PlaceAnsHintAt(ReceptacleTile* destination) {
    const int k = selectedClueCol;
    PlaceAnsLetterAt(k, u' ', RECEPTACLE_NORMAL, false, false);
    const char16_t letter = selectedPuzzle->answerCharArray[k];
    const int word = destination->linkedWord;
    if (!FindAvailableAnsLetter(word, letter)) {
        // The word's own tiles of the letter are all in use, so a wrong copy stands in this word;
        // freeing one in another word would give that word's tile back, not this one's.
        if (ReceptacleTile* wrong = FindIncorrectAnsReceptacle(letter, word)) {
            for (int i = 0; i < numAnsCols; ++i)
                if (ansObj[i] == wrong) {
                    PlaceAnsLetterAt(i, u' ', RECEPTACLE_NORMAL, false, false);
                    break;
                }
        }
    }
    SpawnPopper(PosOf(destination), letter, 0, hintSound);
    PlaceAnsLetterAt(k, letter, RECEPTACLE_LOCKED, false, true);
}

ReceptacleTile* PuzzleHolder::FindIncorrectRowReceptacle(int row, char16_t letter) const {
    if (row < 0 || row >= numRows) return nullptr;
    for (int c = 0; c < numCols; ++c) {
        ReceptacleTile* cell = gridObj[row][c];
        if (cell && cell->letterPlacedHere == letter && selectedPuzzle->puzzleCharArray[row][c] != letter) return cell;
    }
    return nullptr;
}

ReceptacleTile* PuzzleHolder::FindIncorrectColReceptacle(int column, char16_t letter) const {
    if (column < 0 || column >= numCols) return nullptr;
    for (int r = 0; r < numRows; ++r) {
        ReceptacleTile* cell = gridObj[r][column];
        if (cell && cell->letterPlacedHere == letter && selectedPuzzle->puzzleCharArray[r][column] != letter) return cell;
    }
    return nullptr;
}

ReceptacleTile* PuzzleHolder::FindIncorrectAnsReceptacle(char16_t letter, int word) const {
    for (int k = 0; k < numAnsCols; ++k) {
        ReceptacleTile* cell = ansObj[k];
        if (!cell || (word >= 0 && cell->linkedWord != word)) continue;
        if (cell->letterPlacedHere == letter && selectedPuzzle->answerCharArray[k] != letter) return cell;
    }
    return nullptr;
}

// ---- Inspector ----

void PuzzleHolder::Inspect() {
    int marked = 0, alreadyMarked = 0;
    if (completionStatus != QUOTE_INCOMPLETE) {
        for (int k = 0; k < numAnsCols; ++k) {
            ReceptacleTile* cell = ansObj[k];
            if (!cell || cell->letterPlacedHere == u' ' || cell->letterStatus != RECEPTACLE_NORMAL) continue;
            if (cell->letterPlacedHere != selectedPuzzle->answerCharArray[k]) {
                MarkReceptacleWrong(cell);
                ++marked;
            }
        }
    } else {
        for (int c = 0; c < numCols; ++c)
            for (int r = 0; r < numRows; ++r) {
                ReceptacleTile* cell = gridObj[r][c];
                if (!cell || cell->letterPlacedHere == u' ') continue;
                if (cell->letterStatus == RECEPTACLE_WRONG) {
                    ++alreadyMarked;
                } else if (cell->letterStatus == RECEPTACLE_NORMAL &&
                           cell->letterPlacedHere != selectedPuzzle->puzzleCharArray[r][c]) {
                    MarkReceptacleWrong(cell);
                    ++marked;
                }
            }
    }
    // The look costs the same whatever it finds.
    UpdatePowerupAndCurrencyButtons(-INSP_COST);
    powerupsUsed[INSPECTOR] = true;
    if (marked > 0) {
        PlaySound(inspectorSound);
    } else {
        CallGenericDialog("Good so far!",
                          alreadyMarked > 0 ? "I didn't find any new incorrect letters." : "I didn't find any incorrect letters.",
                          "OK", "", GENERIC_INFO_DIALOG, false);
    }
}

void PuzzleHolder::MarkReceptacleWrong(ReceptacleTile* cell) {
    vl::GameObject* obj = cell->gameObject();
    PlaceMagicSpinner(obj->WorldPosition());
    cell->SetReceptacleAppearance(cell->letterPlacedHere, RECEPTACLE_WRONG, cell->ringed);
    vl::Tweener& tweens = scene()->tweens();
    const std::string tag = vl::ScaleTag(obj);
    tweens.Stop(tag, true);  // an error shake ends first (its end settles the cell at rest)
    const vl::Vec3 p = obj->WorldPosition();
    obj->SetWorldPosition({p.x, p.y, cellRestDepth});
    vl::Tween& pulse = tweens.PunchScale(obj, {0.1f, 0.1f, 0}, 0.5f, 20, 0.1f);
    pulse.tag = tag;
    pulse.onComplete = [cell] { cell->ReturnToYourPlace(); };
}

void PuzzleHolder::PlaceMagicSpinner(vl::Vec3 location) {
    if (!spinnerTemplate) return;
    vl::GameObject* spinner = scene()->Instantiate(*spinnerTemplate, {location.x, location.y, location.z - 1},
                                                   spinnerTemplate->localRotation);
    spinner->SetName("MagicSpinner");
    PlayEmitters(spinner, true);
    // One full turn at a constant rate, from its angles made positive.
    vl::Vec3& angles = spinner->localRotation;
    for (float* a : {&angles.x, &angles.y, &angles.z}) {
        while (*a < 0) *a += 360;
    }
    vl::Tween& turn = scene()->tweens().RotateZBy(spinner, 360, kSpinnerTurnSeconds);
    turn.onComplete = [this, spinner] {
        PlayEmitters(spinner, false);
        SelfDestructWithDelay(spinner, kSpinnerFadeSeconds);
    };
}

// ---- Auto-complete ----

std::vector<int> PuzzleHolder::ReturnPossibleRows(int col, char16_t letter) const {
    std::vector<int> rows;
    if (col < 0 || col >= numCols) return rows;
    for (int r = 0; r < numRows; ++r) {
        const ReceptacleTile* cell = gridObj[r][col];
        if (cell && cell->letterPlacedHere == u' ' && FindAvailableRowLetter(r, letter)) rows.push_back(r);
    }
    return rows;
}

std::vector<int> PuzzleHolder::ReturnPossibleCols(int row, char16_t letter) const {
    std::vector<int> cols;
    if (row < 0 || row >= numRows) return cols;
    for (int c = 0; c < numCols; ++c) {
        const ReceptacleTile* cell = gridObj[row][c];
        if (cell && cell->letterPlacedHere == u' ' && FindAvailableColLetter(c, letter)) cols.push_back(c);
    }
    return cols;
}

void PuzzleHolder::AutoComplete() {
    constexpr char16_t kNone = u'-', kConflict = u'=';
    std::vector<std::u16string> candidates(static_cast<size_t>(numRows), std::u16string(static_cast<size_t>(numCols), kNone));
    auto mark = [&](int r, int c, char16_t letter) {
        char16_t& slot = candidates[r][c];
        if (slot == kNone)
            slot = letter;
        else if (slot != letter)
            slot = kConflict;
    };
    // A pile of n copies with exactly n empty cells that can take it forces all n.
    for (int c = 0; c < numCols; ++c)
        for (const Tile* pile : colLetterObj[c]) {
            if (pile->sizeOfPile <= 0) continue;
            const std::vector<int> rows = ReturnPossibleRows(c, pile->tileLetter);
            if (static_cast<int>(rows.size()) != pile->sizeOfPile) continue;
            for (int r : rows) mark(r, c, pile->tileLetter);
        }
    for (int r = 0; r < numRows; ++r)
        for (const Tile* pile : rowLetterObj[r]) {
            if (pile->sizeOfPile <= 0) continue;
            const std::vector<int> cols = ReturnPossibleCols(r, pile->tileLetter);
            if (static_cast<int>(cols.size()) != pile->sizeOfPile) continue;
            for (int c : cols) mark(r, c, pile->tileLetter);
        }

    int placed = 0;
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numCols; ++c) {
            const char16_t letter = candidates[r][c];
            if (letter == kNone || letter == kConflict) continue;
            // Wrong letters of the player can mislead the counting: only the solution is placed.
            if (letter != selectedPuzzle->puzzleCharArray[r][c]) continue;
            if (!FindAvailableRowLetter(r, letter) || !FindAvailableColLetter(c, letter)) continue;
            SpawnPopper(PosOf(gridObj[r][c]), letter, kAutoCompleteSpacing * static_cast<float>(placed), autoCompleteSound);
            PlaceLetterAt(r, c, letter, RECEPTACLE_LOCKED, true);
            ++placed;
        }

    if (placed > 0) {
        UpdatePowerupAndCurrencyButtons(-AUTO_COST);
        powerupsUsed[AUTOCOMPLETE] = true;
    } else {
        CallGenericDialog("Sorry...", "There aren't any letters that can be placed by auto-complete right now.", "OK", "",
                          GENERIC_INFO_DIALOG, false);
    }
}
