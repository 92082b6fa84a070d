#pragma once
// PuzzleBrowserAuthoring: the scene file's share for the puzzle browser. Build authors, inside the
// browser group the title scene's authoring made, the header (the frame with the back button, the
// three tabs and the selector with its progress display), the panel behind the listing, the scroll
// bar pair and the bar template every listing bar is copied from, and hands them to the browser
// under its field names. It draws in the title scene's colours (TitleScreenAuthoring).
namespace vl {
class GameObject;
class Scene;
}  // namespace vl
class PuzzleBrowser;

class PuzzleBrowserAuthoring {
public:
    // `coinDisplay` is the title scene's coin display, which the browser's header makes room for.
    static void Build(vl::Scene& scene, PuzzleBrowser& browser, vl::GameObject* coinDisplay);
};
