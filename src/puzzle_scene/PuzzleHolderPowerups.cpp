// The three power-ups, paid with coins: the hint places one correct letter (first freeing a copy
// a wrong letter holds, if it must), the inspector marks wrongly placed letters red, and the
// auto-complete places every grid letter the piles force into a single cell. Each runs to its end
// within the frame; only its pop-ups, pulses and spinners go on afterwards.
#include <string>
#include <vector>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "scene_state/GameState.h"
#include "widgets/SceneText.h"

namespace {

constexpr float kAutoCompleteSpacing = 0.1f;  // seconds between the letters auto-complete pops up
constexpr float kSpinnerTurnSeconds = 1.0f;
constexpr float kSpinnerFadeSeconds = 1.0f;

using SceneText::PosOf;

void PlayEmitters(vl::GameObject* spinner, bool play) {
    for (size_t i = 0; i < 2; ++i) {
        vl::GameObject* child = spinner->Child(i);
        auto* e = child ? child->GetComponent<vl::ParticleEmitter>() : nullptr;
        if (!e) continue;
        if (play)
            e->Play();
        else
            e->Stop();
    }
}

}  // namespace

// ---- Paying ----

void PuzzleHolder::PayFor(const PlayResult& result) {
    if (result.coinsSpent > 0) UpdatePowerupAndCurrencyButtons(-result.coinsSpent);
}

// ---- Hint ----

void PuzzleHolder::UseHint() {
    const PlayResult hint = play.Hint(game.progress.currencyLeft);
    if (hint.Has(PlayEvent::NOTHING_FOUND)) {
        CallGenericDialog("Oops!",
                          "There are no spaces left to put a hint. Try using an inspector to find your incorrectly-placed letters.",
                          "OK", "", GENERIC_INFO_DIALOG, false);
        return;
    }
    if (hint.coinsSpent == 0) return;  // not enough coins, or nothing in play
    // The balance drops before a completion counts the coins a solution adds to it.
    PayFor(hint);
    if (hint.target.row >= 0)
        PlaceHintAt(hint);
    else
        PlaceAnsHintAt(hint);
    AnswerPlayEvents(hint);
}

// The hint's letter (and the wrong copy it freed first, if it had to) drawn, popping up in its cell.
void PuzzleHolder::PlaceHintAt(const PlayResult& hint) {
    ShowPlayChanges(hint);
    const CellRef at = hint.target;
    if (ReceptacleTile* cell = view.CellAt(at)) SpawnPopper(PosOf(cell), board().Cell(at.row, at.col).letter, 0, effects.hintSound);
}

void PuzzleHolder::PlaceAnsHintAt(const PlayResult& hint) {
    ShowPlayChanges(hint);
    const CellRef at = hint.target;
    if (ReceptacleTile* cell = view.CellAt(at)) SpawnPopper(PosOf(cell), board().AnsCell(at.col).letter, 0, effects.hintSound);
}

// ---- Inspector ----

void PuzzleHolder::Inspect() {
    const PlayResult look = play.Inspect(game.progress.currencyLeft);
    if (look.coinsSpent == 0) return;  // not enough coins, or nothing placed
    PayFor(look);
    // A mark changes no pile and no count: the cells alone are drawn again.
    for (const BoardChange& change : look.changes) ShowBoardChange(change);
    for (const CellRef& m : look.marked)
        if (ReceptacleTile* cell = view.CellAt(m)) MarkReceptacleWrong(cell);
    if (!look.marked.empty()) {
        effects.PlaySound(effects.inspectorSound);
    } else {
        CallGenericDialog("Good so far!",
                          look.alreadyMarked > 0 ? "I didn't find any new incorrect letters." : "I didn't find any incorrect letters.",
                          "OK", "", GENERIC_INFO_DIALOG, false);
    }
}

void PuzzleHolder::MarkReceptacleWrong(ReceptacleTile* cell) {
    vl::GameObject* obj = cell->gameObject();
    PlaceMagicSpinner(obj->WorldPosition());
    vl::Tweener& tweens = scene()->tweens();
    const std::string tag = vl::ScaleTag(obj);
    tweens.Stop(tag, true);  // an error shake ends first (its end settles the cell at rest)
    const vl::Vec3 p = obj->WorldPosition();
    obj->SetWorldPosition({p.x, p.y, cellRestDepth});
    vl::Tween& pulse = tweens.PunchScale(obj, {0.1f, 0.1f, 0}, 0.5f, 20, 0.1f);
    pulse.tag = tag;
    pulse.onComplete = [cell] { cell->ReturnToYourPlace(); };
}

void PuzzleHolder::PlaceMagicSpinner(vl::Vec3 location) {
    if (!spinnerTemplate) return;
    vl::GameObject* spinner = scene()->Instantiate(*spinnerTemplate, {location.x, location.y, location.z - 1},
                                                   spinnerTemplate->localRotation);
    spinner->SetName("MagicSpinner");
    PlayEmitters(spinner, true);
    // One full turn at a constant rate, from its angles made positive.
    vl::Vec3& angles = spinner->localRotation;
    for (float* a : {&angles.x, &angles.y, &angles.z}) {
        while (*a < 0) *a += 360;
    }
    vl::Tween& turn = scene()->tweens().RotateZBy(spinner, 360, kSpinnerTurnSeconds);
    turn.onComplete = [this, spinner] {
        PlayEmitters(spinner, false);
        effects.SelfDestructWithDelay(spinner, kSpinnerFadeSeconds);
    };
}

// ---- Auto-complete ----

void PuzzleHolder::AutoComplete() {
    const PlayResult forced = play.AutoComplete(game.progress.currencyLeft);
    if (forced.Has(PlayEvent::NOTHING_FOUND)) {
        CallGenericDialog("Sorry...", "There aren't any letters that can be placed by auto-complete right now.", "OK", "",
                          GENERIC_INFO_DIALOG, false);
        return;
    }
    if (forced.coinsSpent == 0) return;  // not enough coins, or the quotation is complete
    PayFor(forced);
    // The letters pop up one after another.
    for (size_t i = 0; i < forced.placed.size(); ++i) {
        const ForcedLetter& f = forced.placed[i];
        SpawnPopper(PosOf(view.gridObj[f.row][f.col]), f.letter, kAutoCompleteSpacing * static_cast<float>(i), effects.autoCompleteSound);
    }
    ShowPlayResult(forced);
}
