#include "scene_state/GameState.h"

#include <cstdlib>

#include "platform/Engine.h"

namespace {
GameState* g_current = nullptr;

// Without a store of its own, a session of the game keeps its keys in the running engine's store.
vl::KeyValueStore* EngineStore() { return vl::Engine::HasCurrent() ? &vl::Engine::Current().prefs() : nullptr; }
}  // namespace

GameState::GameState() : previous_(g_current) {
    g_current = this;
    progress.fallbackKeyStore = EngineStore;
}
GameState::~GameState() {
    if (g_current == this) g_current = previous_;
}
GameState& GameState::Current() {
    if (!g_current) std::abort();  // a game object was used with no GameState alive: a programming error
    return *g_current;
}
bool GameState::HasCurrent() { return g_current != nullptr; }
