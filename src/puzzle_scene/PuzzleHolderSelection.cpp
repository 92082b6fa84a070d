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

// The search distance starts here and shrinks with each better candidate. A candidate must also
// lie under maxSelectDist, so the smaller of the two values is the real reach.
constexpr float kSearchStart = 200.0f;

// A null stripe or one without a sprite is passed over, so callers can loop over the stripe lists
// without checking them.
void ColourStripe(vl::GameObject* stripe, const vl::Color& c) {
    if (!stripe) return;
    if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = c;
}

}  // namespace

// Row piles overlap downwards, so the lowest row is tried first; columns stand side by side.
void PuzzleHolder::ScanForTappedRowClue() {
    for (int r = view.numRows - 1; r >= 0; --r)
        if (ScanForTappedClueIn(Axis::Row, r)) return;
}

void PuzzleHolder::ScanForTappedColClue() {
    for (int c = 0; c < view.numCols; ++c)
        if (ScanForTappedClueIn(Axis::Column, c)) return;
}

bool PuzzleHolder::ScanForTappedClueIn(Axis axis, int line) {
    for (Tile* t : (axis == Axis::Row ? view.rowLetterObj : view.colLetterObj)[line]) {
        if (!RayHits(t->gameObject())) continue;
        if (t->sizeOfPile <= 0) return true;  // an emptied pile takes no press
        objectTypePressed = CLUE;
        selectedClue = t;
        LineOf(axis) = line;
        LineOf(Across(axis)) = -1;
        selectedClueType = axis == Axis::Row ? FROMROW : FROMCOL;
        t->SetTileColor(vl::Color::White());
        return true;
    }
    return false;
}

void PuzzleHolder::ScanForTappedReceptacle() {
    for (int r = 0; r < view.numRows; ++r) {
        for (int c = 0; c < view.numCols; ++c) {
            ReceptacleTile* cell = view.gridObj[r][c];
            if (!cell || board().Cell(r, c).status == RECEPTACLE_LOCKED) continue;
            if (!RayHits(cell->gameObject())) continue;
            if (board().Cell(r, c).letter == u' ') return;
            objectTypePressed = RECEPTACLE;
            draggingReceptacle = cell;
            draggingReceptacleLetter = board().Cell(r, c).letter;
            selectedClueRow = origSelectedClueRow = r;
            selectedClueCol = origSelectedClueCol = c;
            return;
        }
    }
}

void PuzzleHolder::ScanForTappedAnswerComponent() {
    for (Tile* t : view.ansClueObj) {
        if (!RayHits(t->gameObject())) continue;
        if (t->sizeOfPile > 0) {
            objectTypePressed = ANS_CLUE;
            selectedClue = t;
            t->SetTileColor(vl::Color::White());
        }
        return;
    }
    for (int k = 0; k < view.numAnsCols; ++k) {
        ReceptacleTile* cell = view.ansObj[k];
        if (!cell || board().AnsCell(k).status == RECEPTACLE_LOCKED || board().AnsCell(k).letter == u' ') continue;
        if (!RayHits(cell->gameObject())) continue;
        objectTypePressed = ANS_RECEPTACLE;
        draggingReceptacle = cell;
        draggingReceptacleLetter = board().AnsCell(k).letter;
        selectedClueRow = origSelectedClueRow = -1;
        selectedClueCol = origSelectedClueCol = k;
    }
}

