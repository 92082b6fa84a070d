/*
 * Turns the touch ray into a selection on the board and draws that selection. A press scan records
 * the pile tile, clue tile or placed letter it meets; while the finger moves, the nearest-target
 * scans shift the target from cell to cell, and AimArrows then draws arrows and stripes from what
 * they left. These steps share the selection fields, where -1 or null means nothing chosen, so a
 * drag scan relies on the press before it and AimArrows on the scan before it. The shake of a
 * refusing cell stands apart and uses none of the selection.
 */
#include "puzzle_scene/BoardTargeting.h"

#include <cmath>
#include <string>

#include "board_view/BoardPalette.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/Log.h"
#include "core/PuzzlePlay.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tweener.h"
#include "puzzle_scene/BoardView.h"
#include "puzzle_scene/PuzzleEffects.h"
#include "widgets/SceneText.h"

namespace {

using SceneText::PosOf;

// Larger than maxSelectDist, so the first candidate within reach replaces it; the real limit on
// the distance is maxSelectDist.
constexpr float kSearchStart = 200.0f;

void ColourStripe(vl::GameObject* stripe, const vl::Color& c) {
    if (!stripe) return;
    if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = c;
}

}  // namespace

// A null object counts as a miss, as does a hidden one or one with no enabled collider, so stripe
// entries can be passed in unchecked.
bool BoardTargeting::RayHits(const vl::GameObject* obj, const vl::Ray& ray) {
    if (!obj || !obj->IsShown()) return false;
    auto* box = obj->GetComponent<vl::BoxCollider>();
    return box && box->enabled && box->Raycast(ray, rayReach);
}

// Clear a drawn target with the matching Unselect method first: those methods find what to repaint
// through the pointers dropped here.
void BoardTargeting::Reset() {
    selectedClue = nullptr;
    selectedClueType = NOTHINGPLACED;
    selectedClueRow = selectedClueCol = -1;
    origSelectedClueRow = origSelectedClueCol = -1;
    selectedClueComplement = nullptr;
    selectedReceptacle = nullptr;
    draggingReceptacle = nullptr;
    draggingReceptacleLetter = u' ';
}

// Row piles overlap downwards, so the lowest row is tried first; columns stand side by side.
BoardTargeting::Pressed BoardTargeting::ScanForTappedRowClue(const vl::Ray& ray) {
    Pressed pressed = Pressed::Nothing;
    for (int r = view_.numRows - 1; r >= 0; --r)
        if (ScanForTappedClueIn(Axis::Row, r, ray, pressed)) break;
    // Still Nothing when the ray met a tile with an empty pile: that tile ends the scan, so no
    // line after it is tried.
    return pressed;
}

BoardTargeting::Pressed BoardTargeting::ScanForTappedColClue(const vl::Ray& ray) {
    Pressed pressed = Pressed::Nothing;
    for (int c = 0; c < view_.numCols; ++c)
        if (ScanForTappedClueIn(Axis::Column, c, ray, pressed)) break;
    return pressed;
}

// True when the ray is on a tile of the line; a tile whose pile is not empty is then selected and
// `pressed` says so.
bool BoardTargeting::ScanForTappedClueIn(Axis axis, int line, const vl::Ray& ray, Pressed& pressed) {
    for (Tile* t : (axis == Axis::Row ? view_.rowLetterObj : view_.colLetterObj)[line]) {
        if (!RayHits(t->gameObject(), ray)) continue;
        if (t->sizeOfPile <= 0) return true;  // an emptied pile takes no press
        pressed = Pressed::PileTile;
        selectedClue = t;
        LineOf(axis) = line;
        // No target yet: the first line ScanForNearestReceptacle finds then counts as a change and
        // gets drawn, and until then HighlightStripes lights the line under the finger.
        LineOf(Across(axis)) = -1;
        selectedClueType = axis == Axis::Row ? FROMROW : FROMCOL;
        t->SetTileColor(vl::Color::White());
        return true;
    }
    return false;
}

