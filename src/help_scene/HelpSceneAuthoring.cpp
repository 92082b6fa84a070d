#include "help_scene/HelpSceneAuthoring.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board_view/BoardPieces.h"
#include "help_scene/HelpPages.h"
#include "help_scene/HelpScreen.h"
#include "help_scene/PageIndicator.h"
#include "help_scene/PageWindow.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "widgets/WidgetFactory.h"
#include "scene_state/GameState.h"

namespace {

// Where the pages end and the side columns begin; the drag area never reaches the buttons.
constexpr float kDragHalfWidth = 1.2f;
constexpr float kDesignHalfWidth = 1.7778f;  // half the width of a 16:9 screen
constexpr float kColumnInset = 0.27f;         // side column centres from the screen edge
constexpr float kTabSize = 0.18f;
constexpr float kTabSpacing = 0.215f;
constexpr float kFirstTabY = 0.5375f;
// Portrait: the card's half width and a margin, and the rows above the card.
constexpr float kPortraitHalfWidth = HelpPages::PORTRAIT_CARD_WIDTH / 2 + 0.06f;
constexpr float kPortraitTabY = HelpPages::PORTRAIT_CARD_HEIGHT / 2 + 0.17f;
constexpr float kPortraitTabStep = 0.26f;
constexpr float kPortraitTopY = 1.55f;
constexpr float kPortraitHalfHeight = 1.53f;

// Icons of the six pages, in page order.
const char* const kPageIcons[HelpScreen::TOTAL_PAGES] = {"info", "play", "reset", "quote", "star", "hint"};

}  // namespace

