// Services of the engine: opening addresses, audio sources in game time, particles, and the
// order of a quit (pause first, then the key store is written).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/FrameRateLog.h"
#include "platform/KeyStore.h"
#include "core/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Host.h"
#include "platform/ScriptedBackend.h"
#include "platform/headless/HeadlessBackend.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {
// Capture is a plain function with no context argument, so the lines it collects live at namespace
// scope. They outlast a test, so clear them before installing the sink or the indexes checked
// later will shift.
std::vector<std::string> g_lines;
void Capture(const std::string& l) { g_lines.push_back(l); }
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

TEST(EngineServices, HeadlessOpenUrlLogsAndRefusesOtherSchemes) {
    Engine engine{Options{}};
    engine.SetBackend(std::make_unique<HeadlessBackend>());
    g_lines.clear();
    SetLogSink(Capture);
    engine.OpenUrl("https://www.google.com/search?q=Mark%20Twain");
    engine.OpenUrl("mailto:feedback@versilo.example?subject=Versilo%20v1.26%20Linux");
    engine.OpenUrl("file:///etc/passwd");
    engine.OpenUrl("--help");
    engine.OpenUrl("https://x.example/\nsecond line");
    // Detached before the assertions: a failing ASSERT_EQ leaves the test at once, and a reset
    // placed after it would be skipped, leaving Capture installed for later tests.
    SetLogSink(nullptr);
    ASSERT_EQ(g_lines.size(), 5u);
    EXPECT_EQ(g_lines[0], "open url: https://www.google.com/search?q=Mark%20Twain");
    EXPECT_EQ(g_lines[1], "open url: mailto:feedback@versilo.example?subject=Versilo%20v1.26%20Linux");
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test and the rest of the message is left open. The https address is among the refused ones
    // because of its line break.
    for (size_t i = 2; i < 5; ++i) EXPECT_EQ(g_lines[i].rfind("open url refused", 0), 0u) << g_lines[i];
    EXPECT_EQ(Engine::Version(), "1.26");
    EXPECT_EQ(Engine::PlatformName(), "Linux");
}

TEST(EngineServices, AudioSourcesPlayForTheClipLengthInGameTime) {
    Engine engine{Options{}};
    engine.audio().Register("ding", std::vector<float>(22050, 0.0f), 44100);  // half a second
    engine.RegisterScene("S", [](Scene& s) {
        auto* a = s.CreateObject("a")->AddComponent<AudioSource>();
        a->clip = "ding";
        a->pitch = 2.0f;  // twice as fast: a quarter of a second
    });
    engine.LoadSceneNow("S");
    auto* src = engine.CurrentScene()->Find("a")->GetComponent<AudioSource>();
    EXPECT_FALSE(src->IsPlaying());
    int hooked = 0;
    engine.audio().playCtx = &hooked;
    // The lambda captures nothing; its counter arrives through ctx, which is the pointer stored in
    // playCtx.
    engine.audio().playHook = [](void* ctx, const std::string&, const Audio::Clip&, float pitch, float) {
        ++*static_cast<int*>(ctx);
        EXPECT_EQ(pitch, 2.0f);
    };
    src->Play();
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(src->IsPlaying());
    // 0.5 s at pitch 2 lasts 0.25 s, or 15 frames of 1/60 s: after 14 frames (0.233 s) the source
    // still plays, and the next frame ends it.
    for (int i = 0; i < 14; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(src->IsPlaying());
    engine.Frame(kFrame);
    EXPECT_FALSE(src->IsPlaying());
    src->Play();
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    src->clip = "unknown";
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    // The second Play raised the count to 2; playing an unregistered clip neither starts the
    // source nor reaches the hook.
    EXPECT_EQ(hooked, 2);
}

TEST(EngineServices, ParticlesAreDeterministicAndDieOut) {
    // Each call builds its own engine, so two runs share no state and can agree only through the
    // same seed and frame times. The particles are copied before Stop, then one more second of
    // frames must leave none alive.
    auto run = [](int frames) {
        Engine engine{Options{}};
        engine.RegisterScene("S", [](Scene& s) { s.CreateObject("fx")->AddComponent<ParticleEmitter>()->seed = 7; });
        engine.LoadSceneNow("S");
        auto* fx = engine.CurrentScene()->Find("fx")->GetComponent<ParticleEmitter>();
        fx->Play();
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
        auto out = fx->Particles();
        fx->Stop();
        for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
        EXPECT_TRUE(fx->Particles().empty());
        return out;
    };
    auto a = run(30), b = run(30);
    // Rules out a comparison of two empty or nearly empty lists, which would prove nothing.
    ASSERT_GT(a.size(), 5u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].pos, b[i].pos);
}

namespace {
struct SavesOnPause : SceneController {
    void OnApplicationPause(bool paused) override {
        // Counts the pauses instead of setting a flag, so the test can tell one pause from two.
        if (paused) scene()->engine().prefs().SetInt("savedOnPause", scene()->engine().prefs().GetInt("savedOnPause") + 1);
    }
};
}  // namespace

TEST(EngineServices, TheEndOfAScriptPausesThenWritesTheKeyStore) {
    // The process id keeps test processes running at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("versilo-quit-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        // The inner scope destroys this engine and its key store before the same directory is
        // opened again below.
        Engine engine{Options{}};
        engine.SetBackend(std::make_unique<HeadlessBackend>());
        ASSERT_EQ(engine.prefs().Open(dir.string()), KeyStore::OpenResult::Ok);
        engine.RegisterScene("S", [](Scene& s) { s.SetController(std::make_unique<SavesOnPause>()); });
        engine.LoadSceneNow("S");
        ScriptedBackend::Around(engine).Begin("frames 2\npause\n", ScriptDriver::Ending::Quit, ScriptDriver::Dumps::Written);
        EXPECT_EQ(RunFrameLoop(engine), 0);
        EXPECT_FALSE(engine.Running());
        EXPECT_FALSE(engine.prefs().HasUnsavedChanges());
    }
    // A second store sees only what reached the disk, not values still held in the first one's
    // memory.
    KeyStore reopened;
    ASSERT_EQ(reopened.Open(dir.string()), KeyStore::OpenResult::Ok);
    EXPECT_EQ(reopened.GetInt("savedOnPause"), 2);  // the script's pause and the quit's
    reopened.Close();
    fs::remove_all(dir);
}

namespace {
std::vector<std::string> g_fpsLines;
void CaptureFps(const std::string& line) { g_fpsLines.push_back(line); }
}  // namespace

TEST(EngineServices, FrameRateLogCountsTheFramesDrawnInEachSecond) {
    using Clock = FrameRateLog::Clock;
    const Clock::time_point t0{};
    // Times are passed in by hand, so the test never waits; duration_cast cuts fractions of a
    // clock tick.
    auto at = [&](double s) { return t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    FrameRateLog fps;
    g_fpsLines.clear();
    SetLogSink(CaptureFps);
    // 60 frames in the first second, of which 45 drawn (a still screen is not drawn again), then
    // nothing until a frame 3.5 s in: two empty seconds in between.
    for (int i = 0; i < 60; ++i) fps.Frame(i % 4 != 0, at(i / 60.0));
    fps.Frame(true, at(3.5));
    // Closes the second that began at 3 s, which holds only the frame at 3.5 s, hence "fps 1".
    // This frame belongs to a second that has not ended, so it is not reported.
    fps.Frame(true, at(4.2));
    SetLogSink(nullptr);
    EXPECT_EQ(g_fpsLines, (std::vector<std::string>{"fps 45", "fps 0", "fps 0", "fps 1"}));
}
