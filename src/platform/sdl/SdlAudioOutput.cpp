/*
 * Plays clips through a hook: the constructor opens the mixer and only then puts Hook and this
 * object into the Audio registry, so a failed start leaves the registry untouched. Hook forwards
 * to Play, which looks in cache_, fills a gap through Convert and starts a channel. Chunks point
 * into the samples cached beside them, so channels are halted before chunks are freed, and chunks
 * are freed before the mixer closes.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"

namespace vl {

namespace {
constexpr int kChannels = 16;
constexpr size_t kMaxCached = 256;
}  // namespace

SdlAudioOutput::SdlAudioOutput(Audio& audio) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Sound is off: no audio subsystem: ") + SDL_GetError());
        return;
    }
    // 16-bit stereo always; only the rate may follow the device.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        Log(std::string("Sound is off: the audio device could not be opened: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Convert needs the rate the device really took, or clips would play at the wrong speed.
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    rate_ = freq > 0 ? freq : 44100;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    audio_.playHook = &SdlAudioOutput::Hook;
    audio_.playCtx = this;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Clears the hook only if it is still this object's.
    if (audio_.playCtx == this) {
        audio_.playHook = nullptr;
        audio_.playCtx = nullptr;
    }
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [k, c] : cache_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Playing() const { return open_ && Mix_Playing(-1) > 0; }

void SdlAudioOutput::Hook(void* ctx, const std::string& name, const Audio::Clip& clip, float pitch, float volume) {
    static_cast<SdlAudioOutput*>(ctx)->Play(name, clip, pitch, volume);
}

std::vector<short> SdlAudioOutput::Convert(const Audio::Clip& clip, int deviceRate, float pitch) {
    std::vector<short> out;
    if (clip.samples.empty() || clip.rate <= 0 || deviceRate <= 0 || !(pitch > 0)) return out;
    // Source samples advanced per output sample.
    const double step = static_cast<double>(clip.rate) * pitch / deviceRate;
    const size_t n = clip.samples.size();
    // Keeps the last position within the clip: 5 samples at 22050 for a 44100 device at pitch 1
    // give step 0.5, so floor(4 / 0.5) + 1 = 9 frames.
    const size_t frames = static_cast<size_t>(std::floor((n - 1) / step)) + 1;
    out.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        double pos = static_cast<double>(i) * step;
        size_t j = static_cast<size_t>(pos);
        double f = pos - static_cast<double>(j);
        // The last sample has no successor and blends with itself.
        float a = clip.samples[std::min(j, n - 1)], b = clip.samples[std::min(j + 1, n - 1)];
        float v = std::clamp(static_cast<float>(a + (b - a) * f), -1.0f, 1.0f);
        short s = static_cast<short>(std::lround(v * 32767.0f));
        out[2 * i] = s;
        out[2 * i + 1] = s;
    }
    return out;
}

void SdlAudioOutput::Play(const std::string& name, const Audio::Clip& clip, float pitch, float volume) {
    if (!open_) return;
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.25f, 4.0f);
    // Pitches that round alike share an entry: 1.004 and 1.0 both give 100. Convert gets the
    // rounded pitch, so the entry doesn't depend on which came first.
    Key key{name, clip.samples.data(), clip.samples.size(), static_cast<int>(std::lround(pitch * 100))};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        if (cache_.size() >= kMaxCached) {
            // Rarely reached (a game has a handful of clips and pitches): start over.
            Mix_HaltChannel(-1);
            for (auto& [k, c] : cache_)
                if (c.chunk) Mix_FreeChunk(c.chunk);
            cache_.clear();
        }
        Converted c;
        c.pcm = Convert(clip, rate_, static_cast<float>(std::get<3>(key)) / 100.0f);
        if (c.pcm.empty()) return;
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(short)));
        if (!c.chunk) {
            Log("Sound " + name + " could not be prepared: " + Mix_GetError());
            return;
        }
        // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid.
        it = cache_.emplace(key, std::move(c)).first;
    }
    int ch = Mix_PlayChannel(-1, it->second.chunk, 0);
    if (ch < 0) return;  // every channel busy: this one is dropped, as a phone would
    // A channel keeps its volume from the sound before, so each play sets it: 0.5 becomes 64 of
    // 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace vl
