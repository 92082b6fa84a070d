#pragma once
// PuzzleSounds: synthesises the puzzle scene's sound clips (whoosh, error, hint, auto-complete,
// inspector, coin, coin count, applause, impact) and registers them with the engine's clip
// registry under the names PuzzleHolder plays. Deterministic: the same samples every run. Every
// clip starts and ends at silence with short fades, so nothing clicks.
#include <string>
#include <vector>

namespace vl {
class Audio;
}

class PuzzleSounds {
public:
    static constexpr int kRate = 44100;
    // Registers every clip that the registry does not hold yet.
    static void RegisterAll(vl::Audio& audio);
    // The samples of one clip by its registered name; empty for an unknown name.
    static std::vector<float> Synthesise(const std::string& name);
    static const std::vector<std::string>& Names();
};
