/*
 * Builds the text for a solved puzzle, passes it to the engine's Share and shows the outcome as a
 * short-lived note. Text only reads the catalogue, progress and engine, so it can be called
 * without sharing anything. ShowNote owns the single hide timer, whose id is 0 when none is
 * pending.
 */
#include "puzzle_scene/ResultSharing.h"

#include "core/CatalogueState.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/PlayerStats.h"
#include "core/PlayerStatsKeys.h"
#include "core/ProgressState.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleScoring.h"
#include "core/Text.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "widgets/SceneText.h"

std::string ResultSharing::Text(const vl::Scene& scene, const Solved& solved) const {
    const int id = solved.puzzleNum;
    const bool daily = PlayerStatsKeys::KindOf(catalogue_, id) == PlayerStats::KIND_DAILY;
    std::string date, pack;
    if (daily) {
        // Daily ids follow the archive ids, one per day: the id equal to numArchivePuzzles falls
        // on the deploy date, and three more is three days later.
        date = catalogue_.deployDate.AddDays(id - catalogue_.numArchivePuzzles).Iso();
    } else if (id / 10 < static_cast<int>(catalogue_.puzzlePacks.size())) {
        // Packs hold ten ids each, so id 27 belongs to pack index 2. An id beyond the last pack
        // leaves the name empty.
        pack = vl::U16ToUtf8(catalogue_.puzzlePacks[static_cast<size_t>(id / 10)].packTitle);
    }
    vl::Engine& engine = scene.engine();
    const int today = DailyPuzzleCalendar::DayNumber(engine.calendar().Today());
    const bool made = ReturnPuzzleType(catalogue_, id) == MADE_PUZZLE;
    if (made) pack = "puzzle";
    std::string text = PlayerStats::ShareText(daily, date, pack, solved.title, solved.stars,
                                              PuzzleScoring::TimeDisplay(solved.seconds), progress_.stats.CurrentStreak(today));
    // A player's own puzzle is in no catalogue: the result carries its link, for the next friend.
    if (made) {
        const std::string page = engine.PageAddress();
        text += "\n" + (page.empty() ? engine.options().webAddress : page) + "#" + catalogue_.madePuzzleLink;
    }
    return text;
}

void ResultSharing::Share(vl::Scene& scene, const Solved& solved) {
    switch (scene.engine().Share(Text(scene, solved))) {
        case vl::ShareOutcome::Copied: ShowNote(scene, "Copied to the clipboard"); break;
        case vl::ShareOutcome::Shared:
        case vl::ShareOutcome::Logged: ShowNote(scene, "Shared!"); break;
        case vl::ShareOutcome::Failed: ShowNote(scene, "Could not share, sorry"); break;
    }
}

void ResultSharing::ShowNote(vl::Scene& scene, const std::string& note) {
    if (!noteText) return;
    SceneText::SetText(noteText, note);
    noteText->SetActive(true);
    // Without this, the earlier timer would cut a newer note short: a note shown 2 seconds after
    // the first would vanish after half a second.
    if (noteRoutine_) scene.StopRoutine(noteRoutine_);
    vl::GameObject* text = noteText;
    // The callback uses this object, so it must still exist when the timer fires.
    noteRoutine_ = scene.StartRoutine(noteSeconds, [this, text] {
        text->SetActive(false);
        noteRoutine_ = 0;
    });
}
