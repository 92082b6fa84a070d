#pragma once
// Drives the game from a script, one command a line, through the same frame step as the window
// loop (StepFrame). A line that cannot be carried out stops the run with "script:LINE: reason"
// on stderr and exit status 2; at the end of the script the game quits as `quit` does (a pause,
// a key store save). Coordinates are scene units; NAME is the first shown object with that name
// in creation order, or a path of names joined by "/". Lines are read and carried out one at a
// time (ScriptReader), so a script may come from a pipe.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Json.h"

namespace vl {

class Engine;
class GameObject;
class ScriptReader;

class ScriptDriver {
public:
    explicit ScriptDriver(Engine& engine) : engine_(engine) {}

    // Runs a script file / script text. Returns the process exit status.
    int RunFile(const std::string& path);
    int RunText(const std::string& text);
    // The last "script:LINE: reason" message, empty when the run went through.
    const std::string& Error() const { return error_; }

    // The state of the engine as the `dump` command writes it.
    static Json Dump(Engine& engine);

private:
    // Carries out one command; false with `why` when it cannot.
    bool Execute(const std::vector<std::string>& words, std::string& why);
    bool Frame();  // one frame with the script's finger; false once the game stopped
    bool Frames(long long n);
    bool Locate(const std::string& name, float& x, float& y, std::string& why) const;
    void FingerAt(float x, float y);
    int Run(ScriptReader& reader);
    int Fail(int line, const std::string& why);
    int Finish(int status);

    Engine& engine_;
    InputState input_;
    std::string error_;
};

}  // namespace vl
