#pragma once
// What differs between the places the game runs in a window, chosen when the game is linked:
// how the window backend is made and who owns the frame loop. On the desktop (sdl/DesktopHost)
// it is an SDL window and a loop of our own; in a browser (web/WebHost) it is the page's canvas
// and the browser's animation frames.
#include <memory>
#include <string>

namespace vl {

class Backend;
class Engine;

// The window backend, or null with the reason in *error when none can be opened.
std::unique_ptr<Backend> CreateWindowBackend(Engine& engine, std::string* error);

// Runs frames from the backend until the game quits and returns the exit status. A host whose
// frames come from elsewhere (a browser) hands the frame step over and does not return.
int RunFrameLoop(Engine& engine);

// The name of the platform the game says it runs on ("Linux", "Web").
std::string HostPlatformName();

// What the quit prompt asks: a desktop program closes, a page cannot close itself and leaves the
// game instead.
std::string HostQuitQuestion();

// Starts the user's own program for a web address or mail link (xdg-open on the desktop) and
// gives its process id; false when there is none to start (a browser opens links itself).
bool StartUrlOpener(const std::string& url, int& pid);

}  // namespace vl
