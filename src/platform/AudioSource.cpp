#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "core/Log.h"

namespace vl {

namespace {
// The scene a source sits in: its clock is what a play is measured against, and its engine holds
// the clips. A source on no object in a scene plays nothing.
Scene* SceneOf(const Component& c) { return c.gameObject() ? c.gameObject()->scene() : nullptr; }
}  // namespace

void AudioSource::Play() {
    endsAt_ = -1;
    Scene* scene = SceneOf(*this);
    if (!scene) return;
    Audio& audio = scene->engine().audio();
    const Audio::Clip* c = audio.Find(clip);
    if (!c) {
        Log("AudioSource: unknown clip \"" + clip + "\"");
        return;
    }
    float p = std::max(pitch, 0.01f);
    endsAt_ = scene->PreciseTime() + audio.Length(clip) / p;
    if (audio.playHook) audio.playHook(audio.playCtx, clip, *c, p, volume);
}

void AudioSource::Stop() { endsAt_ = -1; }

bool AudioSource::IsPlaying() const {
    const Scene* scene = SceneOf(*this);
    return endsAt_ >= 0 && scene && scene->PreciseTime() < endsAt_;
}

}  // namespace vl
