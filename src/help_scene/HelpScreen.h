#pragma once
// HelpScreen: the one controller of "HelpScene". Six pages hang on one vertical strip; the player
// turns them by dragging the page background (a push of more than minPushToTurnPage turns one
// page, less springs back) or by tapping one of six index buttons, and leaves with the done button
// or the back key, returning to the scene recorded in SceneHandOver::menuCallOrigin. It is made
// with the run's GameState, which outlives it; the scene's authoring code (HelpSceneAuthoring)
// hands it every object reference before Start. The pages' pictures draw in its board palette.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board_view/BoardPalette.h"
#include "platform/Math.h"
#include "platform/SceneController.h"
#include "widgets/TweenHelper.h"

namespace vl {
class AudioSource;
class GameObject;
struct Ray;
}  // namespace vl
class GameState;

class HelpScreen : public vl::SceneController {
public:
    // What the touch in progress started on.
    enum class ObjectType : int32_t {
        NOT_PRESSED = -1,
        NOTHING = 0,
        DONE_BUTTON = 1,
        PAGE_BACKGROUND = 2,
        INDEX_BUTTON = 3,
    };
    using enum ObjectType;

    static constexpr int TOTAL_PAGES = 6;
    static constexpr float pageSpacing = 1.96f;        // scene units between pages on the strip
    static constexpr float minPushToTurnPage = 0.25f;  // scene units
    static constexpr float pixelsPerUnit = 450.0f;     // finger pixels per unit of strip movement
    static constexpr float rayReach = 100.0f;
    static constexpr float pageTurnSeconds = 1.0f;
    static constexpr vl::Color colorInactiveTab{0.807843f, 0.831373f, 0.839216f, 1};
    static inline const std::string kScrollTag = "helpScroll";

    explicit HelpScreen(GameState& game);

    // The run's state, the pictures' palette (by the colour-blind-safe setting) and the shroud.
    GameState& game;
    BoardPalette palette;
    TweenHelper dialogs;

    // Scene objects (all required).
    vl::GameObject* doneButton = nullptr;
    vl::GameObject* helpScroll = nullptr;
    vl::GameObject* pageBackground = nullptr;
    vl::GameObject* shroud = nullptr;
    vl::GameObject* loadingText = nullptr;
    vl::GameObject* controllerObject = nullptr;  // carries the scene's audio sources
    std::vector<vl::AudioSource*> sourceArray;
    std::array<vl::GameObject*, TOTAL_PAGES> indexButton{};

    // Per-visit state.
    ObjectType objectTypePressed = NOT_PRESSED;
    int indexButtonPressed = -1;
    int currentPageNum = 0;
    float lastMouseY = 0;
    float deltaY = 0;

    void Start() override;
    void Update() override;
    void Dump(vl::Json& out) const override;
    // The same page, the strip where it was (a page turn finishes its way), a page drag goes on.
    bool CarryOver(vl::SceneController& previous) override;

    void LeaveHelp();
    void AnimateToPage(int newPageNum);
    void GoToScene(const std::string& sceneTitle);

private:
    void ProcessMouseButtonDown(const vl::Ray& ray);
    void ProcessMouseDrag();
    void ProcessMouseButtonUp(const vl::Ray& ray);
    // Touch height in screen pixels, measured upwards from the bottom edge.
    float TouchHeight() const;
};
