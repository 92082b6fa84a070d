#pragma once
// BoardTargeting: the board's part of a touch in progress. It finds what a press on the board
// lands on (a pile tile, a placed letter, an answer clue tile or answer cell), which cell a
// dragged letter is aimed at and the partner pile tile that gives its other copy, and draws that
// aim: the target cell's colour and outline, the lit stripes, the arrows, and the shake of a cell
// that refuses a letter. It reads the play's board and the drawn objects of the BoardView it is
// made with and changes neither the play nor the layout; which operation a touch becomes is the
// controller's, which reads the selection here once the touch is released. The touch ray comes
// with each call.
#include <cstdint>
#include <vector>

#include "core/Board.h"
#include "platform/Math.h"
#include "puzzle_scene/Arrow.h"

namespace vl {
class GameObject;
class Tweener;
}  // namespace vl

class BoardPalette;
class BoardView;
class PuzzleEffects;
class PuzzlePlay;
class ReceptacleTile;
class Tile;

class BoardTargeting {
public:
    // The piles the letter being moved comes from.
    enum class PlacedFrom : int32_t {
        NOTHINGPLACED = -1,
        FROMROW = 0,
        FROMCOL = 1,
    };
    using enum PlacedFrom;
    // The way an arrow from such piles points: row piles stand left of the grid, column piles above.
    static Arrow::Direction PileArrow(PlacedFrom piles) { return piles == FROMCOL ? Arrow::ARROW_DOWN : Arrow::ARROW_RIGHT; }
    // The piles across: the partner that gives a letter's other copy.
    static PlacedFrom OtherPiles(PlacedFrom piles) { return piles == FROMROW ? FROMCOL : FROMROW; }
    static Axis Across(Axis axis) { return axis == Axis::Row ? Axis::Column : Axis::Row; }

    // What a press on the board landed on.
    enum class Pressed { Nothing, PileTile, Cell, AnswerClue, AnswerCell };

    static constexpr float maxSelectDist = 0.1f;
    static constexpr float rayReach = 100.0f;
    // Whether the ray meets the collider of obj, shown and enabled, within rayReach.
    static bool RayHits(const vl::GameObject* obj, const vl::Ray& ray);

    BoardTargeting(const BoardPalette& palette, const BoardView& view, const PuzzlePlay& play, PuzzleEffects& effects)
        : palette_(palette), view_(view), play_(play), effects_(effects) {}

    // ---- The selection of the touch in progress (at rest between touches) ----
    Tile* selectedClue = nullptr;  // the pile or answer clue tile pressed
    PlacedFrom selectedClueType = NOTHINGPLACED;
    int selectedClueRow = -1, selectedClueCol = -1;  // the target cell's (or the pressed tile's line)
    int origSelectedClueRow = -1, origSelectedClueCol = -1;  // the placed letter's own cell
    Tile* selectedClueComplement = nullptr;  // the partner pile tile across
    ReceptacleTile* selectedReceptacle = nullptr;  // the target cell, drawn as the target
    ReceptacleTile* draggingReceptacle = nullptr;  // the placed letter's cell
    char16_t draggingReceptacleLetter = u' ';
    // Back to rest, without redrawing anything.
    void Reset();
    // The selected line of the pile tiles' own axis, or of the one across.
    int& LineOf(Axis axis) { return axis == Axis::Row ? selectedClueRow : selectedClueCol; }

    // ---- A press: what it lands on (Nothing leaves the selection as it was) ----
    Pressed ScanForTappedRowClue(const vl::Ray& ray);
    Pressed ScanForTappedColClue(const vl::Ray& ray);
    Pressed ScanForTappedReceptacle(const vl::Ray& ray);
    Pressed ScanForTappedAnswerComponent(const vl::Ray& ray);

    // ---- A drag: the target nearest the finger, drawn as it changes ----
    // A grid cell on the line across the letter's own line; `comp` goes off screen when none is near.
    void ScanForNearestReceptacle(const vl::Ray& ray, Arrow& comp);
    void ScanForNearestAnsReceptacle(const vl::Ray& ray);
    void SelectReceptacle();
    void UnselectReceptacle();
    void SelectAnsReceptacle();
    void UnselectAnsReceptacle();
    // The own line's stripe, and the target's line across (or, with none, the one under the finger).
    void HighlightStripes(const vl::Ray& ray);
    // The main arrow runs from `from` to the target, or to the finger while none is chosen; the
    // second one from the partner tile; the stripes follow.
    void AimArrows(Arrow& main, Arrow& comp, vl::Vec3 from, Arrow::Direction direction, const vl::Ray& ray);
    // The way an arrow from a pile tile at `from` points: upright a row's tray lies under the row,
    // so its arrow points along the tray towards the target (or the finger).
    Arrow::Direction PileArrowFrom(PlacedFrom piles, vl::Vec3 from, vl::Vec3 to) const;

    // A cell that refuses a letter shakes red, moved forward to `depth`, with the error sound and buzz.
    void ShakeCellInError(ReceptacleTile* cell, float depth, vl::Tweener& tweens);

private:
    bool ScanForTappedClueIn(Axis axis, int line, const vl::Ray& ray, Pressed& pressed);

    const BoardPalette& palette_;
    const BoardView& view_;
    const PuzzlePlay& play_;
    PuzzleEffects& effects_;
};
