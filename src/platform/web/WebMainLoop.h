#pragma once
// The frame loop of a page: the browser calls Tick once per animation frame, and each tick runs
// exactly one frame, from the player's finger or, while the page runs a script
// (window.versiloScript), from the script's. A script runs in those same real frames, one frame a
// tick, and leaves the game running when it ends; its dumps and its error go back to the page.
// When the game quits (its quit prompt), the loop stops and the page says so. While nothing is
// drawn the loop rests on a slow timer instead of the animation frames (see Pace), so a still
// screen costs the page next to nothing.
#include <string>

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
    bool StartScript(std::string text);
    // Frames come every animation frame again (the player touched, typed or resized).
    void Wake();

private:
    void ScriptEnded();
    // Chooses the pace of the next frames from what this one drew (`now`: when it began, ms).
    void Pace(double now);

    Engine& engine_;
    ScriptDriver driver_;
    bool firstFrameTold_ = false;
    bool resting_ = false;     // ticking on a slow timer while nothing is drawn
    int restFrames_ = 0;       // animation frames in a row that drew nothing
    double lastRestDraw_ = 0;  // when a frame at rest last drew, ms
};

}  // namespace vl
