#pragma once
// PowerupEffects: how the power-ups show on the board once the play has done them: the hint's
// letter popping up in its cell, the auto-complete's letters popping up one after another, and
// the inspector's mark of a wrong letter (a magic spinner over the cell while the cell pulses).
// The letters themselves are drawn by the controller from the play's changes; this part only
// plays over them, through the effects it is made with, on the scene and at the size that come
// with each call. The spinner, pulse and poppers go on after the frame and end by themselves.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "puzzle_scene/PuzzleEffects.h"

namespace vl {
class GameObject;
class Scene;
}  // namespace vl

struct ForcedLetter;
class ReceptacleTile;

class PowerupEffects {
public:
    explicit PowerupEffects(PuzzleEffects& effects) : effects_(effects) {}

    vl::GameObject* spinnerTemplate = nullptr;  // set by the scene's authoring code

    static constexpr float autoCompleteSpacing = 0.1f;  // seconds between the letters auto-complete pops up
    static constexpr float spinnerTurnSeconds = 1.0f;
    static constexpr float spinnerFadeSeconds = 1.0f;
    static constexpr float cellRestDepth = -0.1f;

    // The hint's letter popping up on its cell.
    void PopHintLetter(const ReceptacleTile& cell, char16_t letter, PuzzleEffects::TileSize size);
    // The auto-complete's letters, in the order placed, each on its grid cell.
    void PopForcedLetters(const std::vector<ForcedLetter>& placed, const std::vector<std::vector<ReceptacleTile*>>& grid,
                          PuzzleEffects::TileSize size);
    // A letter the inspector found wrong: the spinner over its cell, and the cell pulses at rest.
    void MarkReceptacleWrong(vl::Scene& scene, ReceptacleTile* cell);
    // One full turn of a spinner at `location`, its sparkles playing, then fading away.
    void PlaceMagicSpinner(vl::Scene& scene, vl::Vec3 location);

private:
    PuzzleEffects& effects_;
};
