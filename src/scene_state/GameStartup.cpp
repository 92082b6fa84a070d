#include "scene_state/GameStartup.h"

#include <cassert>

#include "widgets/SettingsDialog.h"

#include "core/AppStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "platform/Engine.h"
#include "scene_state/GameState.h"

bool GameStartup::DoWhenAppStartsUp(GameState& gs, vl::Engine& engine) {
    // main loads the catalogue before the key store opens; a run without main (a test) loads it here.
    const std::string fault = gs.catalogue.loaded ? std::string() : AppStartup::LoadCatalogue(gs.catalogue, engine.resources());
    if (!fault.empty()) {
        vl::Log(fault);
        engine.SetExitStatus(3);
        engine.Quit();
        return false;
    }
    gs.progress.versionPlatform = vl::Engine::PlatformName();
    SceneHandOver& ts = gs.handOver;
    ts.selectedTab = BrowserTab::TAB_STARTER_PACK;
    ts.selectorSetting = {-1, -1, -1};
    ts.selectorMin = {0, 0, 0};
    ts.selectorMax = {0, 0, 0};
    // Setting 0 of the pack tab is the extra packs, so its years count from 1.
    ts.selectorMax[1] += 1;
    AppStartup::ReadStateAndUpgrade(gs, engine.SystemPrefersReducedMotion());
    engine.SetReducedMotion(gs.progress.reducedMotion);
    engine.SetDarkTheme(SettingsDialog::WantsDark(gs.progress, engine));
    gs.progress.startedUp = true;
    return true;
}

bool GameStartup::StartUpWithoutTitleScene(GameState& state, vl::Engine& engine) {
    if (!state.progress.startedUp) {
        vl::Log("ERROR: the calendar is brought up to date before the game's start-up has run");
        assert(!"StartUpWithoutTitleScene before DoWhenAppStartsUp");
        return false;
    }
    DailyPuzzleCalendar::UpdateCalendar(state, engine.calendar().Today());
    StoreAllUnsavedKeys(state.progress);
    return true;
}