// Leaves selectedClueType alone, though ScanForNearestReceptacle needs it to be FROMROW or FROMCOL
// before it will move a placed letter.
BoardTargeting::Pressed BoardTargeting::ScanForTappedReceptacle(const vl::Ray& ray) {
    const Board& board = play_.board();
    for (int r = 0; r < view_.numRows; ++r) {
        for (int c = 0; c < view_.numCols; ++c) {
            ReceptacleTile* cell = view_.gridObj[r][c];
            // The grid holds null where the puzzle has a blank, and a locked cell's letter is
            // fixed; neither ends the scan.
            if (!cell || board.Cell(r, c).status == RECEPTACLE_LOCKED) continue;
            if (!RayHits(cell->gameObject(), ray)) continue;
            if (board.Cell(r, c).letter == u' ') return Pressed::Nothing;
            draggingReceptacle = cell;
            draggingReceptacleLetter = board.Cell(r, c).letter;
            // Target and origin both start at the pressed cell; a drag then moves only the target,
            // so the origin still tells where the letter came from.
            selectedClueRow = origSelectedClueRow = r;
            selectedClueCol = origSelectedClueCol = c;
            return Pressed::Cell;
        }
    }
    return Pressed::Nothing;
}

BoardTargeting::Pressed BoardTargeting::ScanForTappedAnswerComponent(const vl::Ray& ray) {
    const Board& board = play_.board();
    for (Tile* t : view_.ansClueObj) {
        if (!RayHits(t->gameObject(), ray)) continue;
        // A used-up clue tile ends the press here, before the answer cells are tried.
        if (t->sizeOfPile <= 0) return Pressed::Nothing;
        selectedClue = t;
        t->SetTileColor(vl::Color::White());
        return Pressed::AnswerClue;
    }
    // The last answer cell under the ray is the one pressed.
    Pressed pressed = Pressed::Nothing;
    for (int k = 0; k < view_.numAnsCols; ++k) {
        ReceptacleTile* cell = view_.ansObj[k];
        if (!cell || board.AnsCell(k).status == RECEPTACLE_LOCKED || board.AnsCell(k).letter == u' ') continue;
        if (!RayHits(cell->gameObject(), ray)) continue;
        pressed = Pressed::AnswerCell;
        draggingReceptacle = cell;
        draggingReceptacleLetter = board.AnsCell(k).letter;
        // Row -1 marks a place in the answer line, the same convention BoardView::CellAt follows:
        // row -1 with column 3 is answer cell 3.
        selectedClueRow = origSelectedClueRow = -1;
        selectedClueCol = origSelectedClueCol = k;
    }
    return pressed;
}

void BoardTargeting::ScanForNearestReceptacle(const vl::Ray& ray, Arrow& comp) {
    if (selectedClueType != FROMROW && selectedClueType != FROMCOL) {
        vl::Log("Bad selectedClueType in receptacle scanning routine...");
        return;
    }
    const Board& board = play_.board();
    // The tile's own line is fixed; the target is the line across it nearest the finger, measured
    // along the tile's line (only the finger's left-right position counts for a row tile).
    const Axis own = selectedClueType == FROMROW ? Axis::Row : Axis::Column, across = Across(own);
    const int line = LineOf(own);
    // CellOn and the piles are indexed without a bounds check, so a line that is not set must stop
    // here.
    if (line < 0 || line >= view_.LineCount(own)) return;
    const char16_t letter = selectedClue ? selectedClue->tileLetter : draggingReceptacleLetter;
    const vl::Vec3 touch = ray.origin;
    const std::vector<vl::GameObject*>& stripes = across == Axis::Row ? view_.rowStripeObj : view_.colStripeObj;
    float best = kSearchStart;
    int kept = -1;
    Tile* keptTile = nullptr;
    for (int i = 0; i < view_.LineCount(across); ++i) {
        // CellOn takes the own line first, while Board::Cell wants row then column, hence the
        // swap: for i = 5, a tile of row 2 looks at cell (2, 5) and a tile of column 2 at cell (5,
        // 2).
        const ReceptacleTile* cell = view_.CellOn(own, line, i);
        const BoardCell& shown = own == Axis::Row ? board.Cell(line, i) : board.Cell(i, line);
        // A placed letter's own cell drops out here too, because it already shows that letter.
        if (!cell || shown.status == RECEPTACLE_LOCKED || shown.letter == letter) continue;
        // A cell is a target only if the line across can still give the letter's other copy; that
        // pile tile becomes the partner.
        Tile* t = view_.FindAvailableLetter(across, i, letter);
        if (!t) continue;
        // A row is where its cells stand (upright its stripe lies under them, behind its tray).
        const vl::Vec3 at = stripes[i]->WorldPosition();
        const float rowY = view_.pilesUnderRows ? view_.RowCentreY(i) : at.y;
        const float d = std::fabs(across == Axis::Row ? rowY - touch.y : touch.x - at.x);
        // The strict comparison keeps the earlier line on a tie. With columns at x 0.00 and 0.12,
        // a finger at 0.07 measures 0.07, then 0.05, and keeps the second; a finger at 0.30
        // measures 0.30 and 0.18, both beyond 0.1, and keeps none.
        if (d < best && d < maxSelectDist) {
            best = d;
            kept = i;
            keptTile = t;
        }
    }
    if (kept >= 0) {
        if (kept != LineOf(across)) {
            // The old target goes first, since this call also repaints and clears the partner; the
            // new line and partner must both be stored before SelectReceptacle reads them.
            UnselectReceptacle();
            LineOf(across) = kept;
            selectedClueComplement = keptTile;
            SelectReceptacle();
        }
    } else {
        UnselectReceptacle();
        LineOf(across) = -1;
        // AimArrows does not touch the second arrow while there is no target, so without this it
        // would go on pointing at the last one.
        comp.SendArrowOffScreen();
    }
}

