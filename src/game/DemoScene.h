#pragma once
// Authors the engine's demo scene: a backdrop, a few shapes, a caption and a tappable button.
namespace vl {
class Scene;
}

void BuildDemoScene(vl::Scene& scene);
