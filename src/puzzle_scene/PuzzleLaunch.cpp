/*
 * Selects a puzzle in the hand-over and puts both control modes to solving; it loads no scene.
 */
#include "puzzle_scene/PuzzleLaunch.h"

#include "scene_state/GameState.h"

void PuzzleLaunch::Prepare(GameState& state, int puzzleNum) {
    state.handOver.selectedPuzzleNum = puzzleNum;
    state.handOver.controlMode = PuzzleControlMode::SOLVING_PUZZLE;
    state.handOver.previousControlMode = PuzzleControlMode::SOLVING_PUZZLE;
}
