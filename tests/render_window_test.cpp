// The window backend on SDL's dummy video and audio drivers: real SDL events pushed into the
// queue become the finger, the back key, pauses and a close; sounds are converted and played.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneController.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// A controller that counts the pause calls it gets. The scene owns it, and the fixture keeps a
// plain pointer to read the counts.
struct PauseLog : vl::SceneController {
    int pauses = 0, resumes = 0;
    // The conditional yields one of the two counters itself, so true adds to pauses and false to
    // resumes. A pause reported twice would show as 2 instead of being hidden by a flag.
    void OnApplicationPause(bool p) override { ++(p ? pauses : resumes); }
};

class SdlBackendTest : public ::testing::Test {
protected:
    // The driver names must be in the environment before the backend is created, because SDL reads
    // them when its video and audio parts start.
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        vl::Options o;
        o.width = 800;
        o.height = 400;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        // The process id keeps test processes running side by side out of each other's directory.
        // Emptying it first matters to the screenshot test, which expects numbering to begin at 1.
        saveDir = std::filesystem::temp_directory_path() / ("versilo-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(saveDir);
        o.saveDir = saveDir.string();
        engine = std::make_unique<vl::Engine>(o);
        // The lambda runs when the scene is loaded, so log is null until LoadSceneNow below has
        // returned.
        engine->RegisterScene("T", [this](vl::Scene& s) { log = s.SetController(std::make_unique<PauseLog>()); });
        engine->LoadSceneNow("T");
        std::string why;
        auto b = vl::SdlBackend::Create(*engine, &why);
        // A failed assertion here leaves SetUp, and the test body is then skipped, so no test runs
        // with a null backend.
        ASSERT_TRUE(b) << why;
        // The plain pointer has to be taken before the move, which leaves b empty.
        backend = b.get();
        engine->SetBackend(std::move(b));
        Poll();  // drain whatever the window's creation queued
    }
    void TearDown() override {
        // The engine owns the backend, so both go before the directory does; backend and log
        // dangle from here on.
        engine.reset();
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a leftover directory can't
        // fail the test.
        std::filesystem::remove_all(saveDir, ec);
    }

    // One call stands for one frame's event handling. It returns false once a quit event was read,
    // and minimised carries over from call to call.
    bool Poll() { return backend->PollEvents(*engine, minimised); }

    // SDL_Event is a union, so motion and button coordinates must go into the member that matches
    // the type. The mouse id stays 0, which marks an ordinary mouse and not SDL_TOUCH_MOUSEID.
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void Key(Uint32 type, SDL_Keycode sym, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    // Both data fields stay 0, so a size change pushed this way carries no size; the resize test
    // thus needs the backend to ask the window.
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    // Touch coordinates are fractions of the window from 0 to 1, unlike the pixels of the mouse
    // events.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    std::filesystem::path saveDir;
    std::unique_ptr<vl::Engine> engine;
    vl::SdlBackend* backend = nullptr;
    PauseLog* log = nullptr;
    bool minimised = false;
};

TEST_F(SdlBackendTest, TheMouseIsTheFingerAndAQuickClickIsSeenDownForOneFrame) {
    // A reference to the engine's live input, so each check after a Poll sees the new values
    // without fetching it again.
    const vl::InputState& in = engine->input();
    EXPECT_EQ(engine->ScreenWidth(), 800);
    EXPECT_EQ(engine->ScreenHeight(), 400);

    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(in.touchDown);
    EXPECT_FLOAT_EQ(in.touchX, 100);
    EXPECT_FLOAT_EQ(in.touchY, 50);
    Mouse(SDL_MOUSEMOTION, 300, 200);
    Poll();
    EXPECT_TRUE(in.touchDown);
    EXPECT_FLOAT_EQ(in.touchX, 300);
    Mouse(SDL_MOUSEBUTTONUP, 310, 210);
    Poll();
    EXPECT_FALSE(in.touchDown);
    // The release has its own coordinates, and they move the finger too: 300 becomes 310 with no
    // motion event between.
    EXPECT_FLOAT_EQ(in.touchX, 310);

    // Down and up between two frames: the game still gets one frame with the finger down.
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 30);
    Mouse(SDL_MOUSEBUTTONUP, 20, 30);
    Poll();
    EXPECT_TRUE(in.touchDown);
    // Nothing new is queued here; this Poll delivers the release that the one before held back.
    Poll();
    EXPECT_FALSE(in.touchDown);
}

