// The authored objects of the title scene: positions, looks and texts.
#include "title_scene/TitleScreenAuthoring.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "core/Text.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "title_scene/Cloud.h"
#include "title_scene/CurrencyButton.h"
#include "title_scene/PuzzleBrowserAuthoring.h"
#include "title_scene/TitleScreen.h"
#include "widgets/PopUpScript.h"
#include "widgets/WidgetFactory.h"
#include "scene_state/GameState.h"

namespace {

using WF = WidgetFactory;

using TSA = TitleScreenAuthoring;
// Also the colour of the unlit bars in DifficultyLook, so an empty star and an unlit bar read as
// the same "not reached" grey.
const vl::Color kEmptyStar{0.80f, 0.80f, 0.78f, 1};
const vl::Color kTileFace{0.98f, 0.95f, 0.86f, 1};

// Three stars in a row, the first `filled` of them gold.
vl::SpriteLook StarsLook(int filled) {
    // The base draws no shape of its own; it gives the look its size and carries the stars as
    // layers. The stars are 0.1 wide and centred at -0.115, 0 and 0.115, so the row spans 0.33 and
    // fits the 0.34 base.
    vl::SpriteLook base = WF::Look(vl::Shape::None, 0.34f, 0.1f, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // With `filled` 2, stars 0 and 1 are gold and star 2 is grey. 0 leaves the whole row grey,
        // and 3 or more turns it all gold.
        const bool on = i < filled;
        vl::SpriteLook star = WF::Look(vl::Shape::Star, 0.1f, 0.1f, on ? TSA::kGold : kEmptyStar, on ? TSA::kGoldRim : vl::Color{0.62f, 0.62f, 0.6f, 1});
        star.thickness = 0.08f;
        base.layers.push_back(WF::Layer(star, (i - 1) * 0.115f, 0));
    }
    return base;
}

// Difficulty as three rising bars, `level` of them lit in the level's colour.
vl::SpriteLook DifficultyLook(int level) {
    // Indexed by level - 1, so `level` must not exceed 3. At 0 no bar is lit and the array is not
    // read at all.
    static const vl::Color colours[3] = {{0.30f, 0.69f, 0.31f, 1}, {0.96f, 0.62f, 0.11f, 1}, {0.86f, 0.27f, 0.27f, 1}};
    vl::SpriteLook base = WF::Look(vl::Shape::None, 0.12f, 0.1f, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        // The bars are 0.04, 0.065 and 0.09 high. Each is centred at h / 2 - 0.045, which puts
        // every foot at -0.045, so they rise from one common line instead of growing both ways
        // from the middle.
        const float h = 0.04f + 0.025f * i;
        vl::SpriteLook bar = WF::Look(vl::Shape::RoundedRect, 0.028f, h, i < level ? colours[level - 1] : kEmptyStar);
        bar.corner = 0.35f;
        base.layers.push_back(WF::Layer(bar, (i - 1) * 0.038f, h / 2 - 0.045f));
    }
    return base;
}

// The height follows the width at 0.48, so a caller picks one size and the cloud keeps its
// proportions: 0.5 wide gives 0.24 high. `n` goes into the object's name, so each call needs its
// own number to keep the names apart.
vl::GameObject* MakeCloud(vl::Scene& scene, const ProgressState& progress, vl::GameObject* parent, int n, vl::Vec3 pos,
                          float w, float alpha) {
    vl::GameObject* c = WF::MakeSprite(scene, "Cloud" + std::to_string(n), parent, pos,
                                       WF::Look(vl::Shape::Cloud, w, w * 0.48f, {1, 1, 1, alpha}));
    c->AddComponent<Cloud>(progress);
    return c;
}

// A round icon button with its label underneath (the label is a sibling so the button's own
// caption colouring never touches it).
vl::GameObject* MakeRoundButton(vl::Scene& scene, vl::GameObject* parent, const std::string& name, float x, float y,
                                Button::ButtonType type, const std::string& icon, vl::Color face, vl::Color rim, vl::Color iconColour) {
    // Width and height are set together to keep the circle round, and no caption is given because
    // the label is a separate text. The collider fix is asked for on DOWNSTATE_BUTTON and left off
    // for the SHADER_BUTTON ones.
    WF::ButtonDesign s;
    s.name = name;
    s.position = {x, y, 0};
    s.width = s.height = 0.17f;
    s.shape = vl::Shape::Circle;
    s.type = type;
    s.face = face;
    s.rim = rim;
    s.icon = icon;
    s.iconColor = iconColour;
    s.colliderNeedsFixing = type == Button::DOWNSTATE_BUTTON;
    return WF::MakeButton(scene, s, parent);
}

// A dialog's authored size is the one it grows back to.
void FitDialog(vl::GameObject* dialog, float scale) {
    // The scale has to be set before it is copied into originalScale. Without that copy the pop-up
    // would still hold the size from before the fit. A dialog with no PopUpScript is simply
    // scaled.
    dialog->localScale = {scale, scale, 1};
    if (auto* pop = dialog->GetComponent<PopUpScript>()) pop->originalScale = dialog->localScale;
}

// Builds two blocks, the credits proper and the farewell, in the local space of the logo that
// carries them. `fit` is the logo's own scale; it is not applied to the texts here, but is needed
// to turn a height on the screen into a local one for the farewell.
void MakeCredits(vl::Scene& scene, vl::GameObject* credits, float fit) {
    // `gapAfter` is the space from the bottom of this line to the top of the next, so it is large
    // where a section ends and 0 on a block's last line. Sizes and gaps are in the logo's units,
    // before its scale.
    struct Line {
        const char* text;
        float size;
        bool bold;
        float gapAfter;
    };
    // Lines run down from under the logo; the logo scrolls them up through the screen.
    static const Line lines[] = {
        {"Tap anywhere to go back", 0.045f, false, 0.22f},
        {"MADE BY", 0.055f, true, 0.06f},
        {"The Versilo team", 0.085f, true, 0.22f},
        {"GAME DESIGN, PROGRAMMING, PUZZLES AND ART", 0.05f, true, 0.06f},
        {"The Versilo team", 0.07f, false, 0.26f},
        {"QUOTATIONS", 0.055f, true, 0.06f},
        {"The quotations and riddles of the puzzles come from the fortune\n"
         "collections of BSD fortune (fortune-mod, originally by Ken Arnold),\n"
         "as packaged by Debian in its fortunes data.",
         0.05f, false, 0.06f},
        {"Used under the BSD licence.", 0.05f, true, 0.26f},
        {"TYPEFACE", 0.055f, true, 0.06f},
        {"Quicksand Medium and Quicksand Bold", 0.065f, false, 0.06f},
        {"Copyright 2011 The Quicksand Project Authors,\n"
         "under the SIL Open Font License, version 1.1.",
         0.05f, false, 0.26f},
        {"BUILT WITH", 0.055f, true, 0.06f},
        {"SDL2, SDL2_ttf, SDL2_mixer and SDL2_image", 0.065f, false, 0.05f},
        {"zlib licence, Copyright (c) Sam Lantinga and contributors", 0.05f, false, 0.12f},
        {"SQLite", 0.065f, false, 0.05f},
        {"in the public domain", 0.05f, false, 0.0f},
    };
    // The farewell is where the scroll stops, in the middle of the screen, so the credits never
    // end on an empty sky.
    static const Line farewell[] = {
        {"THANK YOU FOR PLAYING!", 0.085f, true, 0.12f},
        {"See you tomorrow for a new puzzle of the day.", 0.05f, false, 0.16f},
        {"Tap anywhere to go back", 0.045f, false, 0.0f},
    };
    // Counted across both blocks, because the lambda holds it by reference: the 16 lines of the
    // first block are CreditsLine0 to CreditsLine15 and the farewell goes on from 16, so no name
    // repeats.
    int n = 0;
    // Lays a block of lines down from `y` and puts a soft panel behind it, which keeps the lines
    // readable over the sky and the hills; returns the block's bottom.
    auto block = [&](const Line* first, const Line* last, float y, float panelTop) {
        // `y` is the top of the line when a pass begins. A text is placed by its middle, so half
        // the height is taken off before placing it and the other half, with the gap, after. The
        // first line is 0.045 x 1.15 = 0.05175 high: from -0.34 it is centred at about -0.366, and
        // the next line starts at about -0.612.
        for (const Line* l = first; l != last; ++l) {
            int rows = 1;
            // Rows are counted from the line breaks written in the text, before ForPointer is
            // applied. A long text must therefore carry its own breaks, or the lines below it
            // would be laid too high. The three-row quotations text gets 0.05 x 1.15 x 3 = 0.1725.
            for (const char* p = l->text; *p; ++p) rows += *p == '\n';
            const float h = l->size * 1.15f * static_cast<float>(rows);
            y -= h / 2;
            WF::MakeText(scene, "CreditsLine" + std::to_string(n++), credits, {0, y, -0.01f},
                         vl::ForPointer(l->text, scene.engine().HasTouchScreen()), l->size,
                         l->bold ? TSA::kDeepTeal : WF::kInk, l->bold, 2.4f);
            y -= h / 2 + l->gapAfter;
        }
        constexpr float kPanelMargin = 0.06f;
        // The last line's gap is 0, so the panel ends 0.06 below the text. The returned bottom
        // includes this margin, which makes it the panel's edge, not the text's.
        const float bottom = y - kPanelMargin;
        vl::SpriteLook panel = WF::Look(vl::Shape::RoundedRect, 1.95f, panelTop - bottom, {1, 1, 1, 0.78f});
        panel.corner = 0.06f;
        // Larger z lies further back here: 0.05 puts the panel behind its lines at -0.01.
        WF::MakeSprite(scene, "CreditsPanel", credits, {0, (panelTop + bottom) / 2, 0.05f}, panel);
        return bottom;
    };
    // The first panel starts under the logo's tagline, so the tagline never sits on its edge.
    const float mainBottom = block(std::begin(lines), std::end(lines), -0.34f, -0.25f);
    // The farewell's top line ends a little above the screen's centre: the logo then stands at
    // creditsEndY and carries its children at `fit` scale.
    const float farewellTop = std::min(mainBottom - 0.5f, (0.2f - TitleCredits::creditsEndY) / fit);
    // The second operand above solves creditsEndY + fit * top = 0.2, the text's top on the screen
    // once the logo has stopped. The minimum keeps the farewell at least 0.5 under the first
    // panel, so if the credits grow long enough, that distance decides and the farewell ends lower
    // on the screen. Its panel reaches 0.06 above the text, equal to the margin below.
    block(std::begin(farewell), std::end(farewell), farewellTop, farewellTop + 0.06f);
}

// The statistics: solved puzzles by kind, stars, solving times by difficulty, the daily streak.
// The controller fills the texts by name each time the dialog opens. A screen narrower than it is
// tall gets the same figures on a narrow card at full size instead of the wide one shrunk, so the
// figures stay large.
void BuildStatsDialog(vl::Scene& scene, TitleScreen& c, float visibleWidth, float dialogFit) {
    // The screen is two units high, so a visible width under 2 is the case of a screen narrower
    // than tall.
    const bool narrow = visibleWidth < 2.0f;
    WF::DialogDesign d;
    d.name = "statsDialogBox";
    // The narrow card leaves 0.02 free at each side: a visible width of 0.92 gives a card of 0.88,
    // and from 1.14 up it stays at 1.1.
    d.width = narrow ? std::min(1.1f, visibleWidth - 0.04f) : 2.2f;
    d.height = narrow ? 1.9f : 1.7f;
    d.title = "Statistics";
    vl::GameObject* box = WF::MakeDialog(scene, d);
    // The narrow card has already been cut to the screen's width, so scaling it by dialogFit as
    // well would shrink it twice.
    FitDialog(box, narrow ? 1.0f : dialogFit);
    c.statsDialogBox = box;
    // On a 1.1 card `u` is 0.5, so a column at 0.62 lands at 0.31. Heights and text sizes are not
    // multiplied, which is what keeps the figures large.
    const float u = narrow ? d.width / 2.2f : 1.0f;  // horizontal positions follow the card's width
    const vl::Color muted{0.36f, 0.34f, 0.30f, 1};
    // Applies `u` to x itself, as `label` does, so callers pass the wide card's positions. The
    // direct MakeText and MakeSprite calls below have to multiply by `u` on their own. The name is
    // the handle by which the figure is filled later, so a change of name must be made on the
    // filling side too.
    auto value = [&](const std::string& name, vl::Vec3 at, float size, vl::Color colour) {
        WF::MakeText(scene, name, box, {at.x * u, at.y, at.z}, "0", size, colour, true, 0);
    };
    auto label = [&](const std::string& name, vl::Vec3 at, const std::string& text) {
        WF::MakeText(scene, name, box, {at.x * u, at.y, at.z}, text, 0.045f, muted, true, 0);
    };
    // Puzzles solved, by kind, and the stars they earned.
    const float solvedY = narrow ? 0.5f : 0.47f;
    // The two arrays run in parallel: the first makes the object names, such as
    // statsSolvedPackValue, and the second the words on the card. Reordering one means reordering
    // the other.
    const char* kinds[] = {"Daily", "Pack", "Starter"};
    const char* kindLabels[] = {"DAILY", "PACKS", "STARTER"};
    for (int i = 0; i < 3; ++i) {
        // Narrow columns stand at -0.62, 0 and 0.62 before `u`, centred on the card. Wide ones
        // stand at -0.78, -0.32 and 0.14, which leaves the right side for the stars.
        const float x = narrow ? (i - 1) * 0.62f : -0.78f + i * 0.46f;
        value(std::string("statsSolved") + kinds[i] + "Value", {x, solvedY, -0.01f}, 0.1f, WF::kInk);
        label(std::string("statsSolved") + kinds[i] + "Label", {x, solvedY - 0.1f, -0.01f}, kindLabels[i]);
    }
    // On a narrow card the stars take a line of their own under the solved counts.
    const float starsY = narrow ? solvedY - 0.25f : solvedY;
    const float starsX = narrow ? -0.25f : 0.5f;
    WF::MakeSprite(scene, "StatsStar", box, {starsX * u, starsY, -0.01f},
                   WF::Look(vl::Shape::Star, 0.09f, 0.09f, TSA::kGold, TSA::kGoldRim));
    // The 0.07 is added after `u` because the star keeps its size on a narrow card: its half-width
    // is 0.045, so the text always starts 0.025 clear of it. Left alignment lets the figure grow
    // away from the star.
    WF::MakeText(scene, "statsStarsValue", box, {starsX * u + 0.07f, starsY, -0.01f}, "0 of 0", 0.075f, WF::kInk, true, 0,
                 vl::Anchor::MiddleLeft, vl::TextAlign::Left);
    // Dropped on a narrow card, where this height is the line of the kind labels and x 0.72 would
    // run into STARTER at 0.62.
    if (!narrow) label("statsStarsLabel", {0.72f, solvedY - 0.1f, -0.01f}, "STARS");
    // -0.32 is the middle column of the wide layout, so the caption is centred over the three
    // counts there and over the whole card when narrow.
    WF::MakeText(scene, "statsSolvedCaption", box, {narrow ? 0.0f : -0.32f * u, solvedY + 0.11f, -0.01f}, "Puzzles solved",
                 0.05f, muted, false, 0);

    // Times by difficulty.
    const float tableY = narrow ? 0.09f : 0.12f, rowStep = 0.11f;
    label("statsAverageHeader", {0.05f, tableY, -0.01f}, "AVERAGE");
    label("statsBestHeader", {0.5f, tableY, -0.01f}, "BEST");
    const char* rows[] = {"Easy", "Medium", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // Row 0 sits one step under the headers: on the wide card the headers are at 0.12 and the
        // rows at 0.01, -0.10 and -0.21.
        const float y = tableY - (i + 1) * rowStep;
        WF::MakeText(scene, std::string("stats") + rows[i] + "Label", box, {-0.42f * u, y, -0.01f}, rows[i], 0.055f, WF::kInk,
                     false, 0, vl::Anchor::MiddleRight, vl::TextAlign::Right);
        value(std::string("statsAverage") + rows[i] + "Value", {0.05f, y, -0.01f}, 0.06f, WF::kInk);
        value(std::string("statsBest") + rows[i] + "Value", {0.5f, y, -0.01f}, 0.06f, WF::kInk);
    }

    // The daily streak.
    const float streakY = narrow ? -0.47f : -0.45f;
    value("currentStreakValue", {-0.45f, streakY, -0.01f}, 0.12f, WF::kCoral);
    // The narrow card brings the two figures to within about 0.45 of each other, too close for the
    // long captions. They are cut to one word, and the "Daily streak" text over the icon supplies
    // the rest.
    label("currentStreakLabel", {-0.45f, streakY - 0.11f, -0.01f}, narrow ? "CURRENT" : "CURRENT STREAK");
    value("longestStreakValue", {0.45f, streakY, -0.01f}, 0.12f, TSA::kDeepTeal);
    label("longestStreakLabel", {0.45f, streakY - 0.11f, -0.01f}, narrow ? "LONGEST" : "LONGEST STREAK");
    vl::SpriteLook cal = WF::Look(vl::Shape::Icon, 0.08f, 0.08f, WF::kCoral);
    cal.icon = "calendar";
    WF::MakeSprite(scene, "StreakIcon", box, {0, streakY, -0.01f}, cal);
    if (narrow) WF::MakeText(scene, "streakCaption", box, {0, streakY + 0.1f, -0.01f}, "Daily streak", 0.05f, muted, false, 0);

    WF::ButtonDesign close;
    close.name = "statsCloseButton";
    // Measured from the bottom edge, so it holds for both card heights: the 0.14-high button keeps
    // 0.07 free beneath it, at -0.71 on the wide card and -0.81 on the narrow one.
    close.position = {0, -d.height / 2 + 0.14f, -0.02f};
    close.width = 0.42f;
    close.height = 0.14f;
    close.caption = "Close";
    close.captionSize = 0.06f;
    c.statsCloseButton = WF::MakeButton(scene, close, box);
}

}  // namespace

