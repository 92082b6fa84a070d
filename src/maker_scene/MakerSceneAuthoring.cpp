/*
 * Builds the maker scene's object tree in one pass and wires it to its controller. The MakerScreen
 * is created first, so that its public pointers can be filled as the objects appear, and it is
 * handed to the scene once they are set. The form and the list are two sibling groups in the same
 * column, and the controller shows one of them at a time. Positions are centred on zero with y
 * growing upwards, and the column's width is worked out once from the engine's visible width, so a
 * new screen size needs a new build.
 */
#include "maker_scene/MakerSceneAuthoring.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/maker/OwnPuzzle.h"
#include "maker_scene/MakerScreen.h"
#include "maker_scene/TextField.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene_state/GameState.h"
#include "widgets/WidgetFactory.h"

namespace {

using WF = WidgetFactory;

const vl::Color kBackdrop{0.93f, 0.96f, 0.97f, 1};
const vl::Color kFieldRim{0.70f, 0.68f, 0.62f, 1};
const vl::Color kLabel{0.36f, 0.34f, 0.30f, 1};

// A field: a white box with a rim (teal while it has the focus), a touch area over all of it
// and its text from the top left.
vl::GameObject* MakeField(vl::Scene& scene, vl::GameObject* parent, const std::string& name, float y, float width,
                          float height, float textSize, size_t maxBytes) {
    vl::GameObject* f = scene.CreateObject(name, parent);
    f->localPosition = {0, y, 0};
    auto* face = f->AddComponent<vl::AnimatedSprite>();
    // Both clips have the same sizes and differ only in the rim's colour, so a change of focus
    // never shifts the box. TextField::SetFocused plays them by these exact names.
    for (bool focus : {false, true}) {
        vl::SpriteLook rim = WF::Look(vl::Shape::RoundedRect, width, height, focus ? WF::kTeal : kFieldRim);
        rim.corner = 0.04f;
        vl::SpriteLook inner = WF::Look(vl::Shape::RoundedRect, width - 0.014f, height - 0.014f, WF::kWhite);
        inner.corner = 0.035f;
        rim.layers.push_back(inner);
        face->AddClip(focus ? "Focus" : "Idle", rim);
    }
    face->Play("Idle");
    // MakerScreen::Focus also reads this size to work out the screen rectangle for text entry, so
    // it has to match the drawn face.
    f->AddComponent<vl::BoxCollider>()->size = {width, height, 0.2f};
    auto* field = f->AddComponent<TextField>();
    field->maxBytes = maxBytes;
    // The text starts 0.03 in from the left edge, and its width of width - 0.06 leaves the same
    // margin on the right: a field 1.7 wide starts its text at x = -0.82 and gives it 1.64.
    vl::GameObject* text = WF::MakeText(scene, "Text", f, {-width / 2 + 0.03f, height / 2 - 0.025f, -0.01f}, "", textSize,
                                        WF::kInk, false, width - 0.06f, vl::Anchor::UpperLeft, vl::TextAlign::Left);
    // The field draws only through this pointer; TextField::Show does nothing while it is null.
    field->mesh = text->GetComponent<vl::TextMesh>();
    return f;
}

vl::GameObject* MakePill(vl::Scene& scene, vl::GameObject* parent, const std::string& name, vl::Vec3 at, float width,
                         float height, const std::string& caption, vl::Color face, vl::Color rim,
                         vl::Color captionColor = WF::kWhite, const std::string& icon = "") {
    WF::ButtonDesign d;
    d.name = name;
    d.position = at;
    d.width = width;
    d.height = height;
    d.caption = caption;
    // The caption grows with the button: a height of 0.11 gives 0.0462, one of 0.14 gives 0.0588.
    d.captionSize = height * 0.42f;
    d.face = face;
    d.rim = rim;
    d.captionColor = captionColor;
    d.icon = icon;
    return WF::MakeButton(scene, d, parent);
}

}  // namespace

