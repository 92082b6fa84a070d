// The desktop window as a desktop program: a real X11 window on a virtual display (Xvfb, started
// by the test), with real SDL key and window events. F11 and Alt+Return switch fullscreen; the
// window's size, place and fullscreen state come back at the next start from the key store file;
// a window that loses the focus stands still, the puzzle's clock included.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/PuzzleCatalogue.h"
#include "game/Scenes.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/ScriptedBackend.h"
#include "platform/TextMesh.h"
#include "platform/sdl/SdlBackend.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameStartup.h"
#include "scene_state/GameState.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDisplayW = 1600, kDisplayH = 1000;

// One virtual display for the whole suite; every window of it opens there.
class VirtualDisplay {
public:
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(kDisplayW) + "x" + std::to_string(kDisplayH) + "x24";
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            // The server ends with the test process, whatever becomes of it, and holds none of its
            // output open (a test runner waits for that to close).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_RDWR);
            for (int i : {0, 1, 2}) dup2(null, i);
            close(fds[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = 0;
};

VirtualDisplay* g_display = nullptr;

class DesktopWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_display = new VirtualDisplay;
        started_ = g_display->Start();
    }
    static void TearDownTestSuite() {
        delete g_display;
        g_display = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(started_) << "Xvfb could not be started (the xvfb package)";
        char tmpl[] = "/tmp/versilo-desktop-XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    void TearDown() override {
        Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // A game start: an engine on the test's save directory with a window; `size` as --size gives it.
    void Open(bool sizeGiven = false) {
        vl::Options o;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        o.saveDir = dir_.string();
        o.width = 800;
        o.height = 500;
        o.sizeGiven = sizeGiven;
        state_ = std::make_unique<GameState>();
        engine_ = std::make_unique<vl::Engine>(o);
        state_->progress.keyStore = &engine_->prefs();
        ASSERT_EQ(engine_->prefs().Open(dir_.string()), vl::KeyStore::OpenResult::Ok);
        // A display server busy with other tests' windows may refuse a connection for a moment.
        std::string why;
        std::unique_ptr<vl::SdlBackend> b;
        for (int attempt = 0; attempt < 5 && !b; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
            b = vl::SdlBackend::Create(*engine_, &why);
        }
        ASSERT_TRUE(b) << why;
        backend_ = b.get();
        engine_->SetBackend(std::move(b));
        Settle();
    }
    // The game ends as closing the window does: saved, then the window goes.
    void Close() {
        if (!engine_) return;
        engine_->Quit();
        engine_.reset();
        state_.reset();
        backend_ = nullptr;
    }

    SDL_Window* Window() const {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // The X server answers asynchronously: poll for a while so its events arrive.
    void Settle() {
        bool minimised = false;
        for (int i = 0; i < 20; ++i) {
            backend_->PollEvents(*engine_, minimised);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Key(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(Window());
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
        Settle();
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(Window());
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    // Every text of the scene, shown or waiting (a help page out of view, a closed dialog), one a line.
    std::string SceneTexts() const {
        std::string all;
        for (vl::GameObject* o : engine_->CurrentScene()->Objects())
            if (auto* t = o->GetComponent<vl::TextMesh>()) all += t->text + "\n";
        return all;
    }

    fs::path dir_;
    std::unique_ptr<GameState> state_;
    std::unique_ptr<vl::Engine> engine_;
    vl::SdlBackend* backend_ = nullptr;
    static bool started_;
};

bool DesktopWindow::started_ = false;

TEST_F(DesktopWindow, F11AndAltReturnSwitchFullscreenAndTheScreenFollows) {
    Open();
    ASSERT_FALSE(backend_->IsFullscreen());
    EXPECT_EQ(engine_->ScreenWidth(), 800);
    struct Step {
        const char* keys;
        SDL_Scancode code;
        SDL_Keycode sym;
        Uint16 mod;
        bool fullscreen;
    };
    const Step steps[] = {
        {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, true},
        {"F11 again", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, false},
        {"Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true},
        {"Alt+Return again", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false},
        {"Return alone", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, false},
    };
    for (const Step& s : steps) {
        Key(s.code, s.sym, s.mod);
        EXPECT_EQ(backend_->IsFullscreen(), s.fullscreen) << s.keys;
        if (s.fullscreen) {
            EXPECT_EQ(engine_->ScreenWidth(), kDisplayW) << s.keys;
            EXPECT_EQ(engine_->ScreenHeight(), kDisplayH) << s.keys;
        } else {
            EXPECT_EQ(engine_->ScreenWidth(), 800) << s.keys;
            EXPECT_EQ(engine_->ScreenHeight(), 500) << s.keys;
        }
    }
    // Return alone is the game's own key, not the window's.
    ASSERT_FALSE(engine_->input().keysPressed.empty());
    EXPECT_EQ(vl::KeyName(engine_->input().keysPressed.back()), "Return");
}

TEST_F(DesktopWindow, SizePlaceAndFullscreenComeBackAtTheNextStart) {
    Open();
    SDL_SetWindowSize(Window(), 900, 640);
    SDL_SetWindowPosition(Window(), 120, 90);
    Settle();
    Close();

    Open();
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    SDL_GetWindowPosition(Window(), &x, &y);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 640);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 90);
    EXPECT_EQ(engine_->ScreenWidth(), 900);
    EXPECT_FALSE(backend_->IsFullscreen());
    Key(SDL_SCANCODE_F11, SDLK_F11);
    ASSERT_TRUE(backend_->IsFullscreen());
    Close();

    // Fullscreen comes back, and leaving it returns to the window as it was.
    Open();
    EXPECT_TRUE(backend_->IsFullscreen());
    EXPECT_EQ(engine_->ScreenWidth(), kDisplayW);
    Key(SDL_SCANCODE_F11, SDLK_F11);
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 640);
    Close();

    // --size asks for a size: it wins over the remembered window.
    Open(true);
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 500);
    EXPECT_FALSE(backend_->IsFullscreen());
}

TEST_F(DesktopWindow, AWindowRememberedOffEveryDisplayOpensInSight) {
    Open();
    Close();
    {
        vl::KeyStore prefs;
        ASSERT_EQ(prefs.Open(dir_.string()), vl::KeyStore::OpenResult::Ok);
        prefs.SetInt(vl::SdlBackend::kWindowXKey, 5000);  // a second monitor no longer there
        prefs.SetInt(vl::SdlBackend::kWindowYKey, 3000);
        prefs.SetInt(vl::SdlBackend::kWindowWidthKey, 700);
        prefs.SetInt(vl::SdlBackend::kWindowHeightKey, 450);
        ASSERT_TRUE(prefs.Save());
    }
    Open();
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    SDL_GetWindowPosition(Window(), &x, &y);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 450);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + w, kDisplayW);
    EXPECT_GE(y, 0);
    EXPECT_LE(y + h, kDisplayH);
}

