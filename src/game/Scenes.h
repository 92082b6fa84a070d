#pragma once
// Registers every scene the game can load by name with the engine. Each scene is built on `state`,
// the run's state, which must outlive the engine. A scene is loaded only once the start-up
// (GameStartup::DoWhenAppStartsUp) has run on that state; one built earlier is logged as an error
// (and stops a debug build).
namespace vl {
class Engine;
}
class GameState;

void RegisterGameScenes(vl::Engine& engine, GameState& state);
