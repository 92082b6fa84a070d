#include "board_view/BoardPalette.h"

void BoardPalette::ApplyPalette(bool colourSafe) {
    if (colourSafe) {
        // Blue and vermilion, which colour-blind players tell apart from the board's teal and ink.
        wrongLetterColor = SAFE_WRONG_LETTER_COLOR;
        targetColor = {0.34f, 0.71f, 0.91f, 1};
        errorColor = {0.84f, 0.37f, 0.0f, 1};
    } else {
        wrongLetterColor = WRONG_LETTER_COLOR;
        targetColor = {1, 0.92156863f, 0.015686275f, 1};
        errorColor = {1, 0, 0, 1};
    }
}
