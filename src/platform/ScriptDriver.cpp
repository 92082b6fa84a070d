/*
 * Turns a text script into game input, frame by frame. NextFrame reads lines only while the queue
 * is empty, splits each into words and looks the first one up in the command table, whose entry
 * points at the member function to run. Those functions change the one shared input_ and call
 * Queue, which stores a copy of it with a frame count; NextFrame then hands the copies out one
 * frame at a time. Commands that queue nothing, such as a pause or a dump, let the next line
 * follow in the same call. BeginFile or Begin must come first, and NextFrame ends a run through
 * Finish.
 */
#include "platform/ScriptDriver.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/AnimatedSprite.h"
#include "platform/Backend.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/OutputFile.h"
#include "core/Printable.h"
#include "platform/ScriptReader.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

namespace vl {

namespace {

// Wait divides by this, so `wait 1` stands for 60 frames.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Splits on blanks; "double quotes" keep a name with spaces together.
std::vector<std::string> Words(const std::string& line) {
    // `tap "Big Door"` gives two words, tap and Big Door. A quote counts only at the start of a
    // word; inside one it is an ordinary character.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line. i then ends up one past the size,
            // which the loop condition still handles.
            if (end == std::string::npos) end = line.size();
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

// Accepts a number only when it fills the whole word, so "3x" and "" fail, as do "inf" and "nan".
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod reports a range error only through errno and never clears it, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    // A value such as 1e39 is finite as a double but beyond a float's range, hence the second
    // check.
    return std::isfinite(out);
}

// Digits only, so a sign, a blank or a fraction is refused and the result is never negative. At
// most 12 digits fit a long long with room to spare, which keeps stoll from throwing.
bool ParseCount(const std::string& s, long long& out) {
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return true;
}

bool Number(const std::string& s, float& out, std::string& why) {
    if (ParseFloat(s, out)) return true;
    why = "bad number " + s;
    return false;
}

Json Vec(const Vec3& v) {
    Json a = Json::Array();
    a.Push(v.x);
    a.Push(v.y);
    a.Push(v.z);
    return a;
}

Json Rgba(const Color& c) {
    Json a = Json::Array();
    a.Push(c.r);
    a.Push(c.g);
    a.Push(c.b);
    a.Push(c.a);
    return a;
}

}  // namespace

// Only the reference is kept, so the engine must outlive the driver.
ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) {}

// Defined here because the header only forward-declares ScriptReader, and the unique_ptr needs the
// complete type to delete it.
ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::BeginFile(const std::string& path) {
    auto reader = std::make_unique<ScriptReader>();
    std::string why;
    if (!reader->Open(path, why)) {
        // Start is not reached on this path, so what an earlier run left behind is cleared here.
        // ending_ has to be set before Finish, which decides by it whether the engine quits.
        reader_.reset();
        queue_.clear();
        dumps_.clear();
        error_ = "script:0: cannot read " + Printable(path) + " (" + why + ")";
        std::fprintf(stderr, "%s\n", error_.c_str());
        ending_ = Ending::Quit;
        Finish(2);
        return;
    }
    Start(std::move(reader), Ending::Quit, Dumps::Written);
}

void ScriptDriver::Begin(const std::string& text, Ending ending, Dumps dumps) {
    auto reader = std::make_unique<ScriptReader>();
    reader->SetText(text);
    Start(std::move(reader), ending, dumps);
}

// Both ways of beginning meet here. A run still going on is dropped without Finish, and input_
// starts afresh, so no finger or key carries over from an earlier script.
void ScriptDriver::Start(std::unique_ptr<ScriptReader> reader, Ending ending, Dumps dumps) {
    reader_ = std::move(reader);
    ending_ = ending;
    dumpMode_ = dumps;
    error_.clear();
    dumps_.clear();
    queue_.clear();
    input_ = InputState{};
    // The script's finger is a finger: what it presses lies under it, as on a phone.
    input_.touchIsFinger = true;
    line_ = 0;
    status_ = 0;
}

