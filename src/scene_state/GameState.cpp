#include "scene_state/GameState.h"

#include <cstdlib>

namespace {
GameState* g_current = nullptr;
}  // namespace

GameState::GameState() : previous_(g_current) { g_current = this; }
GameState::~GameState() {
    if (g_current == this) g_current = previous_;
}
GameState& GameState::Current() {
    if (!g_current) std::abort();  // a game object was used with no GameState alive: a programming error
    return *g_current;
}
bool GameState::HasCurrent() { return g_current != nullptr; }