// The answer line's counterpart of ScanForNearestReceptacle: a letter may only go to cells of its
// own word, and no partner tile is needed. With neither a clue tile nor a placed letter in hand,
// the selection stays as it is.
void BoardTargeting::ScanForNearestAnsReceptacle(const vl::Ray& ray) {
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
    const Board& board = play_.board();
    const vl::Vec3 touch = ray.origin;
    // On a wide screen the finger aims at the cells from below the row of clue tiles. Upright, where
    // the line may be wrapped and its tiles are small, a finger anywhere over the cell's own line
    // (its cells or its clue tiles) aims, once it has left the tile it pressed: so a tap stays a
    // tap, and a drop a little high still lands.
    const bool wrapped = !view_.ansSlotY.empty();
    // An answer cell stands one tile and one margin below its clue tile, so the clue tile's top is
    // 1.5 heights and one margin above the cell's centre; the second margin is slack. With height
    // 0.1 and margin 0.01 the tile's top is 0.16 up and the limit 0.17.
    const float overCell = 1.5f * view_.ansTileHeight + 2 * view_.ansSpaceAroundGrid;
    const bool onPressedTile = wrapped && selectedClue && RayHits(selectedClue->gameObject(), ray);
    // The upright layout fills the slots even for an answer on one line, so it takes the wrapped
    // branch as well. On a wide screen the cutoff lies halfway between the centres of the clue
    // tiles and of the cells.
    if (!onPressedTile && (wrapped || touch.y <= view_.answerLineYCutoff)) {
        float best = kSearchStart;
        int kept = -1;
        for (int i = 0; i < view_.numAnsCols; ++i) {
            ReceptacleTile* cell = view_.ansObj[i];
            const BoardCell& shown = board.AnsCell(i);
            if (!cell || shown.status == RECEPTACLE_LOCKED || shown.letter == letter) continue;
            if (cell->linkedWord != word) continue;
            // Only a finger too high is turned away; one below the cell still aims. Lines are cut
            // at blanks, which also end words, so the cells left by the word test share one line
            // and the sideways distance is enough to choose.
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
    // Reached when the finger is outside the aiming zone or no cell of the word is near enough;
    // the target is dropped, so a release here finds none.
    UnselectAnsReceptacle();
    selectedClueCol = -1;
}

void BoardTargeting::SelectReceptacle() {
    // Either index may still be -1, as the press sets one line and the drag finds the other.
    if (selectedClueRow < 0 || selectedClueRow >= view_.numRows || selectedClueCol < 0 || selectedClueCol >= view_.numCols) return;
    selectedReceptacle = view_.gridObj[selectedClueRow][selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(palette_.targetColor);
        selectedReceptacle->ShowTargetOutline(true);
    }
    if (selectedClueComplement) selectedClueComplement->SetTileColor(vl::Color::White());
}

void BoardTargeting::UnselectReceptacle() {
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(vl::Color::White());
        selectedReceptacle->ShowTargetOutline(false);
        selectedReceptacle = nullptr;
    }
    if (selectedClueComplement) {
        selectedClueComplement->SetTileColor(palette_.tileColor);
        selectedClueComplement = nullptr;
    }
    // HighlightStripes lights the letter's own stripe but does not dim it again; this repaint
    // does, so it runs even when there was no target.
    for (auto* s : view_.colStripeObj) ColourStripe(s, palette_.stripeColor);
    for (auto* s : view_.rowStripeObj) ColourStripe(s, palette_.stripeColor);
}

void BoardTargeting::SelectAnsReceptacle() {
    if (selectedClueCol < 0 || selectedClueCol >= view_.numAnsCols) return;
    selectedReceptacle = view_.ansObj[selectedClueCol];
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(palette_.targetColor);
        selectedReceptacle->ShowTargetOutline(true);
    }
}

