#include "puzzle_scene/PuzzleSceneAuthoring.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board_view/BoardPieces.h"
#include "platform/AnimatedSprite.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteLook.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/Star.h"
#include "puzzle_scene/Arrow.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/PopUpScript.h"
#include "widgets/WidgetFactory.h"
#include "scene_state/GameState.h"

namespace {

using WF = WidgetFactory;

// The scene's own colours: a deep teal backdrop under a darker tool bar, gold for coins and stars.
constexpr vl::Color kSkyTop{0.17f, 0.50f, 0.56f, 1};
constexpr vl::Color kSkyBottom{0.06f, 0.22f, 0.29f, 1};
constexpr vl::Color kBar{0.04f, 0.15f, 0.20f, 0.92f};
constexpr vl::Color kChip{0.0f, 0.0f, 0.0f, 0.28f};
constexpr vl::Color kChipRim{0.0f, 0.0f, 0.0f, 0.4f};
constexpr vl::Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr vl::Color kSoftWhite{0.88f, 0.95f, 0.96f, 1};
constexpr vl::Color kArrow{1.0f, 0.92f, 0.16f, 0.95f};
constexpr vl::Color kLightFace{1, 1, 1, 1};  // faces the controller tints with its text colour
constexpr vl::Color kLightRim{0.55f, 0.62f, 0.64f, 1};
constexpr vl::Color kGreyFace{0.86f, 0.85f, 0.81f, 1};
constexpr vl::Color kGreyRim{0.62f, 0.60f, 0.56f, 1};

// Depths, the nearer the more negative: the backdrop far behind, the board at 0 to -0.2, effects
// and dialogs in front (cells rest at -0.1, flyers -3, the shroud -4.9, dialogs -5).
constexpr float kBackdropZ = 5.0f;
constexpr float kDecorZ = 4.9f;
constexpr float kBoardBackZ = 0.0f;
// The board's layers are 0.05 apart or more, from back to front: panel 0, stripe -0.05, cell -0.1,
// tile -0.15. A new layer has to fit between its neighbours, or it is hidden by them or covers
// them.
constexpr float kStripeZ = -0.05f;
constexpr float kCellZ = -0.1f;
constexpr float kTileZ = -0.15f;
constexpr float kBarZ = -1.0f;

// Fills in the fields that the buttons here share and leaves the rest of ButtonDesign at its
// defaults. Callers add icon, shape or caption size to the returned design, and must do so before
// MakeButton, which builds the button from it.
WF::ButtonDesign ButtonLook(const std::string& name, vl::Vec3 pos, float w, float h, const std::string& caption,
                          vl::Color face, vl::Color rim) {
    WF::ButtonDesign b;
    b.name = name;
    b.position = pos;
    b.width = w;
    b.height = h;
    b.caption = caption;
    b.face = face;
    b.rim = rim;
    return b;
}

// A row of small gold stars, for the goal times.
void MakeStars(vl::Scene& scene, vl::GameObject* parent, vl::Vec3 left, int count, float size) {
    // The given position is the centre of the first star, and the row grows to the right by 0.95
    // of a star's size, so neighbours overlap slightly. Three stars of size 0.08 from x = -0.78
    // have their centres at -0.78, -0.704 and -0.628.
    for (int i = 0; i < count; ++i) {
        vl::SpriteLook star = WF::Look(vl::Shape::Star, size, size, kGold);
        star.accent = {0.72f, 0.5f, 0.08f, 1};
        WF::MakeSprite(scene, "GoalStar", parent, {left.x + i * size * 0.95f, left.y, left.z}, star);
    }
}

// Dialogs are authored at a comfortable size for landscape and shrunk to fit narrow screens.
void FitDialog(vl::GameObject* dialog, float width, float visibleWidth) {
    // Keeps 0.04 free at both sides of the screen and never enlarges. A dialog 2.0 wide on a
    // screen 1.2 wide gets (1.2 - 0.08) / 2.0 = 0.56, while from a visible width of 2.08 up it
    // stays at 1. The pop-up script has its own record of the full scale, so it is set to the
    // fitted one as well; left alone, the two would disagree.
    const float fit = std::min(1.0f, (visibleWidth - 0.08f) / width);
    dialog->localScale = {fit, fit, 1};
    if (auto* pop = dialog->GetComponent<PopUpScript>()) pop->originalScale = dialog->localScale;
}

void BuildBackdrop(vl::Scene& scene, float A) {
    // The sheet reaches 0.2 past both sides of the visible width, so no bare edge shows at the
    // border. The fill runs from the top colour to the accent colour.
    vl::SpriteLook sky = WF::Look(vl::Shape::Rect, A + 0.4f, 2.4f, kSkyTop);
    sky.accent = kSkyBottom;
    WF::MakeSprite(scene, "Backdrop", nullptr, {0, 0, kBackdropZ}, sky);
    // Soft light circles, the kind of quiet decoration a backdrop carries behind a board.
    struct Spot { float x, y, r, a; };
    // x is a fraction of half the visible width, so the lights spread with the screen: at A = 3
    // the first one sits at -0.82 * 1.5 = -1.23. y is used as it stands. r goes in as both width
    // and height, so it is the full size of the circle and not its radius.
    const Spot spots[] = {{-0.82f, 0.55f, 0.9f, 0.05f}, {0.95f, -0.35f, 1.2f, 0.045f}, {-0.2f, -0.95f, 0.7f, 0.04f},
                          {0.45f, 0.85f, 0.5f, 0.05f},  {-1.0f, -0.4f, 0.45f, 0.035f}};
    for (const Spot& s : spots) {
        WF::MakeSprite(scene, "BackdropLight", nullptr, {s.x * A / 2, s.y, kDecorZ},
                       WF::Look(vl::Shape::Circle, s.r, s.r, {1, 1, 1, s.a}));
    }
}

// Makes the start, pause, message and victory dialogs, one block for each. Children are placed in
// the box's own coordinates, with y = 0 at its middle and a small negative z that keeps them in
// front of the panel. Because they hang under the box, the scale set at the end of a block shrinks
// them along with it, and the positions need no change for narrow screens.
void BuildDialogs(vl::Scene& scene, PuzzleHolder& h, float A) {
    const vl::Color ink = WF::kInk;

    // Start dialog.
    {
        WF::DialogDesign d;
        d.name = "startDialogBox";
        d.width = 2.0f;
        d.height = 1.55f;
        vl::GameObject* box = WF::MakeDialog(scene, d);
        // The middle of the title band: half the height, less the 0.03 margin, less half the band.
        // This dialog's title changes with the puzzle, so it is a text of its own kept in a
        // controller field, where the pause menu passes a fixed title in its design.
        const float bandY = d.height / 2 - 0.03f - WF::BandHeight(d) / 2;
        h.startDialog.box = box;
        h.startDialog.title = WF::MakeText(scene, "startDialogTitle", box, {0, bandY, -0.01f}, "", 0.1f, WF::kWhite, true, 1.85f);
        h.startDialog.intro = WF::MakeText(scene, "startDialogIntro", box, {0, 0.37f, -0.01f}, "", 0.058f, ink, false, 1.8f);

        WF::MakeText(scene, "GoalCaption", box, {0, 0.15f, -0.01f}, "Goal times", 0.05f, {0.45f, 0.42f, 0.38f, 1}, true, 0);
        MakeStars(scene, box, {-0.78f, 0.02f, -0.01f}, 3, 0.08f);
        // Anchored at its left end, so a longer time grows away from the stars. The last of the
        // three stars ends near -0.59 and the text starts at -0.5.
        h.startDialog.time3StarGoal = WF::MakeText(scene, "startDialogTime3StarGoal", box, {-0.5f, 0.02f, -0.01f}, "", 0.07f, ink,
                                                  true, 0, vl::Anchor::MiddleLeft, vl::TextAlign::Left);
        MakeStars(scene, box, {0.2f, 0.02f, -0.01f}, 2, 0.08f);
        h.startDialog.time2StarGoal = WF::MakeText(scene, "startDialogTime2StarGoal", box, {0.4f, 0.02f, -0.01f}, "", 0.07f, ink,
                                                  true, 0, vl::Anchor::MiddleLeft, vl::TextAlign::Left);

        h.startDialog.coinInfoText1 =
            WF::MakeText(scene, "startDialogCoinInfoText1", box, {0, -0.15f, -0.01f}, "Earn up to", 0.055f, ink, false, 1.8f);
        h.startDialog.coinInfoText2 = WF::MakeText(scene, "startDialogCoinInfoText2", box, {-0.08f, -0.26f, -0.01f}, "", 0.085f,
                                                  WF::kCoral, true, 0, vl::Anchor::MiddleLeft, vl::TextAlign::Left);
        // The coin belongs to the coin figure: hiding the figure for a solved puzzle hides it too.
        WF::MakeSprite(scene, "CoinInfoCoin", h.startDialog.coinInfoText2, {-0.06f, 0, 0},
                       WF::Look(vl::Shape::Coin, 0.085f, 0.085f, kGold));
        h.startDialog.coinInfoText3 =
            WF::MakeText(scene, "startDialogCoinInfoText3", box, {0, -0.37f, -0.01f}, "", 0.055f, ink, false, 1.8f);

        auto start = ButtonLook("startDialogStartPuzzleButton", {0, -0.54f, -0.02f}, 0.8f, 0.17f, "Start!", kLightFace, kLightRim);
        h.startDialog.startPuzzleButton = WF::MakeButton(scene, start, box);
        auto answer = ButtonLook("startDialogShowAnswerButton", {0, -0.69f, -0.02f}, 0.56f, 0.1f, "Show Answer",
                                 kGreyFace, kGreyRim);
        answer.captionColor = {0.3f, 0.28f, 0.25f, 1};
        h.startDialog.showAnswerButton = WF::MakeButton(scene, answer, box);
        // Starts hidden, so the dialog offers just the start button until the controller turns
        // this one on.
        h.startDialog.showAnswerButton->SetActive(false);
        FitDialog(box, d.width, A);
    }

    // Pause menu.
    {
        WF::DialogDesign d;
        d.name = "menuDialogBox";
        d.width = 1.5f;
        d.height = 1.94f;
        d.title = "Paused";
        vl::GameObject* box = WF::MakeDialog(scene, d);
        h.menuDialog.box = box;
        const float w = 1.0f, bh = 0.16f, top = 0.55f, gap = 0.22f;
        // Rows count down from the top: y(0) = 0.55, y(3) = -0.11, y(5) = -0.55. With a button
        // height of 0.16 the step of 0.22 leaves 0.06 between buttons. A further row would run
        // into the goal times, which sit at y(5) - 0.24 = -0.79, and would need a taller dialog.
        auto y = [&](int i) { return top - i * gap; };
        h.menuDialog.returnButton =
            WF::MakeButton(scene, ButtonLook("menuDialogReturnButton", {0, y(0), -0.02f}, w, bh, "Resume", kLightFace, kLightRim), box);
        h.menuDialog.titleButton = WF::MakeButton(
            scene, ButtonLook("menuDialogTitleButton", {0, y(1), -0.02f}, w, bh, "Puzzle Browser", WF::kTeal, WF::kTealRim), box);
        h.menuDialog.helpButton = WF::MakeButton(
            scene, ButtonLook("menuDialogHelpButton", {0, y(2), -0.02f}, w, bh, "How to Play", WF::kTeal, WF::kTealRim), box);
        auto settingsLook = ButtonLook("menuDialogSettingsButton", {0, y(3), -0.02f}, w, bh, "Settings", WF::kTeal, WF::kTealRim);
        settingsLook.icon = "settings";
        h.menuDialog.settingsButton = WF::MakeButton(scene, settingsLook, box);
        h.menuDialog.resetButton = WF::MakeButton(
            scene, ButtonLook("menuDialogResetButton", {0, y(4), -0.02f}, w, bh, "Reset Puzzle", WF::kCoral, WF::kCoralRim), box);
        auto on = ButtonLook("menuDialogSoundOnButton", {0, y(5), -0.02f}, w, bh, "Sound: On", WF::kTeal, WF::kTealRim);
        on.icon = "sound_on";
        h.menuDialog.soundOnButton = WF::MakeButton(scene, on, box);
        // Shares row 5 with the "Sound: On" button, so one of the two has to be inactive at a
        // time. It starts hidden here, and Start calls ShowSoundSwitches to match the pair to the
        // stored setting.
        auto off = ButtonLook("menuDialogSoundOffButton", {0, y(5), -0.02f}, w, bh, "Sound: Off", kGreyFace, kGreyRim);
        off.icon = "sound_off";
        off.iconColor = {0.3f, 0.28f, 0.25f, 1};
        off.captionColor = {0.3f, 0.28f, 0.25f, 1};
        h.menuDialog.soundOffButton = WF::MakeButton(scene, off, box);
        h.menuDialog.soundOffButton->SetActive(false);

        const float goalY = y(5) - 0.24f;
        MakeStars(scene, box, {-0.58f, goalY, -0.01f}, 3, 0.07f);
        h.menuDialog.time3StarGoal = WF::MakeText(scene, "menuDialogTime3StarGoal", box, {-0.34f, goalY, -0.01f}, "", 0.062f, ink,
                                                 true, 0, vl::Anchor::MiddleLeft, vl::TextAlign::Left);
        MakeStars(scene, box, {0.12f, goalY, -0.01f}, 2, 0.07f);
        h.menuDialog.time2StarGoal = WF::MakeText(scene, "menuDialogTime2StarGoal", box, {0.3f, goalY, -0.01f}, "", 0.062f, ink,
                                                 true, 0, vl::Anchor::MiddleLeft, vl::TextAlign::Left);
        FitDialog(box, d.width, A);
    }

    // Generic message and prompt.
    {
        WF::DialogDesign d;
        d.name = "genericDialogBox";
        d.width = 2.0f;
        d.height = 1.15f;
        vl::GameObject* box = WF::MakeDialog(scene, d);
        const float bandY = d.height / 2 - 0.03f - WF::BandHeight(d) / 2;
        h.genericDialog.box = box;
        h.genericDialog.title = WF::MakeText(scene, "genericDialogTitle", box, {0, bandY, -0.01f}, "", 0.09f, WF::kWhite, true, 1.7f);
        h.genericDialog.text = WF::MakeText(scene, "genericDialogText", box, {0, 0.12f, -0.01f}, "", 0.058f, ink, false, 1.8f);

        vl::GameObject* check = scene.CreateObject("genericDialogCheckBox", box);
        check->localPosition = {-0.32f, -0.17f, -0.02f};
        auto* anim = check->AddComponent<vl::AnimatedSprite>();
        vl::SpriteLook onLook = WF::Look(vl::Shape::CheckBox, 0.075f, 0.075f, WF::kTeal);
        onLook.checked = true;
        // The two looks are copies that differ in the tick alone, so switching clips neither moves
        // nor resizes the box.
        vl::SpriteLook offLook = onLook;
        offLook.checked = false;
        anim->AddClip("On", onLook);
        anim->AddClip("Off", offLook);
        anim->Play("On");
        // The collider matches the drawn box of 0.075. PuzzleHolder::InitializeButtons doubles it
        // to 0.15, which gives a finger more room than the picture shows; enlarging it here as
        // well would be multiplied by that step.
        check->AddComponent<vl::BoxCollider>()->size = {0.075f, 0.075f, 0.075f};
        // The caption is a child of the check box, so hiding the box hides the words with it.
        WF::MakeText(scene, "CheckBoxCaption", check, {0.07f, 0, 0}, "Ask again only if I pick OK", 0.05f, ink, false, 0,
                     vl::Anchor::MiddleLeft, vl::TextAlign::Left);
        h.genericDialog.checkBox = check;
        h.genericDialog.checkBoxStartsOn = true;  // a power-up question offers "ask no more", ticked

        h.genericDialog.button1 = WF::MakeButton(
            scene, ButtonLook("genericDialogButton1", {0, -0.4f, -0.02f}, 0.7f, 0.16f, "OK", WF::kTeal, WF::kTealRim), box);
        h.genericDialog.button2 = WF::MakeButton(
            scene, ButtonLook("genericDialogButton2", {0.6f, -0.4f, -0.02f}, 0.7f, 0.16f, "OK", WF::kCoral, WF::kCoralRim), box);
        FitDialog(box, d.width, A);
    }

    // Victory: stars over the score bar, which fills to the player's percentage with the goal
    // arrows under it and the player's time riding above it; the speaker's quote search and the
    // two ways on below. Authored large and shown at three quarters, like a card held closer.
    {
        WF::DialogDesign d;
        d.name = "victoryDialogBox";
        d.width = 2.9f;
        d.height = 2.05f;
        d.title = "Puzzle Solved!";
        vl::GameObject* box = WF::MakeDialog(scene, d);
        h.victoryDialogBox = box;

        // Faint slots show the three stars there are to earn before any arrives.
        for (int i = 0; i < 3; ++i) {
            // Slots and stars use the same x and y: -0.42, 0 and 0.42, with the middle one raised
            // by 0.04 to 0.62. The slots lie at z -0.02 and the stars at -0.04, so an arriving
            // star covers its slot. Move both loops together, or the stars land beside their
            // places.
            vl::SpriteLook slot = WF::Look(vl::Shape::Star, 0.34f, 0.34f, {0.86f, 0.84f, 0.79f, 1});
            slot.accent = {0.76f, 0.73f, 0.67f, 1};
            slot.thickness = 0.06f;
            WF::MakeSprite(scene, "StarSlot", box, {(i - 1) * 0.42f, 0.58f + (i == 1 ? 0.04f : 0.0f), -0.02f}, slot);
        }
        for (int i = 0; i < 3; ++i) {
            vl::SpriteLook star = WF::Look(vl::Shape::Star, 0.34f, 0.34f, kGold);
            star.accent = {0.72f, 0.5f, 0.08f, 1};
            star.thickness = 0.06f;
            vl::GameObject* s = WF::MakeSprite(scene, "Star" + std::to_string(i + 1), box,
                                               {(i - 1) * 0.42f, 0.58f + (i == 1 ? 0.04f : 0.0f), -0.04f}, star);
            // The star behaviour is attached while the object is being built, and the object is
            // then hidden. The array holds the stars from left to right, index 0 being "Star1".
            Star::AttachTo(s);
            s->SetActive(false);
            h.victory.stars[static_cast<size_t>(i)] = s;
        }
        {
            vl::GameObject* ribbon = scene.CreateObject("victoryBonusRibbon", box);
            ribbon->localPosition = {1.02f, 0.6f, -0.05f};
            ribbon->localRotation.z = -10;
            // The ribbon carries both colours as named clips and starts hidden with neither of
            // them played, so the clip has to be chosen when the ribbon is shown. The word on it
            // is a child and tilts with it.
            auto* anim = ribbon->AddComponent<vl::AnimatedSprite>();
            vl::SpriteLook medium = WF::Look(vl::Shape::Ribbon, 0.66f, 0.15f, WF::kTeal);
            medium.accent = WF::kTealRim;
            vl::SpriteLook hard = WF::Look(vl::Shape::Ribbon, 0.66f, 0.15f, WF::kCoral);
            hard.accent = WF::kCoralRim;
            anim->AddClip("Medium", medium);
            anim->AddClip("Hard", hard);
            WF::MakeText(scene, "BonusText", ribbon, {0, 0.005f, -0.01f}, "BONUS", 0.058f, WF::kWhite, true, 0.56f);
            ribbon->SetActive(false);
            h.victory.bonusRibbon = ribbon;
        }
        h.victory.dialogText = WF::MakeText(scene, "victoryDialogText", box, {0, 0.34f, -0.01f}, "", 0.075f, ink, true, 2.6f);

        // The bar: its frame's origin is its left end, so percentages map to x along it.
        const float barY = -0.02f, barLeft = -1.37f;  // room for the trophy at its right end
        {
            vl::GameObject* frame = scene.CreateObject("victoryScoreBarFrame", box);
            frame->localPosition = {barLeft, barY, -0.01f};
            // The base look draws no shape and the visible pill is a layer shifted by 1.31, half
            // of its width of 2.62. That shift is what puts the object's origin at the left end of
            // the bar instead of its middle.
            vl::SpriteLook frameLook = WF::Look(vl::Shape::None, 2.62f, 0.15f, vl::Color::White());
            vl::SpriteLook groove = WF::Look(vl::Shape::Pill, 2.62f, 0.15f, {0.84f, 0.82f, 0.77f, 1});
            groove.accent = {0.66f, 0.63f, 0.58f, 1};
            groove.thickness = 0.1f;
            groove.offsetX = 1.31f;
            frameLook.layers.push_back(groove);
            // Marks where the two goals sit on the bar.
            for (float pct : {50.0f, 75.0f}) {
                vl::SpriteLook tick = WF::Look(vl::Shape::Rect, 0.012f, 0.15f, {0.55f, 0.52f, 0.47f, 0.7f});
                // One percent is 0.026 wide, since the fill is 2.6 long, and the fill starts 0.01
                // inside the frame. So 50 percent is at 1.31 and 75 percent at 1.96 from the
                // frame's left end. These factors must change together with the width of the fill.
                tick.offsetX = pct * 0.026f + 0.01f;
                frameLook.layers.push_back(tick);
            }
            frame->AddComponent<vl::Sprite>(frameLook);
            h.victory.scoreBarFrame = frame;

            vl::GameObject* bar = scene.CreateObject("victoryScoreBar", box);
            bar->localPosition = {barLeft + 0.01f, barY, -0.02f};
            vl::SpriteLook barLook = WF::Look(vl::Shape::None, 2.6f, 0.11f, vl::Color::White());
            vl::SpriteLook fill = WF::Look(vl::Shape::Rect, 2.6f, 0.11f, {1.0f, 0.86f, 0.3f, 1});
            fill.accent = {0.93f, 0.6f, 0.1f, 1};
            // Shifted by half its length, like the groove, so that scaling in x stretches the fill
            // from its left end. A scale of 0 is an empty bar, and 0.5 reaches 1.3, the 50 percent
            // mark. Without the shift the bar would grow from its middle in both directions.
            fill.offsetX = 1.3f;
            barLook.layers.push_back(fill);
            bar->AddComponent<vl::Sprite>(barLook);
            bar->localScale.x = 0;
            h.victory.scoreBar = bar;

            vl::GameObject* cap = scene.CreateObject("victoryScoreBarEndCap", box);
            // 0.1 past the right end of the frame, at x = 1.35. The trophy is 0.15 wide and so
            // ends at 1.425, just inside the dialog's half width of 1.45.
            cap->localPosition = {barLeft + 2.62f + 0.1f, barY, -0.03f};
            auto* anim = cap->AddComponent<vl::AnimatedSprite>();
            vl::SpriteLook empty = WF::Look(vl::Shape::Icon, 0.15f, 0.15f, {0.66f, 0.63f, 0.58f, 1});
            empty.icon = "trophy";
            vl::SpriteLook full = empty;
            full.fill = kGold;
            anim->AddClip("Empty", empty);
            anim->AddClip("Full", full);
            anim->Play("Empty");
            h.victory.scoreBarEndCap = cap;
        }
        // The progress arrow points down at the bar and carries the player's time above it.
        {
            vl::GameObject* arrow = scene.CreateObject("victoryProgressArrow", box);
            // Starts at the zero mark of the fill, so a percentage adds 0.026 each to this x. Only
            // the triangle is turned by 180 degrees to point down; the time is its sibling under
            // the unturned parent and stays upright.
            arrow->localPosition = {barLeft + 0.01f, barY + 0.125f, -0.03f};
            vl::GameObject* head = WF::MakeSprite(scene, "ArrowShape", arrow, {0, 0, 0}, WF::Look(vl::Shape::Triangle, 0.075f, 0.07f, WF::kCoral));
            head->localRotation.z = 180;
            h.victory.userTimeText = WF::MakeText(scene, "victoryUserTimeText", arrow, {0, 0.085f, 0}, "", 0.065f, WF::kCoral, true, 0);
            h.victory.progressArrow = arrow;
        }
        // The goal arrows point up from under the bar, each with its stars and time.
        auto goalArrow = [&](const char* name, const char* label, int stars, vl::GameObject*& textField) {
            vl::GameObject* arrow = scene.CreateObject(name, box);
            arrow->localPosition = {barLeft + 0.01f, barY - 0.12f, -0.03f};
            WF::MakeSprite(scene, "ArrowShape", arrow, {0, 0, 0}, WF::Look(vl::Shape::Triangle, 0.07f, 0.06f, {0.45f, 0.42f, 0.38f, 1}));
            MakeStars(scene, arrow, {-0.05f * (stars - 1) / 2.0f - 0.0f, -0.08f, 0}, stars, 0.05f);
            textField = WF::MakeText(scene, label, arrow, {0, -0.16f, 0}, "", 0.055f, ink, true, 0);
            return arrow;
        };
        h.victory.twoStarArrow = goalArrow("victory2StarArrow", "victory2StarGoalText", 2, h.victory.twoStarGoalText);
        h.victory.threeStarArrow = goalArrow("victory3StarArrow", "victory3StarGoalText", 3, h.victory.threeStarGoalText);

        // The caption is replaced by the puzzle's speaker when the victory is shown. This button
        // ends at x = 0.475 and the share button beside it starts at 0.525, so neither can be
        // widened by much.
        auto quote = ButtonLook("victoryDialogOnlineQuoteButton", {-0.3f, -0.52f, -0.02f}, 1.55f, 0.19f, "Speaker", WF::kCoral,
                                WF::kCoralRim);
        quote.icon = "search";
        quote.captionSize = 0.075f;
        h.victoryDialogOnlineQuoteButton = WF::MakeButton(scene, quote, box);
        // Share the result without the quotation: the note under it says where it went.
        auto share = ButtonLook("shareButton", {0.9f, -0.52f, -0.02f}, 0.75f, 0.19f, "Share", WF::kTeal, WF::kTealRim);
        share.icon = "share";
        share.captionSize = 0.075f;
        h.shareButton = WF::MakeButton(scene, share, box);
        // Fits in the gap between the two button rows, which end at -0.615 and start again at
        // -0.715. It stays hidden until there is something to report.
        h.sharing.noteText = WF::MakeText(scene, "shareNoteText", box, {0.9f, -0.665f, -0.02f}, "", 0.065f, WF::kTextColor, true, 1.0f);
        h.sharing.noteText->SetActive(false);
        h.victoryDialogReReadQuoteButton = WF::MakeButton(
            scene, ButtonLook("victoryDialogReReadQuoteButton", {-0.6f, -0.82f, -0.02f}, 1.05f, 0.21f, "Read Again",
                              WF::kTeal, WF::kTealRim),
            box);
        h.victoryDialogTitleButton = WF::MakeButton(
            scene, ButtonLook("victoryDialogTitleButton", {0.6f, -0.82f, -0.02f}, 1.05f, 0.21f, "Continue", kLightFace, kLightRim),
            box);
        // FitDialog is not used here because its upper limit is 1. This dialog is 2.9 wide and
        // stops at 0.75, or 2.175 on screen, which needs a visible width of at least 2.255. At a
        // width of 1.2 the scale is 1.12 / 2.9, about 0.39.
        const float fit = std::min(0.75f, (A - 0.08f) / d.width);
        box->localScale = {fit, fit, 1};
        if (auto* pop = box->GetComponent<PopUpScript>()) pop->originalScale = box->localScale;
    }
}

void BuildToolBar(vl::Scene& scene, PuzzleHolder& h, float A) {
    const float half = A / 2;
    const bool wide = A >= 2.5f;  // landscape: everything in one bar
    const float barY = 0.91f;

    vl::SpriteLook barLook = WF::Look(vl::Shape::Rect, A + 0.4f, 0.18f, kBar);
    vl::GameObject* bar = WF::MakeSprite(scene, "ToolBar", nullptr, {0, barY, kBarZ}, barLook);
    WF::MakeSprite(scene, "ToolBarShadow", nullptr, {0, barY - 0.1f, kBarZ + 0.01f}, WF::Look(vl::Shape::Shadow, A + 0.4f, 0.06f, {0, 0, 0, 0.35f}));

    auto menu = ButtonLook("mainMenuButton", {-half + 0.11f, 0, -0.02f}, 0.15f, 0.13f, "", WF::kCoral, WF::kCoralRim);
    menu.shape = vl::Shape::RoundedRect;
    menu.icon = "menu";
    h.toolBar.mainMenuButton = WF::MakeButton(scene, menu, bar);

    vl::GameObject* timer = WF::MakeSprite(scene, "TimerChip", bar, {-half + 0.39f, 0, -0.02f}, WF::Look(vl::Shape::Pill, 0.3f, 0.1f, kChip));
    vl::SpriteLook clock = WF::Look(vl::Shape::Icon, 0.065f, 0.065f, kSoftWhite);
    clock.icon = "clock";
    WF::MakeSprite(scene, "TimerIcon", timer, {-0.095f, 0, -0.01f}, clock);
    h.toolBar.timerText = WF::MakeText(scene, "timerText", timer, {0.035f, 0, -0.01f}, "00:00", 0.062f, WF::kWhite, true, 0);

    // Undo and redo beside the clock, on every screen: ghosted while there is nothing to take
    // back or to do again.
    const float undoX = -half + 0.655f, stepX = 0.17f;
    // The first pass makes undo and the second redo. The conditional expression on the left of the
    // assignment picks the controller field that receives the button.
    for (int i = 0; i < 2; ++i) {
        auto look = ButtonLook(i == 0 ? "undoButton" : "redoButton", {undoX + stepX * static_cast<float>(i), 0, -0.02f},
                               0.15f, 0.13f, "", WF::kTeal, WF::kTealRim);
        look.shape = vl::Shape::RoundedRect;
        look.icon = i == 0 ? "undo" : "redo";
        (i == 0 ? h.toolBar.undoButton : h.toolBar.redoButton) = WF::MakeButton(scene, look, bar);
    }

    // Coins at the far right, the power-ups beside them.
    const float coinX = half - 0.2f;
    // The position is a placeholder, filled in below once the wide or narrow layout is known. The
    // caption gets its own object name so that FindChild can fetch it afterwards as the coin
    // count.
    auto coins = ButtonLook("currencyButton", {0, 0, -0.02f}, 0.3f, 0.11f, "0", kChip, kChipRim);
    coins.icon = "coin";
    coins.iconColor = kGold;
    coins.captionName = "currencyText";
    coins.captionSize = 0.06f;

    const char* icons[3] = {"hint", "inspector", "auto"};
    const char* names[3] = {"hintButton", "inspectorButton", "autoCompleteButton"};
    const char* costs[3] = {"hintCost", "inspectorCost", "autoCompleteCost"};
    vl::GameObject* made[3] = {};
    vl::GameObject* powerRow = bar;
    // Leaves room for three buttons 0.23 apart, left of the coins. At A = 3 coinX is 1.3, so the
    // buttons stand at 0.565, 0.795 and 1.025. The last one ends at 1.13 and the coins begin at
    // 1.15.
    float rowY = 0, firstX = coinX - 0.275f - 2 * 0.23f;
    if (!wide) {
        // Narrow screens: the coins and power-ups get a row of their own under the bar.
        powerRow = WF::MakeSprite(scene, "PowerUpRow", nullptr, {0, 0.765f, kBarZ}, WF::Look(vl::Shape::Pill, 1.12f, 0.12f, kChip));
        // A screen narrower than the row draws it smaller, so the coins never leave the screen.
        const float fit = std::min(1.0f, (A - 0.06f) / 1.12f);
        // Scaling the row scales its children too, so the positions inside it hold for all narrow
        // screens. At a visible width of 1.0 the scale is 0.94 / 1.12, about 0.84.
        powerRow->localScale = {fit, fit, 1};
        rowY = 0;
        firstX = -0.42f;
    }
    coins.position = wide ? vl::Vec3{coinX, 0, -0.02f} : vl::Vec3{0.38f, rowY, -0.02f};
    vl::GameObject* coinButton = WF::MakeButton(scene, coins, wide ? bar : powerRow);
    h.toolBar.currencyButton = coinButton;
    h.toolBar.currencyText = coinButton->FindChild("currencyText");
    // The three name arrays and made[] run in the same order, hint, inspector, auto, and the
    // assignments after the loop rely on it. The "0" captions stand until Start calls ShowPrices.
    for (int i = 0; i < 3; ++i) {
        auto p = ButtonLook(names[i], {firstX + i * 0.23f, rowY, -0.02f}, 0.21f, 0.12f, "", WF::kTeal, WF::kTealRim);
        p.icon = icons[i];
        p.caption = "0";
        p.captionName = costs[i];
        p.captionSize = 0.055f;
        made[i] = WF::MakeButton(scene, p, powerRow);
    }
    h.toolBar.hintButton = made[0];
    h.toolBar.inspectorButton = made[1];
    h.toolBar.autoCompleteButton = made[2];
    h.toolBar.hintCost = made[0]->FindChild("hintCost");
    h.toolBar.inspectorCost = made[1]->FindChild("inspectorCost");
    h.toolBar.autoCompleteCost = made[2]->FindChild("autoCompleteCost");

    // The title between the two groups; the intro under the bar.
    const float leftEnd = undoX + stepX + 0.09f;
    // On a wide screen the title ends 0.14 before the centre of the first power-up. At A = 3 the
    // free stretch runs from -0.585 to 0.425, so the title is centred at -0.08 with a width of
    // 0.96. The lower limit of 0.3 keeps the width positive when little is left.
    const float rightStart = wide ? firstX - 0.14f : half - 0.05f;
    const float titleX = (leftEnd + rightStart) / 2;
    h.titleText = WF::MakeText(scene, "titleText", nullptr, {titleX, barY, kBarZ - 0.03f}, "", 0.066f, WF::kWhite, true,
                               std::max(0.3f, rightStart - leftEnd - 0.05f));
    h.view.introText = WF::MakeText(scene, "introText", nullptr, {0, 0.765f, kBarZ}, "", 0.05f, kSoftWhite, false, A - 0.2f);
    h.view.introUnderToolBar = wide;
    // On a narrow screen the power-up row occupies the same height, y = 0.765, so the intro would
    // lie across it. The object is still made, because Start writes the intro into it for both
    // layouts.
    if (!wide) h.view.introText->SetActive(false);
    // A narrow bar has no room left for the title beside undo and redo; the start dialog names
    // the puzzle.
    if (!wide) h.titleText->SetActive(false);
}

}  // namespace