bool ScriptDriver::NextFrame(InputState& input) {
    if (!reader_) return false;
    std::string line, why;
    while (queue_.empty()) {
        const ScriptReader::Next next = reader_->ReadLine(line, why);
        // Blank lines and comments count too, so the number in an error message matches the line
        // in the script.
        ++line_;
        if (next == ScriptReader::Next::End || next == ScriptReader::Next::Stopped) {
            Finish(engine_.ExitStatus());
            return false;
        }
        if (next == ScriptReader::Next::Refused) {
            Fail(line_, why);
            return false;
        }
        // A stop signal between two commands ends the run as it does between two frames; so
        // does a game that quit by itself.
        if (StopRequested() || !engine_.Running()) {
            Finish(engine_.ExitStatus());
            return false;
        }
        // A line holding only "" gives one empty word; its [0] reads the terminating NUL, so it is
        // no comment and fails in Execute as an unknown command.
        auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (!Execute(words, why)) {
            Fail(line_, why);
            return false;
        }
        // The command itself may have ended the game, as `quit` does. Frames it queued are then
        // dropped by Finish.
        if (!engine_.Running()) {
            Finish(engine_.ExitStatus());
            return false;
        }
    }
    // The input is copied out before the erase, which would leave q dangling. An entry with count
    // 18 is handed out 18 times and goes with the last one.
    Queued& q = queue_.front();
    input = q.input;
    if (--q.count <= 0) queue_.erase(queue_.begin());
    return true;
}

void ScriptDriver::Fail(int line, const std::string& why) {
    // The reason quotes the line's words, which may hold anything a file can.
    error_ = "script:" + std::to_string(line) + ": " + Printable(why);
    std::fprintf(stderr, "%s\n", error_.c_str());
    Finish(2);
}

// Dropping the reader is what makes Running() false and later NextFrame calls return false.
void ScriptDriver::Finish(int status) {
    reader_.reset();
    queue_.clear();
    // A visit to a running game records its status here and leaves the engine's own exit status
    // and running state alone.
    if (ending_ == Ending::KeepGoing) {
        status_ = status;
        return;
    }
    // Zero is not written, so a failure status the engine already holds survives, and status_
    // reads the final value back after Quit.
    if (status != 0) engine_.SetExitStatus(status);
    engine_.Quit();
    status_ = engine_.ExitStatus();
}

void ScriptDriver::Queue(long long frames) {
    if (frames <= 0) return;
    // The whole input is copied, so later changes to input_ leave queued frames as they are. The
    // finger's position and touchDown are not reset below: a pressed finger stays down through
    // `wait` until a command lifts it.
    queue_.push_back({input_, frames});
    // "Released" and "pressed" last the one frame they were queued for.
    input_.backReleased = false;
    input_.keysPressed.clear();
    input_.wheelY = 0;
    input_.textTyped.clear();
    input_.entryText.reset();
}

// Takes scene units on the z = 0 plane and stores screen coordinates, converted with the screen as
// it is when the command is carried out.
void ScriptDriver::FingerAt(float x, float y) { engine_.WorldToScreen({x, y, 0}, input_.touchX, input_.touchY); }

bool ScriptDriver::Locate(const std::string& name, float& x, float& y, std::string& why) const {
    // Hidden objects are not found, so a script cannot tap what is not shown. Without a scene the
    // lookup fails with the same message.
    Scene* scene = engine_.CurrentScene();
    GameObject* obj = scene ? scene->Find(name, true) : nullptr;
    if (!obj) {
        why = "no shown object named " + name;
        return false;
    }
    // Aim at the touch area when there is one: it is what the game hit-tests.
    Vec3 c = obj->WorldPosition();
    if (auto* box = obj->GetComponent<BoxCollider>()) c = obj->LocalToWorld(box->center);
    x = c.x;
    y = c.y;
    return true;
}

