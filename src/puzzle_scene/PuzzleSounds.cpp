#include "puzzle_scene/PuzzleSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Audio.h"

namespace {

constexpr float kPi = 3.14159265358979f;

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    float Next() {  // -1 .. 1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFFFF) / 8388607.5f - 1.0f;
    }
};

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * PuzzleSounds::kRate), 0.0f);
}

// Attack-decay envelope with a short release at the very end so the clip always ends at zero.
float Envelope(float t, float length, float attack, float decayRate) {
    if (t < 0 || t > length) return 0;
    float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float d = std::exp(-decayRate * t);
    float tail = std::min(1.0f, (length - t) / 0.01f);
    return a * d * tail;
}

// A soft bell-like note: a sine with two quieter partials.
float Bell(float phase) {
    return std::sin(phase) + 0.35f * std::sin(2.0f * phase) + 0.12f * std::sin(3.01f * phase);
}

void AddNote(std::vector<float>& out, float at, float freq, float length, float gain, float decay, float attack = 0.004f) {
    size_t begin = static_cast<size_t>(at * PuzzleSounds::kRate);
    size_t n = static_cast<size_t>(length * PuzzleSounds::kRate);
    for (size_t i = 0; i < n && begin + i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        out[begin + i] += gain * Envelope(t, length, attack, decay) * Bell(2 * kPi * freq * t);
    }
}

void Normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

std::vector<float> Whoosh() {
    // Noise through a resonant band-pass whose centre sweeps up and back down.
    float len = 0.32f;
    auto out = Silence(len);
    Noise rng(7);
    float low = 0, band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        float u = t / len;
        float centre = 500.0f + 2600.0f * std::sin(kPi * u);
        float f = 2.0f * std::sin(kPi * centre / PuzzleSounds::kRate);
        float q = 0.35f;
        float x = rng.Next();
        low += f * band;
        float high = x - low - q * band;
        band += f * high;
        float env = std::sin(kPi * u);
        out[i] = band * env * env;
    }
    Normalise(out, 0.45f);
    return out;
}

