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
    if (board.completionStatus != QUOTE_INCOMPLETE) {
        FindNextAvailableAnswerSpot(false);
        if (selectedReceptacle) {
            UpdatePowerupAndCurrencyButtons(-HINT_COST);
            PowerupUsed(HINT) = true;
            PlaceAnsHintAt(selectedReceptacle);
            return;
        }
    } else {
        FindNextAvailableGridSpot();
        if (selectedReceptacle) {
            PlaceHintAt(selectedReceptacle);
            UpdatePowerupAndCurrencyButtons(-HINT_COST);
            PowerupUsed(HINT) = true;
            return;
        }
    }
    CallGenericDialog("Oops!",
                      "There are no spaces left to put a hint. Try using an inspector to find your incorrectly-placed letters.",
                      "OK", "", GENERIC_INFO_DIALOG, false);
}

void PuzzleHolder::FindNextAvailableGridSpot() {
    selectedReceptacle = nullptr;
    const CellRef spot = board.FirstEmptyCell();
    if (spot.row < 0) return;
    selectedClueRow = spot.row;
    selectedClueCol = spot.col;
    selectedReceptacle = gridObj[spot.row][spot.col];
}

void PuzzleHolder::PlaceHintAt(ReceptacleTile* destination) {
    const int r = selectedClueRow, c = selectedClueCol;
    PlaceLetterAt(r, c, u' ', RECEPTACLE_NORMAL, false);
    const char16_t letter = selectedPuzzle->puzzleCharArray[r][c];
    // With the row's (or column's) copies all used, a wrong copy in that row (column) holds one.
    for (Axis axis : {Axis::Row, Axis::Column}) {
        const CellRef wrong = board.CopyToFree(axis, axis == Axis::Row ? r : c, letter);
        if (wrong.row >= 0) PlaceLetterAt(wrong.row, wrong.col, u' ', RECEPTACLE_NORMAL, false);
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
        const int wrong = board.WrongAnsCopy(letter, word);
        if (wrong >= 0) PlaceAnsLetterAt(wrong, u' ', RECEPTACLE_NORMAL, false, false);
    }
    SpawnPopper(PosOf(destination), letter, 0, hintSound);
    PlaceAnsLetterAt(k, letter, RECEPTACLE_LOCKED, false, true);
}

// ---- Inspector ----

void PuzzleHolder::Inspect() {
    int alreadyMarked = 0;
    const std::vector<CellRef> marks = board.InspectorMarks(&alreadyMarked);
    for (const CellRef& m : marks) {
        board.MarkWrong(m);
        MarkReceptacleWrong(m.row >= 0 ? gridObj[m.row][m.col] : ansObj[m.col]);
    }
    // The look costs the same whatever it finds.
    UpdatePowerupAndCurrencyButtons(-INSP_COST);
    PowerupUsed(INSPECTOR) = true;
    if (!marks.empty()) {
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

void PuzzleHolder::AutoComplete() {
    int placed = 0;
    for (const ForcedLetter& f : board.ForcedLetters()) {
        // Each letter placed uses up copies, so every later one is checked against the piles as
        // they stand by then.
        if (!FindAvailableRowLetter(f.row, f.letter) || !FindAvailableColLetter(f.col, f.letter)) continue;
        SpawnPopper(PosOf(gridObj[f.row][f.col]), f.letter, kAutoCompleteSpacing * static_cast<float>(placed),
                    autoCompleteSound);
        PlaceLetterAt(f.row, f.col, f.letter, RECEPTACLE_LOCKED, true);
        ++placed;
    }

    if (placed > 0) {
        UpdatePowerupAndCurrencyButtons(-AUTO_COST);
        PowerupUsed(AUTOCOMPLETE) = true;
    } else {
        CallGenericDialog("Sorry...", "There aren't any letters that can be placed by auto-complete right now.", "OK", "",
                          GENERIC_INFO_DIALOG, false);
    }
}
