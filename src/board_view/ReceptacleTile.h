#pragma once
// A cell of the grid or of the answer line that receives a letter, drawn as the board shows it. Sits on an object whose face is
// a vl::Sprite; its first child draws the ring of a ringed cell, its second child holds the
// letter's vl::TextMesh. Two more children carry marks that do not rely on colour: "WrongMark", a
// corner flag shown exactly while the letter is marked wrong, and "TargetOutline", an outline
// shown while a letter is aimed at the cell. Build such objects with CreateCellTemplate
// (board_view/BoardPieces.h); a cell draws its letter in the colours of the palette it was made
// with, which outlives it.
#include <cstdint>

#include "board_view/BoardPalette.h"
#include "core/Board.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl { class Sprite; class TextMesh; class GameObject; }

// Depth at which cells rest (a pulse brings one forward for a while).
inline constexpr float CELL_RESTING_DEPTH = -0.1f;

class ReceptacleTile : public vl::ComponentOf<ReceptacleTile> {
public:
    explicit ReceptacleTile(const BoardPalette& palette) : palette_(&palette) {}

    // What the cell draws besides its letter; the letter and its status are the board's, which
    // the cell shows and never keeps.
    bool ringed = false;  // the ring is shown
    int32_t linkedWord = 0;  // answer cells: the word the cell belongs to

    // Shows `letter` (a space shows nothing) coloured by status, and the ring exactly when hasRing.
    // An unknown status keeps the letter's colour and is logged.
    void SetReceptacleAppearance(char16_t letter, CellStatus status, bool hasRing);
    // Shows a cell of the board model as it stands: its letter, its status and its ring.
    void ShowCell(const BoardCell& cell) { SetReceptacleAppearance(cell.letter, cell.status, cell.ringed); }
    // Colours the face only; the letter keeps its colour.
    void SetReceptacleColor(vl::Color tileColor);
    // The outline of the cell a letter is aimed at.
    void ShowTargetOutline(bool shown);
    // Back to the resting depth, x and y unchanged.
    void ReturnToYourPlace();

    vl::Sprite* Face() const;
    vl::GameObject* Ring() const;
    vl::TextMesh* LetterText() const;

private:
    const BoardPalette* palette_;
};