void HelpSceneAuthoring::Build(vl::Scene& scene, GameState& state) {
    // The scene is laid out for a 16:9 screen; a narrower one shows all of it, smaller. Scaling
    // the root keeps every distance the controller works in (page spacing, drag threshold) local.
    // A portrait screen has no room for the side columns: the tabs stand in a row above the page,
    // the heading and the done button above them, so the page can take the whole width.
    const float aspect = scene.engine().Aspect();
    const bool portrait = aspect < 1.0f;
    // Upright, the row of the heading and done button, the tabs and the tall card need
    // kPortraitHalfHeight above the centre: a screen less tall than that for its width draws
    // the layout smaller.
    const float fit = portrait ? std::min({1.0f, aspect / kPortraitHalfWidth, 1.0f / kPortraitHalfHeight})
                               : std::min(1.0f, aspect / kDesignHalfWidth);
    const float halfWidth = aspect / fit;   // half the screen's width in layout units
    const float halfHeight = 1.0f / fit;    // half its height
    const float columnX = portrait ? halfWidth - kColumnInset : kDesignHalfWidth - kColumnInset;
    const float cardHalfHeight = (portrait ? HelpPages::PORTRAIT_CARD_HEIGHT : HelpPages::CARD_HEIGHT) / 2;
    const float topY = portrait ? std::min(halfHeight - 0.11f, kPortraitTopY) : 0.8f;
    auto tabPosition = [&](int i) {
        const float k = static_cast<float>(i);
        return portrait ? vl::Vec3{kPortraitTabStep * (k - (HelpScreen::TOTAL_PAGES - 1) / 2.0f), kPortraitTabY, -0.1f}
                        : vl::Vec3{-columnX, kFirstTabY - kTabSpacing * k, -0.1f};
    };
    auto controller = std::make_unique<HelpScreen>(state);
    vl::GameObject* layout = scene.CreateObject("helpLayout");
    layout->localScale = vl::Vec3{fit, fit, 1};

    // The background covers the screen; its collider is authored at half the drag area (the
    // controller doubles it) and reaches in front of the pages so the ray meets it first.
    vl::GameObject* background = scene.CreateObject("pageBackground", layout);
    background->localPosition = vl::Vec3{0, 0, 0.5f};
    vl::SpriteLook sky;
    sky.shape = vl::Shape::Rect;
    sky.width = (std::max(aspect, kDesignHalfWidth) * 2 + 0.2f) / fit;
    sky.height = 2.2f / fit;
    sky.fill = vl::Color{0.12f, 0.45f, 0.52f, 1};
    sky.accent = vl::Color{0.09f, 0.36f, 0.44f, 1};
    background->AddComponent<vl::Sprite>(sky);
    background->AddComponent<vl::BoxCollider>()->size = vl::Vec3{kDragHalfWidth, 1.0f, 1.5f};
    controller->pageBackground = background;

    vl::GameObject* strip = scene.CreateObject("helpScroll", layout);
    strip->localPosition = vl::Vec3{0, 0, 0};
    controller->helpScroll = strip;
    const BoardPalette& palette = controller->palette;
    const vl::GameObject* tileTemplate = CreateTileTemplate(scene, palette, "HelpTileTemplate");
    const vl::GameObject* cellTemplate = CreateCellTemplate(scene, palette, "HelpCellTemplate");
    HelpPages::Build(scene, strip, tileTemplate, cellTemplate, palette, portrait);
    strip->AddComponent<PageWindow>()->pageSpacing = HelpScreen::pageSpacing;

    // Left column: the heading and the six tabs.
    WidgetFactory::TextDesign heading;
    heading.name = "HelpHeading";
    heading.text = "Help";
    heading.size = 0.1f;
    heading.color = WidgetFactory::kWhite;
    heading.bold = true;
    heading.position = vl::Vec3{-columnX, topY, -0.1f};
    WidgetFactory::MakeText(scene, heading, layout);
    for (int i = 0; i < HelpScreen::TOTAL_PAGES; ++i) {
        WidgetFactory::ButtonDesign tab;
        tab.name = "ButtonIndex" + std::to_string(i + 1);
        tab.position = tabPosition(i);
        tab.width = tab.height = kTabSize;
        tab.shape = vl::Shape::RoundedRect;
        tab.face = WidgetFactory::kCream;
        tab.rim = WidgetFactory::kCreamRim;
        tab.icon = kPageIcons[i];
        tab.iconColor = WidgetFactory::kTextColor;
        WidgetFactory::MakeButton(scene, tab, layout);
    }

    // The glow and pointer that follow the strip from tab to tab.
    vl::GameObject* indicator = scene.CreateObject("pageIndicator", layout);
    indicator->localPosition = tabPosition(0);
    indicator->localPosition.z = -0.05f;
    vl::SpriteLook glow;
    glow.shape = vl::Shape::RoundedRect;
    glow.width = glow.height = kTabSize + 0.065f;
    glow.fill = vl::Color{1, 1, 1, 0.32f};
    glow.corner = 0.3f;
    glow.offsetY = -0.008f;
    vl::SpriteLook pointer;
    pointer.shape = vl::Shape::Triangle;
    pointer.width = 0.07f;
    pointer.height = 0.055f;
    pointer.fill = WidgetFactory::kWhite;
    vl::GameObject* glowObj = scene.CreateObject("pageIndicatorGlow", indicator);
    glowObj->localPosition = vl::Vec3{0, 0, 0.1f};  // behind the tab
    glowObj->AddComponent<vl::Sprite>(glow);
    vl::GameObject* tip = scene.CreateObject("pageIndicatorPointer", indicator);
    // Beside the tab pointing left at it, or under it pointing up on a portrait screen.
    tip->localPosition = portrait ? vl::Vec3{0, -0.165f, 0} : vl::Vec3{0.165f, 0, 0};
    tip->localRotation = portrait ? vl::Vec3{0, 0, 0} : vl::Vec3{0, 0, 90};
    tip->AddComponent<vl::Sprite>(pointer);
    auto* follow = indicator->AddComponent<PageIndicator>();
    follow->strip = strip;
    follow->firstTabY = tabPosition(0).y;
    follow->tabSpacing = portrait ? 0.0f : kTabSpacing;
    follow->firstTabX = tabPosition(0).x;
    follow->tabStepX = portrait ? kPortraitTabStep : 0.0f;
    follow->pageSpacing = HelpScreen::pageSpacing;
    follow->pages = HelpScreen::TOTAL_PAGES;

    // Right column: done.
    WidgetFactory::ButtonDesign done;
    done.name = "doneButton";
    done.position = vl::Vec3{columnX - (portrait ? 0.05f : 0.0f), topY, -0.1f};
    done.width = 0.42f;
    done.height = 0.16f;
    done.face = WidgetFactory::kCoral;
    done.rim = WidgetFactory::kCoralRim;
    done.caption = "Done";
    controller->doneButton = WidgetFactory::MakeButton(scene, done, layout);

    WidgetFactory::TextDesign hint;
    hint.name = "TurnHint";
    hint.text = "Drag a page up or down to turn it";
    hint.size = 0.042f;
    hint.color = vl::Color{1, 1, 1, 0.85f};
    hint.maxWidth = 0.5f;
    if (portrait) hint.maxWidth = 1.6f;
    hint.position = portrait ? vl::Vec3{0, -(cardHalfHeight + 0.12f), -0.1f} : vl::Vec3{columnX, -0.75f, -0.1f};
    WidgetFactory::MakeText(scene, hint, layout);

    controller->shroud = WidgetFactory::MakeShroud(scene, controller->dialogs, "shroud");
    controller->loadingText = WidgetFactory::MakeLoadingCaption(scene, "loadingText");

    vl::GameObject* self = scene.CreateObject("HelpScreen");
    self->AddComponent<vl::AudioSource>();
    self->AddComponent<vl::AudioSource>();
    controller->controllerObject = self;

    scene.SetController(std::move(controller));
    WidgetFactory::KeepTextsReadable(scene);
}
