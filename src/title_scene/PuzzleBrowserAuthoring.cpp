// The authored objects of the puzzle browser: the header (the `border` frame with the back button,
// the three tabs and the selector with its progress display), the panel behind the listing, the
// scroll bar pair and the bar template every listing bar and child bar is copied from.
//
// The listing shows between the heights 0.435 and the screen's lower edge: the frame is opaque and
// drawn in front of the bars, so a bar scrolled above the listing slides under it. The frame is painted in the sky's own colours for its heights, so it
// reads as open sky.
#include <algorithm>
#include <string>

#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "title_scene/PuzzleBar.h"
#include "title_scene/PuzzleBrowser.h"
#include "title_scene/PuzzleBrowserAuthoring.h"
#include "title_scene/TitleScreenAuthoring.h"
#include "widgets/WidgetFactory.h"
#include "scene_state/GameState.h"

namespace {

using WF = WidgetFactory;

using TSA = TitleScreenAuthoring;
const vl::Color kEmptyStar{0.83f, 0.84f, 0.84f, 1};
const vl::Color kEmptyStarRim{0.66f, 0.67f, 0.67f, 1};
const vl::Color kMutedInk{0.27f, 0.32f, 0.35f, 1};
const vl::Color kHairline{0.87f, 0.89f, 0.90f, 1};
const vl::Color kAmber{0.96f, 0.62f, 0.11f, 1};

// The bar template's scale: a child step of 0.43667075 local units is one closed bar in the scene.
constexpr float kBarScale = 0.4f;
constexpr float kBarH = PuzzleBrowser::puzzleBarSpacing;
// Scene units of the listing's date column, up to the divider, at the full width.
constexpr float kDateColumn = 0.4f;
// The listing width the layout is drawn for; narrower screens (a phone held upright) get the same
// layout drawn smaller across, at their width over this one.
constexpr float kDesignWidth = 2.5f;
constexpr float kBarDepth = 0.5f;
constexpr float kFrameDepth = 0.1f;
// The smallest share of their size the browser's marks and round buttons are drawn at.
constexpr float kSmallestMarkScale = 0.65f;

vl::SpriteLook IconLook(const std::string& icon, float size, vl::Color colour) {
    vl::SpriteLook l = WF::Look(vl::Shape::Icon, size, size, colour);
    l.icon = icon;
    return l;
}

// A look scaled by k, layers and offsets included (bar parts are authored in scene units and
// drawn under the template's scale).
vl::SpriteLook Scaled(vl::SpriteLook l, float k) {
    l.width *= k;
    l.height *= k;
    l.offsetX *= k;
    l.offsetY *= k;
    for (auto& layer : l.layers) layer = Scaled(layer, k);
    return l;
}

// The mesh of an authored text, for the bar's parts and the controller's fields.
vl::TextMesh* Mesh(vl::GameObject* text) { return text->GetComponent<vl::TextMesh>(); }

// Draws an object at `u` of its authored size.
vl::GameObject* Fit(vl::GameObject* o, float u) {
    o->localScale = {u, u, 1};
    return o;
}

void AddCollider(vl::GameObject* o, vl::Vec3 center, vl::Vec3 halfSize) {
    auto* box = o->AddComponent<vl::BoxCollider>();
    box->center = center;
    box->size = halfSize;
}

// Three stars in a row, the first `filled` of them gold.
vl::SpriteLook StarsLook(int filled, float star, float pitch) {
    vl::SpriteLook base = WF::Look(vl::Shape::None, pitch * 3, star, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        const bool on = i < filled;
        vl::SpriteLook s = WF::Look(vl::Shape::Star, star, star, on ? TSA::kGold : kEmptyStar, on ? TSA::kGoldRim : kEmptyStarRim);
        s.thickness = 0.09f;
        base.layers.push_back(WF::Layer(s, (static_cast<float>(i) - 1) * pitch, 0));
    }
    return base;
}

// Difficulty as three rising bars, `level` of them lit in the level's colour.
vl::SpriteLook DifficultyLook(int level) {
    static const vl::Color colours[3] = {{0.30f, 0.69f, 0.31f, 1}, {0.96f, 0.62f, 0.11f, 1}, {0.86f, 0.27f, 0.27f, 1}};
    vl::SpriteLook base = WF::Look(vl::Shape::None, 0.1f, 0.08f, {1, 1, 1, 1});
    for (int i = 0; i < 3; ++i) {
        const float h = 0.032f + 0.02f * static_cast<float>(i);
        vl::SpriteLook bar = WF::Look(vl::Shape::RoundedRect, 0.022f, h, i < level ? colours[level - 1] : kEmptyStar);
        bar.corner = 0.35f;
        base.layers.push_back(WF::Layer(bar, (static_cast<float>(i) - 1) * 0.031f, h / 2 - 0.036f));
    }
    return base;
}

// A bar's background: white across the bar with a hairline under it. The pack's puzzle bars
// ("Short") start after the date column, a shade cooler, with a teal edge on their left.
vl::SpriteLook BarBackground(float w, float u, bool isShort) {
    const float left = isShort ? kDateColumn * u : 0.0f;
    const float bw = w - left, dx = left / 2;
    vl::SpriteLook base = WF::Look(vl::Shape::None, w, kBarH, {1, 1, 1, 1});
    base.layers.push_back(WF::Layer(WF::Look(vl::Shape::Rect, bw, kBarH, isShort ? vl::Color{0.955f, 0.975f, 0.98f, 1}
                                                                                  : vl::Color{1, 1, 1, 1}),
                                    dx, -kBarH / 2));
    base.layers.push_back(WF::Layer(WF::Look(vl::Shape::Rect, bw, 0.004f, kHairline), dx, -kBarH + 0.002f));
    if (isShort)
        base.layers.push_back(
            WF::Layer(WF::Look(vl::Shape::Rect, 0.012f, kBarH, {0.55f, 0.79f, 0.84f, 1}), -w / 2 + left + 0.006f, -kBarH / 2));
    return base;
}

// The bar template, authored in scene units and scaled down by the template's own scale. Its parts
// are drawn at `u` of their size across a narrow bar.
vl::GameObject* MakeBarTemplate(vl::Scene& scene, float w, float u, const CatalogueState& catalogue, bool& updateNeeded) {
    const float k = 1.0f / kBarScale, L = -w / 2, R = w / 2, mid = -kBarH / 2, date = kDateColumn * u;
    vl::GameObject* bar = scene.CreateTemplate("PuzzleBarTemplate");
    bar->localPosition = {0, 0, kBarDepth};
    bar->localScale = {kBarScale, kBarScale, 1};
    auto* bg = bar->AddComponent<vl::AnimatedSprite>();
    bg->AddClip("Long", Scaled(BarBackground(w, u, false), k));
    bg->AddClip("Short", Scaled(BarBackground(w, u, true), k));
    bg->Play("Long");
    // Authored at half size: the bar doubles it when it is created. Deep along z, so the child
    // bars far behind their pack are still within the touch ray's reach.
    AddCollider(bar, {0, mid * k, 0}, {w * k / 2, kBarH * k / 2, 4});
    bar->AddComponent<PuzzleBar>(catalogue, updateNeeded);

    auto at = [&](float x) { return vl::Vec3{x * k, mid * k, -0.004f}; };
    // Texts shrink less than the rest: a narrow bar is still a tall one.
    const float ut = std::min(1.0f, 1.3f * u);
    auto part = [&](vl::TextMesh* t) { Fit(t->gameObject(), ut); };
    // The NEW badge grows with its word where a narrow screen raises the word's size; the title
    // starts after it.
    const float badge = std::max(u, WF::MinTextSize(scene.engine()) / 0.036f);
    const float titleX = L + date + std::max(0.175f * u, 0.03f + 0.13f * badge);
    // The bar's marks (stars, difficulty, the pack's expander) are drawn no smaller than
    // kSmallestMarkScale of their size, so they stay legible on a narrow screen.
    const float um = std::max(u, kSmallestMarkScale);
    part(Mesh(WF::MakeText(scene, "TitleText", bar, at(titleX), "", 0.068f * k, WF::kInk, true,
                           (R - 0.775f * um - titleX) * k / ut, vl::Anchor::MiddleLeft, vl::TextAlign::Left)));
    part(Mesh(WF::MakeText(scene, "CompletionText", bar, at(R - 0.3f * um), "", 0.05f * k, kMutedInk, true)));
    part(Mesh(WF::MakeText(scene, "DateText", bar, at(L + date / 2), "", 0.046f * k, PuzzleBar::colorSelectedListing, true,
                           (date - 0.04f * u) * k / ut)));

    vl::GameObject* stars = Fit(scene.CreateObject("Stars", bar), um);
    stars->localPosition = at(R - 0.24f * um);
    auto* starClips = stars->AddComponent<vl::AnimatedSprite>();
    for (int i = 0; i <= 3; ++i) starClips->AddClip(std::to_string(i), Scaled(StarsLook(i, 0.068f, 0.078f), k));
    starClips->Play("0");

    vl::GameObject* icon = Fit(scene.CreateObject("Icon", bar), badge);
    icon->localPosition = at(L + date + std::max(0.085f * u, 0.015f + 0.065f * badge));
    auto* iconClips = icon->AddComponent<vl::AnimatedSprite>();
    {
        vl::SpriteLook fresh = WF::Look(vl::Shape::Pill, 0.12f, 0.058f, WF::kCoral, WF::kCoralRim);
        fresh.thickness = 0.08f;
        iconClips->AddClip("New", Scaled(fresh, k));
        vl::SpriteLook busy = WF::Look(vl::Shape::Circle, 0.075f, 0.075f, kAmber, {0.75f, 0.45f, 0.05f, 1});
        busy.thickness = 0.08f;
        busy.layers.push_back(IconLook("clock", 0.055f, WF::kWhite));
        iconClips->AddClip("InProgress", Scaled(busy, k));
        iconClips->Play("New");
        // The badge's word; the bar shows it with the "New" clip only.
        WF::MakeText(scene, "IconCaption", icon, {0, 0.002f * k, -0.001f}, "NEW", 0.036f * k, WF::kWhite, true);
    }

    vl::GameObject* expander = Fit(scene.CreateObject("BarExpander", bar), um);
    expander->localPosition = at(R - 0.09f * um);
    auto* expanderClips = expander->AddComponent<vl::AnimatedSprite>();
    for (bool open : {true, false}) {
        vl::SpriteLook l = WF::Look(vl::Shape::Ring, 0.08f, 0.08f, WF::kWhite);
        l.thickness = 0.09f;
        l.layers.push_back(IconLook(open ? "arrow_up" : "arrow_down", 0.05f, WF::kWhite));
        expanderClips->AddClip(open ? "Open" : "Closed", Scaled(l, k));
    }
    expanderClips->Play("Closed");

    vl::GameObject* diff = Fit(scene.CreateObject("Difficulty", bar), um);
    diff->localPosition = at(R - 0.48f * um);
    auto* diffClips = diff->AddComponent<vl::AnimatedSprite>();
    for (int level = 1; level <= 3; ++level) diffClips->AddClip("Level" + std::to_string(level), Scaled(DifficultyLook(level), k));
    diffClips->Play(0);

    WF::MakeSprite(scene, "Divider", bar, at(L + date), Scaled(WF::Look(vl::Shape::Rect, 0.005f, 0.105f, WF::kWhite), k));
    return bar;
}

// A round selector button with one or two arrows on its face.
vl::GameObject* MakeArrowButton(vl::Scene& scene, vl::GameObject* parent, const std::string& name, vl::Vec3 pos,
                                bool forward, bool twice) {
    WF::ButtonDesign s;
    s.name = name;
    s.position = pos;
    s.width = s.height = 0.13f;
    s.shape = vl::Shape::Circle;
    s.face = WF::kTeal;
    s.rim = WF::kTealRim;
    vl::GameObject* b = WF::MakeButton(scene, s, parent);
    auto* face = b->GetComponent<vl::AnimatedSprite>();
    face->clips.clear();
    const std::string arrow = forward ? "arrow_right" : "arrow_left";
    for (bool pressed : {false, true}) {
        vl::SpriteLook look = WF::ButtonFaceLook(s, pressed);
        const float dy = pressed ? -0.006f : 0.008f;
        if (twice) {
            look.layers.push_back(WF::Layer(IconLook(arrow, 0.062f, WF::kWhite), -0.017f, dy));
            look.layers.push_back(WF::Layer(IconLook(arrow, 0.062f, WF::kWhite), 0.017f, dy));
        } else {
            look.layers.push_back(WF::Layer(IconLook(arrow, 0.07f, WF::kWhite), 0, dy));
        }
        face->AddClip(pressed ? "Down" : "Up", look);
    }
    face->Play("Up");
    return b;
}

vl::GameObject* MakeTab(vl::Scene& scene, vl::GameObject* parent, const std::string& name, vl::Vec3 pos, float w,
                        float h, float u, const std::string& label, const std::string& icon) {
    vl::SpriteLook look = WF::Look(vl::Shape::None, w, h, {1, 1, 1, 1});
    look.layers.push_back(WF::Layer(WF::Look(vl::Shape::Shadow, w * 1.03f, h * 1.15f, {0, 0, 0, 0.22f}), 0, -0.012f));
    vl::SpriteLook face = WF::Look(vl::Shape::RoundedRect, w, h, WF::kWhite, {0.78f, 0.82f, 0.84f, 1});
    face.corner = 0.28f;
    face.thickness = 0.025f;
    look.layers.push_back(face);
    vl::GameObject* tab = WF::MakeSprite(scene, name, parent, pos, look);
    AddCollider(tab, {0, 0, 0}, {w / 2, h / 2, 0.5f});
    // The first child is the count caption the browser fills in.
    const float textW = (w - 0.2f * u) / u;
    // The two lines stand apart by the sizes they are drawn at, which a narrow screen raises to
    // the smallest readable one.
    const float least = WF::MinTextSize(scene.engine());
    const float countH = std::max(0.04f * u, least), labelH = std::max(0.05f * u, least);
    const float mid = 0.0045f * u;
    Fit(WF::MakeText(scene, "TabCount", tab, {0.05f * u, mid - countH * 0.62f, -0.01f}, "", 0.04f, kMutedInk, false, textW), u);
    Fit(WF::MakeText(scene, "TabLabel", tab, {0.05f * u, mid + labelH * 0.5f, -0.01f}, label, 0.05f, TSA::kDeepTeal, true, textW), u);
    Fit(WF::MakeSprite(scene, "TabIcon", tab, {-w / 2 + 0.085f * u, 0, -0.01f}, IconLook(icon, 0.075f, WF::kCoral)), u);
    return tab;
}

}  // namespace

