#pragma once
// The game's icon, drawn like its art: one ivory letter tile bearing a "V". The window shows it
// alone; a home screen, which cuts icons to its own shape, gets it standing on the title
// screen's sky, small enough to stay whole inside any such shape.
#include <string>

struct SDL_Surface;

namespace vl {

class AppIcon {
public:
    enum class Backing {
        None,  // the tile on transparency (a window icon, a favicon)
        Sky,   // the tile on a full square of sky (a home screen icon)
    };
    // A size x size ARGB8888 surface the caller frees, or null when it cannot be made.
    static SDL_Surface* Render(int size, const std::string& fontDir, Backing backing);
};

}  // namespace vl
