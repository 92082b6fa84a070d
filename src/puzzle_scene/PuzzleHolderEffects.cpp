// Letter effects: flyers that carry a letter along an arc to its cell and poppers that pop a letter
// into view on a cell a power-up filled, which carry no game state and destroy themselves; and the
// lifted copy of a dragged letter, which lives as long as the scene.
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

// Both effects clone the tile template at flyerDepth, give the copy its letter in white, and hand
// it to a tween of 0.7 seconds whose completion callback destroys it. The callbacks capture the
// holder and the clone as raw pointers, so both must still exist when the tween ends.
vl::GameObject* MakeEffectTile(vl::Scene& scene, const vl::GameObject& tmpl, vl::Vec3 at, char16_t letter,
                               const char* name) {
    auto* obj = scene.Instantiate(tmpl, at, tmpl.localRotation);
    obj->SetName(name);
    if (auto* t = obj->GetComponent<Tile>()) {
        t->SetTileAppearance(letter, 1);
        t->SetTileColor(vl::Color::White());
    }
    return obj;
}

}  // namespace

void PuzzleHolder::SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer) {
    vl::Scene& s = *scene();
    const vl::Vec3 from{startPos.x, startPos.y, flyerDepth};
    auto* flyer = MakeEffectTile(s, *tileTemplate, from, letterOnFlyer, "flyer");
    SizeLikeTheLineInPlay(flyer);
    const vl::Vec3 mid{(startPos.x + endPos.x) / 2, (startPos.y + endPos.y) / 2 + 0.1f, flyerDepth};
    const vl::Vec3 to{endPos.x, endPos.y, flyerDepth};
    auto& t = s.tweens().MovePath(flyer, {from, mid, to}, 0.7f, vl::Ease::OutCubic, 10);
    t.onComplete = [this, flyer] { SelfDestructNow(flyer); };
}

void PuzzleHolder::SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay, const std::string& soundToUse) {
    vl::Scene& s = *scene();
    auto* popper = MakeEffectTile(s, *tileTemplate, {popperPos.x, popperPos.y, flyerDepth}, letterOnPopper, "popper");
    SizeLikeTheLineInPlay(popper);
    const vl::Vec3 full = popper->localScale;
    popper->localScale = {0, 0, 0};
    auto& t = s.tweens().ScaleTo(popper, {0, 0, 0}, full, 0.7f, vl::Ease::OutElastic);
    t.delay = delay;
    t.onStart = [this, soundToUse] { PlaySound(soundToUse); };
    t.onComplete = [this, popper] { SelfDestructNow(popper); };
}

// Letters that go to the answer line take its tiles' size, which upright is not the board's.
void PuzzleHolder::SizeLikeTheLineInPlay(vl::GameObject* effect) const {
    if (play.Completion() != QUOTE_COMPLETE || ansTileHeight <= 0) return;
    effect->localScale = {10 * ansTileWidth, 10 * ansTileHeight, effect->localScale.z};
}

void PuzzleHolder::SelfDestructNow(vl::GameObject* targetObject) {
    if (targetObject) scene()->Destroy(targetObject);
}

void PuzzleHolder::SelfDestructWithDelay(vl::GameObject* targetObject, float delay) {
    if (!targetObject) return;
    // A delay of zero or less destroys the object at once.
    if (delay > 0)
        scene()->Destroy(targetObject, delay);
    else
        SelfDestructNow(targetObject);
}

void PuzzleHolder::ShowDraggedTile(char16_t letter) {
    if (!draggedTile) {
        draggedTile = MakeEffectTile(*scene(), *tileTemplate, {0, 0, liftedTileDepth}, letter, "draggedTile");
        if (auto* t = draggedTile->GetComponent<Tile>()) t->tileLetter = letter;
    }
    const vl::GameObject* source = selectedClue ? selectedClue->gameObject()
                                   : draggingReceptacle ? draggingReceptacle->gameObject()
                                                        : nullptr;
    if (!source) return;
    if (auto* t = draggedTile->GetComponent<Tile>(); t && t->tileLetter != letter) t->SetTileAppearance(letter, 1);
    // As large as the letter's own tile, a little larger for being lifted.
    const vl::Vec3 size = source->WorldScale();
    draggedTile->localScale = {size.x * liftedTileScale, size.y * liftedTileScale, size.z};
    const vl::Engine& engine = scene()->engine();
    const vl::InputState& input = engine.input();
    const float lift = input.touchIsFinger ? fingerLiftPx * engine.Density() * 2.0f / static_cast<float>(engine.ScreenHeight()) : 0.0f;
    const vl::Vec3 touch = TouchPoint();
    draggedTile->SetWorldPosition({touch.x, touch.y + lift, liftedTileDepth});
    draggedTile->SetActive(true);
}

void PuzzleHolder::HideDraggedTile() {
    if (draggedTile) draggedTile->SetActive(false);
}
