#pragma once
// The clip registry. Game code registers clips (synthesised samples) by name at start-up; audio
// sources play them by name. The window backend mixes them with SDL2_mixer; headless only keeps
// their lengths. Muting is the game's own setting and lives in game code.
#include <map>
#include <string>
#include <vector>

namespace vl {

class Audio {
public:
    struct Clip { std::vector<float> samples; int rate = 44100; };
    void Register(const std::string& name, std::vector<float> monoSamples, int rate = 44100);
    bool Has(const std::string& name) const { return clips_.count(name) != 0; }
    float Length(const std::string& name) const;  // seconds; 0 if unknown
    const Clip* Find(const std::string& name) const;
    // Backend hook: plays a clip now (no-op headless).
    void (*playHook)(void* ctx, const std::string& name, const Clip& clip, float pitch, float volume) = nullptr;
    void* playCtx = nullptr;
private:
    std::map<std::string, Clip> clips_;
};

}  // namespace vl
