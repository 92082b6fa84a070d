// TitleScreen: the calendar share of the title scene -- bringing the date and the puzzle of the
// day up to date at every start, the daily reset, and the once-a-second watch for a new day.
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "title_scene/TitleScreen.h"

void TitleScreen::UpdateTodaysDate() {
    vl::Engine& engine = scene()->engine();
    const vl::Date today = engine.calendar().Today();
    game.progress.todaysDate = today;
    SetSelectorMinMax();
    DailyPuzzleCalendar::UpdateCalendar(game, today);
    UpdatePOTDDisplay();
    InitializePuzzleBrowser();
}

void TitleScreen::ResetAllPOTDScores() {
    DailyPuzzleCalendar::ResetAllPOTDScores(game);
    UpdatePOTDDisplay();
}

void TitleScreen::StartDayWatcher() {
    dayWatcherRoutine = scene()->StartRoutine(1.0f, [this] { CheckForNewDay(); });
}

void TitleScreen::CheckForNewDay() {
    const vl::Date today = scene()->engine().calendar().Today();
    bool reloading = false;
    if (game.progress.todaysDate != today) {
        const ControlMode mode = game.handOver.titleScreenControlMode;
        if (mode == TITLE_SCREEN_ACTIVE || mode == BROWSING_PUZZLES) {
            GoToScene("TitleScreenScene");
            reloading = true;
        } else if (mode < GENERIC_DIALOG_ACTIVE || mode > SETTINGS_ACTIVE) {
            vl::Log("ERROR: Unknown titleScreenControlMode " + std::to_string(vl::CodeOf(mode)) +
                    " when  new day found in  CheckForNewDay()");
        }
    }
    StoreAllUnsavedKeys(game.progress);
    // Once the reload is asked for, this scene's last frame is running: no further checks.
    if (!reloading) StartDayWatcher();
}
