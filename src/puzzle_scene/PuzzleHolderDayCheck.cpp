// PuzzleHolder: the puzzle scene's watch for a new calendar day. Once a second it notes a new
// calendar day in todaysDate and flushes the cache, for as long as the scene lives.
#include "core/KeyStoreAccess.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"

namespace {

void PuzzleSceneDayCheck(vl::Scene* scene, ProgressState& pg) {
    vl::Engine& engine = scene->engine();
    const vl::Date today = engine.calendar().Today();
    if (pg.todaysDate != today) pg.todaysDate = today;
    StoreAllUnsavedKeys(pg);
    scene->StartRoutine(1.0f, [scene, &pg] { PuzzleSceneDayCheck(scene, pg); });
}

}  // namespace

void PuzzleHolder::StartNewDayCheck() {
    vl::Scene* s = scene();
    ProgressState& pg = game.progress;
    s->StartRoutine(1.0f, [s, &pg] { PuzzleSceneDayCheck(s, pg); });
}
