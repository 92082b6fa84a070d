// The script driver, in process against a small scene of its own, and the real game binary run
// as a child process: exit statuses, messages, dumps, signals.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "file_support.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/GameLoop.h"
#include "platform/Host.h"
#include "platform/ScriptDriver.h"
#include "platform/ScriptedBackend.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/headless/HeadlessBackend.h"

using namespace vl;
namespace fs = std::filesystem;

namespace {

// Records what the finger did each frame, in scene units.
struct FingerLog : SceneController {
    struct Sample {
        bool down;
        Vec3 at;
        bool back;
    };
    // Update adds one entry per frame, so an index here is the frame number since the scene was
    // loaded, and the size tells how many frames a script has run.
    std::vector<Sample> frames;
    int pauses = 0, resumes = 0;
    void Update() override {
        const Engine& e = scene()->engine();
        frames.push_back({e.input().touchDown, e.ScreenToWorld(e.input().touchX, e.input().touchY), e.input().backReleased});
    }
    // The conditional picks one of the two counters itself, not a copy, so the increment lands on
    // pauses for true and on resumes for false.
    void OnApplicationPause(bool p) override { ++(p ? pauses : resumes); }
    // These values come back under "controller" in a dump. The frame count lets a test tell at
    // which frame a dump was taken.
    void Dump(Json& out) const override {
        out.Set("controlMode", 3);
        out.Set("frames", static_cast<int>(frames.size()));
    }
};

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Options o;
        o.width = 1000;
        o.height = 500;
        engine = std::make_unique<Engine>(o);
        engine->SetBackend(std::make_unique<HeadlessBackend>());
        engine->RegisterScene("Test", [this](Scene& s) {
            log = s.SetController(std::make_unique<FingerLog>());
            GameObject* hidden = s.CreateObject("button");  // same name, but hidden: never the target
            hidden->localPosition = {-1, -1, 0};
            hidden->SetActive(false);
            GameObject* panel = s.CreateObject("panel");
            panel->localPosition = {0.5f, 0.25f, -1};
            panel->localScale = {2, 2, 1};
            GameObject* button = s.CreateObject("button", panel);
            button->localPosition = {0.1f, 0.1f, 0};
            button->AddComponent<BoxCollider>()->center = {0.05f, 0, 0};  // the touch area is what a tap aims at
            auto* sprite = button->AddComponent<Sprite>();
            sprite->color = {0.25f, 0.5f, 0.75f, 1};
            auto* label = button->AddComponent<TextMesh>();
            label->text = "Shown";
            label->color = {0, 0, 0, 1};
            label->Commit();
            label->text = "Not yet committed";
            GameObject* star = s.CreateObject("star");
            star->localPosition = {-0.5f, -0.5f, 0};
            auto* anim = star->AddComponent<AnimatedSprite>();
            anim->AddClip("0", {});
            anim->AddClip("2", {});
            anim->Play("2");
            anim->color = {1, 0.8f, 0, 1};
            GameObject* caption = s.CreateObject("caption");
            auto* text = caption->AddComponent<TextMesh>();
            text->color = {0.1f, 0.2f, 0.3f, 0.4f};
            text->Commit();
            s.CreateObject("onlyHidden")->SetActive(false);
        });
        engine->LoadSceneNow("Test");
    }
    // Runs a script as --script does: through the backend wrapped around the headless one, in
    // the desktop's frame loop.
    int Run(const std::string& text) {
        ScriptedBackend& scripted = ScriptedBackend::Around(*engine);
        scripted.Begin(text, ScriptDriver::Ending::Quit, ScriptDriver::Dumps::Written);
        int rc = RunFrameLoop(*engine);
        error = scripted.Script().Error();
        return rc;
    }
    std::unique_ptr<Engine> engine;
    FingerLog* log = nullptr;
    std::string error;
};

// The tolerance leaves room for rounding, as a position goes from scene units to the screen and
// back before it is compared.
void ExpectAt(const Vec3& got, float x, float y) {
    EXPECT_NEAR(got.x, x, 2e-3);
    EXPECT_NEAR(got.y, y, 2e-3);
}