// The argument text is more than help: Execute counts its words to check a line, so editing it
// changes what the command accepts. The array is static, which keeps the returned span valid.
std::span<const ScriptCommand> ScriptDriver::Commands() {
    static constexpr ScriptCommand kCommands[] = {
        {"wait", "SECONDS", &ScriptDriver::Wait, "run frames for that much game time (1/60 s a frame)"},
        {"frames", "N", &ScriptDriver::Frames, "run N frames"},
        {"press", "X Y", &ScriptDriver::Press, "the finger goes down at (X, Y); one frame"},
        {"move", "X Y", &ScriptDriver::Move, "the finger moves to (X, Y); one frame"},
        {"release", "", &ScriptDriver::Release, "the finger goes up; one frame"},
        {"tap", "NAME", &ScriptDriver::Tap, "press at the centre of the named object, one frame, release, one frame"},
        {"drag", "NAME1 NAME2 [STEPS]", &ScriptDriver::Drag,
         "press at NAME1's centre (one frame), move to NAME2's centre in STEPS frames (default 10), release (one "
         "frame)"},
        {"back", "", &ScriptDriver::Back, "the back key is released in the next frame; one frame"},
        {"wheel", "NOTCHES", &ScriptDriver::Wheel,
         "the mouse wheel turns NOTCHES notches (positive away from you, up the list; a fraction as a touchpad's "
         "scroll gives it); one frame"},
        {"key", "NAME", &ScriptDriver::PressKey,
         "a key is pressed, by its SDL key name (`Left`, `Right`, `Up`, `Down`, `Return`, `BackSpace`, `Delete`, `Tab`, "
         "`Space`, `Home`, `End`, `A` to `Z`; `Shift+Tab`; `Ctrl+Z`, `Ctrl+Shift+Z`, `Ctrl+Y`; `Escape` is the back key); "
         "one frame"},
        {"type", "TEXT", &ScriptDriver::Type, "TEXT is typed into the field that has the focus, a character a frame"},
        {"paste", "TEXT", &ScriptDriver::Paste, "TEXT arrives in one frame, as Ctrl+V brings the clipboard"},
        {"pause", "", &ScriptDriver::Pause,
         "the game is paused and at once resumed, as a phone app sent to the background and back (no frame runs)"},
        {"today", "YYYY-MM-DD", &ScriptDriver::Today, "the system clock's date changes from now on"},
        {"resize", "W H", &ScriptDriver::Resize,
         "the screen becomes W×H logical pixels at once, as a window resize or a phone's rotation does; one frame"},
        {"screenshot", "FILE", &ScriptDriver::Screenshot, "write the current frame as a PNG of the screen size"},
        {"dump", "FILE|-", &ScriptDriver::DumpTo,
         "write the current state as JSON (below); `dump -` writes no file: the JSON goes to standard output, and in "
         "the browser into the script's answer"},
        {"quit", "", &ScriptDriver::Quit, "end the game as closing the window does"},
    };
    return kCommands;
}

bool ScriptDriver::Execute(const std::vector<std::string>& w, std::string& why) {
    for (const ScriptCommand& c : Commands()) {
        if (w[0] != c.name) continue;
        // The argument's words give the count a line may have: a [word] may be left out.
        const std::vector<std::string> shape = Words(c.argument);
        // "NAME1 NAME2 [STEPS]" gives least 2 and at most 3 words; an empty argument gives 0 and
        // 0. The actions rely on this check and index their required words without looking at the
        // size.
        size_t least = 0;
        for (const std::string& word : shape)
            if (word[0] != '[') ++least;
        const std::vector<std::string> args(w.begin() + 1, w.end());
        if (args.size() < least || args.size() > shape.size()) {
            why = std::string("usage: ") + c.name + (*c.argument ? " " : "") + c.argument;
            return false;
        }
        return (this->*c.action)(args, why);
    }
    why = "unknown command " + w[0];
    return false;
}

bool ScriptDriver::Wait(const std::vector<std::string>& a, std::string& why) {
    float secs;
    if (!Number(a[0], secs, why)) return false;
    if (secs < 0) {
        why = "bad number " + a[0];
        return false;
    }
    // Whole frames covering the time; the slack absorbs decimal input like 0.3.
    Queue(static_cast<long long>(std::ceil(secs / kFrameSeconds - 1e-4)));
    return true;
}

bool ScriptDriver::Frames(const std::vector<std::string>& a, std::string& why) {
    long long n;
    if (!ParseCount(a[0], n)) {
        why = "bad number " + a[0];
        return false;
    }
    Queue(n);
    return true;
}

bool ScriptDriver::Press(const std::vector<std::string>& a, std::string& why) {
    // A press is a move with the finger down; a line that fails ends the run, finger and all.
    input_.touchDown = true;
    return Move(a, why);
}