TEST_F(SdlBackendTest, EventsOfOnePollAreSeenFrameByFrameWhereTheyHappened) {
    // A fast drag or flick puts several finger events into one poll: each frame must see the
    // press at the press point, then the moves, then the release, in order.
    struct Ev { Uint32 type; int x, y; };
    struct Seen { bool down; float x, y; };
    struct Case { const char* what; std::vector<Ev> events; std::vector<Seen> frames; };
    const Case cases[] = {
        {"press then a move", {{SDL_MOUSEBUTTONDOWN, 100, 50}, {SDL_MOUSEMOTION, 300, 200}},
         {{true, 100, 50}, {true, 300, 200}}},
        {"press, moves, release", {{SDL_MOUSEBUTTONDOWN, 100, 50}, {SDL_MOUSEMOTION, 200, 60}, {SDL_MOUSEMOTION, 300, 70},
                                   {SDL_MOUSEBUTTONUP, 310, 80}},
         {{true, 100, 50}, {true, 300, 70}, {false, 310, 80}, {false, 310, 80}}},
        {"a move, then the press", {{SDL_MOUSEMOTION, 40, 40}, {SDL_MOUSEBUTTONDOWN, 60, 70}, {SDL_MOUSEMOTION, 90, 90}},
         {{true, 60, 70}, {true, 90, 90}}},
        {"a click, then a hover", {{SDL_MOUSEBUTTONDOWN, 10, 10}, {SDL_MOUSEBUTTONUP, 20, 20}, {SDL_MOUSEMOTION, 30, 30}},
         {{true, 10, 10}, {false, 20, 20}, {false, 30, 30}}},
    };
    const vl::InputState& in = engine->input();
    for (const Case& c : cases) {
        Mouse(SDL_MOUSEBUTTONUP, 0, 0);
        Poll();
        Poll();
        for (const Ev& e : c.events) Mouse(e.type, e.x, e.y);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            Poll();
            EXPECT_EQ(in.touchDown, c.frames[f].down) << c.what << ", frame " << f;
            EXPECT_FLOAT_EQ(in.touchX, c.frames[f].x) << c.what << ", frame " << f;
            EXPECT_FLOAT_EQ(in.touchY, c.frames[f].y) << c.what << ", frame " << f;
        }
    }
    // The same for a real touch: its press point survives a move in the same poll.
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    Poll();
    Poll();
    Finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    Finger(SDL_FINGERMOTION, 3, 0.5f, 0.25f);
    Poll();
    EXPECT_TRUE(in.touchDown);
    EXPECT_FLOAT_EQ(in.touchX, 200);
    EXPECT_FLOAT_EQ(in.touchY, 200);
    Poll();
    EXPECT_FLOAT_EQ(in.touchX, 400);
    EXPECT_FLOAT_EQ(in.touchY, 100);
    Finger(SDL_FINGERUP, 3, 0.5f, 0.25f);
    Poll();
    EXPECT_FALSE(in.touchDown);
}

TEST_F(SdlBackendTest, TheWheelAndATouchpadsScrollAddUpToNotchesForTheFrame) {
    auto wheel = [](int y, float precise, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.preciseY = precise;
        e.wheel.direction = direction;
        SDL_PushEvent(&e);
    };
    struct Case { const char* what; std::vector<std::tuple<int, float, Uint32>> events; float notches; };
    const Case cases[] = {
        {"two notches towards the user", {{-1, 0, SDL_MOUSEWHEEL_NORMAL}, {-1, 0, SDL_MOUSEWHEEL_NORMAL}}, -2},
        {"a touchpad's fractions", {{0, 0.25f, SDL_MOUSEWHEEL_NORMAL}, {0, 0.5f, SDL_MOUSEWHEEL_NORMAL}}, 0.75f},
        {"natural scrolling turns the sign back", {{1, 1, SDL_MOUSEWHEEL_FLIPPED}}, -1},
    };
    for (const Case& c : cases) {
        for (const auto& [y, precise, direction] : c.events) wheel(y, precise, direction);
        Poll();
        EXPECT_FLOAT_EQ(engine->input().wheelY, c.notches) << c.what;
        engine->Frame(1.0f / 60);  // a frame uses them up
        EXPECT_FLOAT_EQ(engine->input().wheelY, 0) << c.what;
    }
}

TEST_F(SdlBackendTest, TheFirstRealTouchIsTheFingerAndOthersAreIgnored) {
    const vl::InputState& in = engine->input();
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Poll();
    EXPECT_TRUE(in.touchDown);
    // 0.25 of the width 800 is 200, and 0.5 of the height 400 is 200.
    EXPECT_FLOAT_EQ(in.touchX, 200);
    EXPECT_FLOAT_EQ(in.touchY, 200);
    // A second finger, and the mouse events SDL makes up from touches, change nothing.
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONUP;
    // This id is what sets the event apart from the release that lifts the finger in the mouse
    // test.
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&synth);
    Poll();
    EXPECT_TRUE(in.touchDown);
    EXPECT_FLOAT_EQ(in.touchX, 200);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    Poll();
    EXPECT_FLOAT_EQ(in.touchX, 400);
    EXPECT_FLOAT_EQ(in.touchY, 100);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    Poll();
    EXPECT_FALSE(in.touchDown);
}