fs::path TempDir(const std::string& tag) {
    // The process id keeps test processes running at the same time apart, and the tag does so for
    // tests within one process. Whatever an earlier run left under the same name is removed first.
    fs::path p = fs::temp_directory_path() / ("versilo-" + tag + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

using test_support::ReadFile;
using test_support::ExitStatus;

// Runs the game binary with `args` (no shell quoting needed: paths are plain temp paths).
int RunGame(const std::string& args, const fs::path& errFile) {
    // The quotes cover only the binary and the error file; args is pasted in bare so that the
    // shell splits it into words. Standard output is dropped, and the error file is written anew
    // by each run. Leak detection is off so that a leak report cannot change the exit status under
    // test.
    std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 '") + VERSILO_BINARY + "' " + args + " >/dev/null 2>'" +
                      errFile.string() + "'";
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, so it has to be unpacked.
    int st = std::system(cmd.c_str());
    return ExitStatus(st);
}

}  // namespace

TEST_F(ScriptDriverTest, TapFindsTheFirstShownObjectAndTakesTwoFrames) {
    // A failed count ends the test here, before frames is indexed below.
    ASSERT_EQ(Run("tap button\n"), 0) << error;
    ASSERT_EQ(log->frames.size(), 2u);
    // The shown "button" is under the scaled panel; the tap aims at its collider's centre.
    EXPECT_TRUE(log->frames[0].down);
    // In numbers (0.8, 0.45): the collider's centre adds 0.05 to the local x of 0.1, and the
    // panel's scale doubles the sum. The button's own position would give x = 0.7.
    ExpectAt(log->frames[0].at, 0.5f + 2 * 0.15f, 0.25f + 2 * 0.1f);
    EXPECT_FALSE(log->frames[1].down);
    ExpectAt(log->frames[1].at, 0.8f, 0.45f);
    EXPECT_FALSE(engine->Running());  // the end of a script quits
    EXPECT_EQ(log->pauses, 1);
}

TEST_F(ScriptDriverTest, PressMoveReleaseDragAndPaths) {
    ASSERT_EQ(Run("press -0.5 0.25\nmove 0.1 -0.2\nrelease\ndrag star panel/button 4\ndrag star caption\n"), 0) << error;
    // Press, move and release take one frame each. A drag takes its steps plus one frame for the
    // press and one for the release: 4 + 2 = 6, then 10 + 2 = 12 for the default.
    ASSERT_EQ(log->frames.size(), 3u + 6u + 12u);
    EXPECT_TRUE(log->frames[0].down);
    ExpectAt(log->frames[0].at, -0.5f, 0.25f);
    EXPECT_TRUE(log->frames[1].down);
    ExpectAt(log->frames[1].at, 0.1f, -0.2f);
    EXPECT_FALSE(log->frames[2].down);
    // drag: press at the first object, STEPS moves ending on the second, release there.
    ExpectAt(log->frames[3].at, -0.5f, -0.5f);
    EXPECT_TRUE(log->frames[3].down);
    // The way from (-0.5, -0.5) to (0.8, 0.45) is 1.3 by 0.95, and the first of four equal steps
    // covers a quarter of it.
    ExpectAt(log->frames[4].at, -0.5f + 1.3f / 4, -0.5f + 0.95f / 4);
    // Frame 7 is the fourth and last move: it already sits on the target with the finger down. The
    // release in frame 8 happens at the same spot.
    ExpectAt(log->frames[7].at, 0.8f, 0.45f);
    EXPECT_TRUE(log->frames[7].down);
    EXPECT_FALSE(log->frames[8].down);
    ExpectAt(log->frames[8].at, 0.8f, 0.45f);
    // Without STEPS a drag moves in 10 frames.
    ExpectAt(log->frames[19].at, 0, 0);
    // The second drag starts at frame 9, so its tenth move is frame 19 and its release frame 20.
    // The caption has no collider and is aimed at by its own position, the origin.
    EXPECT_TRUE(log->frames[19].down);
    EXPECT_FALSE(log->frames[20].down);
}

TEST_F(ScriptDriverTest, WaitFramesBackPauseAndToday) {
    ASSERT_EQ(Run("# comment\n\n  wait 0.5\nframes 3\nwait 0.3\nwait 0\nback\npause\ntoday 2015-08-09\nframes 1\n"), 0)
        << error;
    // At 60 frames a second the waits give 30 and 18 frames, and a wait of 0 gives none. Back
    // takes one frame; pause and today take none. Together with the 3 and 1 asked for outright
    // that makes 53.
    ASSERT_EQ(log->frames.size(), 30u + 3u + 18u + 1u + 1u);
    EXPECT_NEAR(engine->Time(), 53.0f / 60.0f, 1e-4);
    int backs = 0;
    for (auto& f : log->frames) backs += f.back;
    EXPECT_EQ(backs, 1);
    // The waits and frames before it fill indices 0 to 50, so the back key shows in 51 and in no
    // other frame.
    EXPECT_TRUE(log->frames[51].back);
    // The pause command pauses and resumes; the quit at the end pauses without a resume.
    EXPECT_EQ(log->resumes, 1);
    EXPECT_EQ(log->pauses, 2);  // the script's pause and the quit at its end
    EXPECT_EQ(engine->calendar().Today().Iso(), "2015-08-09");
}

TEST_F(ScriptDriverTest, QuitEndsTheRunAtOnce) {
    // The unknown command after quit goes unreported and the status stays 0, because nothing past
    // quit is carried out.
    ASSERT_EQ(Run("frames 2\nquit\nframes 50\nbogus\n"), 0) << error;
    EXPECT_EQ(log->frames.size(), 2u);
    // One pause in all: ending by quit does not add a second one for the end of the script.
    EXPECT_EQ(log->pauses, 1);
}

TEST_F(ScriptDriverTest, ALineThatCannotBeCarriedOutStopsTheRun) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"bogus 1", "unknown command bogus"},
        {"wait soon", "bad number soon"},
        {"wait -1", "bad number -1"},
        {"wait nan", "bad number nan"},
        {"frames 2.5", "bad number 2.5"},
        {"press 1", "usage: press X Y"},
        {"move 1 2 3", "usage: move X Y"},
        {"tap nothing", "no shown object named nothing"},
        {"tap onlyHidden", "no shown object named onlyHidden"},
        {"tap panel/nothing", "no shown object named panel/nothing"},
        {"drag star", "usage: drag NAME1 NAME2 [STEPS]"},
        {"drag star caption 0", "bad number 0"},
        {"today 2013-02-30", "bad date 2013-02-30"},
        {"dump /nonexistent-dir/x.json", "cannot write dump /nonexistent-dir/x.json (No such file or directory)"},
        {"screenshot /nonexistent-dir/x.png", "cannot write screenshot /nonexistent-dir/x.png"},
        {"release now", "usage: release"},
        {"key Banana", "unknown key Banana"},
        {"key", "usage: key NAME"},
        {"wheel", "usage: wheel NOTCHES"},
        {"wheel up", "bad number up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        EXPECT_EQ(Run(std::string("# setup\n\nframes 2\n") + c.line + "\nframes 5\n"), 2);
        EXPECT_EQ(error, std::string("script:4: ") + c.reason);
        EXPECT_EQ(log->frames.size(), 2u);  // the lines before ran, none after
        EXPECT_FALSE(engine->Running());
        EXPECT_EQ(engine->ExitStatus(), 2);
    }
}

