#pragma once
// The frame loop of a page: the browser calls Tick once per animation frame, and each tick runs
// exactly one frame, from the player's finger or, while the page runs a script
// (window.versiloScript), from the script's. A script runs in those same real frames, one frame a
// tick, and leaves the game running when it ends; its dumps and its error go back to the page.
// When the game quits (its quit prompt), the loop stops and the page says so.
#include "platform/ScriptDriver.h"

namespace vl {

class Engine;

class WebMainLoop {
public:
    explicit WebMainLoop(Engine& engine) : engine_(engine), driver_(engine) {}
    WebMainLoop(const WebMainLoop&) = delete;
    WebMainLoop& operator=(const WebMainLoop&) = delete;

    // Hands the loop to the browser; does not return (the frames go on from the page).
    [[noreturn]] void Run();
    void Tick();
    // Starts a script from the page; false when one is already running or the game has ended.
    bool StartScript(const char* text);

private:
    void ScriptEnded();

    Engine& engine_;
    ScriptDriver driver_;
    bool firstFrameTold_ = false;
};

}  // namespace vl
