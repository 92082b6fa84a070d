/*
 * Simulates point-source particles: each update moves and expires the live ones, then emits new
 * ones at the object's world position. Emission is paced by a fractional carry, and the randomness
 * comes from a generator private to the emitter, so equal seeds and frame times repeat the same
 * effect.
 */
#include "platform/ParticleEmitter.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace vl {

namespace {
constexpr size_t kMaxParticles = 2000;

float NextUnit(unsigned& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void ParticleEmitter::Play() {
    // Playing again while already running does not restart the random sequence.
    if (!playing_) {
        rng_ = seed ? seed : 1;
        carry_ = 0;
    }
    playing_ = true;
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Update() {
    // The frame's time comes from the engine of the scene the emitter lives in.
    const Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    const float dt = scene ? scene->engine().DeltaTime() : 0.0f;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Stopping ends emission only; particles already out keep moving until their life is over.
    if (!playing_ || !gameObject()) return;
    // At rate 30 and 1/60 s frames this adds 0.5, so one particle leaves every second frame.
    carry_ += rate * dt;
    Vec3 origin = gameObject()->WorldPosition();
    while (carry_ >= 1 && particles_.size() < kMaxParticles) {
        carry_ -= 1;
        // Direction 90 with spread 40 gives angles from 70 up to 110 degrees.
        float angle = (direction + (NextUnit(rng_) - 0.5f) * spread) * 3.14159265358979323846f / 180.0f;
        float v = speed * (0.6f + 0.4f * NextUnit(rng_));
        Particle p;
        p.pos = origin;
        p.vel = {std::cos(angle) * v, std::sin(angle) * v, 0};
        p.life = lifetime * (0.7f + 0.3f * NextUnit(rng_));
        p.size = size * (0.7f + 0.6f * NextUnit(rng_));
        p.spin = (NextUnit(rng_) - 0.5f) * 360.0f;
        particles_.push_back(p);
    }
    if (carry_ > 1) carry_ = 1;  // at the cap, do not bank a burst for later
}

}  // namespace vl