// The count of words a command takes comes from its argument as the table gives it: one word
// more than it names, or one fewer than it needs, is refused with the command's usage.
TEST_F(ScriptDriverTest, EveryCommandRefusesTheWrongNumberOfWordsWithItsUsage) {
    for (const ScriptCommand& c : ScriptDriver::Commands()) {
        std::vector<std::string> words;
        std::istringstream in(c.argument);
        for (std::string w; in >> w;) words.push_back(w);
        const std::string usage = std::string("usage: ") + c.name + (words.empty() ? "" : " ") + c.argument;
        std::vector<std::string> lines;
        std::string tooMany = c.name;
        for (size_t i = 0; i <= words.size(); ++i) tooMany += " 1";
        lines.push_back(tooMany);
        if (!words.empty() && words[0][0] != '[') lines.push_back(c.name);
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            SetUp();
            EXPECT_EQ(Run(line + "\n"), 2);
            EXPECT_EQ(error, "script:1: " + usage);
        }
    }
}

// The README's table of commands is the driver's: the same commands, in the same order, each
// with the words it takes and what it does.
TEST(ScriptCommands, TheReadmeTableIsTheDriversTable) {
    std::vector<std::pair<std::string, std::string>> table;
    for (const ScriptCommand& c : ScriptDriver::Commands())
        table.emplace_back(std::string(c.name) + (*c.argument ? " " : "") + c.argument, c.help);
    EXPECT_EQ(test_support::ReadmeTable("Scripts"), table);
}