// Builds the whole scene for the present screen width. The controller comes first because the
// later steps write into it, and the shroud and loading caption are switched on near the end to
// cover the scene until the controller's Start has laid out the board.
void PuzzleSceneAuthoring::Build(vl::Scene& scene, GameState& state) {
    // The scene takes ownership of the controller through the unique_ptr. The pointer returned is
    // a plain one, used here to fill the fields.
    auto* holder = scene.SetController(std::make_unique<PuzzleHolder>(state));
    PuzzleHolder& h = *holder;
    const float A = scene.engine().VisibleWidth();

    // The controller's own object carries the sound channels.
    vl::GameObject* self = scene.CreateObject("PuzzleHolder");
    // All channels sit on a single object, which Start passes to effects.Bind. Their number comes
    // from kSoundChannels, so code that picks a channel must stay below it.
    for (int i = 0; i < kSoundChannels; ++i) self->AddComponent<vl::AudioSource>();
    h.controllerObject = self;

    BuildBackdrop(scene, A);

    // Templates the board copies.
    h.view.tileTemplate = CreateTileTemplate(scene, h.palette, "TileTemplate");
    h.view.tileTemplate->localPosition.z = kTileZ;
    h.view.cellTemplate = CreateCellTemplate(scene, h.palette, "CellTemplate");
    h.view.cellTemplate->localPosition.z = kCellZ;
    {
        vl::GameObject* stripe = scene.CreateTemplate("StripeTemplate");
        vl::SpriteLook look = WF::Look(vl::Shape::RoundedRect, 0.1f, 0.1f, vl::Color::White());
        look.corner = 0.22f;
        stripe->AddComponent<vl::Sprite>(look);
        stripe->AddComponent<vl::BoxCollider>();
        stripe->localPosition.z = kStripeZ;
        h.view.stripeTemplate = stripe;
    }
    {
        vl::GameObject* spinner = scene.CreateTemplate("SpinnerTemplate");
        vl::SpriteLook star = WF::Look(vl::Shape::Star, 0.12f, 0.12f, {1, 0.95f, 0.55f, 0.9f});
        spinner->AddComponent<vl::Sprite>(star);
        // Two emitters hang under the spinner: fast, small, short-lived sparkles and slower,
        // larger glitter that lasts longer. Their seeds differ, 17 and 18, so that the two do not
        // start from the same random sequence.
        for (int i = 0; i < 2; ++i) {
            vl::GameObject* sparks = scene.CreateObject(i == 0 ? "Sparkles" : "Glitter", spinner);
            auto* e = sparks->AddComponent<vl::ParticleEmitter>();
            e->rate = i == 0 ? 40.0f : 18.0f;
            e->speed = i == 0 ? 0.25f : 0.12f;
            e->lifetime = i == 0 ? 0.6f : 1.0f;
            e->size = i == 0 ? 0.018f : 0.03f;
            e->color = i == 0 ? vl::Color{1, 0.9f, 0.4f, 1} : vl::Color{1, 1, 1, 0.9f};
            e->seed = 17u + static_cast<unsigned>(i);
        }
        h.powerupEffects.spinnerTemplate = spinner;
    }
    {
        // The coins the victory count-up drops along its bar.
        vl::GameObject* coin = scene.CreateTemplate("Coin");
        vl::SpriteLook look = WF::Look(vl::Shape::Coin, 0.1f, 0.1f, vl::Color::White());
        coin->AddComponent<vl::Sprite>(look);
        h.victory.coinTemplate = coin;
    }

    // Board backgrounds: sized and placed by the board build.
    auto boardBack = [&](const char* name) {
        // The shadow is the base look and the panel a layer over it, so one object carries both
        // and they move and hide together. At 0.16 against 0.1 the shadow shows 0.03 past the
        // panel on all sides.
        vl::SpriteLook look = WF::Look(vl::Shape::Shadow, 0.16f, 0.16f, {0, 0, 0, 0.55f});
        vl::SpriteLook panel = WF::Look(vl::Shape::RoundedRect, 0.1f, 0.1f, vl::Color::White());
        panel.corner = 0.06f;
        look.layers.push_back(panel);
        vl::GameObject* obj = WF::MakeSprite(scene, name, nullptr, {0, 0, kBoardBackZ}, look);
        obj->AddComponent<vl::BoxCollider>();
        return obj;
    };
    h.view.rowBackground = boardBack("rowBackground");
    h.view.colBackground = boardBack("colBackground");
    h.view.gridBackground = boardBack("gridBackground");
    h.view.ansBackground = boardBack("ansBackground");

    // The riddle box: its origin is its right edge, where the answer line begins.
    {
        vl::GameObject* box = scene.CreateObject("riddleBox");
        box->localPosition = {0, kRiddleBoxY, -0.2f};
        const float w = BoardView::riddleBoxWidth;
        // The text must remain the first child of the box: Start writes the riddle into
        // riddleBox->Child(0). Creating the panel or the quote mark ahead of it would send the
        // riddle to the wrong object.
        WF::MakeText(scene, "riddleText", box, {-w / 2 - 0.01f, 0, -0.02f}, "", 0.054f, WF::kInk, false, w - 0.12f);
        vl::SpriteLook panel = WF::Look(vl::Shape::RoundedRect, w - 0.04f, 0.29f, WF::kCream);
        panel.corner = 0.14f;
        panel.accent = WF::kCreamRim;
        panel.thickness = 0.02f;
        // All parts lie at negative x because the origin is the right edge. Centred at -w/2 - 0.01
        // and w - 0.04 wide, the panel runs from -w + 0.01 to -0.03.
        WF::MakeSprite(scene, "riddlePanel", box, {-w / 2 - 0.01f, 0, 0}, panel);
        vl::SpriteLook q = WF::Look(vl::Shape::Icon, 0.07f, 0.07f, {0.9f, 0.34f, 0.35f, 0.9f});
        q.icon = "quote";
        WF::MakeSprite(scene, "riddleMark", box, {-w + 0.07f, 0.09f, -0.01f}, q);
        box->SetActive(false);
        // Upright, the box stands across the screen above the answer line: a narrow screen
        // draws it smaller to fit.
        if (A < BoardView::portraitAspectLimit) {
            // Leaves 0.06 of the width free in total. The scale works about the origin, so the
            // right edge stays where it is and the left edge moves in.
            const float fit = std::min(1.0f, (A - 0.06f) / w);
            box->localScale = {fit, fit, 1};
        }
        h.view.riddleBox = box;
    }

    BuildToolBar(scene, h, A);

    // The two arrows, off screen until a drag aims them.
    auto makeArrow = [&](const char* name) {
        vl::GameObject* obj = scene.CreateObject(name);
        obj->localPosition = Arrow::offScreenPosition;
        auto* line = obj->AddComponent<vl::LineRenderer>();
        line->width = 0.016f;
        line->color = line->endColor = kArrow;
        // Start and end are the same point, so the line has no length until it is aimed.
        line->start = line->end = Arrow::offScreenPosition;
        vl::GameObject* head = scene.CreateObject("ArrowHead", obj);
        vl::GameObject* shape = WF::MakeSprite(scene, "ArrowHeadShape", head, {0, 0, -0.001f},
                                               WF::Look(vl::Shape::Triangle, 0.06f, 0.06f, kArrow));
        // The turn is given to the shape and not to the head, so the head's own rotation is free
        // to be the aiming angle, with 0 pointing right. Turning the head here would put the
        // arrowhead a quarter turn off.
        shape->localRotation.z = -90;  // the triangle points up; the head points right at rest
        return obj->AddComponent<Arrow>();
    };
    h.arrowMain = makeArrow("arrowMain");
    h.arrowComp = makeArrow("arrowComp");

    BuildDialogs(scene, h, A);
    h.settings.Build(scene, A);

    // The keyboard's cursor: a coral outline a little larger than a cell, between a dark outer
    // edge and a light inner one, so it stands out on the dark board, on a light cell and on a
    // ringed cell's coral ring alike; scaled to the board's cells when it shows.
    {
        constexpr float kOuter = 0.128f, kBand = 0.008f;
        auto band = [](float size, vl::Color colour) {
            vl::SpriteLook l = WF::Look(vl::Shape::RoundedRect, size, size, {0, 0, 0, 0}, colour);
            // Thickness is a fraction of the look's size, so dividing keeps the band 0.008 wide at
            // different sizes: 0.0625 for the 0.128 square and about 0.071 for the 0.112 one. Both
            // size steps take off two bands, one for each side, so that the outlines touch without
            // overlapping.
            l.thickness = kBand / size;
            l.corner = 0.2f;
            return l;
        };
        vl::SpriteLook cursor = band(kOuter, WF::kInk);
        cursor.layers.push_back(band(kOuter - 2 * kBand, WF::kCoral));
        cursor.layers.push_back(band(kOuter - 4 * kBand, vl::Color{1, 0.98f, 0.94f, 1}));
        // The innermost line is made thinner than the others: 0.0048 on a square of 0.096, a
        // fraction of 0.05.
        cursor.layers.back().thickness = 0.6f * kBand / (kOuter - 4 * kBand);
        // At -0.6 the cursor lies in front of the tiles at -0.15 and behind the tool bar at -1.
        h.cursor.outline = WF::MakeSprite(scene, "keyCursor", nullptr, {0, 0, -0.6f}, cursor);
        h.cursor.outline->SetActive(false);
        // A dialog's focus: a dark outline drawn over the button it rings.
        vl::SpriteLook ring = WF::Look(vl::Shape::RoundedRect, 1, 1, {0, 0, 0, 0}, WF::kInk);
        ring.thickness = 0.1f;
        ring.corner = 0.5f;
        h.keyFocus.ring = WF::MakeSprite(scene, "keyFocusRing", nullptr, {0, 0, -6}, ring);
        h.keyFocus.ring->SetActive(false);
    }

    h.shroud = WF::MakeShroud(scene, h.dialogs, "shroud");
    h.shroud->SetActive(true);  // the scene opens covered until the board is ready
    // Just behind the dialogs at -5 and in front of the board, the tool bar and the flying pieces
    // at -3. A dialog moved behind this depth would be covered by the shroud.
    h.shroud->localPosition = {0, 0, -4.9f};
    // Start hides this caption as its last step. When there is no puzzle to play, Start returns
    // early to the title and the caption stays up.
    h.loadingText = WF::MakeLoadingCaption(scene, "loadingText");
    h.loadingText->SetActive(true);
    WF::MakeToast(scene);
    // Runs last, when the texts of the tool bar, the dialogs and the toast exist. Texts added to
    // this scene belong above this call.
    WF::KeepTextsReadable(scene);
}