bool ScriptDriver::Move(const std::vector<std::string>& a, std::string& why) {
    float x, y;
    if (!Number(a[0], x, why) || !Number(a[1], y, why)) return false;
    FingerAt(x, y);
    Queue();
    return true;
}

bool ScriptDriver::Release(const std::vector<std::string>&, std::string&) {
    input_.touchDown = false;
    Queue();
    return true;
}

// The position is looked up once, before the press, so the release stays at that point even if the
// object moves in the frame between.
bool ScriptDriver::Tap(const std::vector<std::string>& a, std::string& why) {
    float x, y;
    if (!Locate(a[0], x, y, why)) return false;
    FingerAt(x, y);
    input_.touchDown = true;
    Queue();
    input_.touchDown = false;
    Queue();
    return true;
}

bool ScriptDriver::Drag(const std::vector<std::string>& a, std::string& why) {
    float x1, y1, x2, y2;
    long long steps = 10;
    if (a.size() == 3 && (!ParseCount(a[2], steps) || steps < 1)) {
        why = "bad number " + a[2];
        return false;
    }
    // Both ends are fixed before any frame is queued, so an object that follows the finger does
    // not shift the path.
    if (!Locate(a[0], x1, y1, why) || !Locate(a[1], x2, y2, why)) return false;
    FingerAt(x1, y1);
    input_.touchDown = true;
    Queue();
    // With 10 steps, k = 1 lies a tenth of the way along and k = 10 on the target. With the press
    // and the release that makes steps + 2 frames, 12 by default.
    for (long long k = 1; k <= steps; ++k) {
        float f = static_cast<float>(k) / static_cast<float>(steps);
        FingerAt(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
        Queue();
    }
    input_.touchDown = false;
    Queue();
    return true;
}

bool ScriptDriver::Back(const std::vector<std::string>&, std::string&) {
    input_.backReleased = true;
    Queue();
    return true;
}

bool ScriptDriver::Wheel(const std::vector<std::string>& a, std::string& why) {
    if (!Number(a[0], input_.wheelY, why)) return false;
    Queue();
    return true;
}

bool ScriptDriver::PressKey(const std::vector<std::string>& a, std::string& why) {
    auto press = ParseKeyName(a[0]);
    if (!press) {
        why = "unknown key " + a[0];
        return false;
    }
    // Escape is the back key, as on the keyboard.
    if (press->key == Key::Escape) input_.backReleased = true;
    else input_.keysPressed.push_back(*press);
    Queue();
    return true;
}

// Typing and pasting both arrive as text; a paste is one frame's text, typing one character (a
// whole UTF-8 sequence) a frame, as a keyboard sends it.
bool ScriptDriver::Type(const std::vector<std::string>& a, std::string&) {
    const std::string& text = a[0];
    for (size_t i = 0; i < text.size();) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character: "é" is C3 A9, so len becomes 2
        // and both bytes go into one frame. An empty text queues no frame.
        size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        input_.textTyped = text.substr(i, len);
        Queue();
        i += len;
    }
    return true;
}

bool ScriptDriver::Paste(const std::vector<std::string>& a, std::string&) {
    input_.textTyped = a[0];
    Queue();
    return true;
}

bool ScriptDriver::Pause(const std::vector<std::string>&, std::string&) {
    // Both calls run at once and nothing is queued, so the game gets the two notifications with no
    // frame between them.
    engine_.NotifyPause(true);
    engine_.NotifyPause(false);
    return true;
}

bool ScriptDriver::Today(const std::vector<std::string>& a, std::string& why) {
    auto d = Date::Parse(a[0]);
    if (!d) {
        why = "bad date " + a[0];
        return false;
    }
    engine_.calendar().SetToday(d);
    return true;
}

bool ScriptDriver::Resize(const std::vector<std::string>& a, std::string& why) {
    long long pw, ph;
    // Logical pixels, as --size takes them; the screen keeps its density.
    const float d = engine_.Density();
    // The limits apply after scaling: at density 2, `resize 400 800` is checked and applied as 800
    // by 1600. Checking first also keeps the rounded values within an int.
    if (!ParseCount(a[0], pw) || !ParseCount(a[1], ph) || pw * d < 16 || ph * d < 16 || pw * d > 16384 || ph * d > 16384) {
        why = "bad size " + a[0] + " " + a[1] + " (16 to 16384 pixels each way)";
        return false;
    }
    engine_.Resize(static_cast<int>(std::lround(static_cast<double>(pw) * d)), static_cast<int>(std::lround(static_cast<double>(ph) * d)));
    Queue();
    return true;
}