// A frame loop that goes on after the script (a browser page's) runs the script's frames one a
// step, the next line only once a command's frames have all run, every dump collected; the end
// is told once, takes no frame, and leaves the game running, also when a line fails.
TEST_F(ScriptDriverTest, ASteppedRunTakesOneFramePerStepAndKeepsTheGameGoing) {
    ScriptedBackend& scripted = ScriptedBackend::Around(*engine);
    const ScriptDriver& d = scripted.Script();
    std::vector<int> told;
    scripted.OnScriptEnded([&](const ScriptDriver& s) { told.push_back(s.Status()); });
    ASSERT_TRUE(scripted.Begin("tap panel/button\ndump -\nwait 0.05\nback\ndump -\n", ScriptDriver::Ending::KeepGoing,
                               ScriptDriver::Dumps::Collected));
    EXPECT_FALSE(scripted.Begin("frames 1\n", ScriptDriver::Ending::KeepGoing, ScriptDriver::Dumps::Collected));
    int steps = 0;
    while (StepFrame(*engine) && scripted.Running()) {
        ++steps;
        ASSERT_EQ(log->frames.size(), static_cast<size_t>(steps));
        if (steps == 2) {
            EXPECT_TRUE(d.DumpsCollected().empty());  // the dump waits for the tap's frames
        }
    }
    EXPECT_EQ(steps, 2 + 3 + 1);
    EXPECT_EQ(log->frames.size(), 6u);
    EXPECT_EQ(told, std::vector<int>{0});
    EXPECT_EQ(d.Status(), 0);
    ASSERT_EQ(d.DumpsCollected().size(), 2u);
    auto first = Json::Parse(d.DumpsCollected()[0]), last = Json::Parse(d.DumpsCollected()[1]);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->Get("controller")->Get("frames")->AsNumber(), 2);
    EXPECT_EQ(last->Get("controller")->Get("frames")->AsNumber(), 6);
    EXPECT_TRUE(log->frames[5].back);
    EXPECT_TRUE(engine->Running());
    EXPECT_EQ(log->pauses, 0);
    EXPECT_FALSE(fs::exists("-"));

    ASSERT_TRUE(scripted.Begin("frames 2\ntap nothing\nframes 5\n", ScriptDriver::Ending::KeepGoing,
                               ScriptDriver::Dumps::Collected));
    while (StepFrame(*engine) && scripted.Running()) {
    }
    EXPECT_EQ(told, (std::vector<int>{0, 2}));
    EXPECT_EQ(d.Status(), 2);
    EXPECT_EQ(d.Error(), "script:2: no shown object named nothing");
    EXPECT_TRUE(d.DumpsCollected().empty());
    EXPECT_EQ(log->frames.size(), 8u);
    EXPECT_TRUE(engine->Running());
    EXPECT_EQ(engine->ExitStatus(), 0);
}

// A device with a finger always down, frames of half a second and a window that may be minimised.
struct RestlessDevice : Backend {
    bool minimised = true;
    int polls = 0, presents = 0;
    bool PollEvents(Engine& e, bool& isMinimised) override {
        ++polls;
        e.MutableInput().touchDown = true;
        isMinimised = minimised;
        return true;
    }
    void Present(Engine&) override { ++presents; }
    bool Screenshot(Engine&, const std::string&) override { return false; }
    float FrameDuration() override { return 0.5f; }
    bool IsHeadless() const override { return true; }
};

