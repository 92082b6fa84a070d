/*
 * Treats playing as an end time on the scene's clock: Play works it out and passes the clip to the
 * play hook if one is set, and IsPlaying compares it with the time now.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "core/Log.h"

namespace vl {

namespace {
// The clock a source measures its play against: its own scene's time.
double SourceTime(const Component& c) {
    if (c.gameObject() && c.gameObject()->scene()) return c.gameObject()->scene()->PreciseTime();
    return Engine::HasCurrent() ? Engine::Current().Time() : 0.0;
}
}  // namespace

void AudioSource::Play() {
    // Cleared first, so a play that fails below also ends the earlier one.
    endsAt_ = -1;
    if (!Engine::HasCurrent()) return;
    Audio& audio = Engine::Current().audio();
    const Audio::Clip* c = audio.Find(clip);
    if (!c) {
        Log("AudioSource: unknown clip \"" + clip + "\"");
        return;
    }
    // The floor keeps the division finite: a 1 s clip lasts 0.5 s at pitch 2 and 100 s at pitch 0.
    float p = std::max(pitch, 0.01f);
    endsAt_ = SourceTime(*this) + audio.Length(clip) / p;
    if (audio.playHook) audio.playHook(audio.playCtx, clip, *c, p, volume);
}

void AudioSource::Stop() { endsAt_ = -1; }

bool AudioSource::IsPlaying() const { return endsAt_ >= 0 && SourceTime(*this) < endsAt_; }

}  // namespace vl
