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

constexpr double kFrameSeconds = 1.0 / 60.0;

// Splits on blanks; "double quotes" keep a name with spaces together.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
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

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return std::isfinite(out);
}

bool ParseCount(const std::string& s, long long& out) {
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    out = std::stoll(s);
    return true;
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

ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) {}

ScriptDriver::~ScriptDriver() = default;

int ScriptDriver::RunFile(const std::string& path) {
    auto reader = std::make_unique<ScriptReader>();
    std::string why;
    if (!reader->Open(path, why)) {
        error_ = "script:0: cannot read " + Printable(path) + " (" + why + ")";
        std::fprintf(stderr, "%s\n", error_.c_str());
        ending_ = Ending::Quit;
        Finish(2);
        return status_;
    }
    Start(std::move(reader), Ending::Quit, Dumps::Written);
    return RunToEnd();
}

int ScriptDriver::RunText(const std::string& text) {
    Begin(text, Ending::Quit, Dumps::Written);
    return RunToEnd();
}

void ScriptDriver::Begin(const std::string& text, Ending ending, Dumps dumps) {
    auto reader = std::make_unique<ScriptReader>();
    reader->SetText(text);
    Start(std::move(reader), ending, dumps);
}

void ScriptDriver::Start(std::unique_ptr<ScriptReader> reader, Ending ending, Dumps dumps) {
    reader_ = std::move(reader);
    ending_ = ending;
    dumpMode_ = dumps;
    error_.clear();
    dumps_.clear();
    queue_.clear();
    input_ = InputState{};
    line_ = 0;
    status_ = 0;
}

int ScriptDriver::RunToEnd() {
    while (Step()) {
    }
    return status_;
}

bool ScriptDriver::Step() {
    if (!reader_) return false;
    std::string line, why;
    while (queue_.empty()) {
        const ScriptReader::Next next = reader_->ReadLine(line, why);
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
        auto words = Words(line);
        if (words.empty() || words[0][0] == '#') continue;
        if (!Execute(words, why)) {
            Fail(line_, why);
            return false;
        }
        if (!engine_.Running()) {
            Finish(engine_.ExitStatus());
            return false;
        }
    }
    // The rest of a command's frames are dropped once the game has stopped.
    if (!RunQueuedFrame()) queue_.clear();
    return true;
}

void ScriptDriver::Fail(int line, const std::string& why) {
    // The reason quotes the line's words, which may hold anything a file can.
    error_ = "script:" + std::to_string(line) + ": " + Printable(why);
    std::fprintf(stderr, "%s\n", error_.c_str());
    Finish(2);
}

void ScriptDriver::Finish(int status) {
    reader_.reset();
    queue_.clear();
    if (ending_ == Ending::KeepGoing) {
        status_ = status;
        return;
    }
    if (status != 0) engine_.SetExitStatus(status);
    engine_.Quit();
    status_ = engine_.ExitStatus();
}

void ScriptDriver::Queue(long long frames) {
    if (frames <= 0) return;
    queue_.push_back({input_, frames});
    // "Released" and "pressed" last the one frame they were queued for.
    input_.backReleased = false;
    input_.keysPressed.clear();
    input_.wheelY = 0;
    input_.textTyped.clear();
    input_.entryText.reset();
}

bool ScriptDriver::RunQueuedFrame() {
    Queued& q = queue_.front();
    const InputState in = q.input;
    if (--q.count <= 0) queue_.erase(queue_.begin());
    return StepFrame(engine_, &in);
}

void ScriptDriver::FingerAt(float x, float y) { engine_.WorldToScreen({x, y, 0}, input_.touchX, input_.touchY); }

