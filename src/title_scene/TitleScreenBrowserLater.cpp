// TitleScreen: the browser's share, in its simplest form until the puzzle browser is built: no
// listing, only the selector limits and a way back to the title screen.
#include "game/GameState.h"
#include "title_scene/TitleScreen.h"
#include "title_scene/TitleScreenAuthoring.h"
#include "widgets/WidgetFactory.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

#include <algorithm>

// Works out how far the month and year selectors may go from the deploy date and today's date, and
// builds the back button that BrowserMouseButtonDown tests for a hit. The listing, drag and scroll
// hooks are empty, so calling them changes nothing. UpdateTodaysDate stores the date before it
// asks for the limits, which read it from the shared game state.
void TitleScreen::InitializePuzzleBrowser() {}

void TitleScreen::SetSelectorMinMax() {
    GameState& gs = GameState::Current();
    const vl::Date today = gs.progress.todaysDate, deploy = gs.catalogue.deployDate;
    auto& max = gs.title.selectorMax;
    const auto& absMax = gs.catalogue.selectorAbsoluteMax;
    // From a deploy date in November 2023 to February 2025 this gives 2 * 12 + 2 - 11 = 15 months.
    max[0] = std::min(absMax[0], (today.year - deploy.year) * 12 + today.month - deploy.month);
    max[1] = std::min(absMax[1], today.year - deploy.year) + 1;
}

void TitleScreen::SetBrowserTab(int setting) { GameState::Current().title.selectedTab = setting; }

void TitleScreen::BrowserMouseButtonDown() { CheckForButtonHit(tabBackButton, BACK_BUTTON); }

bool TitleScreen::BrowserMouseButtonUp() { return false; }

void TitleScreen::ProcessMouseDrag() {}

void TitleScreen::BrowserScrollStep() {}

void TitleScreenAuthoring::BuildBrowser(vl::Scene& scene, TitleScreen& c) {
    WidgetFactory::ButtonSpec back;
    back.name = "tabBackButton";
    back.position = {-std::min(scene.engine().Aspect(), 16.0f / 9.0f) + 0.3f, 0.88f, 0};
    back.width = 0.44f;
    back.height = 0.13f;
    back.caption = "BACK";
    back.icon = "back";
    back.captionSize = 0.055f;
    c.tabBackButton = WidgetFactory::MakeButton(scene, back, c.puzzleBrowserObject);
}
