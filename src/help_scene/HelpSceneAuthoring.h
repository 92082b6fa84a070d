#pragma once
// HelpSceneAuthoring: builds "HelpScene" as a scene file would: the page background (the drag
// area), the strip with its six pages, the index tabs "ButtonIndex1".."ButtonIndex6", the done
// button, the shroud and the loading caption, and the HelpScreen controller wired to them.
namespace vl {
class Scene;
}
class GameState;

class HelpSceneAuthoring {
public:
    static void Build(vl::Scene& scene, GameState& state);
};
