#pragma once
// BoardPalette: the colours a board is drawn in: the pile stripes (lit while a letter is aimed
// along them), the letters, the tiles' faces, the dark board backgrounds and the answer line's
// greys, and the marks: a letter the inspector marked wrong, the cell a letter is aimed at, the
// flash of a cell that cannot take a letter. Each scene that draws a board (the puzzle scene, the
// help pages) owns one and hands it to the tiles and cells it makes (CreateTileTemplate,
// CreateCellTemplate). ApplyPalette swaps the marks for colours that colour-blind players tell
// apart from the board's teal and ink; every mark also has its shape, so none relies on colour.
#include "platform/Math.h"

// The board's ink, which the browser's listing shares.
inline constexpr vl::Color CON_BLACK_COLOR{0.105882f, 0.062745f, 0.035294f, 1};
// The letter colour of a cell the inspector marked wrong, in the usual palette and in the
// colour-blind-safe one (a vermilion dark enough to read on the cell).
inline constexpr vl::Color WRONG_LETTER_COLOR{1, 0, 0, 1};
inline constexpr vl::Color SAFE_WRONG_LETTER_COLOR{0.8f, 0.33f, 0.0f, 1};

class BoardPalette {
public:
    vl::Color stripeColor{0.898039f, 0.337255f, 0.34902f, 1};
    vl::Color stripeHltColor{0.960784f, 0.596078f, 0.615686f, 1};
    vl::Color textColor{0.121569f, 0.482353f, 0.572549f, 1};
    vl::Color tileColor{0.909804f, 0.901961f, 0.862745f, 1};
    vl::Color conBlackColor = CON_BLACK_COLOR;
    vl::Color conBlackFaded{0.105882f, 0.062745f, 0.035294f, 0.2f};
    vl::Color lightGray{0.8f, 0.8f, 0.8f, 1};
    vl::Color darkGray{0.6f, 0.6f, 0.6f, 1};
    vl::Color reallyDarkGray{0.2f, 0.2f, 0.2f, 1};

    vl::Color wrongLetterColor = WRONG_LETTER_COLOR;
    vl::Color targetColor{1, 0.92156863f, 0.015686275f, 1};
    vl::Color errorColor{1, 0, 0, 1};

    // The marks' colours by the colour-blind-safe setting.
    void ApplyPalette(bool colourSafe);
};
