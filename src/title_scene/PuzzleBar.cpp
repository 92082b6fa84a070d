/*
 * Fills one row of the browser's listing from the catalogue and lays out the rows a pack slides
 * out. OnCreated has to run first, since it finds the parts written to later. InitializeBar may
 * then run again and again as the row is reused, so its branches set or hide parts that an entry
 * of another type may have left showing. A pack sets up its child bars through the same entry
 * point. The listing stacks its rows by barHeight, which for an open pack is measured from where
 * the last child stands, so the children are placed before it is taken.
 */
#include "title_scene/PuzzleBar.h"

#include <string>

#include "core/EnumCode.h"
#include "core/PuzzleStatus.h"
#include "board_view/BoardPalette.h"
#include "core/CatalogueState.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Sprite.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "widgets/SceneText.h"

namespace {

template <class C>
void ShowPart(C* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

using SceneText::SetText;

void SetTextColor(vl::TextMesh* mesh, const vl::Color& c) {
    if (!mesh) return;
    mesh->color = c;
    mesh->Commit();
}

// The clip is named by the score: 3 plays "3" and an unsolved puzzle's 0 plays "0". The sprite is
// switched on first because the same bar may have hidden its stars while it stood for a pack.
void PlayStars(vl::AnimatedSprite* stars, int score) {
    if (!stars) return;
    stars->gameObject()->SetActive(true);
    stars->Play(std::to_string(score));
}

void PlayDifficulty(vl::AnimatedSprite* diff, int puzzleDiff) {
    if (!diff) return;
    diff->gameObject()->SetActive(true);
    // Difficulty 1 plays clip 0, difficulty 3 plays clip 2.
    diff->Play(puzzleDiff - 1);
}

// Plays an icon clip; the icon's caption (the word on the "New" badge) shows with that clip only.
void PlayIcon(vl::AnimatedSprite* icon, const std::string& clip) {
    if (!icon) return;
    icon->Play(clip);
    for (vl::GameObject* child : icon->gameObject()->Children())
        if (child->GetComponent<vl::TextMesh>()) child->SetActive(clip == "New");
}

// Returns null, after a log line, for an index outside the catalogue. The callers then leave texts
// and difficulty as they were but still set up the rest of the bar.
const PuzzleData* PuzzleAt(const CatalogueState& catalogue, int index) {
    const auto& puzzles = catalogue.puzzles;
    if (index < 0 || index >= static_cast<int>(puzzles.size())) {
        vl::Log("PuzzleBar: no puzzle " + std::to_string(index) + " in the catalogue");
        return nullptr;
    }
    return &puzzles[static_cast<size_t>(index)];
}

}  // namespace

void PuzzleBar::OnCreated() {
    for (vl::GameObject* part : gameObject()->Children()) {
        const std::string& n = part->Name();
        if (n == "TitleText") barTitleMesh = part->GetComponent<vl::TextMesh>();
        else if (n == "CompletionText") barCompletionMesh = part->GetComponent<vl::TextMesh>();
        else if (n == "DateText") barDateMesh = part->GetComponent<vl::TextMesh>();
        else if (n == "Stars") barStarsSprite = part->GetComponent<vl::AnimatedSprite>();
        else if (n == "Icon") barIconSprite = part->GetComponent<vl::AnimatedSprite>();
        else if (n == "BarExpander") barExpanderSprite = part->GetComponent<vl::AnimatedSprite>();
        else if (n == "Difficulty") barDifficultySprite = part->GetComponent<vl::AnimatedSprite>();
        else if (n == "Divider") barDividerSprite = part->GetComponent<vl::Sprite>();
    }
    // The authored size is read and doubled here. A second call would read the doubled box and end
    // at four times the authored width and height.
    if (auto* box = gameObject()->GetComponent<vl::BoxCollider>())
        correctColliderSize = {box->size.x * 2, box->size.y * 2, box->size.z};
    barType = BAR_NONE;
    barEntryID = -1;
    barHeight = closedBarHeight;
    expanded = false;
    ResetCollider();
}

void PuzzleBar::ResetCollider() {
    if (auto* box = gameObject()->GetComponent<vl::BoxCollider>()) box->size = correctColliderSize;
}

PuzzleBar* PuzzleBar::ChildBar(int k) const {
    if (k < 0 || k >= NUM_CHILD_BARS || !childBars[static_cast<size_t>(k)]) return nullptr;
    return childBars[static_cast<size_t>(k)]->GetComponent<PuzzleBar>();
}

// Built from the object's id, so the tag stays with the bar whatever entry it shows. That lets the
// browser stop the last entry's animation when it reuses the bar.
std::string PuzzleBar::AnimationTag() const { return "pack-" + std::to_string(gameObject()->Id()); }

void PuzzleBar::InitializeBar(BarType type, int entryID, bool wantBarExpanded) {
    barEntryID = entryID;
    barType = type;
    barScore = 0;
    switch (type) {
        case BAR_POTD:
            InitializePuzzle(entryID);
            break;
        case BAR_PACK_TITLE:
            InitializePack(entryID, wantBarExpanded);
            break;
        case BAR_PACK_PUZZLE:
            InitializePackPuzzle(entryID);
            break;
        default:
            vl::Log("PuzzleBar: unknown bar type " + std::to_string(vl::CodeOf(type)));
            break;
    }
    // Colours come after barType is set, because SetBarAppearance decides by it which parts to
    // tint. This also takes off the highlight of a bar reused while pressed.
    SetBarAppearance(false);
    ResetCollider();
}

void PuzzleBar::InitializePuzzle(int entryID) {
    if (const PuzzleData* p = PuzzleAt(*catalogue_, entryID)) {
        barStatus = p->status;
        barScore = p->score;
        SetText(barDateMesh, vl::U16ToUtf8(p->date));
        SetText(barTitleMesh, vl::U16ToUtf8(p->puzzleTitle));
        PlayDifficulty(barDifficultySprite, p->puzzleDiff);
    }
    ShowPart(barExpanderSprite, false);
    ShowPart(barCompletionMesh, false);
    if (barIconSprite) {
        if (barStatus == IN_PROGRESS) {
            ShowPart(barIconSprite, true);
            PlayIcon(barIconSprite, "InProgress");
        } else if (barStatus == NEW) {
            ShowPart(barIconSprite, true);
            PlayIcon(barIconSprite, "New");
        } else {
            ShowPart(barIconSprite, false);
        }
    }
    PlayStars(barStarsSprite, barScore);
    // The bar may have shown an open pack before. Its children are hidden and its height goes back
    // to one row, or the rows below would hang too low.
    DeactivateAllChildren();
    barHeight = closedBarHeight;
    expanded = false;
}

void PuzzleBar::InitializePack(int entryID, bool wantBarExpanded) {
    const auto& packs = catalogue_->puzzlePacks;
    if (entryID < 0 || entryID >= static_cast<int>(packs.size())) {
        vl::Log("PuzzleBar: no pack " + std::to_string(entryID) + " in the catalogue");
        return;
    }
    const PuzzlePackData& pack = packs[static_cast<size_t>(entryID)];
    barPackStatus = pack.status;
    SetText(barDateMesh, vl::U16ToUtf8(pack.date));
    SetText(barTitleMesh, vl::U16ToUtf8(pack.packTitle));
    ShowPart(barStarsSprite, false);
    ShowPart(barDifficultySprite, false);
    if (barIconSprite) {
        ShowPart(barIconSprite, barPackStatus == PackStatus::NEW);
        if (barPackStatus == PackStatus::NEW) PlayIcon(barIconSprite, "New");
    }
    if (barExpanderSprite) {
        ShowPart(barExpanderSprite, true);
        barExpanderSprite->color = colorSelectedListing;
    }
    ShowPart(barCompletionMesh, true);
    // Counts by barEntryID, which InitializeBar has set before it came here.
    UpdateChildCompletionCount();

    for (int k = 0; k < NUM_CHILD_BARS; ++k) {
        vl::GameObject* child = childBars[static_cast<size_t>(k)];
        PuzzleBar* bar = ChildBar(k);
        if (!bar) continue;
        // Pack n owns catalogue entries 10n to 10n + 9, so child 4 of pack 3 shows entry 34.
        bar->InitializeBar(BAR_PACK_PUZZLE, 10 * entryID + k, false);
        const float z = static_cast<float>(k + 1) * 0.01f;
        if (wantBarExpanded) {
            child->localPosition = {0, -static_cast<float>(k + 1) * childBarStep, z};
            child->SetActive(true);
        } else {
            // Tucked away behind the bar, ready to slide out.
            child->localPosition = {0, 0, z};
            child->SetActive(false);
        }
    }
    if (barExpanderSprite) barExpanderSprite->Play(wantBarExpanded ? "Open" : "Closed");
    expanded = wantBarExpanded;
    // An open height can be measured only now, with child 9 in its open place.
    if (wantBarExpanded)
        MeasureOpenHeight();
    else
        barHeight = closedBarHeight;
}

void PuzzleBar::InitializePackPuzzle(int entryID) {
    if (const PuzzleData* p = PuzzleAt(*catalogue_, entryID)) {
        barStatus = p->status;
        barScore = p->score;
        SetText(barTitleMesh, vl::U16ToUtf8(p->puzzleTitle));
        PlayDifficulty(barDifficultySprite, p->puzzleDiff);
    }
    // Played even when the icon ends up hidden below, because a clip other than "New" also
    // switches the caption off.
    if (barIconSprite) PlayIcon(barIconSprite, "InProgress");
    ShowPart(barExpanderSprite, false);
    if (auto* background = gameObject()->GetComponent<vl::AnimatedSprite>()) background->Play("Short");
    ShowPart(barDividerSprite, false);
    ShowPart(barDateMesh, false);
    ShowPart(barCompletionMesh, false);
    // Inside a pack only a puzzle in progress is marked; a new one shows nothing.
    ShowPart(barIconSprite, barStatus == IN_PROGRESS);
    PlayStars(barStarsSprite, barScore);
}

// A score above 0 counts as solved, and an index past the catalogue's end does not. Seven solved
// puzzles read "7/10"; ten read "COMPLETE".
void PuzzleBar::UpdateChildCompletionCount() {
    const auto& puzzles = catalogue_->puzzles;
    int solved = 0;
    for (int k = 0; k < NUM_CHILD_BARS; ++k) {
        const int i = 10 * barEntryID + k;
        if (i >= 0 && i < static_cast<int>(puzzles.size()) && puzzles[static_cast<size_t>(i)].score > 0) ++solved;
    }
    SetText(barCompletionMesh, solved == NUM_CHILD_BARS ? std::string("COMPLETE") : std::to_string(solved) + "/10");
}

// Sets each child up again instead of only showing it, so a pack being opened shows the scores and
// statuses the catalogue holds now.
void PuzzleBar::ActivateAllChildren() {
    for (int k = 0; k < NUM_CHILD_BARS; ++k) {
        if (PuzzleBar* bar = ChildBar(k)) {
            bar->gameObject()->SetActive(true);
            bar->InitializeBar(BAR_PACK_PUZZLE, 10 * barEntryID + k, false);
        }
    }
}

void PuzzleBar::DeactivateAllChildren() {
    for (vl::GameObject* child : childBars)
        if (child) child->SetActive(false);
}

void PuzzleBar::SetBarAppearance(bool isSelected) {
    const vl::Color white = vl::Color::White();
    const vl::Color black = CON_BLACK_COLOR;
    if (auto* background = gameObject()->GetComponent<vl::AnimatedSprite>())
        background->color = isSelected ? colorSelectedListing : white;
    SetTextColor(barTitleMesh, isSelected ? white : black);
    // A row inside a pack has its date, divider and expander hidden, which leaves nothing more to
    // tint.
    if (barType == BAR_PACK_PUZZLE) return;
    const vl::Color accent = isSelected ? white : colorSelectedListing;
    SetTextColor(barDateMesh, accent);
    if (barDividerSprite) barDividerSprite->color = accent;
    if (barType == BAR_PACK_TITLE && barExpanderSprite) barExpanderSprite->color = accent;
}

void PuzzleBar::AdjustHeights(float progress) {
    for (int k = 0; k < NUM_CHILD_BARS; ++k) {
        vl::GameObject* child = childBars[static_cast<size_t>(k)];
        if (!child) continue;
        // closedBarHeight * 2.5 equals childBarStep, so progress 1 ends at the heights of a pack
        // set up open. At 0.5, child 9 stands at local y -10 * 0.5 * 0.43667 = -2.183, half of its
        // final -4.367.
        const float step = static_cast<float>(k + 1);
        // One unit further back than a pack set up open, so the sliding bars stay behind the column.
        child->localPosition = {0, -step * progress * closedBarHeight * 2.5f, 1 + step * 0.01f};
    }
    // Measured at every step of the slide, so that the rows below can follow the last child as it
    // moves.
    MeasureOpenHeight();
    *updateNeeded_ = true;
}

void PuzzleBar::MeasureOpenHeight() {
    vl::GameObject* last = childBars[NUM_CHILD_BARS - 1];
    if (!last) {
        barHeight = closedBarHeight;
        return;
    }
    // The bar's own row plus the way down to child 9. Fully open that makes eleven rows, 11 *
    // 0.1746683 = 1.921; with the children back at local y 0 it is closedBarHeight again.
    barHeight = gameObject()->WorldPosition().y + closedBarHeight - last->WorldPosition().y;
}