// While a script runs its input and its 1/60 s frames take the device's place, whatever the
// window does, and the device is still read and drawn on; afterwards the device drives again.
TEST_F(ScriptDriverTest, TheScriptsFramesTakeTheDevicesPlaceUntilItEnds) {
    auto device = std::make_unique<RestlessDevice>();
    RestlessDevice& dev = *device;
    engine->SetBackend(std::move(device));
    ScriptedBackend& scripted = ScriptedBackend::Around(*engine);
    EXPECT_EQ(&ScriptedBackend::Around(*engine), &scripted);  // wrapped once
    ASSERT_TRUE(scripted.Begin("frames 2\n", ScriptDriver::Ending::KeepGoing, ScriptDriver::Dumps::Written));
    EXPECT_TRUE(scripted.Unpaced());
    while (StepFrame(*engine) && scripted.Running()) {
    }
    ASSERT_EQ(log->frames.size(), 2u);
    EXPECT_FALSE(log->frames[0].down || log->frames[1].down);
    EXPECT_NEAR(engine->Time(), 2.0f / 60.0f, 1e-6);
    EXPECT_EQ(dev.polls, 2);
    EXPECT_EQ(dev.presents, 2);
    EXPECT_FALSE(scripted.Unpaced());

    dev.minimised = false;
    ASSERT_TRUE(StepFrame(*engine));
    ASSERT_EQ(log->frames.size(), 3u);
    EXPECT_TRUE(log->frames[2].down);
    EXPECT_NEAR(engine->Time(), 2.0f / 60.0f + 0.5f, 1e-5);
}

TEST_F(ScriptDriverTest, DumpListsEveryLiveObjectWithItsLook) {
    // One frame is run first so that the dumped time is 1/60 and not zero.
    engine->Frame(1.0f / 60.0f);
    Json d = ScriptDriver::Dump(*engine);
    auto back = Json::Parse(d.Serialize(2));  // what a test reads is what was written
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Get("scene")->AsString(), "Test");
    EXPECT_NEAR(back->Get("time")->AsNumber(), 1.0 / 60, 1e-6);
    EXPECT_EQ(back->Get("controller")->Get("controlMode")->AsNumber(), 3);
    const Json* objs = back->Get("objects");
    // Hidden button, panel, panel/button, star, caption and onlyHidden: inactive objects are
    // listed as well.
    ASSERT_EQ(objs->Size(), 6u);
    // Returns a pointer into the parsed document, or null when no object has the path. It is valid
    // only while back lives.
    auto byPath = [&](const std::string& p) -> const Json* {
        for (auto& o : objs->Items())
            if (o.Get("path")->AsString() == p) return &o;
        return nullptr;
    };
    const Json* hidden = objs->At(0);
    EXPECT_EQ(hidden->Get("path")->AsString(), "button");
    EXPECT_FALSE(hidden->Get("shown")->AsBool());
    // The hidden button has no text and no sprite, so the keys are left out altogether; Get gives
    // null for a missing key.
    EXPECT_EQ(hidden->Get("text"), nullptr);
    EXPECT_EQ(hidden->Get("color"), nullptr);

    const Json* button = byPath("panel/button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Get("name")->AsString(), "button");
    EXPECT_TRUE(button->Get("shown")->AsBool());
    EXPECT_EQ(button->Get("id")->AsNumber(), engine->CurrentScene()->Find("panel/button")->Id());
    EXPECT_NEAR(button->Get("position")->At(0)->AsNumber(), 0.7, 1e-6);  // world, not local
    EXPECT_NEAR(button->Get("position")->At(1)->AsNumber(), 0.45, 1e-6);
    EXPECT_NEAR(button->Get("position")->At(2)->AsNumber(), -1, 1e-6);
    EXPECT_EQ(button->Get("scale")->At(0)->AsNumber(), 2);
    EXPECT_EQ(button->Get("text")->AsString(), "Shown");  // the committed text
    EXPECT_EQ(button->Get("color")->Serialize(), "[0.25,0.5,0.75,1]");  // the sprite's colour first
    EXPECT_EQ(button->Get("clip"), nullptr);

    const Json* star = byPath("star");
    EXPECT_EQ(star->Get("clip")->AsString(), "2");
    // The float 0.8f is written as the short 0.8, not with the extra digits it has as a double.
    EXPECT_EQ(star->Get("color")->Serialize(), "[1,0.8,0,1]");
    const Json* caption = byPath("caption");
    EXPECT_EQ(caption->Get("text")->AsString(), "");
    EXPECT_EQ(caption->Get("color")->Serialize(), "[0.1,0.2,0.3,0.4]");
}

