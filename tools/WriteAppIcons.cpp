// Writes the game's icons as PNG files:
//   versilo_app_icons FONT_DIR OUT_DIR             the web page's and its manifest's
//   versilo_app_icons --hicolor FONT_DIR OUT_DIR   the desktop's, OUT_DIR/NxN/apps/versilo.png
// favicon-32.png and icon-192/512.png show the tile alone; icon-maskable-512.png and
// apple-touch-icon.png (180) stand it on the sky, for home screens that cut their own shape. The
// desktop's icon theme (hicolor) gets the tile alone in the sizes menus and docks ask for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/draw/AppIcon.h"

int main(int argc, char** argv) {
    const bool hicolor = argc == 4 && std::string(argv[1]) == "--hicolor";
    if (argc != 3 && !hicolor) {
        std::fprintf(stderr, "usage: versilo_app_icons [--hicolor] FONT_DIR OUT_DIR\n");
        return 2;
    }
    const std::string fonts = argv[hicolor ? 2 : 1], out = argv[hicolor ? 3 : 2];
    struct Icon {
        std::string file;
        int size;
        vl::AppIcon::Backing backing;
    };
    std::vector<Icon> icons;
    if (hicolor) {
        for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size) + "/apps";
            std::error_code ec;
            std::filesystem::create_directories(out + "/" + dir, ec);
            icons.push_back({dir + "/versilo.png", size, vl::AppIcon::Backing::None});
        }
    } else {
        icons = {
            {"favicon-32.png", 32, vl::AppIcon::Backing::None},
            {"icon-192.png", 192, vl::AppIcon::Backing::None},
            {"icon-512.png", 512, vl::AppIcon::Backing::None},
            {"icon-maskable-512.png", 512, vl::AppIcon::Backing::Sky},
            {"apple-touch-icon.png", 180, vl::AppIcon::Backing::Sky},
        };
    }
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
