#pragma once
// TitleScreenAuthoring: the scene file of "TitleScreenScene". Build authors every object of the
// title screen (sky, clouds, the logo carrying the credits, the daily-puzzle card, the buttons, the
// coin display, the version text), its dialogs, the shroud and the loading caption, and an empty
// browser group for the browser's own authoring code to fill; then it makes the TitleScreen
// controller and hands it every object under the controller's field names.
namespace vl {
class Scene;
}

class TitleScreen;

class TitleScreenAuthoring {
public:
    static void Build(vl::Scene& scene);
    // Hook for the browser's authoring code: called by Build after the title screen's own objects
    // exist and before the controller starts. Defined with the browser; may author nothing.
    static void BuildBrowser(vl::Scene& scene, TitleScreen& controller);
};
