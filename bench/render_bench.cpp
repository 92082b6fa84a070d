// Drawing cost of a busy board frame: about three hundred stacked tiles and cells with letters.
// BM_DrawBusyBoard fills a 1280x720 software surface (the headless screenshot path);
// BM_BusyBoardGeometry builds the same frame's triangles with no renderer behind them, which is
// the part a window frame pays on the CPU before the GPU fills it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/draw/SceneRenderer.h"

namespace {

void BuildBoard(vl::Scene& s) {
    vl::GameObject* bg = s.CreateObject("bg");
    bg->localPosition = {0, 0, 5};
    vl::SpriteLook back;
    back.width = 4;
    back.height = 2;
    back.fill = {0.1f, 0.3f, 0.35f, 1};
    back.accent = {0.05f, 0.15f, 0.2f, 1};
    bg->AddComponent<vl::Sprite>(back);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 26; ++c) {
            vl::GameObject* o = s.CreateObject("piece");
            o->localPosition = {-1.6f + 0.125f * static_cast<float>(c), 0.85f - 0.14f * static_cast<float>(r), -0.1f};
            vl::SpriteLook look;
            look.shape = (r + c) % 2 ? vl::Shape::Tile : vl::Shape::Cell;
            look.width = 0.1f;
            look.height = 0.11f;
            look.stack = 1 + (r * 7 + c) % 5;
            look.ring = c % 7 == 0;
            look.fill = {0.91f, 0.9f, 0.86f, 1};
            o->AddComponent<vl::Sprite>(look);
            vl::GameObject* l = s.CreateObject("letter", o);
            l->localPosition = {0, 0, -0.01f};
            auto* t = l->AddComponent<vl::TextMesh>();
            t->text = std::string(1, static_cast<char>('A' + (r * 5 + c) % 26));
            t->size = 0.07f;
            t->bold = true;
            t->color = {0.1f, 0.06f, 0.03f, 1};
            t->Commit();
        }
}

void DrawBoard(benchmark::State& state, bool fill) {
    vl::Options o;
    o.headless = true;
    o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
    vl::Engine engine(o);
    engine.RegisterScene("Board", BuildBoard);
    engine.LoadSceneNow("Board");
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        vl::SceneRenderer renderer(fill ? r : nullptr, vl::FontDirOf(engine));
        for (auto _ : state) {
            renderer.Draw(engine.CurrentScene(), 1280, 720);
            SDL_RenderPresent(r);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}
void BM_DrawBusyBoard(benchmark::State& state) { DrawBoard(state, true); }
void BM_BusyBoardGeometry(benchmark::State& state) { DrawBoard(state, false); }
BENCHMARK(BM_DrawBusyBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyBoardGeometry)->Unit(benchmark::kMillisecond);

}  // namespace