std::vector<float> Error() {
    // Two soft low notes falling a semitone: a gentle "uh-oh".
    auto out = Silence(0.36f);
    auto tone = [&](float at, float freq, float len) {
        size_t b = static_cast<size_t>(at * PuzzleSounds::kRate);
        size_t n = static_cast<size_t>(len * PuzzleSounds::kRate);
        for (size_t i = 0; i < n && b + i < out.size(); ++i) {
            float t = static_cast<float>(i) / PuzzleSounds::kRate;
            float ph = 2 * kPi * freq * t;
            float v = std::sin(ph) + 0.3f * std::sin(3 * ph) + 0.12f * std::sin(5 * ph);  // rounded square
            out[b + i] += Envelope(t, len, 0.006f, 9.0f) * v;
        }
    };
    tone(0.0f, 233.08f, 0.15f);
    tone(0.16f, 196.0f, 0.2f);
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> Hint() {
    // A rising major arpeggio of bells.
    auto out = Silence(0.8f);
    const float notes[] = {783.99f, 987.77f, 1174.66f, 1567.98f};
    for (int i = 0; i < 4; ++i) AddNote(out, 0.07f * i, notes[i], 0.8f - 0.07f * i, 1.0f - 0.12f * i, 5.5f);
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> AutoCompleteClip() {
    // A quick upward "bloop": a sine whose pitch slides up an octave.
    float len = 0.16f;
    auto out = Silence(len);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        float freq = 520.0f * std::pow(2.0f, t / len);
        phase += 2 * kPi * freq / PuzzleSounds::kRate;
        out[i] = Envelope(t, len, 0.005f, 14.0f) * (std::sin(phase) + 0.2f * std::sin(2 * phase));
    }
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> Inspector() {
    // A magic shimmer: a fast falling-then-rising run of high bells with a light tremolo.
    auto out = Silence(0.9f);
    const float notes[] = {2093.0f, 1760.0f, 1567.98f, 1318.51f, 1567.98f, 1760.0f, 2093.0f, 2637.02f};
    for (int i = 0; i < 8; ++i) AddNote(out, 0.05f * i, notes[i], 0.5f, 0.6f, 7.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        out[i] *= 0.8f + 0.2f * std::sin(2 * kPi * 11.0f * t);
    }
    Normalise(out, 0.42f);
    return out;
}

std::vector<float> Coin() {
    // The bright two-note coin: a short B followed by a ringing E above it.
    auto out = Silence(0.45f);
    AddNote(out, 0.0f, 987.77f, 0.08f, 0.8f, 4.0f, 0.002f);
    AddNote(out, 0.075f, 1318.51f, 0.37f, 1.0f, 7.0f, 0.002f);
    Normalise(out, 0.42f);
    return out;
}

std::vector<float> CoinCount() {
    // A tiny high tick, played once per coin as they fly to the counter.
    auto out = Silence(0.09f);
    AddNote(out, 0.0f, 2637.02f, 0.09f, 1.0f, 40.0f, 0.001f);
    Normalise(out, 0.3f);
    return out;
}

std::vector<float> Applause() {
    // Many claps: short band-limited noise bursts at scattered times, swelling and fading.
    float len = 2.2f;
    auto out = Silence(len);
    Noise timing(99), grain(3);
    const int claps = 140;
    for (int c = 0; c < claps; ++c) {
        float at = (timing.Next() * 0.5f + 0.5f) * (len - 0.15f);
        float gain = 0.5f + 0.5f * (timing.Next() * 0.5f + 0.5f);
        float swell = std::sin(kPi * at / len);
        size_t b = static_cast<size_t>(at * PuzzleSounds::kRate);
        float prev = 0;
        size_t n = static_cast<size_t>(0.03f * PuzzleSounds::kRate);
        for (size_t i = 0; i < n && b + i < out.size(); ++i) {
            float t = static_cast<float>(i) / PuzzleSounds::kRate;
            float x = grain.Next();
            float hp = x - prev;  // a first difference keeps the claps crisp
            prev = x;
            out[b + i] += gain * swell * Envelope(t, 0.03f, 0.001f, 120.0f) * hp;
        }
    }
    // Fade the ends of the whole crowd.
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        out[i] *= std::min(1.0f, t / 0.05f) * std::min(1.0f, (len - t) / 0.3f);
    }
    Normalise(out, 0.45f);
    return out;
}

std::vector<float> Impact() {
    // A soft thump: a sine falling in pitch with a little noise at the attack.
    float len = 0.35f;
    auto out = Silence(len);
    Noise rng(11);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / PuzzleSounds::kRate;
        float freq = 60.0f + 160.0f * std::exp(-t * 18.0f);
        phase += 2 * kPi * freq / PuzzleSounds::kRate;
        float body = std::sin(phase) * Envelope(t, len, 0.002f, 11.0f);
        float click = rng.Next() * Envelope(t, 0.03f, 0.001f, 90.0f) * 0.4f;
        out[i] = body + click;
    }
    Normalise(out, 0.6f);
    return out;
}

}  // namespace

const std::vector<std::string>& PuzzleSounds::Names() {
    static const std::vector<std::string> names = {"whoosh", "error", "hint", "autoComplete", "inspector",
                                                   "coin", "coinCount", "applause", "impact"};
    return names;
}

std::vector<float> PuzzleSounds::Synthesise(const std::string& name) {
    if (name == "whoosh") return Whoosh();
    if (name == "error") return Error();
    if (name == "hint") return Hint();
    if (name == "autoComplete") return AutoCompleteClip();
    if (name == "inspector") return Inspector();
    if (name == "coin") return Coin();
    if (name == "coinCount") return CoinCount();
    if (name == "applause") return Applause();
    if (name == "impact") return Impact();
    return {};
}

void PuzzleSounds::RegisterAll(vl::Audio& audio) {
    for (const auto& name : Names())
        if (!audio.Has(name)) audio.Register(name, Synthesise(name), kRate);
}
