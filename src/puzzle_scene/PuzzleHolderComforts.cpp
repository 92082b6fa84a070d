// The puzzle scene's comforts: the victory dialog's spoiler-free share, the settings dialog opened
// from the menu, and the marks' palette.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/PuzzleCatalogue.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/PlayerStats.h"
#include "core/PlayerStatsKeys.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/TweenHelper.h"

namespace {
constexpr float kShareNoteSeconds = 2.5f;
}  // namespace

std::string PuzzleHolder::ShareText() const {
    const int id = game.handOver.selectedPuzzleNum;
    const bool daily = PlayerStatsKeys::KindOf(game.catalogue, id) == PlayerStats::KIND_DAILY;
    std::string date, pack;
    if (daily) {
        date = game.catalogue.deployDate.AddDays(id - game.catalogue.numArchivePuzzles).Iso();
    } else if (id / 10 < static_cast<int>(game.catalogue.puzzlePacks.size())) {
        pack = vl::U16ToUtf8(game.catalogue.puzzlePacks[static_cast<size_t>(id / 10)].packTitle);
    }
    const int today = DailyPuzzleCalendar::DayNumber(scene()->engine().calendar().Today());
    const bool made = ReturnPuzzleType(game.catalogue, id) == MADE_PUZZLE;
    if (made) pack = "puzzle";
    std::string text = PlayerStats::ShareText(daily, date, pack, vl::U16ToUtf8(selectedPuzzle->puzzleTitle), victory.StarsToGive(),
                                              FormatClock(play.Seconds()), game.progress.stats.CurrentStreak(today));
    // A player's own puzzle is in no catalogue: the result carries its link, for the next friend.
    if (made) {
        const std::string page = scene()->engine().PageAddress();
        text += "\n" + (page.empty() ? scene()->engine().options().webAddress : page) + "#" + game.catalogue.madePuzzleLink;
    }
    return text;
}

void PuzzleHolder::ShareResult() {
    switch (scene()->engine().Share(ShareText())) {
        case vl::ShareOutcome::Copied: ShowShareNote("Copied to the clipboard"); break;
        case vl::ShareOutcome::Shared:
        case vl::ShareOutcome::Logged: ShowShareNote("Shared!"); break;
        case vl::ShareOutcome::Failed: ShowShareNote("Could not share, sorry"); break;
    }
}

void PuzzleHolder::ShowShareNote(const std::string& note) {
    if (!shareNoteText) return;
    SetText(shareNoteText, note);
    shareNoteText->SetActive(true);
    // A note already on display has its own hide pending. Left running, the hide from a share at 0
    // s would cut off the note of a second share at 2 s after half a second.
    if (shareNoteRoutine) scene()->StopRoutine(shareNoteRoutine);
    vl::GameObject* text = shareNoteText;
    shareNoteRoutine = scene()->StartRoutine(kShareNoteSeconds, [this, text] {
        text->SetActive(false);
        // Zero means that no hide is pending, which the check before StopRoutine relies on.
        shareNoteRoutine = 0;
    });
}

void PuzzleHolder::OpenSettings() {
    auto& handOver = game.handOver;
    dialogs.SendOffScreen(menuDialogBox);
    settings.Refresh();
    // A settings dialog closed a moment ago may still be shrinking; completing that would hide it.
    scene()->tweens().Stop(TweenHelper::TagOf(settings.box), false);
    dialogs.BringOnScreen(settings.box);
    // The menu's previous mode stays: Done returns straight to the board.
    handOver.controlMode = SETTINGS_DIALOG_ACTIVE;
}

void PuzzleHolder::ApplyPalette() {
    palette.ApplyPalette(game.progress.colourSafePalette);
    // Letters marked already take the new colour.
    auto repaint = [](ReceptacleTile* cell, const BoardCell& shown) {
        if (cell && shown.status == RECEPTACLE_WRONG) cell->ShowCell(shown);
    };
    for (int r = 0; r < view.numRows; ++r)
        for (int c = 0; c < view.numCols; ++c) repaint(view.gridObj[r][c], board().Cell(r, c));
    for (int k = 0; k < view.numAnsCols; ++k) repaint(view.ansObj[k], board().AnsCell(k));
}
