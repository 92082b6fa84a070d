// TitleScreen: the statistics dialog (solved puzzles, stars, times by difficulty, the daily
// streak) and the settings dialog, each raised by its round button and closed by its button or
// the back key.
#include <string>

#include "core/DailyPuzzleCalendar.h"
#include "core/PlayerStats.h"
#include "core/PuzzleScoring.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "title_scene/TitleScreen.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"

namespace {

// Fills and raises the statistics and settings dialogs, and leads back from them. Each opener
// refreshes the contents, brings the box on screen and keeps the current control mode in the
// shared hand-over before setting its own; CloseDialog restores that mode. Statistics text passes
// through SetTextOf, which ignores a missing child and commits a mesh only when its text differs.
void SetTextOf(vl::GameObject* root, const std::string& name, const std::string& text) {
    vl::GameObject* obj = root ? root->FindChild(name) : nullptr;
    auto* mesh = obj ? obj->GetComponent<vl::TextMesh>() : nullptr;
    if (!mesh || mesh->CommittedText() == text) return;
    mesh->text = text;
    mesh->Commit();
}

// A time of the record, or dashes for a difficulty not timed yet.
std::string Clock(int32_t seconds) { return seconds < 0 ? "--:--" : PuzzleScoring::TimeDisplay(static_cast<float>(seconds)); }

}  // namespace

void TitleScreen::FillStats() {
    const ProgressState& pg = game.progress;
    const PlayerStats& s = pg.stats;
    SetTextOf(statsDialogBox, "statsSolvedDailyValue", std::to_string(s.Solved(PlayerStats::KIND_DAILY)));
    SetTextOf(statsDialogBox, "statsSolvedPackValue", std::to_string(s.Solved(PlayerStats::KIND_PACK)));
    SetTextOf(statsDialogBox, "statsSolvedStarterValue", std::to_string(s.Solved(PlayerStats::KIND_STARTER)));
    SetTextOf(statsDialogBox, "statsStarsValue",
              std::to_string(s.stars) + " of " + std::to_string(s.StarsPossible()));
    static const char* rows[] = {"Easy", "Medium", "Hard"};
    // Difficulties count from 1 but the row names from 0, so d = 2 fills statsAverageMediumValue
    // and statsBestMediumValue.
    for (int d = 1; d <= 3; ++d) {
        SetTextOf(statsDialogBox, std::string("statsAverage") + rows[d - 1] + "Value", Clock(s.AverageSeconds(d)));
        SetTextOf(statsDialogBox, std::string("statsBest") + rows[d - 1] + "Value", Clock(s.BestSeconds(d)));
    }
    // The day is read afresh from the calendar, because progress.todaysDate keeps the old day
    // after midnight until UpdateTodaysDate runs again.
    const int today = DailyPuzzleCalendar::DayNumber(scene()->engine().calendar().Today());
    SetTextOf(statsDialogBox, "currentStreakValue", std::to_string(s.CurrentStreak(today)));
    SetTextOf(statsDialogBox, "longestStreakValue", std::to_string(s.longestStreak));
}

void TitleScreen::OpenStats() {
    if (!statsDialogBox) return;
    FillStats();
    // A shrink still running from the last close is dropped without being completed, since
    // completing it would hide the box being raised.
    scene()->tweens().Stop(TweenHelper::TagOf(statsDialogBox), false);
    dialogs.BringOnScreen(statsDialogBox);
    SceneHandOver& handOver = game.handOver;
    // One slot holds the mode to return to, so it must be filled before the current mode is
    // overwritten on the next line.
    handOver.titleScreenPreviousControlMode = handOver.titleScreenControlMode;
    handOver.titleScreenControlMode = STATS_ACTIVE;
    keyFocus = -1;
}

void TitleScreen::OpenSettings() {
    if (!settings.box) return;
    settings.Refresh();
    scene()->tweens().Stop(TweenHelper::TagOf(settings.box), false);
    dialogs.BringOnScreen(settings.box);
    SceneHandOver& handOver = game.handOver;
    handOver.titleScreenPreviousControlMode = handOver.titleScreenControlMode;
    handOver.titleScreenControlMode = SETTINGS_ACTIVE;
    // With -1 the next key press takes the default focus, which in this mode is the last entry of
    // the list, the done button.
    keyFocus = -1;
}

void TitleScreen::CloseDialog(vl::GameObject* dialog) {
    dialogs.SendOffScreen(dialog);
    SceneHandOver& handOver = game.handOver;
    handOver.titleScreenControlMode = handOver.titleScreenPreviousControlMode;
    keyFocus = -1;
}

void TitleScreen::SettingsRowReleased(int row) {
    settings.Toggle(SettingsDialog::RowSetting(row));
    ShowSoundButtons();
}
