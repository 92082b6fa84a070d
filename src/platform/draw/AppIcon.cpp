#include "platform/draw/AppIcon.h"

#include <SDL.h>

#include "platform/SpriteLook.h"
#include "platform/draw/LookPainter.h"
#include "platform/draw/Painter.h"
#include "platform/draw/TextCache.h"

namespace vl {

namespace {
// The title screen's sky, top and bottom.
constexpr Color kSkyTop{0.45f, 0.74f, 0.90f, 1};
constexpr Color kSkyBottom{0.86f, 0.95f, 0.98f, 1};
}  // namespace

SDL_Surface* AppIcon::Render(int size, const std::string& fontDir, Backing backing) {
    const float n = static_cast<float>(size);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    SDL_FillRect(icon, nullptr, 0);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(icon);
    if (!r) return icon;
    {
        Painter p(r);
        // The tile's height in pixels; on the sky it keeps inside the middle 60 %, which every
        // home screen shape leaves whole.
        const float k = n * (backing == Backing::Sky ? 0.52f : 0.74f);
        if (backing == Backing::Sky) {
            p.SetTransform({n, 0, 0, -n, n / 2.0f, n / 2.0f});
            p.FillPathHard({{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}, Paint(kSkyTop, kSkyBottom, 0.5f, -0.5f));
        }
        // Look units of one tile height to pixels, y up, the tile a little low so its stack fits.
        p.SetTransform({k, 0, 0, -k, n / 2.0f, n * 0.52f});
        SpriteLook tile;
        tile.shape = Shape::Tile;
        tile.width = 0.9f;
        tile.height = 1.0f;
        tile.fill = {1.0f, 0.985f, 0.94f, 1};
        tile.accent = {0.80f, 0.70f, 0.54f, 1};
        LookPainter(p).Draw(tile, Color::White());
        TextCache text(r, fontDir);
        if (const TextCache::Block* b = text.Get("V", k * 0.62f, true, 0); b && !b->lines.empty() && b->lines[0].tex) {
            const auto& l = b->lines[0];
            float u = 0.62f / static_cast<float>(b->lineH);
            float w = static_cast<float>(l.w) * u, h = static_cast<float>(l.h) * u, cy = 0.115f;
            Pt q[4] = {{-w / 2, cy + h / 2}, {w / 2, cy + h / 2}, {w / 2, cy - h / 2}, {-w / 2, cy - h / 2}};
            p.TexturedQuad(l.tex, q, {0.105882f, 0.062745f, 0.035294f, 1});
        }
        p.Flush();
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return icon;
}

}  // namespace vl
