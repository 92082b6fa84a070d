/*
 * Builds a game in the caller's process in one fixed order, each stage needing the one before,
 * then loads scenes on request. A refused catalogue or store ends construction early, with engine
 * and state present but no scenes registered.
 */
#include "in_process_game.h"

#include "core/AppStartup.h"
#include "game/Scenes.h"
#include "platform/KeyStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "puzzle_scene/PuzzleLaunch.h"
#include "scene_state/GameStartup.h"

InProcessGame::InProcessGame(vl::Options options, const std::function<void(vl::Engine&)>& beforeStartUp)
    : state_(std::make_unique<GameState>()) {
    options.headless = true;
    engine_ = std::make_unique<vl::Engine>(options);
    // The state borrows the engine's store by address, so this pointer is good only while the
    // engine lives.
    state_->progress.keyStore = &engine_->prefs();
    // As in main: the catalogue is checked before the key store is opened.
    if (!AppStartup::LoadCatalogue(state_->catalogue, engine_->resources()).empty()) return;
    if (!options.saveDir.empty() && engine_->prefs().Open(options.saveDir) != vl::KeyStore::OpenResult::Ok) return;
    engine_->SetBackend(std::make_unique<vl::HeadlessBackend>());
    RegisterGameScenes(*engine_, *state_);
    if (beforeStartUp) beforeStartUp(*engine_);
    // A start-up that returns false also leaves ok() false.
    ok_ = GameStartup::DoWhenAppStartsUp(*state_, *engine_);
}

InProcessGame::~InProcessGame() {
    engine_.reset();  // scenes end before the state they were built on
    state_.reset();
}

vl::Options InProcessGame::ShippedOptions() {
    vl::Options o;
    o.headless = true;
    o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
    return o;
}

void InProcessGame::OpenTitle() { engine_->LoadSceneNow("TitleScreenScene"); }

bool InProcessGame::OpenPuzzle(int n) {
    // With ten puzzles loaded, 0 to 9 pass; a refusal leaves the current scene alone.
    if (n < 0 || n >= static_cast<int>(state_->catalogue.puzzles.size())) return false;
    // A false result is kept, so the next call tries again, yet this puzzle still opens.
    if (!calendarUpToDate_) calendarUpToDate_ = GameStartup::StartUpWithoutTitleScene(*state_, *engine_);
    PuzzleLaunch::Prepare(*state_, n);
    engine_->LoadSceneNow("PuzzleScene");
    return true;
}
