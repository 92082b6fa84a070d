#pragma once
// A simple particle system: while playing it emits `rate` particles a second from its object's
// world position, each flying out at `speed` in a random direction within `spread` degrees of
// `direction` degrees, fading and shrinking over `lifetime` seconds, pulled by `gravity`.
// Deterministic (seeded per emitter), advanced per second of game time.
#include <vector>

#include "Component.h"
#include "Math.h"

namespace vl {

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    struct Particle {
        Vec3 pos, vel;
        float age = 0, life = 1, size = 0.02f, spin = 0;
    };
    float rate = 30;
    float speed = 0.3f;
    float direction = 90;
    float spread = 360;
    float lifetime = 0.8f;
    float size = 0.02f;
    float gravity = 0;
    Color color{1, 0.9f, 0.4f, 1};
    Color endColor{1, 1, 1, 0};
    bool sparkle = true;  // draw as little four-point stars instead of dots
    unsigned seed = 1;

    void Play();
    void Stop();  // stops emitting; live particles finish
    bool IsPlaying() const { return playing_; }
    void Update() override;
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    bool playing_ = false;
    float carry_ = 0;
    unsigned rng_ = 1;
    std::vector<Particle> particles_;
};

}  // namespace vl
