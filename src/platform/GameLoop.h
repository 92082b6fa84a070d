#pragma once
// The one frame step of the game, shared by the window, the headless run and whatever drives it
// (the host's frame loop, a script): each frame reads events (or input given by the caller), runs
// Engine::Frame and presents. It knows nothing of what gives it input. SIGINT,
// SIGTERM and SIGHUP only raise a flag here; the loop turns it into Engine::Quit, as closing the
// window does.
#include "platform/Input.h"

namespace vl {

class Engine;

// Installs the SIGINT/SIGTERM/SIGHUP handlers (idempotent).
void InstallStopSignals();
// Makes a write past the file-size limit fail instead of killing the process (SIGXFSZ ignored).
void IgnoreFileSizeLimit();
bool StopRequested();
void ClearStopRequest();  // for tests

// One frame. With `scripted` (a script's finger), that input replaces the device's and the frame lasts exactly
// 1/60 s; without, the backend's events and frame duration are used, and while the window is
// minimised no frame runs at all. Returns false once the engine has stopped.
bool StepFrame(Engine& engine, const InputState* scripted = nullptr);

}  // namespace vl
