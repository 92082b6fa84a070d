#pragma once
// Process-wide state of the puzzle scene: what must outlive one visit of "PuzzleScene". The title
// scene sets the selected puzzle and both control modes before it loads the puzzle scene; the
// puzzle scene leaves its mode here so that a reload (help and back, reset) continues correctly.
// The board palette is shared by every tile, cell and stripe of the scene.
#include "platform/Math.h"

struct PuzzleSceneState {
    int selectedPuzzleNum = -1;   // catalogue index of the puzzle being played, -1 for none
    int controlMode = 0;          // which layer of the puzzle scene takes touches
    int previousControlMode = 0;  // the mode to return to when the dialog on screen closes
    float lastTime = 0;           // scene time of the clock's last reading

    // Board palette.
    vl::Color stripeColor{0.898039f, 0.337255f, 0.34902f, 1};
    vl::Color stripeHltColor{0.960784f, 0.596078f, 0.615686f, 1};
    vl::Color textColor{0.121569f, 0.482353f, 0.572549f, 1};
    vl::Color tileColor{0.909804f, 0.901961f, 0.862745f, 1};
    vl::Color conBlackColor{0.105882f, 0.062745f, 0.035294f, 1};
    vl::Color conBlackFaded{0.105882f, 0.062745f, 0.035294f, 0.2f};
    vl::Color lightGray{0.8f, 0.8f, 0.8f, 1};
    vl::Color darkGray{0.6f, 0.6f, 0.6f, 1};
    vl::Color reallyDarkGray{0.2f, 0.2f, 0.2f, 1};

    // The marks' colours: a letter the inspector marked wrong, the cell a letter is aimed at, the
    // flash of a cell that cannot take a letter. The colour-blind-safe palette swaps them for
    // colours told apart without red and green (ApplyPalette); every mark also has its shape.
    vl::Color wrongLetterColor{1, 0, 0, 1};
    vl::Color targetColor{1, 0.92156863f, 0.015686275f, 1};
    vl::Color errorColor{1, 0, 0, 1};
};
