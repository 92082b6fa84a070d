#pragma once
// The one frame step of the game, shared by the window, the headless run and the browser's
// frames: each frame reads the backend's events, runs Engine::Frame and presents. It knows
// nothing of what gives the backend its input (a player, or a script through ScriptedBackend). SIGINT,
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

// One frame. The backend's events and frame duration are used; while the window is minimised, or
// when the backend has no frame to give (Backend::FrameDue), no frame runs at all. With `given`
// input (a test that moves the finger itself), that input replaces the device's and the frame
// lasts exactly 1/60 s. Returns false once the engine has stopped.
bool StepFrame(Engine& engine, const InputState* given = nullptr);

}  // namespace vl
