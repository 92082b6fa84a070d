#include "scene_state/GameState.h"

#include "platform/Engine.h"

namespace {
// Without a store of its own, a session of the game keeps its keys in the running engine's store.
vl::KeyValueStore* EngineStore() { return vl::Engine::HasCurrent() ? &vl::Engine::Current().prefs() : nullptr; }
}  // namespace

GameState::GameState() { progress.fallbackKeyStore = EngineStore; }