void MakerSceneAuthoring::Build(vl::Scene& scene, GameState& state) {
    vl::Engine& engine = scene.engine();
    auto controller = std::make_unique<MakerScreen>(state, engine);
    MakerScreen& c = *controller;
    const float visible = engine.VisibleWidth();
    // One column: as wide as a phone held upright allows, never wider than a comfortable line.
    const float w = std::min(visible - 0.08f, 1.7f);
    // The column is centred, so -left is its right edge. A visible width of 1.0 gives w = 0.92 and
    // edges at -0.46 and 0.46.
    const float left = -w / 2;

    WF::MakeSprite(scene, "Backdrop", nullptr, {0, 0, 9}, WF::Look(vl::Shape::Rect, visible + 1, 2.2f, kBackdrop));

    // ---- The form ----
    vl::GameObject* form = scene.CreateObject("makerForm");
    c.formObject = form;
    // It has no parent, so it stays on screen when the form is hidden: the controller uses it to
    // leave the form and also to close the list.
    c.backButton = MakePill(scene, nullptr, "makerBackButton", {left + 0.1f, 0.9f, -0.05f}, 0.2f, 0.11f, "", WF::kTeal,
                            WF::kTealRim, WF::kWhite, "back");
    c.listButton = MakePill(scene, form, "myPuzzlesButton", {-left - 0.25f, 0.9f, -0.05f}, 0.5f, 0.11f, "MY PUZZLES",
                            WF::kCream, WF::kCreamRim, WF::kInk);
    WF::MakeText(scene, "makerHeading", form, {0, 0.77f, 0}, "Make a puzzle", 0.075f, WF::kInk, true);
    // Each tab is w / 2 - 0.03 wide around a quarter point, which leaves a gap of 0.03 between
    // them. With w = 0.92 this one runs from -0.445 to -0.015.
    c.quotationTab = MakePill(scene, form, "quotationTab", {-w / 4, 0.64f, -0.05f}, w / 2 - 0.03f, 0.11f, "QUOTATION",
                              WF::kTeal, WF::kTealRim);
    c.riddleTab = MakePill(scene, form, "riddleTab", {w / 4, 0.64f, -0.05f}, w / 2 - 0.03f, 0.11f, "RIDDLE", WF::kTeal,
                           WF::kTealRim);
    struct FieldSpec {
        const char* name;
        const char* label;
        float labelY, y, height;
        size_t maxBytes;
    };
    // The order is fixed: the controller reads field 0 as the text, 1 as the answer and 2 as the
    // title. The limits count bytes, so an accented letter uses up more than one.
    const FieldSpec specs[MakerScreen::NUM_FIELDS] = {
        {"makerTextField", "Your quotation", 0.54f, 0.35f, 0.33f, vl::maker::OwnPuzzle::MAX_INPUT_BYTES},
        {"makerAnswerField", "Who said it", 0.13f, 0.05f, 0.11f, 60},
        {"makerTitleField", "Title (if you like)", -0.05f, -0.13f, 0.11f, 40},
    };
    for (int i = 0; i < MakerScreen::NUM_FIELDS; ++i) {
        const FieldSpec& s = specs[i];
        c.fieldLabels[i] = WF::MakeText(scene, std::string(s.name) + "Label", form, {left, s.labelY, 0}, s.label, 0.042f,
                                        kLabel, true, w, vl::Anchor::MiddleLeft, vl::TextAlign::Left)
                               ->GetComponent<vl::TextMesh>();
        c.fieldObjects[i] = MakeField(scene, form, s.name, s.y, w, s.height, 0.05f, s.maxBytes);
    }
    // Only the title's placeholder is set here; the other two depend on the chosen kind and come
    // from MakerScreen::SetKind.
    c.fieldObjects[2]->GetComponent<TextField>()->placeholder = "Chosen for you";
    c.messageText = WF::MakeText(scene, "makerMessage", form, {0, -0.31f, 0}, "", 0.045f, WF::kTeal, false, w)
                        ->GetComponent<vl::TextMesh>();
    // Three buttons and two gaps of 0.03 fill the column. With w = 0.92 each is about 0.287 wide,
    // and the outer centres at about 0.317 put the outer edges at 0.46.
    const float third = (w - 0.06f) / 3;
    c.makeButton = MakePill(scene, form, "makeButton", {-third - 0.03f, -0.5f, -0.05f}, third, 0.14f, "MAKE", WF::kCoral,
                            WF::kCoralRim);
    c.playButton = MakePill(scene, form, "playMadeButton", {0, -0.5f, -0.05f}, third, 0.14f, "PLAY", WF::kTeal,
                            WF::kTealRim);
    c.shareButton = MakePill(scene, form, "shareButton", {third + 0.03f, -0.5f, -0.05f}, third, 0.14f, "SHARE",
                             WF::kTeal, WF::kTealRim);
    WF::MakeText(scene, "makerHint", form, {0, -0.7f, 0},
                 "Every puzzle is checked to have only one answer. Puzzles you make or receive earn no coins.",
                 0.036f, kLabel, false, w);

    // ---- The list of the player's own puzzles ----
    vl::GameObject* list = scene.CreateObject("makerList");
    c.listObject = list;
    WF::MakeText(scene, "listHeading", list, {0, 0.77f, 0}, "My puzzles", 0.075f, WF::kInk, true);
    c.listBackButton = MakePill(scene, list, "listBackButton", {-left - 0.25f, 0.9f, -0.05f}, 0.5f, 0.11f, "FORM",
                                WF::kCream, WF::kCreamRim, WF::kInk);
    // A step of 0.19 with a height of 0.15 leaves 0.04 between rows; the sixth row is centred at
    // -0.37. MakerScreen::ShowList writes the captions and hides the rows it has no puzzle for.
    for (int i = 0; i < MakerScreen::MAX_LISTED; ++i)
        c.listEntries[i] = MakePill(scene, list, "madePuzzle" + std::to_string(i), {0, 0.58f - i * 0.19f, -0.05f}, w,
                                    0.15f, " ", WF::kCream, WF::kCreamRim, WF::kInk);
    c.listEmptyText = WF::MakeText(scene, "listEmpty", list, {0, 0.4f, 0},
                                   "Puzzles you make or open from a link are kept here.", 0.045f, kLabel, false, w)
                          ->GetComponent<vl::TextMesh>();
    list->SetActive(false);

    c.loadingText = WF::MakeLoadingCaption(scene, "loadingText");
    scene.SetController(std::move(controller));
    WF::KeepTextsReadable(scene);
}
