// Haptic cues on the puzzle scene: a phone's short buzz as a letter lands in a cell, and a
// different one (two pulses) when a drop or a tap is refused, unless the player switched
// vibration off. The engine passes them to the device where there is one (a phone's browser)
// and drops them everywhere else.
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"

void PuzzleHolder::Buzz(Haptic cue) {
    if (!game.progress.haptics || !scene()) return;
    switch (cue) {
        case Haptic::Landed: scene()->engine().Vibrate(kLandedBuzz); break;
        case Haptic::Refused: scene()->engine().Vibrate(kRefusedBuzz); break;
    }
}
