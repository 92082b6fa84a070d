// Selection: which tile or cell a press lands on, which cell a dragged letter is aimed at, which
// cell a tapped tile goes to by itself, the highlighting of the target, its partner tile and the
// stripes, and the lookups of an available tile in a pile.
#include <cmath>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Tweener.h"
#include "puzzle_scene/Arrow.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

constexpr float kSearchStart = 200.0f;

void ColourStripe(vl::GameObject* stripe, const vl::Color& c) {
    if (!stripe) return;
    if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = c;
}

}  // namespace

void PuzzleHolder::ScanForTappedRowClue() {
    for (int r = numRows - 1; r >= 0; --r) {
        for (Tile* t : rowLetterObj[r]) {
            if (!RayHits(t->gameObject())) continue;
            if (t->sizeOfPile <= 0) return;
            objectTypePressed = CLUE;
            selectedClue = t;
            selectedClueRow = r;
            selectedClueCol = -1;
            selectedClueType = FROMROW;
            t->SetTileColor(vl::Color::White());
            return;
        }
    }
}

void PuzzleHolder::ScanForTappedColClue() {
    for (int c = 0; c < numCols; ++c) {
        for (Tile* t : colLetterObj[c]) {
            if (!RayHits(t->gameObject())) continue;
            if (t->sizeOfPile <= 0) return;
            objectTypePressed = CLUE;
            selectedClue = t;
            selectedClueCol = c;
            selectedClueRow = -1;
            selectedClueType = FROMCOL;
            t->SetTileColor(vl::Color::White());
            return;
        }
    }
}

void PuzzleHolder::ScanForTappedReceptacle() {
    for (int r = 0; r < numRows; ++r) {
        for (int c = 0; c < numCols; ++c) {
            ReceptacleTile* cell = gridObj[r][c];
            if (!cell || cell->letterStatus == RECEPTACLE_LOCKED) continue;
            if (!RayHits(cell->gameObject())) continue;
            if (cell->letterPlacedHere == u' ') return;
            objectTypePressed = RECEPTACLE;
            draggingReceptacle = cell;
            draggingReceptacleLetter = cell->letterPlacedHere;
            selectedClueRow = origSelectedClueRow = r;
            selectedClueCol = origSelectedClueCol = c;
            return;
        }
    }
}

void PuzzleHolder::ScanForTappedAnswerComponent() {
    for (Tile* t : ansClueObj) {
        if (!RayHits(t->gameObject())) continue;
        if (t->sizeOfPile > 0) {
            objectTypePressed = ANS_CLUE;
            selectedClue = t;
            t->SetTileColor(vl::Color::White());
        }
        return;
    }
    for (int k = 0; k < numAnsCols; ++k) {
        ReceptacleTile* cell = ansObj[k];
        if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || cell->letterPlacedHere == u' ') continue;
        if (!RayHits(cell->gameObject())) continue;
        objectTypePressed = ANS_RECEPTACLE;
        draggingReceptacle = cell;
        draggingReceptacleLetter = cell->letterPlacedHere;
        selectedClueRow = origSelectedClueRow = -1;
        selectedClueCol = origSelectedClueCol = k;
    }
}

