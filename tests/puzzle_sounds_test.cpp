// The puzzle scene's synthesised sounds: each exists, is short, starts and ends in silence (no
// click at either end), stays within full scale, and none is a copy of another.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "puzzle_scene/PuzzleSounds.h"

namespace {

struct Shape {
    double seconds, rms, crossings;  // length, loudness, zero crossings per second (brightness)
};

Shape Measure(const std::vector<float>& s) {
    double sum = 0;
    int cross = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i && (s[i - 1] < 0) != (s[i] < 0)) ++cross;
    }
    const double secs = double(s.size()) / PuzzleSounds::kRate;
    return {secs, std::sqrt(sum / double(s.size())), cross / secs};
}

TEST(PuzzleSounds, EveryClipIsShortCleanAndItsOwn) {
    const auto& names = PuzzleSounds::Names();
    ASSERT_EQ(names.size(), 9u);
    std::vector<Shape> shapes;
    for (const auto& name : names) {
        const std::vector<float> s = PuzzleSounds::Synthesise(name);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
        EXPECT_LT(std::fabs(s.front()), 0.01f) << name << " starts with a click";
        EXPECT_LT(std::fabs(s.back()), 0.01f) << name << " ends with a click";
        const Shape sh = Measure(s);
        EXPECT_GT(sh.seconds, 0.05) << name;
        EXPECT_LT(sh.seconds, 3.0) << name;
        shapes.push_back(sh);
    }
    // Two clips count as the same sound only if they match in length, loudness and brightness.
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            const bool sameLength = std::fabs(shapes[i].seconds - shapes[j].seconds) < 0.02;
            const bool sameLoudness = std::fabs(shapes[i].rms - shapes[j].rms) < 0.1 * shapes[i].rms;
            const bool sameBrightness = std::fabs(shapes[i].crossings - shapes[j].crossings) < 0.1 * shapes[i].crossings;
            EXPECT_FALSE(sameLength && sameLoudness && sameBrightness) << names[i] << " sounds like " << names[j];
        }
}

TEST(PuzzleSounds, RegisteringKeepsClipsAlreadyThere) {
    vl::Audio audio;
    audio.Register("coin", std::vector<float>(10, 0.0f));
    PuzzleSounds::RegisterAll(audio);
    for (const auto& name : PuzzleSounds::Names()) EXPECT_TRUE(audio.Has(name)) << name;
    EXPECT_NEAR(audio.Length("coin"), 10.0 / 44100, 1e-6);
    EXPECT_GT(audio.Length("applause"), 1.0f);
}

}  // namespace
