#pragma once
// Reads a script, one command a line, and turns it into the game's input frame by frame: the
// finger, keys, text, the wheel, pauses, resizes, and the screenshots and dumps taken between
// frames. It runs no frame itself: the backend wrapped around the device's (ScriptedBackend) asks
// it for each frame's input, so the frame loop runs a script's frames as it runs any others. A
// line that cannot be carried out stops the run with "script:LINE: reason" on stderr and status
// 2; at the end of the script the game quits as `quit` does (a pause, a key store save), or, for
// a script that was one visit to a running game (a browser page's), goes on. Coordinates are
// scene units; NAME is the first shown object with that name in creation order, or a path of
// names joined by "/". Lines are read and carried out one at a time (ScriptReader), so a script
// may come from a pipe.
//
// A command that takes frames queues them; the next line is read only once they have all run.
// `dump -` writes no file: the object goes to standard output, and, for a run that collects them,
// into DumpsCollected().
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Json.h"

namespace vl {

class Engine;
class GameObject;
class ScriptReader;

class ScriptDriver;

// One script command: the driver, its usage messages and the README's table all read this.
struct ScriptCommand {
    const char* name;      // "drag"
    const char* argument;  // its words after the name ("NAME1 NAME2 [STEPS]", a [word] may be left out); empty for none
    // Carries the command out on its words (the name left out); false with `why` when it cannot.
    bool (ScriptDriver::*action)(const std::vector<std::string>& args, std::string& why);
    const char* help;  // what it does, as the README says it
};

class ScriptDriver {
public:
    // What the end of a run does to the game.
    enum class Ending {
        Quit,       // quits as `quit` does: the script was the whole run
        KeepGoing,  // leaves the game running: the script was one visit to a running game
    };
    enum class Dumps { Written, Collected };  // whether Dumps() keeps every dump's object

    explicit ScriptDriver(Engine& engine);
    ~ScriptDriver();

    // Starts a run of a script file, which quits the game at its end and writes its dumps. A
    // file that cannot be read ends the run at once ("script:0: cannot read ...", status 2).
    void BeginFile(const std::string& path);
    // Starts a run of a script text.
    void Begin(const std::string& text, Ending ending, Dumps dumps);
    // Carries out commands until a frame is due, and gives that frame's input; false once the
    // script is over (then Status() is the run's status, 0 or 2). A frame's input is given once:
    // the caller runs that frame before it asks again.
    bool NextFrame(InputState& input);
    bool Running() const { return reader_ != nullptr; }
    int Status() const { return status_; }
    // Every dump's object, serialised, when the run collects them.
    const std::vector<std::string>& DumpsCollected() const { return dumps_; }
    // The last "script:LINE: reason" message, empty when the run went through.
    const std::string& Error() const { return error_; }

    // The state of the engine as the `dump` command writes it.
    static Json Dump(Engine& engine);

    // Every command, in the order the README lists them.
    static std::span<const ScriptCommand> Commands();

private:
    // Frames a command has queued: `count` frames with the finger as it was when queued.
    struct Queued {
        InputState input;
        long long count = 1;
    };
    // Carries out one command line; false with `why` when it cannot.
    bool Execute(const std::vector<std::string>& words, std::string& why);
    // The commands' actions.
    bool Wait(const std::vector<std::string>& args, std::string& why);
    bool Frames(const std::vector<std::string>& args, std::string& why);
    bool Press(const std::vector<std::string>& args, std::string& why);
    bool Move(const std::vector<std::string>& args, std::string& why);
    bool Release(const std::vector<std::string>& args, std::string& why);
    bool Tap(const std::vector<std::string>& args, std::string& why);
    bool Drag(const std::vector<std::string>& args, std::string& why);
    bool Back(const std::vector<std::string>& args, std::string& why);
    bool Wheel(const std::vector<std::string>& args, std::string& why);
    bool PressKey(const std::vector<std::string>& args, std::string& why);
    bool Type(const std::vector<std::string>& args, std::string& why);
    bool Paste(const std::vector<std::string>& args, std::string& why);
    bool Pause(const std::vector<std::string>& args, std::string& why);
    bool Today(const std::vector<std::string>& args, std::string& why);
    bool Resize(const std::vector<std::string>& args, std::string& why);
    bool Screenshot(const std::vector<std::string>& args, std::string& why);
    bool DumpTo(const std::vector<std::string>& args, std::string& why);
    bool Quit(const std::vector<std::string>& args, std::string& why);
    void Queue(long long frames = 1);  // frames with the script's finger as it is now
    bool Locate(const std::string& name, float& x, float& y, std::string& why) const;
    void FingerAt(float x, float y);
    void Start(std::unique_ptr<ScriptReader> reader, Ending ending, Dumps dumps);
    void Fail(int line, const std::string& why);
    void Finish(int status);

    Engine& engine_;
    InputState input_;
    std::string error_;
    std::unique_ptr<ScriptReader> reader_;  // null when no run is going on
    std::vector<Queued> queue_;             // front first (erased as it runs; queues stay short)
    int line_ = 0;
    int status_ = 0;
    Ending ending_ = Ending::Quit;
    Dumps dumpMode_ = Dumps::Written;
    std::vector<std::string> dumps_;
};

}  // namespace vl