void PuzzleHolder::ScanForNearestReceptacle() {
    const char16_t letter = selectedClue ? selectedClue->tileLetter : draggingReceptacleLetter;
    const vl::Vec3 touch = TouchPoint();
    float best = kSearchStart;
    int kept = -1;
    Tile* keptTile = nullptr;

    if (selectedClueType == FROMCOL) {
        if (selectedClueCol < 0 || selectedClueCol >= numCols) return;
        for (int r = 0; r < numRows; ++r) {
            ReceptacleTile* cell = gridObj[r][selectedClueCol];
            if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || cell->letterPlacedHere == letter) continue;
            Tile* t = FindAvailableRowLetter(r, letter);
            if (!t) continue;
            const float d = std::fabs(rowStripeObj[r]->WorldPosition().y - touch.y);
            if (d < best && d < maxSelectDist) {
                best = d;
                kept = r;
                keptTile = t;
            }
        }
        if (kept >= 0) {
            if (kept != selectedClueRow) {
                UnselectReceptacle();
                selectedClueRow = kept;
                selectedClueComplement = keptTile;
                SelectReceptacle();
            }
        } else {
            UnselectReceptacle();
            selectedClueRow = -1;
            arrowComp->SendArrowOffScreen();
        }
    } else if (selectedClueType == FROMROW) {
        if (selectedClueRow < 0 || selectedClueRow >= numRows) return;
        for (int c = 0; c < numCols; ++c) {
            ReceptacleTile* cell = gridObj[selectedClueRow][c];
            if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || cell->letterPlacedHere == letter) continue;
            Tile* t = FindAvailableColLetter(c, letter);
            if (!t) continue;
            const float d = std::fabs(touch.x - colStripeObj[c]->WorldPosition().x);
            if (d < best && d < maxSelectDist) {
                best = d;
                kept = c;
                keptTile = t;
            }
        }
        if (kept >= 0) {
            if (kept != selectedClueCol) {
                UnselectReceptacle();
                selectedClueCol = kept;
                selectedClueComplement = keptTile;
                SelectReceptacle();
            }
        } else {
            UnselectReceptacle();
            selectedClueCol = -1;
            arrowComp->SendArrowOffScreen();
        }
    } else {
        vl::Log("Bad selectedClueType in receptacle scanning routine...");
    }
}

void PuzzleHolder::ScanForNearestAnsReceptacle() {
    char16_t letter;
    int word;
    if (selectedClue) {
        letter = selectedClue->tileLetter;
        word = selectedClue->myWord;
    } else if (draggingReceptacle) {
        letter = draggingReceptacleLetter;
        word = draggingReceptacle->linkedWord;
    } else {
        return;
    }
    const vl::Vec3 touch = TouchPoint();
    if (touch.y <= answerLineYCutoff) {
        float best = kSearchStart;
        int kept = -1;
        for (int i = 0; i < numAnsCols; ++i) {
            ReceptacleTile* cell = ansObj[i];
            if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || cell->letterPlacedHere == letter) continue;
            if (cell->linkedWord != word) continue;
            const float d = std::fabs(touch.x - cell->gameObject()->WorldPosition().x);
            if (d < best && d < maxSelectDist) {
                best = d;
                kept = i;
            }
        }
        if (kept >= 0) {
            if (kept != selectedClueCol) {
                UnselectAnsReceptacle();
                selectedClueCol = kept;
                SelectAnsReceptacle();
            }
            return;
        }
    }
    UnselectAnsReceptacle();
    selectedClueCol = -1;
}

void PuzzleHolder::SelectReceptacle() {
    if (selectedClueRow < 0 || selectedClueRow >= numRows || selectedClueCol < 0 || selectedClueCol >= numCols) return;
    selectedReceptacle = gridObj[selectedClueRow][selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(Shared().targetColor);
        selectedReceptacle->ShowTargetOutline(true);
    }
    if (selectedClueComplement) selectedClueComplement->SetTileColor(vl::Color::White());
}

void PuzzleHolder::UnselectReceptacle() {
    const auto& pal = Shared();
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(vl::Color::White());
        selectedReceptacle->ShowTargetOutline(false);
        selectedReceptacle = nullptr;
    }
    if (selectedClueComplement) {
        selectedClueComplement->SetTileColor(pal.tileColor);
        selectedClueComplement = nullptr;
    }
    for (auto* s : colStripeObj) ColourStripe(s, pal.stripeColor);
    for (auto* s : rowStripeObj) ColourStripe(s, pal.stripeColor);
}

void PuzzleHolder::SelectAnsReceptacle() {
    if (selectedClueCol < 0 || selectedClueCol >= numAnsCols) return;
    selectedReceptacle = ansObj[selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(Shared().targetColor);
        selectedReceptacle->ShowTargetOutline(true);
    }
}

void PuzzleHolder::UnselectAnsReceptacle() {
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(vl::Color::White());
        selectedReceptacle->ShowTargetOutline(false);
        selectedReceptacle = nullptr;
    }
}

