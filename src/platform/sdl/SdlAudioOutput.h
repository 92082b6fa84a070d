#pragma once
// Sound out of the speakers with SDL2_mixer. While it lives it is the play hook of the engine's
// clip registry: a clip (mono float samples) is converted once per pitch to 16-bit stereo at the
// device rate, resampled so that the pitch changes its speed and height as a tape would, cached,
// and played on a free mixer channel at the asked volume. If no audio device can be opened, that
// is logged once and every play is silently dropped.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;

namespace vl {

class SdlAudioOutput {
public:
    explicit SdlAudioOutput(Audio& audio);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return open_; }
    // Whether any sound is being played now.
    bool Playing() const;
    void Play(const std::string& name, const Audio::Clip& clip, float pitch, float volume);

    // The clip resampled for a device rate and pitch, as interleaved 16-bit stereo samples.
    static std::vector<short> Convert(const Audio::Clip& clip, int deviceRate, float pitch);

private:
    static void Hook(void* ctx, const std::string& name, const Audio::Clip& clip, float pitch, float volume);
    struct Converted {
        std::vector<short> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    // Clip name, the sample buffer it came from (a re-registered clip converts anew), pitch in
    // hundredths.
    using Key = std::tuple<std::string, const float*, size_t, int>;
    Audio& audio_;
    bool open_ = false;
    int rate_ = 44100;
    std::map<Key, Converted> cache_;
};

}  // namespace vl
