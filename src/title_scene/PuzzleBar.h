#pragma once
// PuzzleBar: one row of the browser's listing. It shows a puzzle listed on its own, a puzzle pack
// or one puzzle of an open pack: title, date, difficulty, stars, a "New" or "InProgress" icon,
// and for a pack its solved count and an expander. A listing bar owns ten child bars (its
// children in the scene graph) that a pack slides out from under itself when it opens.
//
// The bar's origin is its top edge: it reaches down by barHeight. Its parts are direct children
// of the bar object found by name ("TitleText", "CompletionText", "DateText", "Stars", "Icon",
// "BarExpander", "Difficulty", "Divider"); a missing part stays null and is skipped. The object
// also carries the background (an AnimatedSprite) and a BoxCollider authored at half size.
// Copies of the template call OnCreated() once before any other operation. A bar only reads the
// catalogue records it is made with; the one change it makes to the scenes' hand-over is the flag
// it is made with (SceneHandOver::updateNeeded), which tells the browser to re-stack its column
// while a pack opens or closes. Both outlive the bar.
#include <array>
#include <cstdint>
#include <string>

#include "core/PuzzleStatus.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class AnimatedSprite;
class GameObject;
class Sprite;
class TextMesh;
}  // namespace vl

struct CatalogueState;

class PuzzleBar : public vl::ComponentOf<PuzzleBar> {
public:
    PuzzleBar(const CatalogueState& catalogue, bool& updateNeeded) : catalogue_(&catalogue), updateNeeded_(&updateNeeded) {}

    enum class BarType : int32_t {
        BAR_NONE = -1,        // not yet given an entry
        BAR_POTD = 0,         // a daily or starter puzzle: entry = catalogue index
        BAR_PACK_TITLE = 1,   // a pack: entry = pack index
        BAR_PACK_PUZZLE = 2,  // a puzzle of an open pack: entry = catalogue index
    };
    using enum BarType;
    static constexpr int NUM_CHILD_BARS = 10;

    static constexpr float closedBarHeight = 0.1746683f;  // scene units
    // Local step between an open pack's children: one closed bar at the bar's scale of 0.4.
    static constexpr float childBarStep = 0.43667075f;
    static constexpr vl::Color colorSelectedListing{0.121569f, 0.482353f, 0.572549f, 1};

    BarType barType = BAR_NONE;
    int barEntryID = -1;
    PuzzleStatus barStatus = NOT_IN_PROGRESS;  // puzzle bars
    PackStatus barPackStatus = PackStatus::OPENED;  // pack bars
    int barScore = 0;
    float barHeight = closedBarHeight;
    bool expanded = false;
    std::array<vl::GameObject*, NUM_CHILD_BARS> childBars{};
    vl::Vec3 correctColliderSize{0, 0, 0};

    vl::TextMesh* barTitleMesh = nullptr;
    vl::TextMesh* barCompletionMesh = nullptr;
    vl::TextMesh* barDateMesh = nullptr;
    vl::AnimatedSprite* barStarsSprite = nullptr;
    vl::AnimatedSprite* barIconSprite = nullptr;
    vl::AnimatedSprite* barExpanderSprite = nullptr;
    vl::AnimatedSprite* barDifficultySprite = nullptr;
    vl::Sprite* barDividerSprite = nullptr;

    // Finds the parts, fixes the collider size (x and y doubled) and resets the fields.
    void OnCreated();
    void InitializeBar(BarType type, int entryID, bool wantBarExpanded);
    void ResetCollider();
    void UpdateChildCompletionCount();
    void ActivateAllChildren();
    void DeactivateAllChildren();
    void SetBarAppearance(bool isSelected);
    // Lays the ten child bars out for an opening fraction from 0 (closed) to 1 (open).
    void AdjustHeights(float progress);

    PuzzleBar* ChildBar(int k) const;
    // The tag of this bar's open and close animation.
    std::string AnimationTag() const;

private:
    void InitializePuzzle(int entryID);
    void InitializePack(int entryID, bool wantBarExpanded);
    void InitializePackPuzzle(int entryID);
    // barHeight from the bar's own scene height and child 9's.
    void MeasureOpenHeight();

    const CatalogueState* catalogue_;
    bool* updateNeeded_;
};