TEST(GameBinary, ScriptRunsDumpsAndQuits) {
    fs::path dir = TempDir("bin-ok");
    // The dump and screenshot paths go into the script unquoted, so they must hold no spaces.
    std::ofstream(dir / "s.txt") << "wait 0.5\nback\npause\ndump " << (dir / "d.json").string() << "\nscreenshot "
                                 << (dir / "s.png").string() << "\n";
    int rc = RunGame("--headless --size 640x480 --save-dir " + (dir / "save").string() + " --script " +
                         (dir / "s.txt").string(),
                     dir / "err.txt");
    ASSERT_EQ(rc, 0) << ReadFile(dir / "err.txt");
    auto d = Json::Parse(ReadFile(dir / "d.json"));
    ASSERT_TRUE(d);
    EXPECT_NE(d->Get("scene")->AsString(), "");
    // The wait gives 30 frames and back one more; pause and dump do not advance the time.
    EXPECT_NEAR(d->Get("time")->AsNumber(), 31.0 / 60, 1e-4);
    ASSERT_NE(d->Get("controller"), nullptr);
    const Json* objs = d->Get("objects");
    ASSERT_TRUE(objs && objs->Size() > 0);
    for (auto& o : objs->Items()) {
        for (const char* key : {"path", "name", "id", "shown", "position", "scale"}) EXPECT_TRUE(o.Get(key)) << key;
        EXPECT_EQ(o.Get("position")->Size(), 3u);
    }
    // The test never made this directory, so the game did.
    EXPECT_TRUE(fs::is_directory(dir / "save"));
    // The PNG has the asked size: width and height are big-endian words of the IHDR chunk.
    std::string png = ReadFile(dir / "s.png");
    // Eight signature bytes, the chunk's length and its type come first, which puts the width at
    // byte 16 and the height at byte 20, ending at 24.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Without the casts a byte of 0x80 or more could be negative and set all higher bits. 640 is
    // 00 00 02 80, so its last byte would be such a case.
    auto word = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 480);
    fs::remove_all(dir);
}

TEST(GameBinary, BadScriptLineAndBadOptionExitWithStatus2) {
    fs::path dir = TempDir("bin-bad");
    std::ofstream(dir / "s.txt") << "# first\nframes 1\nfly away\nframes 1\n";
    fs::path err = dir / "err.txt";
    EXPECT_EQ(RunGame("--headless --save-dir " + (dir / "save").string() + " --script " + (dir / "s.txt").string(), err), 2);
    // The newline in the searched text makes sure that only the command's name is reported, not
    // the rest of the line.
    EXPECT_NE(ReadFile(err).find("script:3: unknown command fly\n"), std::string::npos) << ReadFile(err);

    // A missing script, and a directory given for one, are both unreadable scripts.
    for (const fs::path& script : {dir / "missing.txt", dir}) {
        EXPECT_EQ(RunGame("--headless --script " + script.string() + " --save-dir " + (dir / "save").string(), err), 2)
            << script;
        EXPECT_NE(ReadFile(err).find("script:0: cannot read"), std::string::npos) << ReadFile(err);
    }

    for (const char* args : {"--nope", "--size 10", "--today 2013-13-01", "--puzzle"}) {
        EXPECT_EQ(RunGame(args, err), 2) << args;
        std::string msg = ReadFile(err);
        // Each bad option must give exactly one line of message. The file holds this run's output
        // only, since the redirect empties it first.
        EXPECT_EQ(std::count(msg.begin(), msg.end(), '\n'), 1) << msg;
    }
    fs::remove_all(dir);
}

