#pragma once
// A small random generator whose sequence is fixed by its seed on every platform and compiler
// (the standard distributions are not), so a rebuilt catalogue comes out byte for byte the same.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vl::maker {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    // A seed mixed from a base seed and a text, so each puzzle draws from its own stream and
    // adding a corpus entry does not reshuffle every other puzzle.
    static uint64_t SeedFor(uint64_t base, std::string_view text) {
        uint64_t h = 1469598103934665603ull ^ base;
        for (unsigned char ch : text) h = (h ^ ch) * 1099511628211ull;
        return h;
    }
    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0.
    uint64_t Below(uint64_t n) {
        const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        uint64_t x;
        do x = Next();
        while (x >= limit);
        return x % n;
    }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(i)]);
    }

private:
    uint64_t state_;
};

}  // namespace vl::maker
