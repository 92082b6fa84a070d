/*
 * Draws what a power-up did on top of cells that are drawn elsewhere. Popped letters go through
 * PuzzleEffects, which must be bound to its scene first, while the spinner and the pulse are
 * tweens on the scene passed in. Their end callbacks hold plain pointers to this object, the cell
 * and the spinner, so these must outlive the tweens.
 */
#include "puzzle_scene/PowerupEffects.h"

#include "board_view/ReceptacleTile.h"
#include "core/PuzzlePlay.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "widgets/SceneText.h"

namespace {

using SceneText::PosOf;

// Looks at the first two children only; a missing child or one without an emitter is skipped.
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

void PowerupEffects::PopHintLetter(const ReceptacleTile& cell, char16_t letter, PuzzleEffects::TileSize size) {
    effects_.SpawnPopper(PosOf(&cell), letter, 0, effects_.hintSound, size);
}

void PowerupEffects::PopForcedLetters(const std::vector<ForcedLetter>& placed,
                                      const std::vector<std::vector<ReceptacleTile*>>& grid, PuzzleEffects::TileSize size) {
    for (size_t i = 0; i < placed.size(); ++i) {
        const ForcedLetter& f = placed[i];
        // The delay grows with the index, so the third letter (i = 2) starts 0.2 s after the
        // first, and its sound waits with it.
        effects_.SpawnPopper(PosOf(grid[f.row][f.col]), f.letter, autoCompleteSpacing * static_cast<float>(i),
                             effects_.autoCompleteSound, size);
    }
}

void PowerupEffects::MarkReceptacleWrong(vl::Scene& scene, ReceptacleTile* cell) {
    vl::GameObject* obj = cell->gameObject();
    PlaceMagicSpinner(scene, obj->WorldPosition());
    vl::Tweener& tweens = scene.tweens();
    const std::string tag = vl::ScaleTag(obj);
    tweens.Stop(tag, true);  // an error shake ends first (its end settles the cell at rest)
    const vl::Vec3 p = obj->WorldPosition();
    // x and y were read after the Stop, so they are the settled ones; only the depth is forced.
    obj->SetWorldPosition({p.x, p.y, cellRestDepth});
    vl::Tween& pulse = tweens.PunchScale(obj, {0.1f, 0.1f, 0}, 0.5f, 20, 0.1f);
    // Sharing the cell's scale tag lets a second mark end this pulse before starting its own.
    pulse.tag = tag;
    pulse.onComplete = [cell] { cell->ReturnToYourPlace(); };
}

void PowerupEffects::PlaceMagicSpinner(vl::Scene& scene, vl::Vec3 location) {
    if (!spinnerTemplate) return;
    vl::GameObject* spinner = scene.Instantiate(*spinnerTemplate, {location.x, location.y, location.z - 1},
                                                spinnerTemplate->localRotation);
    spinner->SetName("MagicSpinner");
    PlayEmitters(spinner, true);
    // One full turn at a constant rate, from its angles made positive.
    vl::Vec3& angles = spinner->localRotation;
    // An angle of -90 becomes 270; zero and positive angles stay as they are.
    for (float* a : {&angles.x, &angles.y, &angles.z}) {
        while (*a < 0) *a += 360;
    }
    vl::Tween& turn = scene.tweens().RotateZBy(spinner, 360, spinnerTurnSeconds);
    // The emitters stop first and the object stays for the fade, so a spinner lasts about two
    // seconds: one turning, one fading.
    turn.onComplete = [this, spinner] {
        PlayEmitters(spinner, false);
        effects_.SelfDestructWithDelay(spinner, spinnerFadeSeconds);
    };
}
