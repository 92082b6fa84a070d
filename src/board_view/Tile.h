#pragma once
// A letter tile on the board: a row or column pile standing for every remaining copy of its letter,
// or one clue tile of the answer line. Sits on an object whose face is a vl::AnimatedSprite (clips
// 1-5: a stack of that many tiles, clip 0: no face) and whose first child holds the letter's
// vl::TextMesh. Build such objects with CreateTileTemplate (board_view/BoardPieces.h); a tile
// draws its letter in the colours of the palette it was made with, which outlives it.
#include <cstdint>

#include "core/Board.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl { class AnimatedSprite; class TextMesh; }
class BoardPalette;

class Tile : public vl::ComponentOf<Tile> {
public:
    explicit Tile(const BoardPalette& palette) : palette_(&palette) {}

    char16_t tileLetter = u' ';  // a space on a blank answer clue tile
    int32_t sizeOfPile = 0;      // copies left; answer clue tiles hold 1 or 0
    int32_t myWord = 0;          // answer clue tiles: the word they serve

    // Shows `letter` on a stack of pileSize tiles (five at most), or, for 0, only a faint letter
    // where the emptied pile stood. Resets the touch box to the whole face.
    void SetTileAppearance(char16_t letter, int32_t pileSize);
    // Shows a pile or a clue tile of the board model as it stands.
    void ShowPile(const LetterPile& pile) { SetTileAppearance(pile.letter, pile.size); }
    void ShowClue(const ClueTile& clue) { SetTileAppearance(clue.letter, clue.size); }
    // Colours the face only; the letter keeps its colour.
    void SetTileColor(vl::Color tileColor);

    vl::AnimatedSprite* Face() const;
    vl::TextMesh* LetterText() const;

private:
    const BoardPalette* palette_;
};