TEST(GameBinary, VersionAndHelp) {
    fs::path dir = TempDir("bin-ver");
    // RunGame throws standard output away, so these two runs build their own command to keep it.
    std::string cmd = std::string("'") + VERSILO_BINARY + "' --version > '" + (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_NE(ReadFile(dir / "out.txt").find("v1.26"), std::string::npos);
    cmd = std::string("'") + VERSILO_BINARY + "' --help > '" + (dir / "out.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* opt : {"--headless", "--script", "--save-dir", "--data-dir", "--today", "--size", "--log", "--version",
                            "--help", "--puzzle", "--check-catalogue", "--quote-search-host", "--feedback-address", "--fps"})
        EXPECT_NE(ReadFile(dir / "out.txt").find(opt), std::string::npos) << opt;
    fs::remove_all(dir);
}

TEST(GameBinary, SigtermQuitsCleanlyAsClosingTheWindowDoes) {
    fs::path dir = TempDir("bin-term");
    int fds[2];
    // The pipe has to exist before the fork so that both processes hold its ends.
    ASSERT_EQ(pipe(fds), 0);
    std::string save = (dir / "save").string(), logFile = (dir / "log.txt").string();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's standard error now goes into the pipe. Both original descriptors can then be
        // closed, as descriptor 2 keeps the write end open.
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execl(VERSILO_BINARY, VERSILO_BINARY, "--headless", "--save-dir", save.c_str(), "--log", logFile.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the test process.
        _exit(127);
    }
    // If the parent kept its write end, a child that died early would never cause an end of file,
    // and the read below would block for good.
    close(fds[1]);
    // Wait for the game to say it runs (no clock involved: a blocking read), then stop it.
    std::string seen;
    char buf[256];
    while (seen.find("started") == std::string::npos) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        // The word may arrive split over two reads, so the search runs over all the text so far.
        seen.append(buf, static_cast<size_t>(n));
    }
    ASSERT_NE(seen.find("started"), std::string::npos) << seen;
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The read end stays open until the child has ended; closed earlier, a late message from the
    // child would hit a broken pipe.
    close(fds[0]);
    // A process killed by the signal would fail here; the game has to catch it and exit by itself.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadFile(logFile).find("started"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "save" / "prefs.sqlite3"));
    fs::remove_all(dir);
}

