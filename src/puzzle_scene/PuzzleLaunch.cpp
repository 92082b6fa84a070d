/*
 * Loads the catalogue if needed, checks the puzzle number against it, and then writes the
 * selection into the shared game state. The failing checks come before the hand-over is touched,
 * so an error leaves the earlier selection as it was.
 */
#include "puzzle_scene/PuzzleLaunch.h"

#include "core/PuzzleCatalogue.h"
#include "scene_state/GameState.h"
#include "core/CoinBalance.h"
#include "core/KeyStoreAccess.h"
#include "platform/Engine.h"

bool PuzzleLaunch::Prepare(GameState& state, vl::Engine& engine, int puzzleNum, std::string& error) {
    if (!state.catalogue.loaded) {
        CatalogueResult result = LoadCatalogue(state.catalogue, engine.resources());
        if (!result.ok) {
            error = result.message;
            return false;
        }
    }
    const int count = static_cast<int>(state.catalogue.puzzles.size());
    if (puzzleNum < 0 || puzzleNum >= count) {
        error = "--puzzle " + std::to_string(puzzleNum) + ": the catalogue holds puzzles 0 to " + std::to_string(count - 1);
        return false;
    }
    // Once start-up has run, the balance and mute setting in memory are kept rather than read
    // again from the store.
    if (!state.progress.startedUp) {
        state.progress.currencyLeft = CoinBalance::ReadStored(state.progress);
        state.progress.soundMuted = ActiveKeyStore(state.progress).GetInt("muteSound") != 0;
    }
    state.handOver.selectedPuzzleNum = puzzleNum;
    state.handOver.controlMode = PuzzleControlMode::SOLVING_PUZZLE;
    state.handOver.previousControlMode = PuzzleControlMode::SOLVING_PUZZLE;
    return true;
}
