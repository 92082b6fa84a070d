// The title scene laid out again for a new screen size: the scene is authored afresh and the new
// controller takes over what the player had in front of them from the old one.
#include <algorithm>
#include <string>

#include "scene_state/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "title_scene/PuzzleBar.h"
#include "title_scene/TitleScreen.h"
#include "widgets/TweenHelper.h"

namespace {

// A dialog that was growing or on screen is simply on screen at its full size.
void SettleDialog(vl::GameObject* dialog) {
    if (dialog) dialog->scene()->tweens().Stop(TweenHelper::TagOf(dialog), true);
}

}  // namespace

void TitleScreen::LeavingForRelayout() { modeBeforeRelayout = game.handOver.titleScreenControlMode; }

void TitleScreen::ShowListingFrom(int first, float topY) {
    const size_t tab = TabIndex(game.handOver.selectedTab);
    const std::vector<int>& list = puzzleList[tab];
    const int size = static_cast<int>(list.size());
    first = std::clamp(first, 0, std::max(0, size - curPageSize));
    for (int i = 0; i < curPageSize && i < static_cast<int>(puzzleListingBars.size()); ++i) {
        PuzzleBar* bar = puzzleListingBars[static_cast<size_t>(i)];
        scene()->tweens().Stop(bar->AnimationTag(), false);
        puzzleListingID[static_cast<size_t>(i)] = first + i;
        const int entry = list[static_cast<size_t>(first + i)];
        if (tab == TabIndex(TAB_PUZZLE_PACKS))
            bar->InitializeBar(PuzzleBar::BAR_PACK_TITLE, entry,
                               game.catalogue.puzzlePacks[static_cast<size_t>(entry)].expandedInBrowser);
        else
            bar->InitializeBar(PuzzleBar::BAR_POTD, entry, false);
    }
    minButtonIndex = 0;
    maxButtonIndex = std::max(0, curPageSize - 1);
    minPuzzleIndex[tab] = first;
    maxPuzzleIndex[tab] = first + curPageSize - 1;
    UpdatePuzzleListingPosition(0, topY);
    MovePuzzleButtons(0);
}

bool TitleScreen::CarryOver(vl::SceneController& previous) {
    auto* before = dynamic_cast<TitleScreen*>(&previous);
    if (!before || quitting) return false;
    SceneHandOver& handOver = game.handOver;
    const std::optional<ControlMode> mode = before->modeBeforeRelayout;
    bool touchCarried = false;

    // The listing where it was, still gliding if it was flung.
    const bool overBrowser = mode == GENERIC_DIALOG_ACTIVE || mode == STATS_ACTIVE || mode == SETTINGS_ACTIVE;
    const bool browsing = mode == BROWSING_PUZZLES || (overBrowser && handOver.titleScreenPreviousControlMode == BROWSING_PUZZLES);
    if (browsing && before->curPageSize == curPageSize && curPageSize > 0) {
        const size_t tab = TabIndex(handOver.selectedTab);
        const float topY = before->puzzleListingButtons[static_cast<size_t>(before->minButtonIndex)]->localPosition.y;
        ShowListingFrom(before->minPuzzleIndex[tab], topY);
        // deltaY is finger pixels a frame; the glide keeps its speed in scene units.
        deltaY = before->scrollSpeed > 0 ? before->deltaY * before->scrollSpeed / scrollSpeed : 0;
        if (mode == BROWSING_PUZZLES && before->objectTypePressed == NOTHING && before->draggable) {
            // A scroll under the finger goes on from where the finger is on the new screen.
            const vl::Engine& engine = scene()->engine();
            objectTypePressed = NOTHING;
            draggable = true;
            lastMouseY = static_cast<float>(engine.ScreenHeight()) - engine.input().touchY;
            initialMouseY = lastMouseY + 2 * tapBecomesDrag;  // already a scroll, never a tap
            touchCarried = true;
        }
    }

    if (mode == GENERIC_DIALOG_ACTIVE) {
        // The screen under it (the one Start laid out) is where it returns to, as before.
        handOver.titleScreenPreviousControlMode = handOver.titleScreenControlMode;
        handOver.titleScreenControlMode = GENERIC_DIALOG_ACTIVE;
        genericDialog.CarryOver(dialogs, before->genericDialog);
    } else if (mode == CREDITS_ACTIVE) {
        SwitchToCredits();
        scene()->tweens().Stop("scrollTween", false);
        const vl::Vec3 at = before->rootLogoObject ? before->rootLogoObject->localPosition : vl::Vec3{0, 0.57f, 0};
        if (rootLogoObject) {
            rootLogoObject->localPosition = {0, at.y, at.z};
            // The rest of the climb at the same pace; the first second's pause is not repeated.
            const float left = std::clamp((creditsEndY - at.y) / (creditsEndY - 0.57f), 0.0f, 1.0f);
            vl::Tween& t = scene()->tweens().MoveLocalTo(rootLogoObject, rootLogoObject->localPosition,
                                                         {0, creditsEndY, 0}, creditsScrollSeconds * left, vl::Ease::Linear);
            t.tag = "scrollTween";
        }
    } else if (mode == STATS_ACTIVE) {
        OpenStats();
        SettleDialog(statsDialogBox);
    } else if (mode == SETTINGS_ACTIVE) {
        OpenSettings();
        SettleDialog(settings.box);
    } else if (mode == SEEING_WHATS_NEW) {
        handOver.titleScreenPreviousControlMode = TITLE_SCREEN_ACTIVE;
        handOver.titleScreenControlMode = SEEING_WHATS_NEW;
        if (whatsNewDialogBox) {
            whatsNewDialogBox->SetActive(true);
            whatsNewDialogBox->localPosition = {0, 0, -5};
        }
        if (shroud) {
            shroud->localPosition = {0, 0, -4.9f};
            shroud->SetActive(true);
        }
    }
    return touchCarried;
}
