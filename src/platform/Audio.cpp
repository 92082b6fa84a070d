/*
 * Stores mono samples by name and works out a clip's length from their count and rate.
 */
#include "platform/Audio.h"

namespace vl {

void Audio::Register(const std::string& name, std::vector<float> monoSamples, int rate) {
    // A name registered again replaces its clip. A rate of zero or less becomes 44100, which keeps
    // Length from dividing by zero.
    clips_[name] = Clip{std::move(monoSamples), rate > 0 ? rate : 44100};
}

float Audio::Length(const std::string& name) const {
    const Clip* c = Find(name);
    // 22050 samples at rate 44100 last 0.5 s.
    return c ? static_cast<float>(c->samples.size()) / static_cast<float>(c->rate) : 0.0f;
}

const Audio::Clip* Audio::Find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace vl