// The controller is made first, so that objects can be stored in it as they are created, and is
// handed to the scene near the end. The browser's contents, the toast and the pass over the texts
// follow, since they work on what has been built by then.
void TitleScreenAuthoring::Build(vl::Scene& scene, GameState& state) {
    vl::Engine& engine = scene.engine();
    // Corner items sit at the screen's edges, within the widest landscape layout the game designs for.
    const float halfW = std::min(engine.Aspect(), 16.0f / 9.0f);
    // Narrower screens than 4:3 (a phone held upright) get the same layout, scaled to fit across.
    const float fit = std::min(1.0f, engine.Aspect() / 0.95f);
    // Dialogs are up to 2.2 wide, a half-width of 1.1, so they need a smaller factor than the
    // title's layout. At an aspect of 0.5625 this is about 0.49, and a 2.2 dialog takes about 1.08
    // of the 1.125 available.
    const float dialogFit = std::min(1.0f, engine.Aspect() / 1.15f);

    auto controller = std::make_unique<TitleScreen>(state, engine);
    // The reference stays valid after the unique_ptr is moved into the scene, because the move
    // changes the owner and not the object's address. The same goes for the pointers and
    // references into the controller taken below, such as c.dialogs for the shroud.
    TitleScreen& c = *controller;

    // ---- Backdrop: sky, sun, clouds, hills ----
    vl::GameObject* backdrop = scene.CreateObject("Backdrop");
    // The backdrop's depth order is set by z: sky 9, sun 8.8, clouds 8.4 to 8.65, hills about 7.
    // Clouds therefore stand in front of the sun and behind the hills, and everything left near 0
    // is in front of them all.
    WF::MakeSprite(scene, "Sky", backdrop, {0, 0, 9}, WF::Look(vl::Shape::Rect, 12, 2.2f, TSA::kSkyTop, TSA::kSkyBottom));
    vl::SpriteLook sun = WF::Look(vl::Shape::Circle, 0.34f, 0.34f, {1.0f, 0.93f, 0.62f, 1});
    sun.layers.push_back(WF::Look(vl::Shape::Circle, 0.6f, 0.6f, {1.0f, 0.95f, 0.7f, 0.25f}));
    // Tied to the left edge, unlike the clouds and hills, so the sun stays in view on a narrow
    // screen.
    WF::MakeSprite(scene, "Sun", backdrop, {-halfW + 0.42f, 0.72f, 8.8f}, sun);
    MakeCloud(scene, state.progress, backdrop, 0, {-1.5f, 0.84f, 8.5f}, 0.62f, 0.95f);
    MakeCloud(scene, state.progress, backdrop, 1, {0.9f, 0.7f, 8.4f}, 0.5f, 0.9f);
    MakeCloud(scene, state.progress, backdrop, 2, {-0.4f, 0.3f, 8.6f}, 0.42f, 0.75f);
    MakeCloud(scene, state.progress, backdrop, 3, {1.9f, 0.12f, 8.55f}, 0.7f, 0.8f);
    MakeCloud(scene, state.progress, backdrop, 4, {-2.3f, -0.2f, 8.65f}, 0.55f, 0.7f);
    // Both hills are centred below the screen's bottom at -1, so just the upper part of each oval
    // shows, with tops at -0.47 and -0.6.
    WF::MakeSprite(scene, "HillBack", backdrop, {1.4f, -1.02f, 7.2f}, WF::Look(vl::Shape::Circle, 4.6f, 1.1f, {0.56f, 0.79f, 0.56f, 1}));
    WF::MakeSprite(scene, "HillFront", backdrop, {-1.3f, -1.1f, 7.1f}, WF::Look(vl::Shape::Circle, 5.2f, 1.0f, {0.44f, 0.71f, 0.47f, 1}));

    // ---- Logo (carries the credits) ----
    vl::GameObject* logo = scene.CreateObject("rootLogoObject");
    logo->localPosition = {0, 0.57f, 0};
    // Children inherit this scale, the credits included, which is why MakeCredits is given `fit`.
    logo->localScale = {fit, fit, 1};
    c.rootLogoObject = logo;
    const std::string word = "VERSILO";
    const float tile = 0.2f, pitch = 0.225f;
    for (size_t i = 0; i < word.size(); ++i) {
        // Centres the word on the logo whatever its length: seven letters run from -3 x 0.225 =
        // -0.675 to 0.675, with 0.025 between neighbouring tiles.
        const float x = (static_cast<float>(i) - (word.size() - 1) / 2.0f) * pitch;
        vl::GameObject* t = WF::MakeSprite(scene, std::string("LogoTile") + word[i], logo,
                                           {x, (i % 2 ? -0.012f : 0.012f), 0}, WF::Look(vl::Shape::Tile, tile, tile, kTileFace));
        t->localRotation = {0, 0, (i % 2 ? 3.5f : -3.5f)};
        // A child of the tile, so the letter takes on its tilt and its small shift up or down.
        WF::MakeText(scene, "Letter", t, {0, 0.006f, -0.01f}, std::string(1, word[i]), 0.15f, WF::kInk, true);
    }
    WF::MakeText(scene, "Tagline", logo, {0, -0.185f, 0}, "THE DAILY QUOTATION PUZZLE", 0.048f, TSA::kDeepTeal, true);
    c.creditsObject = scene.CreateObject("creditsObject", logo);
    MakeCredits(scene, c.creditsObject, fit);
    c.creditsObject->SetActive(false);

    // ---- Title screen ----
    vl::GameObject* title = scene.CreateObject("titleScreenObject");
    c.titleScreenObject = title;
    // Scales positions as well as sizes, so a child that must reach a fixed place on the screen
    // has to divide by `fit`, as the version text does.
    title->localScale = {fit, fit, 1};

    WF::ButtonDesign card;
    card.name = "puzzleOfTheDayButton";
    card.position = {0, 0.04f, 0};
    card.width = 1.7f;
    card.height = 0.52f;
    card.shape = vl::Shape::RoundedRect;
    card.face = WF::kCream;
    card.rim = WF::kCreamRim;
    c.puzzleOfTheDayButton = WF::MakeButton(scene, card, title);
    vl::GameObject* cardObj = c.puzzleOfTheDayButton;
    {
        // A card, not a key: the shared face without its gloss strip, with a rule under the title.
        auto* face = cardObj->GetComponent<vl::AnimatedSprite>();
        // The clips from MakeButton are replaced by ones built from the same design but with other
        // layers. Clearing them also removes the one on show, hence the Play after the loop.
        face->clips.clear();
        for (bool pressed : {false, true}) {
            vl::SpriteLook look = WF::ButtonFaceLook(card, pressed);
            // Depends on ButtonFaceLook putting shadow, rim and face first, in that order. If its
            // layers change, this count has to change with them.
            look.layers.resize(3);  // shadow, rim, face
            vl::SpriteLook rule = WF::Look(vl::Shape::Rect, 1.3f, 0.004f, {0.82f, 0.8f, 0.74f, 1});
            // The pressed look draws the rule 0.005 lower, so it moves with the press instead of
            // staying put.
            look.layers.push_back(WF::Layer(rule, 0, -0.075f + (pressed ? -0.005f : 0.0f)));
            face->AddClip(pressed ? "Down" : "Up", look);
        }
        face->Play("Up");
    }
    c.puzzleOfTheDayHeader =
        WF::MakeText(scene, "puzzleOfTheDayHeader", cardObj, {0, 0.165f, -0.01f}, "FREE Puzzle of the Day", 0.058f, WF::kCoral, true)
            ->GetComponent<vl::TextMesh>();
    c.puzzleOfTheDayTitle =
        WF::MakeText(scene, "puzzleOfTheDayTitle", cardObj, {0, 0.035f, -0.01f}, "", 0.072f, WF::kInk, true, 1.55f)
            ->GetComponent<vl::TextMesh>();
    {
        vl::GameObject* stars = scene.CreateObject("puzzleOfTheDayStars", cardObj);
        stars->localPosition = {-0.36f, -0.15f, -0.01f};
        auto* a = stars->AddComponent<vl::AnimatedSprite>();
        // Clips are named by their star count, "0" to "3", so a score can be shown by turning it
        // into text. The bound is inclusive because no stars is a state of its own.
        for (int i = 0; i <= 3; ++i) a->AddClip(std::to_string(i), StarsLook(i));
        a->Play("0");
        c.puzzleOfTheDayStars = a;
    }
    {
        vl::GameObject* diff = scene.CreateObject("puzzleOfTheDayDifficulty", cardObj);
        diff->localPosition = {0.2f, -0.15f, -0.01f};
        auto* a = diff->AddComponent<vl::AnimatedSprite>();
        // The clip names are the difficulty words, in the spelling the statistics rows use, and
        // the level passed is how many bars are lit.
        a->AddClip("Easy", DifficultyLook(1));
        a->AddClip("Medium", DifficultyLook(2));
        a->AddClip("Hard", DifficultyLook(3));
        c.puzzleOfTheDayDifficulty = a;
        WF::MakeText(scene, "DifficultyText", diff, {0.09f, 0, 0}, "EASY", 0.045f, TSA::kDeepTeal, true, 0,
                     vl::Anchor::MiddleLeft, vl::TextAlign::Left);
    }
    // A play badge on the card's right end says the card is the way in.
    vl::SpriteLook play = WF::Look(vl::Shape::Circle, 0.12f, 0.12f, WF::kCoral);
    vl::SpriteLook playIcon = WF::Look(vl::Shape::Icon, 0.07f, 0.07f, WF::kWhite);
    playIcon.icon = "play";
    play.layers.push_back(playIcon);
    WF::MakeSprite(scene, "PlayBadge", cardObj, {0.7f, -0.15f, -0.01f}, play);
    vl::SpriteLook cal = WF::Look(vl::Shape::Icon, 0.075f, 0.075f, WF::kCoral);
    cal.icon = "calendar";
    WF::MakeSprite(scene, "CalendarIcon", cardObj, {-0.7f, 0.165f, -0.01f}, cal);

    WF::ButtonDesign reset;
    reset.name = "resetScoresButton";
    // Level with the card's stars and difficulty, which lie at 0.04 - 0.15 = -0.11, and
    // overlapping them. The z of -0.05 brings it in front of the card's own parts at -0.01. It is
    // hidden at first, so the card starts uncovered.
    reset.position = {0.28f, -0.11f, -0.05f};
    reset.width = 0.62f;
    reset.height = 0.13f;
    reset.face = WF::kCoral;
    reset.rim = WF::kCoralRim;
    reset.caption = "RESET SCORES";
    reset.icon = "reset";
    reset.captionSize = 0.05f;
    c.resetScoresButton = WF::MakeButton(scene, reset, title);
    c.resetScoresButton->SetActive(false);

    WF::ButtonDesign browse;
    browse.name = "browseButton";
    browse.position = {-0.3f, -0.39f, 0};
    browse.width = 1.08f;
    browse.height = 0.18f;
    browse.caption = "BROWSE PUZZLES";
    browse.icon = "pack";
    browse.captionSize = 0.07f;
    c.browseButton = WF::MakeButton(scene, browse, title);
    // Making a puzzle of one's own sits beside browsing the catalogue's.
    WF::ButtonDesign make = browse;
    // Copied once `browse` is complete, so height and caption size carry over. The two span -0.84
    // to 0.24 and 0.29 to 0.85, which together match the width of the card above.
    make.name = "makePuzzleButton";
    make.position = {0.57f, -0.39f, 0};
    make.width = 0.56f;
    make.caption = "MAKE";
    make.icon = "quote";
    make.face = WF::kCoral;
    make.rim = WF::kCoralRim;
    c.makePuzzleButton = WF::MakeButton(scene, make, title);

    // The row of small round buttons, each with its label under it.
    const float rowY = -0.68f, labelY = -0.815f, step = 0.27f;
    const vl::Color aboutFace{0.95f, 0.95f, 0.95f, 1}, aboutIcon{0.4f, 0.4f, 0.4f, 1};
    // Slot 3 is the centre, so seven slots run from -0.81 to 0.81. With a button's half-width that
    // reaches 0.895, inside the 0.95 that `fit` is worked out for.
    auto at = [&](int i) { return (i - 3) * step; };
    c.helpButton = MakeRoundButton(scene, title, "helpButton", at(0), rowY, Button::DOWNSTATE_BUTTON, "help",
                                   WF::kTeal, WF::kTealRim, WF::kWhite);
    c.statsButton = MakeRoundButton(scene, title, "statsButton", at(1), rowY, Button::DOWNSTATE_BUTTON, "stats",
                                    WF::kTeal, WF::kTealRim, WF::kWhite);
    c.settingsButton = MakeRoundButton(scene, title, "settingsButton", at(2), rowY, Button::DOWNSTATE_BUTTON, "settings",
                                       WF::kTeal, WF::kTealRim, WF::kWhite);
    c.aboutUsButton = MakeRoundButton(scene, title, "aboutUsButton", at(3), rowY, Button::SHADER_BUTTON, "info",
                                      aboutFace, {0.7f, 0.7f, 0.7f, 1}, aboutIcon);
    c.searchForQuotesButton = MakeRoundButton(scene, title, "searchForQuotesButton", at(4), rowY, Button::SHADER_BUTTON,
                                              "search", WF::kTeal, WF::kTealRim, WF::kWhite);
    c.eMailUsButton = MakeRoundButton(scene, title, "eMailUsButton", at(5), rowY, Button::SHADER_BUTTON, "mail",
                                      WF::kTeal, WF::kTealRim, WF::kWhite);
    c.titleSoundOnButton = MakeRoundButton(scene, title, "titleSoundOnButton", at(6), rowY, Button::DOWNSTATE_BUTTON,
                                           "sound_on", WF::kTeal, WF::kTealRim, WF::kWhite);
    // Shares slot 6 with the sound-on button, one for each state of the switch, so a single SOUND
    // label serves both.
    c.titleSoundOffButton = MakeRoundButton(scene, title, "titleSoundOffButton", at(6), rowY, Button::DOWNSTATE_BUTTON,
                                            "sound_off", WF::kCoral, WF::kCoralRim, WF::kWhite);
    // In slot order: the word at index i ends up under the button placed with at(i), so moving a
    // button means moving its word.
    const char* labels[] = {"HELP", "STATS", "SETTINGS", "ABOUT", "QUOTES", "FEEDBACK", "SOUND"};
    for (int i = 0; i < 7; ++i)
        WF::MakeText(scene, std::string("Label") + labels[i], title, {at(i), labelY, 0}, labels[i], 0.036f,
                     TSA::kDeepTeal, true);

    // Dividing by `fit` cancels the title's scale, which keeps the text 0.05 from the right and
    // bottom edges. At an aspect of 0.5625, `fit` is about 0.592: 0.5125 becomes about 0.866 here
    // and is scaled back to 0.5125.
    c.versionInfoTextMesh = WF::MakeText(scene, "versionInfoTextMesh", title, {(halfW - 0.05f) / fit, -0.95f / fit, 0}, "", 0.036f,
                                         TSA::kDeepTeal, false, 0, vl::Anchor::LowerRight,
                                         vl::TextAlign::Right)
                                ->GetComponent<vl::TextMesh>();

    // ---- Coin display (seen on the title screen and in the browser) ----
    WF::ButtonDesign coins;
    coins.name = "tabCurrencyButton";
    // The button has no parent, so that hiding or moving the title leaves it in view. Its x is
    // thus a screen position: half its width is 0.25 * fit, which leaves 0.09 * fit to the right
    // edge.
    coins.position = {halfW - 0.34f * fit, 0.88f, -0.2f};
    coins.width = 0.5f;
    coins.height = 0.13f;
    coins.face = WF::kCream;
    coins.rim = WF::kCreamRim;
    coins.caption = "0";
    coins.captionName = "CurrencyText";
    coins.captionColor = WF::kInk;
    coins.captionSize = 0.065f;
    coins.icon = "coin";
    coins.iconColor = TSA::kGold;
    c.tabCurrencyButton = WF::MakeButton(scene, coins, nullptr);
    c.tabCurrencyButton->localScale = {fit, fit, 1};
    c.tabCurrencyButton->AddComponent<CurrencyButton>();
    // Found by the captionName set above, so the two strings must agree. If no such child exists,
    // currencyText is left as it was.
    if (vl::GameObject* t = c.tabCurrencyButton->FindChild("CurrencyText")) c.currencyText = t->GetComponent<vl::TextMesh>();

    // ---- Browser group (its contents come from the browser's authoring code) ----
    c.browser.puzzleBrowserObject = scene.CreateObject("puzzleBrowserObject");
    // Parked far outside the visible width, so the browser does not show over the title. The group
    // has to exist before PuzzleBrowserAuthoring runs at the end.
    c.browser.puzzleBrowserObject->localPosition = {-10, 0, 0};

    // ---- Generic dialog ----
    WF::DialogDesign gd;
    gd.name = "genericDialogBox";
    gd.width = 2.2f;
    gd.height = 1.05f;
    c.genericDialog.box = WF::MakeDialog(scene, gd);
    FitDialog(c.genericDialog.box, dialogFit);
    // Taken from the same design as the box, so the title follows if the dialog's size changes. It
    // is centred in a band that starts 0.03 below the top edge, at half the band's height. It is a
    // separate text because the wording differs from one use to the next.
    const float band = WF::BandHeight(gd);
    c.genericDialog.title = WF::MakeText(scene, "genericDialogTitle", c.genericDialog.box,
                                         {0, gd.height / 2 - 0.03f - band / 2, -0.01f}, "", band * 0.5f, WF::kWhite, true, 2.0f);
    c.genericDialog.text = WF::MakeText(scene, "genericDialogText", c.genericDialog.box, {0, 0.02f, -0.01f}, "", 0.062f,
                                        WF::kInk, false, 1.95f);
    WF::ButtonDesign b1;
    b1.name = "genericDialogButton1";
    b1.position = {-0.6f, -0.34f, -0.02f};
    b1.width = 0.66f;
    b1.height = 0.17f;
    b1.caption = "OK";
    b1.captionSize = 0.06f;
    c.genericDialog.button1 = WF::MakeButton(scene, b1, c.genericDialog.box);
    // Starts as a copy, so both buttons keep one size and caption size, then is mirrored to the
    // other side of the centre.
    WF::ButtonDesign b2 = b1;
    b2.name = "genericDialogButton2";
    b2.position = {0.6f, -0.34f, -0.02f};
    b2.face = WF::kCoral;
    b2.rim = WF::kCoralRim;
    c.genericDialog.button2 = WF::MakeButton(scene, b2, c.genericDialog.box);
    {
        vl::GameObject* box = scene.CreateObject("genericDialogCheckBox", c.genericDialog.box);
        box->localPosition = {-0.8f, -0.2f, -0.02f};
        auto* a = box->AddComponent<vl::AnimatedSprite>();
        vl::SpriteLook off = WF::Look(vl::Shape::CheckBox, 0.08f, 0.08f, WF::kWhite, WF::kTextColor);
        // Copied from the unticked look, so the box does not change size or colour when the tick
        // appears.
        vl::SpriteLook on = off;
        on.checked = true;
        a->AddClip("Off", off);
        a->AddClip("On", on);
        box->AddComponent<vl::BoxCollider>()->size = {0.08f, 0.08f, 0.2f};
        box->SetActive(false);
        c.genericDialog.checkBox = box;
    }

    // ---- What's-new dialog (a welcome on a first installation) ----
    WF::DialogDesign wn;
    wn.name = "whatsNewDialogBox";
    wn.width = 2.0f;
    wn.height = 1.3f;
    // Fully transparent, because the ribbon takes the place of the title band.
    wn.band = {0, 0, 0, 0};
    c.whatsNewDialogBox = WF::MakeDialog(scene, wn);
    FitDialog(c.whatsNewDialogBox, dialogFit);
    {
        vl::GameObject* ribbon = scene.CreateObject("whatsNewRibbon", c.whatsNewDialogBox);
        // Centred 0.02 under the top edge and 0.2 high, so the ribbon sticks out 0.08 above the
        // card.
        ribbon->localPosition = {0, wn.height / 2 - 0.02f, -0.02f};
        auto* a = ribbon->AddComponent<vl::AnimatedSprite>();
        vl::SpriteLook coral = WF::Look(vl::Shape::Ribbon, 1.25f, 0.2f, WF::kCoral, WF::kCoralRim);
        vl::SpriteLook teal = WF::Look(vl::Shape::Ribbon, 1.25f, 0.2f, WF::kTeal, WF::kTealRim);
        // The clips differ in colour alone. The words are a separate child text, so switching to
        // "Welcome" means changing RibbonText as well.
        a->AddClip("WhatsNew", teal);
        a->AddClip("Welcome", coral);
        a->Play("WhatsNew");
        c.whatsNewRibbon = a;
        WF::MakeText(scene, "RibbonText", ribbon, {0, 0.008f, -0.01f}, "WHAT'S NEW", 0.085f, WF::kWhite, true);
    }
    {
        // Three stars under the ribbon, for a warm welcome.
        vl::GameObject* stars = WF::MakeSprite(scene, "WhatsNewStars", c.whatsNewDialogBox, {0, 0.36f, -0.01f}, StarsLook(3));
        stars->localScale = {1.2f, 1.2f, 1};
    }
    WF::MakeText(scene, "DialogText", c.whatsNewDialogBox, {0, 0.0f, -0.01f}, "", 0.068f, WF::kInk, false, 1.8f);
    {
        WF::ButtonDesign ok;
        ok.name = "whatsNewOKButton";
        ok.position = {0, -wn.height / 2 + 0.16f, -0.02f};
        ok.width = 0.6f;
        ok.height = 0.17f;
        ok.face = {0.92f, 0.92f, 0.92f, 1};  // tinted the game's teal by the controller
        ok.rim = {0.62f, 0.62f, 0.62f, 1};
        ok.caption = "OK";
        ok.captionSize = 0.075f;
        c.whatsNewOKButton = WF::MakeButton(scene, ok, c.whatsNewDialogBox);
    }

    BuildStatsDialog(scene, c, engine.VisibleWidth(), dialogFit);
    c.settings.Build(scene, engine.VisibleWidth());
    {
        // The keyboard's focus: a dark outline with a light edge round it, drawn over whatever it
        // rings, so it shows on the sky and the light cards as well as round the dark buttons.
        // ShowKeyFocus sizes both to the target.
        vl::SpriteLook ring = WF::Look(vl::Shape::RoundedRect, 1, 1, {0, 0, 0, 0}, vl::Color{1, 1, 1, 1});
        ring.thickness = 0.16f;
        ring.corner = 0.5f;
        // The copy is taken while `ring` has no layers yet, so the inner outline has none of its
        // own. It differs from the outer one in its accent colour.
        vl::SpriteLook inner = ring;
        inner.accent = TSA::kDeepTeal;
        ring.layers.push_back(inner);
        // Without a parent the ring takes on no group's scale or position, so it can go round a
        // target on the title, in the browser or in a dialog alike.
        c.keyFocusRing = WF::MakeSprite(scene, "keyFocusRing", nullptr, {0, 0, -6}, ring);
        c.keyFocusRing->SetActive(false);
    }

    // ---- Shroud and loading caption ----
    c.shroud = WF::MakeShroud(scene, c.dialogs, "shroud");
    c.loadingText = WF::MakeLoadingCaption(scene, "loadingText");

    // The unique_ptr is empty from here on and the scene owns the controller, so the code below
    // goes through the returned pointer.
    TitleScreen* raw = scene.SetController(std::move(controller));
    PuzzleBrowserAuthoring::Build(scene, raw->browser, raw->tabCurrencyButton);
    WF::MakeToast(scene);
    // Comes after the browser and the toast, so that their texts exist when it runs.
    WF::KeepTextsReadable(scene);
}