void PuzzleBrowserAuthoring::Build(vl::Scene& scene, PuzzleBrowser& c, vl::GameObject* coinDisplay) {
    vl::Engine& engine = scene.engine();
    const float halfW = std::min(engine.Aspect(), 16.0f / 9.0f);
    // The listing's width: a comfortable column on wide screens, the screen less a margin on narrow ones.
    const float w = std::min(2.6f, 2 * engine.Aspect() - std::min(0.2f, 0.12f * engine.Aspect()));
    const float u = std::min(1.0f, w / kDesignWidth);
    const float L = -w / 2, R = w / 2;

    // The bars are made at scene x 0 and attached keeping their scene position: the group must
    // stand at the origin until the controller parks it.
    vl::GameObject* browser = c.puzzleBrowserObject;
    browser->localPosition = {0, 0, 0};

    // ---- The frame: the header's cover and touch area ----
    {
        auto sky = [](float y) { return vl::Color::Lerp(TSA::kSkyTop, TSA::kSkyBottom, (1.1f - y) / 2.2f); };
        const float top = 1.1f, bottom = PuzzleBrowser::topButtonYpos, h = top - bottom, cy = (top + bottom) / 2;
        vl::SpriteLook frame = WF::Look(vl::Shape::Rect, 12, h, sky(top), sky(bottom));
        // Beside the listing the frame reaches a little lower, so that nothing of the sky's art
        // (the sun's glow) is cut by a visible edge at the listing's top.
        const float sideBottom = 0.405f, sideTop = bottom + 0.01f, sideIn = w / 2 + 0.03f, sideW = 6 - sideIn;
        for (float side : {-1.0f, 1.0f}) {
            vl::SpriteLook piece = WF::Look(vl::Shape::Rect, sideW, sideTop - sideBottom, sky(sideTop), sky(sideBottom));
            frame.layers.push_back(WF::Layer(piece, side * (sideIn + sideW / 2), (sideTop + sideBottom) / 2 - cy));
        }
        c.border = WF::MakeSprite(scene, "border", browser, {0, cy, kFrameDepth}, frame);
        AddCollider(c.border, {0, 0, 0}, {6, h / 2, 0.5f});
    }

    // ---- Top row: back button, heading (the coin display is the title scene's own) ----
    {
        WF::ButtonDesign back;
        back.name = "tabBackButton";
        const float ub = std::max(u, kSmallestMarkScale);
        back.position = {-halfW + 0.3f * ub, 0.88f, -0.05f};
        back.width = 0.44f;
        back.height = 0.13f;
        back.caption = "BACK";
        back.icon = "back";
        back.captionSize = 0.055f;
        c.tabBackButton = Fit(WF::MakeButton(scene, back, browser), ub);
        // Centred in the room between the back button and the coin display.
        float x = 0;
        if (vl::GameObject* coins = coinDisplay) {
            const float backRight = back.position.x + back.width / 2 * ub;
            const float coinsLeft = coins->localPosition.x - 0.25f * coins->localScale.x;
            x = (backRight + coinsLeft) / 2;
        }
        Fit(WF::MakeText(scene, "BrowserHeading", browser, {x, 0.88f, 0.0f}, "CHOOSE A PUZZLE", 0.068f, TSA::kDeepTeal, true), u);
    }

    // ---- Tabs ----
    {
        const float gap = 0.04f * u, tw = (w - 2 * gap) / 3, th = 0.13f, y = 0.735f;
        const char* names[3] = {"tabDailyPuzzles", "tabPuzzlePacks", "tabStarterPack"};
        const char* labels[3] = {"DAILY PUZZLES", "PUZZLE PACKS", "STARTER PACK"};
        const char* icons[3] = {"calendar", "pack", "star"};
        vl::GameObject* tabs[3];
        for (int i = 0; i < 3; ++i)
            tabs[i] = MakeTab(scene, browser, names[i], {L + tw / 2 + static_cast<float>(i) * (tw + gap), y, 0.05f}, tw,
                              th, u, labels[i], icons[i]);
        c.tabDailyPuzzles = tabs[0];
        c.tabPuzzlePacks = tabs[1];
        c.tabStarterPack = tabs[2];
    }

    // ---- Selector ----
    {
        const float h = 0.2f, y = 0.548f;
        vl::SpriteLook card = WF::Look(vl::Shape::None, w, h, {1, 1, 1, 1});
        card.layers.push_back(WF::Layer(WF::Look(vl::Shape::Shadow, w * 1.02f, h * 1.12f, {0, 0, 0, 0.25f}), 0, -0.015f));
        vl::SpriteLook face = WF::Look(vl::Shape::RoundedRect, w, h, WF::kWhite, {0.8f, 0.84f, 0.86f, 1});
        face.corner = 0.16f;
        face.thickness = 0.02f;
        card.layers.push_back(face);
        c.selectorBar = WF::MakeSprite(scene, "selectorBar", browser, {0, y, 0.05f}, card);
        AddCollider(c.selectorBar, {0, 0, 0}, {w / 2, h / 2, 0.5f});

        vl::GameObject* bar = c.selectorBar;
        const float ua = std::max(u, kSmallestMarkScale);
        // The two arrows of a side stand at least a finger's touch area apart (Button grows a
        // phone's touch areas to kFingerPixels), so neither takes the other's taps.
        const float finger = 2.0f * Button::kFingerPixels * engine.Density() / static_cast<float>(engine.ScreenHeight());
        const float in1 = 0.11f * ua, in2 = std::max(0.27f * ua, in1 + finger + 0.01f);
        c.selectorPrevYearButton = Fit(MakeArrowButton(scene, bar, "selectorPrevYearButton", {L + in1, 0, -0.05f}, false, true), ua);
        c.selectorPrevMonthButton = Fit(MakeArrowButton(scene, bar, "selectorPrevMonthButton", {L + in2, 0, -0.05f}, false, false), ua);
        c.selectorNextMonthButton = Fit(MakeArrowButton(scene, bar, "selectorNextMonthButton", {R - in2, 0, -0.05f}, true, false), ua);
        c.selectorNextYearButton = Fit(MakeArrowButton(scene, bar, "selectorNextYearButton", {R - in1, 0, -0.05f}, true, true), ua);

        // The percentage sits inside the progress ring, right of the title and the count.
        const vl::Vec3 badge{R - in2 - 0.25f * u, 0, -0.03f};
        // Upright, the count is raised to the smallest readable size and would run under the ring:
        // the title, the count and the meter stand centred in the room between the arrows and the
        // ring instead of on the card's middle.
        const float arrowHalf = 0.065f * ua, ringHalf = 0.08f * u;
        const float cx = engine.Aspect() < 1.0f ? ((L + in2 + arrowHalf) + (badge.x - ringHalf)) / 2 : 0.0f;

        c.selectorTitle = Mesh(WF::MakeText(scene, "selectorTitle", bar, {cx, 0.05f * u, -0.02f}, "", 0.072f, WF::kInk, true, 1.2f));
        Fit(c.selectorTitle->gameObject(), std::min(1.0f, 1.3f * u));
        c.selectorCompletion =
            Mesh(WF::MakeText(scene, "selectorCompletion", bar, {cx, -0.062f * u, -0.02f}, "", 0.042f, kMutedInk, false, 1.3f));
        Fit(c.selectorCompletion->gameObject(), std::min(1.0f, 1.3f * u));

        // The meter fills from its left end: it is turned a quarter so that its y scale, which
        // carries the solved fraction, runs along the screen.
        const float meterLen = 0.9f * u, meterThick = 0.03f * u, meterY = -0.012f * u;
        vl::SpriteLook track = WF::Look(vl::Shape::Pill, meterLen, meterThick, {0.89f, 0.91f, 0.92f, 1});
        WF::MakeSprite(scene, "MeterTrack", bar, {cx, meterY, -0.02f}, track);
        vl::SpriteLook fill = WF::Look(vl::Shape::None, meterThick, meterLen, {1, 1, 1, 1});
        fill.layers.push_back(WF::Layer(WF::Look(vl::Shape::Pill, meterThick, meterLen, WF::kTeal), 0, meterLen / 2));
        c.selectorProgressMeter = WF::MakeSprite(scene, "selectorProgressMeter", bar, {cx - meterLen / 2, meterY, -0.03f}, fill);
        c.selectorProgressMeter->localRotation = {0, 0, -90};
        c.selectorProgressMeter->localScale = {1, 0, 1};

        // The complete clip is a filled medal that stands in front of the ring.
        c.selectorProgressPercentage =
            Mesh(WF::MakeText(scene, "selectorProgressPercentage", bar, badge, "0%", 0.046f, WF::kTextColor, true));
        Fit(c.selectorProgressPercentage->gameObject(), u);
        vl::GameObject* medal = Fit(scene.CreateObject("selectorProgressSprite", bar), u);
        medal->localPosition = {badge.x, badge.y, -0.04f};
        auto* clips = medal->AddComponent<vl::AnimatedSprite>();
        vl::SpriteLook ring = WF::Look(vl::Shape::Ring, 0.16f, 0.16f, WF::kTeal);
        ring.thickness = 0.08f;
        clips->AddClip("Progress", ring);
        vl::SpriteLook done = WF::Look(vl::Shape::Circle, 0.16f, 0.16f, TSA::kGold, TSA::kGoldRim);
        done.thickness = 0.07f;
        done.layers.push_back(IconLook("trophy", 0.1f, WF::kWhite));
        // A complete selection keeps its old figures underneath: the medal also lays a full gold
        // meter over them.
        done.layers.insert(done.layers.begin(), WF::Layer(WF::Look(vl::Shape::Pill, meterLen / u, meterThick / u, TSA::kGold),
                                                          (cx - badge.x) / u, meterY / u));
        clips->AddClip("Complete", done);
        clips->Play(0);
        c.selectorProgressSprite = clips;
    }

    // ---- Behind the listing, and the scroll bar pair ----
    WF::MakeSprite(scene, "ListingPanel", browser, {0, PuzzleBrowser::topButtonYpos - 0.8f, 3},
                   WF::Look(vl::Shape::Rect, w + 0.04f, 1.6f, {1, 1, 1, 0.45f}));
    c.scrollBarOuter = WF::MakeSprite(scene, "scrollBarOuter", browser, {R + 0.05f, -0.3f, 0.3f},
                                      WF::Look(vl::Shape::Pill, 0.024f, 1.4f, {1, 1, 1, 0.6f}));
    c.scrollBarInner = WF::MakeSprite(scene, "scrollBarInner", browser, {R + 0.05f, 0.2f, 0.29f},
                                      WF::Look(vl::Shape::Pill, 0.024f, 0.3f, WF::kTeal));

    c.puzzleBarTemplate = MakeBarTemplate(scene, w, u, c.game.catalogue, c.game.handOver.updateNeeded);
}