TEST_F(DesktopWindow, LosingTheFocusStopsThePuzzleClock) {
    Open();
    RegisterGameScenes(*engine_, *state_);
    ASSERT_TRUE(LoadCatalogue(state_->catalogue, engine_->resources()).ok);
    ASSERT_TRUE(GameStartup::DoWhenAppStartsUp(*state_, *engine_));
    state_->progress.soundMuted = true;
    state_->handOver.selectedPuzzleNum = 0;
    engine_->LoadSceneNow("PuzzleScene");
    vl::ScriptedBackend& scripted = vl::ScriptedBackend::Around(*engine_);
    ASSERT_TRUE(scripted.Begin("tap startDialogStartPuzzleButton\nwait 0.5\n", vl::ScriptDriver::Ending::KeepGoing,
                               vl::ScriptDriver::Dumps::Collected));
    while (vl::StepFrame(*engine_) && scripted.Running()) {
    }
    ASSERT_EQ(scripted.Script().Status(), 0) << scripted.Script().Error();
    auto* holder = dynamic_cast<PuzzleHolder*>(engine_->CurrentScene()->controller());
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->game.handOver.controlMode, PuzzleHolder::SOLVING_PUZZLE);

    // Frames as the window's own loop runs them, for some wall-clock time.
    auto runFor = [&](double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) ASSERT_TRUE(vl::StepFrame(*engine_));
    };
    runFor(0.3);
    const float before = holder->play.Seconds();
    EXPECT_GT(before, 0.5f);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    runFor(0.6);
    EXPECT_FLOAT_EQ(holder->play.Seconds(), before) << "the clock ran while the window was left";
    // Minimised as well, then restored: still left, still standing.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    runFor(0.2);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    runFor(0.3);
    EXPECT_FLOAT_EQ(holder->play.Seconds(), before);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    runFor(0.4);
    // The time away is not game time: the clock goes on from where it stood.
    EXPECT_GT(holder->play.Seconds(), before + 0.2f);
    EXPECT_LT(holder->play.Seconds(), before + 0.6f);
}

TEST_F(DesktopWindow, WithoutATouchScreenTheWelcomeAndHelpSpeakOfClicking) {
    Open();
    ASSERT_EQ(SDL_GetNumTouchDevices(), 0);  // a virtual display has a mouse only
    RegisterGameScenes(*engine_, *state_);
    ASSERT_TRUE(LoadCatalogue(state_->catalogue, engine_->resources()).ok);
    // As main does before any scene (the window's engine cannot be built by InProcessGame, which
    // is headless).
    ASSERT_TRUE(GameStartup::DoWhenAppStartsUp(*state_, *engine_));
    struct Visit {
        const char* scene;
        const char* says;
    };
    for (const Visit v : {Visit{"TitleScreenScene", "(click BROWSE PUZZLES"}, Visit{"HelpScene", "Or just click a tile"},
                          Visit{"HelpScene", "Click a placed letter to take it back"}}) {
        engine_->LoadSceneNow(v.scene);
        for (int i = 0; i < 30; ++i) engine_->Frame(1.0f / 60);
        const std::string texts = SceneTexts();
        EXPECT_NE(texts.find(v.says), std::string::npos) << v.scene << ":\n" << texts;
        for (const char* touchWord : {"tap ", "Tap ", "tapping"})
            EXPECT_EQ(texts.find(touchWord), std::string::npos) << v.scene << " says " << touchWord << ":\n" << texts;
    }
}

}  // namespace
