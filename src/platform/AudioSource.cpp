#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "core/Log.h"

namespace vl {

namespace {
// A source reaches the engine through the scene its object lives in; one outside a scene plays
// nothing.
Scene* SceneOf(const Component& c) { return c.gameObject() ? c.gameObject()->scene() : nullptr; }

// The clock a source measures its play against: its own scene's time.
double SourceTime(const Component& c) {
    const Scene* s = SceneOf(c);
    return s ? s->PreciseTime() : 0.0;
}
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
    endsAt_ = SourceTime(*this) + audio.Length(clip) / p;
    if (audio.playHook) audio.playHook(audio.playCtx, clip, *c, p, volume);
}

void AudioSource::Stop() { endsAt_ = -1; }

bool AudioSource::IsPlaying() const { return endsAt_ >= 0 && SourceTime(*this) < endsAt_; }

}  // namespace vl