TEST_F(SdlBackendTest, ResizingTheWindowResizesTheScreen) {
    // The backend's window is the only one this process opened.
    SDL_Window* w = nullptr;
    // SDL numbers windows from 1, as 0 means no window, so the search tries small ids and stops at
    // the first hit.
    for (Uint32 id = 1; id < 16 && !w; ++id) w = SDL_GetWindowFromID(id);
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 600, 900);
    backend->Present(*engine);  // a software window surface follows the size once drawn
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    Poll();
    EXPECT_EQ(engine->ScreenWidth(), 600);
    EXPECT_EQ(engine->ScreenHeight(), 900);
}

TEST_F(SdlBackendTest, F12WritesNumberedScreenshotsIntoTheSaveDirectory) {
    for (int n = 1; n <= 2; ++n) {
        // No key-up is sent between the rounds, so each key-down event by itself must produce a
        // file.
        Key(SDL_KEYDOWN, SDLK_F12, SDL_SCANCODE_F12);
        Poll();
        EXPECT_TRUE(std::filesystem::exists(saveDir / ("screenshot-" + std::to_string(n) + ".png"))) << n;
    }
}

TEST_F(SdlBackendTest, EscapeAndTheBackKeyCountOnReleaseOnly) {
    struct Case { SDL_Keycode sym; SDL_Scancode code; };
    for (Case c : {Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, Case{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}}) {
        // The flag is still true from the Escape round when the back key's turn comes, so it is
        // cleared to make the check after the press mean something.
        engine->MutableInput().backReleased = false;
        Key(SDL_KEYDOWN, c.sym, c.code);
        Poll();
        EXPECT_FALSE(engine->input().backReleased);
        Key(SDL_KEYUP, c.sym, c.code);
        Poll();
        EXPECT_TRUE(engine->input().backReleased);
    }
}

TEST_F(SdlBackendTest, KeysReachTheGameByTheirNamesAndEscapeStaysTheBackKey) {
    engine->MutableInput().keysPressed.clear();
    Key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
    Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A);
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    {
        SDL_Event e{};  // Shift+Tab
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_TAB;
        e.key.keysym.scancode = SDL_SCANCODE_TAB;
        // The modifier travels inside the Tab event. No separate Shift press is queued, so the
        // list expects one entry for the pair.
        e.key.keysym.mod = KMOD_LSHIFT;
        SDL_PushEvent(&e);
    }
    Poll();
    std::vector<std::string> names;
    for (const vl::KeyPress& k : engine->input().keysPressed) names.push_back(vl::KeyName(k));
    // Order of arrival is kept, the lower-case key code a is named "A", and the Escape press is
    // left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "A", "BackSpace", "Return", "Shift+Tab"}));
}

TEST_F(SdlBackendTest, MinimisingPausesOnceRestoringResumesAndClosingEnds) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // The repeat arrives in the same Poll and finds the window already minimised, so it must not
    // pause again.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(Poll());
    EXPECT_TRUE(minimised);
    EXPECT_EQ(log->pauses, 1);
    Window(SDL_WINDOWEVENT_RESTORED);
    Poll();
    EXPECT_FALSE(minimised);
    EXPECT_EQ(log->resumes, 1);
    // The time spent minimised is not game time, and no frame is ever longer than 0.1 s.
    EXPECT_LE(backend->FrameDuration(), 0.1f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Poll());
}

TEST_F(SdlBackendTest, SoundsPlayThroughTheHookAndPresentDraws) {
    // The dummy audio device opens, so the backend owns the clip registry's play hook.
    ASSERT_NE(engine->audio().playHook, nullptr);
    std::vector<float> tone(4410);
    // The amplitude of 0.5 stays inside the -1 to 1 range, and a step of 0.06 radians gives about
    // 105 samples to a cycle.
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.06f);
    engine->audio().Register("tone", tone);
    const vl::Audio::Clip* clip = engine->audio().Find("tone");
    ASSERT_NE(clip, nullptr);
    // The third round repeats the first pitch, so playing a clip again at a pitch already used is
    // covered as well as a change of pitch.
    for (float pitch : {1.0f, 1.5f, 1.0f}) engine->audio().playHook(engine->audio().playCtx, "tone", *clip, pitch, 0.8f);
    backend->Present(*engine);
    // Resetting here puts the shutdown inside the test body, right after sounds were started.
    // TearDown's own reset then finds an empty pointer and does nothing.
    engine.reset();  // the backend closes the device and lets go of the hook cleanly
}

