#pragma once
// One audio channel of the game. Play() starts `clip` (a name registered with the engine's Audio)
// at `pitch`; IsPlaying() stays true for the clip's length divided by pitch, in game time, on
// every backend (headless included), so "first free source" logic behaves the same everywhere.
#include <string>

#include "Component.h"

namespace vl {

class AudioSource : public ComponentOf<AudioSource> {
public:
    std::string clip;
    float pitch = 1.0f;
    float volume = 1.0f;
    void Play();
    void Stop();
    bool IsPlaying() const;

private:
    double endsAt_ = -1;  // scene time at which the current play ends
};

}  // namespace vl
