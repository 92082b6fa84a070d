/*
 * Plays sounds, vibration and short-lived letter tiles over the board. Bind must run before a tile
 * is spawned or a dragged one shown, because those use the scene and template unchecked; before
 * it, PlaySound and Buzz simply do nothing. Flyers and poppers are fresh copies of the template,
 * each destroyed when its own tween completes, whereas the dragged tile is made once and then
 * shown and hidden.
 */
#include "puzzle_scene/PuzzleEffects.h"

#include "board_view/Tile.h"
#include "core/ProgressState.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Tweener.h"

namespace {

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

// Letters that go to the answer line take its tiles' size, which upright is not the board's.
void SizeAs(vl::GameObject* effect, PuzzleEffects::TileSize size) {
    // Only y is tested: a default size of {0, 0} leaves the template's scale alone. Depth scale is
    // kept either way.
    if (size.y <= 0) return;
    effect->localScale = {size.x, size.y, effect->localScale.z};
}

}  // namespace

void PuzzleEffects::Bind(vl::Scene& scene, vl::GameObject* channels, vl::GameObject* tileTemplate) {
    scene_ = &scene;
    tileTemplate_ = tileTemplate;
    // Cleared first, so binding again does not keep the former object's sources. PlaySound tries
    // channels in the order collected here.
    channels_.clear();
    if (channels)
        for (const auto& c : channels->Components())
            if (auto* src = dynamic_cast<vl::AudioSource*>(c.get())) channels_.push_back(src);
}

void PuzzleEffects::PlaySound(const std::string& sound) {
    if (progress_.soundMuted) return;
    // A sound that finds no idle channel is dropped, not queued, and never cuts off one still
    // playing.
    for (vl::AudioSource* src : channels_) {
        if (src->IsPlaying()) continue;
        src->clip = sound;
        src->pitch = 1.0f;
        src->Play();
        return;
    }
}

// The engine passes a cue to the device where there is one (a phone's browser) and drops it
// everywhere else; the player may switch vibration off.
void PuzzleEffects::Buzz(Haptic cue) {
    if (!progress_.haptics || !scene_) return;
    switch (cue) {
        case Haptic::Landed: scene_->engine().Vibrate(kLandedBuzz); break;
        case Haptic::Refused: scene_->engine().Vibrate(kRefusedBuzz); break;
    }
}

void PuzzleEffects::SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer, TileSize size) {
    vl::Scene& s = *scene_;
    const vl::Vec3 from{startPos.x, startPos.y, flyerDepth};
    auto* flyer = MakeEffectTile(s, *tileTemplate_, from, letterOnFlyer, "flyer");
    SizeAs(flyer, size);
    // The midpoint is raised by 0.1 to bend the path: from (0, 0) to (2, 1) it is (1, 0.6), not
    // (1, 0.5).
    const vl::Vec3 mid{(startPos.x + endPos.x) / 2, (startPos.y + endPos.y) / 2 + 0.1f, flyerDepth};
    const vl::Vec3 to{endPos.x, endPos.y, flyerDepth};
    auto& t = s.tweens().MovePath(flyer, {from, mid, to}, 0.7f, vl::Ease::OutCubic, 10);
    t.onComplete = [this, flyer] { SelfDestructNow(flyer); };
}

void PuzzleEffects::SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay,
                                const std::string& soundToUse, TileSize size) {
    vl::Scene& s = *scene_;
    auto* popper = MakeEffectTile(s, *tileTemplate_, {popperPos.x, popperPos.y, flyerDepth}, letterOnPopper, "popper");
    SizeAs(popper, size);
    // Read after SizeAs and before the scale is zeroed, since this is the size the tween grows to.
    const vl::Vec3 full = popper->localScale;
    // Zeroed now because the tween may wait out its delay, during which a full-size tile would
    // already show.
    popper->localScale = {0, 0, 0};
    auto& t = s.tweens().ScaleTo(popper, {0, 0, 0}, full, 0.7f, vl::Ease::OutElastic);
    t.delay = delay;
    // Runs once the delay is over, so the mute setting is checked then. The name is captured by
    // copy, as the caller's string may be gone by that time.
    t.onStart = [this, soundToUse] { PlaySound(soundToUse); };
    t.onComplete = [this, popper] { SelfDestructNow(popper); };
}

void PuzzleEffects::SelfDestructNow(vl::GameObject* targetObject) {
    if (targetObject) scene_->Destroy(targetObject);
}

void PuzzleEffects::SelfDestructWithDelay(vl::GameObject* targetObject, float delay) {
    if (!targetObject) return;
    // A zero or negative delay destroys the object at once.
    if (delay > 0)
        scene_->Destroy(targetObject, delay);
    else
        SelfDestructNow(targetObject);
}

void PuzzleEffects::ShowDraggedTile(char16_t letter, const vl::GameObject* source, vl::Vec3 at) {
    if (!draggedTile_) {
        draggedTile_ = MakeEffectTile(*scene_, *tileTemplate_, {0, 0, liftedTileDepth}, letter, "draggedTile");
        if (auto* t = draggedTile_->GetComponent<Tile>()) t->tileLetter = letter;
    }
    if (!source) return;
    // A drag calls this on every step, so the letter is redrawn only when it differs from the one
    // the tile holds.
    if (auto* t = draggedTile_->GetComponent<Tile>(); t && t->tileLetter != letter) t->SetTileAppearance(letter, 1);
    const vl::Vec3 size = source->WorldScale();
    // Only width and height grow: a source 0.5 wide gives a copy 0.65 wide.
    draggedTile_->localScale = {size.x * liftedTileScale, size.y * liftedTileScale, size.z};
    draggedTile_->SetWorldPosition({at.x, at.y, liftedTileDepth});
    draggedTile_->SetActive(true);
}

void PuzzleEffects::HideDraggedTile() {
    if (draggedTile_) draggedTile_->SetActive(false);
}
