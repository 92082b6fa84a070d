#pragma once
// Registers every scene the game can load by name with the engine.
namespace vl {
class Engine;
}

void RegisterGameScenes(vl::Engine& engine);