bool ScriptDriver::Screenshot(const std::vector<std::string>& a, std::string& why) {
    // Commands run only when the queue is empty, so the picture shows the state after the frames
    // of the commands before it. Having no backend counts as a failure.
    if (!engine_.backend() || !engine_.backend()->Screenshot(engine_, a[0])) {
        why = "cannot write screenshot " + a[0];
        return false;
    }
    return true;
}

bool ScriptDriver::DumpTo(const std::vector<std::string>& a, std::string& why) {
    const std::string text = Dump(engine_).Serialize(2);
    if (a[0] == "-") {
        // A collecting run keeps the text in dumps_ instead of printing it. Otherwise the flush
        // lets a program reading the output through a pipe see the dump at once.
        if (dumpMode_ == Dumps::Collected) {
            dumps_.push_back(text);
        } else {
            std::fprintf(stdout, "%s\n", text.c_str());
            std::fflush(stdout);
        }
        return true;
    }
    // A dump to a file is collected as well, and before the write, so it is kept even when the
    // write fails.
    if (dumpMode_ == Dumps::Collected) dumps_.push_back(text);
    std::string failure;
    if (!OutputFile::Write(a[0], text + "\n", failure)) {
        why = "cannot write dump " + a[0] + " (" + failure + ")";
        return false;
    }
    return true;
}

bool ScriptDriver::Quit(const std::vector<std::string>&, std::string&) {
    // No frame is queued; NextFrame checks the engine right after the command and finishes the run
    // there.
    engine_.Quit();
    return true;
}

// Works without a scene too: the name is then empty, the time 0, and the controller and objects
// are empty. Hidden objects are listed with "shown" false, in creation order.
Json ScriptDriver::Dump(Engine& engine) {
    Json root = Json::Object();
    Scene* scene = engine.CurrentScene();
    root.Set("scene", scene ? scene->Name() : std::string());
    root.Set("time", scene ? scene->Time() : 0.0f);
    Json screen = Json::Array();
    screen.Push(engine.ScreenWidth());
    screen.Push(engine.ScreenHeight());
    root.Set("screen", std::move(screen));
    root.Set("density", engine.Density());
    root.Set("theme", Json(std::string(engine.DarkTheme() ? "dark" : "light")));
    Json controller = Json::Object();
    if (scene && scene->controller()) scene->controller()->Dump(controller);
    root.Set("controller", std::move(controller));
    Json objects = Json::Array();
    if (scene) {
        for (GameObject* o : scene->Objects()) {
            Json j = Json::Object();
            j.Set("path", o->Path());
            j.Set("name", o->Name());
            j.Set("id", o->Id());
            j.Set("shown", o->IsShown());
            j.Set("position", Vec(o->WorldPosition()));
            j.Set("scale", Vec(o->WorldScale()));
            // Fetched outside the if because the colour below falls back on it. An object without
            // a TextMesh gets no "text" key at all.
            auto* text = o->GetComponent<TextMesh>();
            if (text) {
                j.Set("text", text->CommittedText());
                // The font size as drawn: one line's height in screen pixels.
                j.Set("textHeightPx", std::fabs(text->size * o->WorldScale().y) * static_cast<float>(engine.ScreenHeight()) / 2.0f);
            }
            // One colour per object: a Sprite's wins over an AnimatedSprite's, and that over the
            // text's. "clip" is set separately, so an object with both sprite kinds still reports
            // it.
            if (auto* s = o->GetComponent<Sprite>()) j.Set("color", Rgba(s->color));
            else if (auto* a = o->GetComponent<AnimatedSprite>()) j.Set("color", Rgba(a->color));
            else if (text) j.Set("color", Rgba(text->CommittedColor()));
            if (auto* a = o->GetComponent<AnimatedSprite>()) j.Set("clip", a->CurrentClipName());
            objects.Push(std::move(j));
        }
    }
    root.Set("objects", std::move(objects));
    return root;
}

}  // namespace vl