// A file the script asks for that cannot be written whole is a failed line like any other, and
// leaves nothing behind: a device that takes no bytes (/dev/full), and a disk that fills up
// partway (a file-size limit stands in for it).
TEST(GameBinary, AScreenshotOrDumpThatCannotBeWrittenFailsTheLineAndLeavesNoPartialFile) {
    fs::path dir = TempDir("bin-full");
    const std::string shot = (dir / "out" / "s.png").string(), dumped = (dir / "out" / "d.json").string();
    struct Case {
        std::string line, limit, message;
    } cases[] = {
        {"screenshot /dev/full", "", "script:2: cannot write screenshot /dev/full\n"},
        {"dump /dev/full", "", "script:2: cannot write dump /dev/full (No space left on device)\n"},
        {"screenshot " + shot, "ulimit -f 16; ", "script:2: cannot write screenshot " + shot + "\n"},
        {"dump " + dumped, "ulimit -f 1; ", "script:2: cannot write dump " + dumped + " (File too large)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove_all(dir / "out");
        fs::create_directories(dir / "out");
        // The dump of a whole title screen is far larger than one block.
        std::ofstream(dir / "s.txt") << "frames 1\n" << c.line << "\nframes 1\n";
        fs::path err = dir / "err.txt";
        const std::string cmd = c.limit + "ASAN_OPTIONS=detect_leaks=0 '" + VERSILO_BINARY +
                                "' --headless --size 1280x720 --save-dir " + (dir / "save").string() + " --script " +
                                (dir / "s.txt").string() + " >/dev/null 2>'" + err.string() + "'";
        EXPECT_EQ(ExitStatus(std::system(cmd.c_str())), 2);
        EXPECT_NE(ReadFile(err).find(c.message), std::string::npos) << ReadFile(err);
        EXPECT_TRUE(fs::is_empty(dir / "out")) << "a partial file was left";
    }
    // Written whole, the same lines leave exactly the files asked for.
    std::ofstream(dir / "s.txt") << "frames 1\nscreenshot " << shot << "\ndump " << dumped << "\n";
    EXPECT_EQ(RunGame("--headless --save-dir " + (dir / "save").string() + " --script " + (dir / "s.txt").string(),
                      dir / "err.txt"),
              0)
        << ReadFile(dir / "err.txt");
    EXPECT_TRUE(Json::Parse(ReadFile(dumped)));
    EXPECT_EQ(ReadFile(shot).substr(1, 3), "PNG");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

// What a script line or an option holds is quoted back on the player's terminal: escape
// sequences (a window title, a colour) and bytes that are not UTF-8 arrive escaped, never raw.
TEST(GameBinary, MessagesQuoteControlCharactersAndBinaryBytesEscaped) {
    fs::path dir = TempDir("bin-escape");
    fs::path err = dir / "err.txt";
    struct Case {
        std::string line, shown;
    } cases[] = {
        {"\x1b]0;owned\x07", "unknown command \\x1B]0;owned\\x07"},
        {"tap \x1b[31mred\x1b[0m", "no shown object named \\x1B[31mred\\x1B[0m"},
        {"key \xff\xfe\xc3\x28", "unknown key \\xFF\\xFE\\xC3("},
        {"wait \xc2\x9b" "2J", "bad number \\xC2\\x9B2J"},                // C1 CSI, well-formed UTF-8
        {"tap \xed\xa0\x80", "no shown object named \\xED\\xA0\\x80"},  // a UTF-16 surrogate
        {"tap \xe2\x98\x85", "no shown object named \xe2\x98\x85"},     // a star stays a star
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::ofstream(dir / "s.txt", std::ios::binary) << "frames 1\n" << c.line << "\n";
        EXPECT_EQ(RunGame("--headless --save-dir " + (dir / "save").string() + " --script " + (dir / "s.txt").string(), err), 2);
        EXPECT_NE(ReadFile(err).find("script:2: " + c.shown + "\n"), std::string::npos) << ReadFile(err);
    }
    // Bytes as /dev/urandom gives them, in every message the run prints.
    // (no NUL, line break or blank, so the line is one word, carried out and quoted whole).
    std::string noise;
    for (int i = 0; i < 4096; ++i) {
        const int b = (i * 73 + 11) % 256;
        noise += static_cast<char>(b == 0 || std::isspace(b) ? 0x1b : b);
    }
    for (const std::string& line : {"tap " + noise, noise}) {
        std::ofstream(dir / "s.txt", std::ios::binary) << line << "\n";
        EXPECT_EQ(RunGame("--headless --save-dir " + (dir / "save").string() + " --script " + (dir / "s.txt").string(), err), 2);
        const std::string said = ReadFile(err);
        EXPECT_GT(said.size(), 4096u) << said;
        for (unsigned char ch : said) ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch != 0x7F && ch < 0x80)) << said;
    }
    // An option's value goes through the same escaping.
    EXPECT_EQ(RunGame("--today \"$(printf '\\033[2J')\"", err), 2);
    EXPECT_EQ(ReadFile(err), "versilo: --today: not a date (YYYY-MM-DD): \\x1B[2J\n");
    fs::remove_all(dir);
}

// A log file that stops taking lines is said once on stderr; the game plays on and its script
// runs to the end.
TEST(GameBinary, ALogFileThatCannotBeWrittenIsSaidOnceAndTheGamePlaysOn) {
    fs::path dir = TempDir("bin-log");
    std::ofstream(dir / "s.txt") << "wait 0.5\ndump " << (dir / "d.json").string() << "\n";
    fs::path err = dir / "err.txt";
    for (const std::string& log : {std::string("/dev/full"), (dir / "no-such-dir" / "log.txt").string()}) {
        SCOPED_TRACE(log);
        EXPECT_EQ(RunGame("--headless --log " + log + " --save-dir " + (dir / "save").string() + " --script " +
                              (dir / "s.txt").string(),
                          err),
                  0);
        const std::string said = ReadFile(err);
        const size_t at = said.find("the log file " + log + " (");
        EXPECT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find("the log file", at + 1), std::string::npos) << "said once: " << said;
        EXPECT_NE(said.find("started"), std::string::npos) << "the log goes on on stderr: " << said;
        EXPECT_TRUE(Json::Parse(ReadFile(dir / "d.json")));
        fs::remove(dir / "d.json");
    }
    fs::remove_all(dir);
}
