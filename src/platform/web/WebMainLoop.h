#pragma once
// The frame loop of a page: the browser calls Tick once per animation frame, and each tick runs
// exactly one frame (StepFrame), with whatever input the backend gives it. When the game quits
// (its quit prompt), the loop stops and the page says so. While nothing is drawn the loop rests
// on a slow timer instead of the animation frames (see Pace), so a still screen costs the page
// next to nothing; a backend whose frames are wanted at once (Backend::Unpaced) keeps it awake.

namespace vl {

class Engine;

class WebMainLoop {
public:
    explicit WebMainLoop(Engine& engine) : engine_(engine) {}
    WebMainLoop(const WebMainLoop&) = delete;
    WebMainLoop& operator=(const WebMainLoop&) = delete;

    // Hands the loop to the browser; does not return (the frames go on from the page).
    [[noreturn]] void Run();
    void Tick();
    // Frames come every animation frame again (the player touched, typed or resized).
    void Wake();

private:
    // Chooses the pace of the next frames from what this one drew (`now`: when it began, ms).
    void Pace(double now);

    Engine& engine_;
    bool firstFrameTold_ = false;
    bool resting_ = false;     // ticking on a slow timer while nothing is drawn
    int restFrames_ = 0;       // animation frames in a row that drew nothing
    double lastRestDraw_ = 0;  // when a frame at rest last drew, ms
};

}  // namespace vl

// The page calls this on the player's touch, key or a resize, and the game when a script starts:
// the next frames come at the display's pace again.
extern "C" void versilo_wake();
