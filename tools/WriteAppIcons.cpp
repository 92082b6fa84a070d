// Writes the game's icons for the web page and its manifest as PNG files:
//   versilo_app_icons FONT_DIR OUT_DIR
// favicon-32.png and icon-192/512.png show the tile alone; icon-maskable-512.png and
// apple-touch-icon.png (180) stand it on the sky, for home screens that cut their own shape.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/draw/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: versilo_app_icons FONT_DIR OUT_DIR\n");
        return 2;
    }
    const std::string fonts = argv[1], out = argv[2];
    struct Icon {
        const char* file;
        int size;
        vl::AppIcon::Backing backing;
    } icons[] = {
        {"favicon-32.png", 32, vl::AppIcon::Backing::None},
        {"icon-192.png", 192, vl::AppIcon::Backing::None},
        {"icon-512.png", 512, vl::AppIcon::Backing::None},
        {"icon-maskable-512.png", 512, vl::AppIcon::Backing::Sky},
        {"apple-touch-icon.png", 180, vl::AppIcon::Backing::Sky},
    };
    int status = 0;
    for (const Icon& icon : icons) {
        const std::string path = out + "/" + icon.file;
        SDL_Surface* s = vl::AppIcon::Render(icon.size, fonts, icon.backing);
        if (!s || IMG_SavePNG(s, path.c_str()) != 0) {
            std::fprintf(stderr, "versilo_app_icons: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            status = 1;
        }
        if (s) SDL_FreeSurface(s);
    }
    return status;
}