// A window's density is the window system's, not the options': where the drawable is no larger
// than the window (the dummy driver, as X11), --density 2 draws at the window's own size with one
// pixel per logical pixel, so sizes meant in logical pixels (a finger's touch area) stay true.
TEST(SdlWindowDensity, IsWhatTheWindowSystemGivesWhateverTheOptionsAsked) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (float asked : {0.5f, 1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(asked);
        vl::Options o;
        o.width = 640;
        o.height = 360;
        o.density = asked;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        vl::Engine engine(o);
        std::string why;
        auto b = vl::SdlBackend::Create(engine, &why);
        ASSERT_TRUE(b) << why;
        EXPECT_EQ(engine.ScreenWidth(), 640);
        EXPECT_EQ(engine.ScreenHeight(), 360);
        EXPECT_FLOAT_EQ(engine.Density(), 1.0f);
    }
}

TEST(SdlAudioConvert, ResamplesForTheDeviceRateAndPitchIntoStereo) {
    vl::Audio::Clip clip;
    clip.rate = 22050;
    clip.samples.resize(2205);  // 0.1 s
    // A ramp from -1 at index 0 to about 0.999 at index 2204, so order and both ends can be
    // checked after conversion.
    for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<float>(i) / 2205.0f * 2.0f - 1.0f;
    clip.samples[0] = -2.0f;  // out of range: clipped, not wrapped
    struct Case { int rate; float pitch; double seconds; };
    // The expected length is 0.1 s divided by the pitch, whatever the device rate: pitch 2 gives
    // 0.05 s and pitch 0.5 gives 0.2 s.
    for (Case c : {Case{44100, 1.0f, 0.1}, Case{48000, 1.0f, 0.1}, Case{44100, 2.0f, 0.05}, Case{44100, 0.5f, 0.2}}) {
        std::vector<short> pcm = vl::SdlAudioOutput::Convert(clip, c.rate, c.pitch);
        ASSERT_EQ(pcm.size() % 2, 0u);
        // Two shorts make one stereo frame, so 4410 frames at 44100 Hz are 0.1 s.
        double seconds = static_cast<double>(pcm.size() / 2) / c.rate;
        EXPECT_NEAR(seconds, c.seconds, 0.002) << c.rate << " Hz, pitch " << c.pitch;
        // The scale is symmetric: full negative level becomes -32767, not -32768.
        EXPECT_EQ(pcm[0], -32767);
        EXPECT_EQ(pcm[0], pcm[1]);
        // A rising ramp stays a rising ramp.
        size_t mid = pcm.size() / 4 * 2;
        EXPECT_LT(pcm[mid - 2], pcm[mid]);
        EXPECT_GT(pcm[pcm.size() - 2], 32000);
    }
    EXPECT_TRUE(vl::SdlAudioOutput::Convert({}, 44100, 1.0f).empty());
    // Pitch 0 would stretch the clip without end, so the result is empty.
    EXPECT_TRUE(vl::SdlAudioOutput::Convert(clip, 44100, 0.0f).empty());
}

}  // namespace

namespace {

// While a field takes text, SDL's typed text and Ctrl+V's clipboard reach the frame's input, the
// editing keys arrive as key presses, and before it (or after) typing reaches no field.
TEST_F(SdlBackendTest, TypedTextAndAPasteReachAFieldOnlyWhileItTakesText) {
    const vl::InputState& in = engine->input();
    auto text = [](const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, t, sizeof e.text.text);
        SDL_PushEvent(&e);
    };
    text("a");
    Poll();
    EXPECT_EQ(in.textTyped, "") << "no field takes text yet";
    engine->BeginTextEntry("", false, 10, 10, 200, 40);
    EXPECT_TRUE(engine->TextEntryActive());
    engine->MutableInput().textTyped.clear();
    text("\xC3\xA9t\xC3\xA9");  // "été": UTF-8 as SDL gives it
    Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Poll();
    EXPECT_EQ(in.textTyped, "\xC3\xA9t\xC3\xA9");
    ASSERT_EQ(in.keysPressed.size(), 1u);
    EXPECT_EQ(in.keysPressed[0].key, vl::Key::BackSpace);

    engine->MutableInput().textTyped.clear();
    ASSERT_EQ(SDL_SetClipboardText("#v1.pasted"), 0);
    SDL_Event paste{};
    paste.type = SDL_KEYDOWN;
    paste.key.keysym.sym = SDLK_v;
    paste.key.keysym.scancode = SDL_SCANCODE_V;
    paste.key.keysym.mod = KMOD_LCTRL;
    SDL_PushEvent(&paste);
    Poll();
    EXPECT_EQ(in.textTyped, "#v1.pasted");

    engine->EndTextEntry();
    engine->MutableInput().textTyped.clear();
    text("b");
    Poll();
    EXPECT_EQ(in.textTyped, "");
}

}  // namespace