void PuzzleHolder::HighlightStripes() {
    const auto& pal = Shared();
    if (selectedClueType == FROMCOL) {
        if (selectedClueCol >= 0 && selectedClueCol < numCols) ColourStripe(colStripeObj[selectedClueCol], pal.stripeHltColor);
        for (int r = 0; r < numRows; ++r) {
            const bool lit = selectedClueRow == -1 ? RayHits(rowStripeObj[r]) : r == selectedClueRow;
            ColourStripe(rowStripeObj[r], lit ? pal.stripeHltColor : pal.stripeColor);
        }
    } else if (selectedClueType == FROMROW) {
        if (selectedClueRow >= 0 && selectedClueRow < numRows) ColourStripe(rowStripeObj[selectedClueRow], pal.stripeHltColor);
        for (int c = 0; c < numCols; ++c) {
            const bool lit = selectedClueCol == -1 ? RayHits(colStripeObj[c]) : c == selectedClueCol;
            ColourStripe(colStripeObj[c], lit ? pal.stripeHltColor : pal.stripeColor);
        }
    }
}

void PuzzleHolder::ShakeCellInError(ReceptacleTile* cell, float depth) {
    PlaySound(errorSound);
    vl::GameObject* obj = cell->gameObject();
    auto& tweens = scene()->tweens();
    const std::string tag = vl::ScaleTag(obj);
    // The pulse still running ends first: its end puts the cell back at rest, which would
    // otherwise undo the move forward for this shake.
    tweens.Stop(tag, true);
    vl::Vec3 p = obj->WorldPosition();
    obj->SetWorldPosition({p.x, p.y, depth});
    auto& punch = tweens.PunchScale(obj, {0.1f, 0.1f, 0}, 0.5f, 20, 0.1f);
    punch.tag = tag;
    punch.onComplete = [cell] { cell->ReturnToYourPlace(); };
    auto& fade = tweens.Colour(Shared().errorColor, vl::Color::White(), 0.5f, [cell](vl::Color c) { cell->SetReceptacleColor(c); });
    fade.target = obj;
}

void PuzzleHolder::FindNextAvailableRowSpot() {
    if (selectedClueRow < 0 || selectedClueRow >= numRows) return;
    const char16_t letter = selectedClue->tileLetter;
    for (int c = 0; c < numCols; ++c) {
        ReceptacleTile* cell = gridObj[selectedClueRow][c];
        if (!cell || cell->letterPlacedHere != u' ') continue;
        if (Tile* t = FindAvailableColLetter(c, letter)) {
            selectedReceptacle = cell;
            selectedClueComplement = t;
            selectedClueCol = c;
        } else {
            ShakeCellInError(cell, -0.5f);
        }
        return;
    }
}

void PuzzleHolder::FindNextAvailableColSpot() {
    if (selectedClueCol < 0 || selectedClueCol >= numCols) return;
    const char16_t letter = selectedClue->tileLetter;
    for (int r = 0; r < numRows; ++r) {
        ReceptacleTile* cell = gridObj[r][selectedClueCol];
        if (!cell || cell->letterPlacedHere != u' ') continue;
        if (Tile* t = FindAvailableRowLetter(r, letter)) {
            selectedReceptacle = cell;
            selectedClueComplement = t;
            selectedClueRow = r;
        } else {
            ShakeCellInError(cell, -0.1f);
        }
        return;
    }
}

void PuzzleHolder::FindNextAvailableAnswerSpot(bool requireSameWordAsSelectedClue) {
    selectedReceptacle = nullptr;
    if (requireSameWordAsSelectedClue && !selectedClue) return;
    const CellRef spot = board.FirstEmptyAnsCell(requireSameWordAsSelectedClue ? selectedClue->myWord : -1);
    if (spot.col < 0) return;
    selectedReceptacle = ansObj[spot.col];
    selectedClueCol = spot.col;
}

Tile* PuzzleHolder::FindAvailableRowLetter(int row, char16_t letter) const {
    const int pile = board.AvailablePile(Axis::Row, row, letter);
    return pile < 0 ? nullptr : rowLetterObj[row][pile];
}

Tile* PuzzleHolder::FindAvailableColLetter(int column, char16_t letter) const {
    const int pile = board.AvailablePile(Axis::Column, column, letter);
    return pile < 0 ? nullptr : colLetterObj[column][pile];
}

Tile* PuzzleHolder::FindAvailableAnsLetter(int word, char16_t letter) const {
    const int clue = board.AvailableClue(word, letter);
    return clue < 0 ? nullptr : ansClueObj[clue];
}