void BoardTargeting::UnselectAnsReceptacle() {
    if (selectedReceptacle) {
        selectedReceptacle->SetReceptacleColor(vl::Color::White());
        selectedReceptacle->ShowTargetOutline(false);
        selectedReceptacle = nullptr;
    }
}

// Draws nothing for answer line touches, which have no pile type. For a tile of row 2 it lights
// that row's stripe, plus column 4 alone once column 4 is the target, or whichever column the ray
// meets while there is none.
void BoardTargeting::HighlightStripes(const vl::Ray& ray) {
    if (selectedClueType != FROMROW && selectedClueType != FROMCOL) return;
    const Axis own = selectedClueType == FROMROW ? Axis::Row : Axis::Column, across = Across(own);
    const std::vector<vl::GameObject*>& ownStripes = own == Axis::Row ? view_.rowStripeObj : view_.colStripeObj;
    const std::vector<vl::GameObject*>& acrossStripes = across == Axis::Row ? view_.rowStripeObj : view_.colStripeObj;
    if (LineOf(own) >= 0 && LineOf(own) < view_.LineCount(own)) ColourStripe(ownStripes[LineOf(own)], palette_.stripeHltColor);
    for (int i = 0; i < view_.LineCount(across); ++i) {
        const bool lit = LineOf(across) == -1 ? RayHits(acrossStripes[i], ray) : i == LineOf(across);
        ColourStripe(acrossStripes[i], lit ? palette_.stripeHltColor : palette_.stripeColor);
    }
}

// Call it after the scan for the same ray, since it draws the target the scan left.
void BoardTargeting::AimArrows(Arrow& main, Arrow& comp, vl::Vec3 from, Arrow::Direction direction, const vl::Ray& ray) {
    if (selectedReceptacle) {
        main.SetTarget(from, PosOf(selectedReceptacle), direction);
        if (selectedClueComplement)
            comp.SetTarget(PosOf(selectedClueComplement), PosOf(selectedReceptacle),
                           PileArrowFrom(OtherPiles(selectedClueType), PosOf(selectedClueComplement),
                                         PosOf(selectedReceptacle)));
    } else {
        main.SetTarget(from, ray.origin, direction);
    }
    HighlightStripes(ray);
}

Arrow::Direction BoardTargeting::PileArrowFrom(PlacedFrom piles, vl::Vec3 from, vl::Vec3 to) const {
    // Only row piles lying under their rows can point left: from x 0.2 to x -0.1 gives left, while
    // an equal x gives right.
    if (piles == FROMROW && view_.pilesUnderRows) return to.x < from.x ? Arrow::ARROW_LEFT : Arrow::ARROW_RIGHT;
    return PileArrow(piles);
}

void BoardTargeting::ShakeCellInError(ReceptacleTile* cell, float depth, vl::Tweener& tweens) {
    effects_.PlaySound(effects_.errorSound);
    effects_.Buzz(PuzzleEffects::Haptic::Refused);
    vl::GameObject* obj = cell->gameObject();
    const std::string tag = vl::ScaleTag(obj);
    // The pulse still running ends first: its end puts the cell back at rest, which would
    // otherwise undo the move forward for this shake.
    tweens.Stop(tag, true);
    // Read only after the old pulse has ended and put the cell back, or x and y could come from
    // the middle of its movement.
    vl::Vec3 p = obj->WorldPosition();
    obj->SetWorldPosition({p.x, p.y, depth});
    auto& punch = tweens.PunchScale(obj, {0.1f, 0.1f, 0}, 0.5f, 20, 0.1f);
    punch.tag = tag;
    // Undoes the move to the given depth. This callback and the colour one hold the bare cell
    // pointer, so the cell must outlive both tweens.
    punch.onComplete = [cell] { cell->ReturnToYourPlace(); };
    auto& fade = tweens.Colour(palette_.errorColor, vl::Color::White(), 0.5f, [cell](vl::Color c) { cell->SetReceptacleColor(c); });
    fade.target = obj;
}
