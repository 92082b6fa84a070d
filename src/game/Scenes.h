#pragma once
// Registers every scene the game can load by name with the engine. Each scene is built on `state`,
// the run's state, which must outlive the engine.
namespace vl {
class Engine;
}
class GameState;

void RegisterGameScenes(vl::Engine& engine, GameState& state);
