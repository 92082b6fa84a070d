// TitleScreen: opening and closing a pack in the browser's listing. The ten puzzle bars slide out
// from under the pack's bar (or back under it) in 0.7 s; every step of the animation asks the
// column to re-stack, so the bars below follow the pack's last puzzle bar.
#include "core/KeyStoreAccess.h"
#include "core/PuzzleStatus.h"
#include "core/ScoreKeys.h"
#include "scene_state/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "title_scene/PuzzleBar.h"
#include "title_scene/TitleScreen.h"

namespace {
constexpr float packAnimationSeconds = 0.7f;
}

void TitleScreen::TogglePuzzlePack(int selectedListing) {
    if (selectedListing < 0 || selectedListing >= static_cast<int>(puzzleListingBars.size())) return;
    PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(selectedListing)];
    vl::Tweener& tweens = scene()->tweens();
    const std::string tag = bar->AnimationTag();
    if (tweens.IsRunning(tag)) return;

    auto& packs = game.catalogue.puzzlePacks;
    if (bar->barEntryID < 0 || bar->barEntryID >= static_cast<int>(packs.size())) {
        vl::Log("TogglePuzzlePack: listing bar " + std::to_string(selectedListing) + " shows no pack");
        return;
    }
    PuzzlePackData& pack = packs[static_cast<size_t>(bar->barEntryID)];

    auto step = [bar](float v) { bar->AdjustHeights(v); };
    if (bar->expanded) {
        if (bar->barExpanderSprite) bar->barExpanderSprite->Play("Closed");
        vl::Tween& t = tweens.Float(1, 0, packAnimationSeconds, step, vl::Ease::OutCubic);
        t.tag = tag;
        t.target = bar->gameObject();
        t.onComplete = [bar] { bar->DeactivateAllChildren(); };
        bar->expanded = false;
        pack.expandedInBrowser = false;
    } else {
        if (bar->barExpanderSprite) bar->barExpanderSprite->Play("Open");
        bar->ActivateAllChildren();
        vl::Tween& t = tweens.Float(0, 1, packAnimationSeconds, step, vl::Ease::OutCubic);
        t.tag = tag;
        t.target = bar->gameObject();
        bar->expanded = true;
        pack.expandedInBrowser = true;
        if (pack.status == PackStatus::NEW) {
            // A pack stops being new the first time it is opened, for good.
            pack.status = PackStatus::OPENED;
            if (bar->barIconSprite) bar->barIconSprite->gameObject()->SetActive(false);
            StorePuzzlePackKey(game, bar->barEntryID, false);
            StoreAllUnsavedKeys(game.progress);
        }
    }
}