bool ScriptDriver::Locate(const std::string& name, float& x, float& y, std::string& why) const {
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

bool ScriptDriver::Execute(const std::vector<std::string>& w, std::string& why) {
    const std::string& cmd = w[0];
    size_t args = w.size() - 1;
    auto arity = [&](size_t lo, size_t hi, const char* usage) {
        if (args >= lo && args <= hi) return true;
        why = std::string("usage: ") + usage;
        return false;
    };
    auto number = [&](const std::string& s, float& out) {
        if (ParseFloat(s, out)) return true;
        why = "bad number " + s;
        return false;
    };

    if (cmd == "wait") {
        float secs;
        if (!arity(1, 1, "wait SECONDS") || !number(w[1], secs)) return false;
        if (secs < 0) {
            why = "bad number " + w[1];
            return false;
        }
        // Whole frames covering the time; the slack absorbs decimal input like 0.3.
        Queue(static_cast<long long>(std::ceil(secs / kFrameSeconds - 1e-4)));
        return true;
    }
    if (cmd == "frames") {
        long long n;
        if (!arity(1, 1, "frames N")) return false;
        if (!ParseCount(w[1], n)) {
            why = "bad number " + w[1];
            return false;
        }
        Queue(n);
        return true;
    }
    if (cmd == "press" || cmd == "move") {
        float x, y;
        if (!arity(2, 2, cmd == "press" ? "press X Y" : "move X Y") || !number(w[1], x) || !number(w[2], y)) return false;
        FingerAt(x, y);
        if (cmd == "press") input_.touchDown = true;
        Queue();
        return true;
    }
    if (cmd == "release") {
        if (!arity(0, 0, "release")) return false;
        input_.touchDown = false;
        Queue();
        return true;
    }
    if (cmd == "tap") {
        float x, y;
        if (!arity(1, 1, "tap NAME") || !Locate(w[1], x, y, why)) return false;
        FingerAt(x, y);
        input_.touchDown = true;
        Queue();
        input_.touchDown = false;
        Queue();
        return true;
    }
    if (cmd == "drag") {
        float x1, y1, x2, y2;
        long long steps = 10;
        if (!arity(2, 3, "drag NAME1 NAME2 [STEPS]")) return false;
        if (args == 3 && (!ParseCount(w[3], steps) || steps < 1)) {
            why = "bad number " + w[3];
            return false;
        }
        if (!Locate(w[1], x1, y1, why) || !Locate(w[2], x2, y2, why)) return false;
        FingerAt(x1, y1);
        input_.touchDown = true;
        Queue();
        for (long long k = 1; k <= steps; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(steps);
            FingerAt(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
            Queue();
        }
        input_.touchDown = false;
        Queue();
        return true;
    }
    if (cmd == "back") {
        if (!arity(0, 0, "back")) return false;
        input_.backReleased = true;
        Queue();
        return true;
    }
    if (cmd == "key") {
        if (!arity(1, 1, "key NAME")) return false;
        auto press = ParseKeyName(w[1]);
        if (!press) {
            why = "unknown key " + w[1];
            return false;
        }
        // Escape is the back key, as on the keyboard.
        if (press->key == Key::Escape) input_.backReleased = true;
        else input_.keysPressed.push_back(*press);
        Queue();
        return true;
    }
    if (cmd == "wheel") {
        if (!arity(1, 1, "wheel NOTCHES") || !number(w[1], input_.wheelY)) return false;
        Queue();
        return true;
    }
    if (cmd == "type" || cmd == "paste") {
        // Typing and pasting both arrive as text; a paste is one frame's text, typing one
        // character a frame, as a keyboard sends it.
        if (!arity(1, 1, cmd == "type" ? "type TEXT" : "paste TEXT")) return false;
        if (cmd == "paste") {
            input_.textTyped = w[1];
            Queue();
            return true;
        }
        for (size_t i = 0; i < w[1].size();) {
            size_t len = 1;
            while (i + len < w[1].size() && (static_cast<unsigned char>(w[1][i + len]) & 0xC0) == 0x80) ++len;
            input_.textTyped = w[1].substr(i, len);
            Queue();
            i += len;
        }
        return true;
    }
    if (cmd == "pause") {
        if (!arity(0, 0, "pause")) return false;
        engine_.NotifyPause(true);
        engine_.NotifyPause(false);
        return true;
    }
    if (cmd == "today") {
        if (!arity(1, 1, "today YYYY-MM-DD")) return false;
        auto d = Date::Parse(w[1]);
        if (!d) {
            why = "bad date " + w[1];
            return false;
        }
        engine_.calendar().SetToday(d);
        return true;
    }
    if (cmd == "resize") {
        long long pw, ph;
        if (!arity(2, 2, "resize W H")) return false;
        // Logical pixels, as --size takes them; the screen keeps its density.
        const float d = engine_.Density();
        if (!ParseCount(w[1], pw) || !ParseCount(w[2], ph) || pw * d < 16 || ph * d < 16 || pw * d > 16384 || ph * d > 16384) {
            why = "bad size " + w[1] + " " + w[2] + " (16 to 16384 pixels each way)";
            return false;
        }
        engine_.Resize(static_cast<int>(std::lround(static_cast<double>(pw) * d)), static_cast<int>(std::lround(static_cast<double>(ph) * d)));
        Queue();
        return true;
    }
    if (cmd == "screenshot") {
        if (!arity(1, 1, "screenshot FILE")) return false;
        if (!engine_.backend() || !engine_.backend()->Screenshot(engine_, w[1])) {
            why = "cannot write screenshot " + w[1];
            return false;
        }
        return true;
    }
    if (cmd == "dump") {
        if (!arity(1, 1, "dump FILE|-")) return false;
        const std::string text = Dump(engine_).Serialize(2);
        if (w[1] == "-") {
            if (dumpMode_ == Dumps::Collected) {
                dumps_.push_back(text);
            } else {
                std::fprintf(stdout, "%s\n", text.c_str());
                std::fflush(stdout);
            }
            return true;
        }
        if (dumpMode_ == Dumps::Collected) dumps_.push_back(text);
        std::string failure;
        if (!OutputFile::Write(w[1], text + "\n", failure)) {
            why = "cannot write dump " + w[1] + " (" + failure + ")";
            return false;
        }
        return true;
    }
    if (cmd == "quit") {
        if (!arity(0, 0, "quit")) return false;
        engine_.Quit();
        return true;
    }
    why = "unknown command " + cmd;
    return false;
}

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
            auto* text = o->GetComponent<TextMesh>();
            if (text) {
                j.Set("text", text->CommittedText());
                // The font size as drawn: one line's height in screen pixels.
                j.Set("textHeightPx", std::fabs(text->size * o->WorldScale().y) * static_cast<float>(engine.ScreenHeight()) / 2.0f);
            }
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