void PuzzleHolder::ScanForNearestReceptacle() {
    if (selectedClueType != FROMROW && selectedClueType != FROMCOL) {
        vl::Log("Bad selectedClueType in receptacle scanning routine...");
        return;
    }
    // The tile's own line is fixed; the target is the line across it nearest the finger, measured
    // along the tile's line (only the finger's left-right position counts for a row tile).
    const Axis own = selectedClueType == FROMROW ? Axis::Row : Axis::Column, across = Across(own);
    const int line = LineOf(own);
    if (line < 0 || line >= view.LineCount(own)) return;
    const char16_t letter = selectedClue ? selectedClue->tileLetter : draggingReceptacleLetter;
    const vl::Vec3 touch = TouchPoint();
    const std::vector<vl::GameObject*>& stripes = across == Axis::Row ? view.rowStripeObj : view.colStripeObj;
    float best = kSearchStart;
    int kept = -1;
    Tile* keptTile = nullptr;
    for (int i = 0; i < view.LineCount(across); ++i) {
        const ReceptacleTile* cell = view.CellOn(own, line, i);
        const BoardCell& shown = own == Axis::Row ? board().Cell(line, i) : board().Cell(i, line);
        if (!cell || shown.status == RECEPTACLE_LOCKED || shown.letter == letter) continue;
        Tile* t = view.FindAvailableLetter(across, i, letter);
        if (!t) continue;
        // A row is where its cells stand (upright its stripe lies under them, behind its tray).
        const vl::Vec3 at = stripes[i]->WorldPosition();
        const float rowY = view.pilesUnderRows ? view.RowCentreY(i) : at.y;
        const float d = std::fabs(across == Axis::Row ? rowY - touch.y : touch.x - at.x);
        if (d < best && d < maxSelectDist) {
            best = d;
            kept = i;
            keptTile = t;
        }
    }
    if (kept >= 0) {
        if (kept != LineOf(across)) {
            UnselectReceptacle();
            LineOf(across) = kept;
            selectedClueComplement = keptTile;
            SelectReceptacle();
        }
    } else {
        UnselectReceptacle();
        LineOf(across) = -1;
        arrowComp->SendArrowOffScreen();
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
    // On a wide screen the finger aims at the cells from below the row of clue tiles. Upright, where
    // the line may be wrapped and its tiles are small, a finger anywhere over the cell's own line
    // (its cells or its clue tiles) aims, once it has left the tile it pressed: so a tap stays a
    // tap, and a drop a little high still lands.
    const bool wrapped = !view.ansSlotY.empty();
    const float overCell = 1.5f * view.ansTileHeight + 2 * view.ansSpaceAroundGrid;
    const bool onPressedTile = wrapped && selectedClue && RayHits(selectedClue->gameObject());
    if (!onPressedTile && (wrapped || touch.y <= view.answerLineYCutoff)) {
        float best = kSearchStart;
        int kept = -1;
        for (int i = 0; i < view.numAnsCols; ++i) {
            ReceptacleTile* cell = view.ansObj[i];
            const BoardCell& shown = board().AnsCell(i);
            if (!cell || shown.status == RECEPTACLE_LOCKED || shown.letter == letter) continue;
            if (cell->linkedWord != word) continue;
            if (wrapped && touch.y > cell->gameObject()->WorldPosition().y + overCell) continue;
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
    if (selectedClueRow < 0 || selectedClueRow >= view.numRows || selectedClueCol < 0 || selectedClueCol >= view.numCols) return;
    selectedReceptacle = view.gridObj[selectedClueRow][selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(palette.targetColor);
        selectedReceptacle->ShowTargetOutline(true);
    }
    if (selectedClueComplement) selectedClueComplement->SetTileColor(vl::Color::White());
}

void PuzzleHolder::UnselectReceptacle() {
    const BoardPalette& pal = palette;
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(vl::Color::White());
        selectedReceptacle->ShowTargetOutline(false);
        selectedReceptacle = nullptr;
    }
    if (selectedClueComplement) {
        selectedClueComplement->SetTileColor(pal.tileColor);
        selectedClueComplement = nullptr;
    }
    for (auto* s : view.colStripeObj) ColourStripe(s, pal.stripeColor);
    for (auto* s : view.rowStripeObj) ColourStripe(s, pal.stripeColor);
}

void PuzzleHolder::SelectAnsReceptacle() {
    if (selectedClueCol < 0 || selectedClueCol >= view.numAnsCols) return;
    selectedReceptacle = view.ansObj[selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(palette.targetColor);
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
    if (selectedClueType != FROMROW && selectedClueType != FROMCOL) return;
    const BoardPalette& pal = palette;
    const Axis own = selectedClueType == FROMROW ? Axis::Row : Axis::Column, across = Across(own);
    const std::vector<vl::GameObject*>& ownStripes = own == Axis::Row ? view.rowStripeObj : view.colStripeObj;
    const std::vector<vl::GameObject*>& acrossStripes = across == Axis::Row ? view.rowStripeObj : view.colStripeObj;
    if (LineOf(own) >= 0 && LineOf(own) < view.LineCount(own)) ColourStripe(ownStripes[LineOf(own)], pal.stripeHltColor);
    for (int i = 0; i < view.LineCount(across); ++i) {
        const bool lit = LineOf(across) == -1 ? RayHits(acrossStripes[i]) : i == LineOf(across);
        ColourStripe(acrossStripes[i], lit ? pal.stripeHltColor : pal.stripeColor);
    }
}

void PuzzleHolder::ShakeCellInError(ReceptacleTile* cell, float depth) {
    effects.PlaySound(effects.errorSound);
    effects.Buzz(PuzzleEffects::Haptic::Refused);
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
    auto& fade = tweens.Colour(palette.errorColor, vl::Color::White(), 0.5f, [cell](vl::Color c) { cell->SetReceptacleColor(c); });
    fade.target = obj;
}

// Returned by reference so that the axis-neutral code can assign the selected row or column as
// well as read it.
int& PuzzleHolder::LineOf(Axis axis) { return axis == Axis::Row ? selectedClueRow : selectedClueCol; }

