// The button's three looks, its collider rule and its uninitialised warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "scene_state/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "core/EnumCode.h"
#include "core/Log.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/WidgetFactory.h"

namespace {

// The colours differ from each other so that a look taken from the wrong state fails the
// comparison. kFaded is kCaption with only its alpha changed, which separates fading a caption
// from tinting it.
const vl::Color kNormal{0.1f, 0.2f, 0.3f, 1};
const vl::Color kDown{0.4f, 0.5f, 0.6f, 1};
const vl::Color kGhost{0.7f, 0.8f, 0.9f, 0.5f};
const vl::Color kCaption{0.25f, 0.25f, 0.25f, 1};
const vl::Color kFaded{0.25f, 0.25f, 0.25f, 0.2f};
// The tint a face has before any look is applied to it.
const vl::Color kUntouched{1, 1, 1, 1};
const Button::ButtonType kUnknownType = static_cast<Button::ButtonType>(7);  // no such type

using test_support::g_log;
using test_support::CaptureLog;
using test_support::HeadlessOptions;

// Gives each test its own engine with one empty scene. Buttons are made by the tests themselves,
// which also decide when, or whether, to initialise them.
class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : engine(HeadlessOptions()) {
        state.progress.keyStore = &engine.prefs();
        engine.RegisterScene("Bench", [](vl::Scene&) {});
        engine.LoadSceneNow("Bench");
    }
    // The log sink outlives a single test, so it is reset here even when a test stops early;
    // otherwise later tests would keep writing into g_log.
    ~ButtonTest() override { vl::SetLogSink(nullptr); }

    vl::Scene& scene() { return *engine.CurrentScene(); }

    // A button object of the given type with `captions` caption children, not yet initialised.
    Button* MakeButton(Button::ButtonType type, int captions, const std::string& name = "TestButton") {
        vl::GameObject* obj = scene().CreateObject(name);
        if (type == Button::DOWNSTATE_BUTTON) {
            auto* anim = obj->AddComponent<vl::AnimatedSprite>();
            anim->AddClip("Up", vl::SpriteLook{});
            anim->AddClip("Down", vl::SpriteLook{});
        } else {
            // The unknown type lands here too, so its cases have a plain sprite whose tint can be
            // checked.
            obj->AddComponent<vl::Sprite>();
        }
        // The size that InitializeButton measures. The expected values in the collider test are
        // derived from 0.3 by 0.1.
        obj->AddComponent<vl::BoxCollider>()->size = vl::Vec3{0.3f, 0.1f, 0.2f};
        for (int i = 0; i < captions; ++i) {
            auto* text = scene().CreateObject("Caption" + std::to_string(i), obj)->AddComponent<vl::TextMesh>();
            text->text = "Go";
            text->color = kCaption;
            text->Commit();
        }
        return obj->AddComponent<Button>();
    }

    // Declared before the engine, so it is constructed first and destroyed last.
    GameState state;
    vl::Engine engine;
};

// Relies on the button having one of the two face components; with neither, the second lookup
// would be dereferenced as null.
vl::Color FaceColor(const Button* b) {
    if (auto* s = b->gameObject()->GetComponent<vl::Sprite>()) return s->color;
    return b->gameObject()->GetComponent<vl::AnimatedSprite>()->color;
}
// A face without clips gives an empty string, which is what the table rows for plain sprites
// expect.
std::string FaceClip(const Button* b) {
    auto* anim = b->gameObject()->GetComponent<vl::AnimatedSprite>();
    return anim ? anim->CurrentClipName() : "";
}
// The drawn (committed) colour of caption i.
vl::Color CaptionColor(const Button* b, size_t i) {
    return b->gameObject()->Child(i)->GetComponent<vl::TextMesh>()->CommittedColor();
}

// The two ghost entries are the same call with a different argument: whether the captions are
// ghosted along with the face.
enum class Op { Ghost, GhostKeepText, Normal, Select, UnSelect };

void Apply(Button* b, Op op) {
    switch (op) {
        case Op::Ghost: b->GhostButton(true); break;
        case Op::GhostKeepText: b->GhostButton(false); break;
        case Op::Normal: b->NormalButton(); break;
        case Op::Select: b->SelectButton(); break;
        case Op::UnSelect: b->UnSelectButton(); break;
    }
}

// One row of the table: a fresh button of this type goes through ops in order, and the remaining
// fields describe its look after the last one.
struct LookCase {
    const char* what;
    Button::ButtonType type;
    int captions;
    std::vector<Op> ops;
    vl::Color face;
    const char* clip;  // "" for a face without clips
    vl::Color caption0, caption1;
    bool active;
};

// Selecting and unselecting leave isActive alone; only ghosting and NormalButton change it.
// UnSelectButton picks the look to return to from that flag, and it does not remember that a
// ghosting kept the text: GhostKeepText, Select, UnSelect ends with ghosted captions.
TEST_F(ButtonTest, LooksFollowTypeAndState) {
    const std::vector<LookCase> cases = {
        {"shader ghost tints face and every caption", Button::SHADER_BUTTON, 2, {Op::Ghost}, kGhost, "", kGhost, kGhost, false},
        {"shader ghost keeping text", Button::SHADER_BUTTON, 2, {Op::GhostKeepText}, kGhost, "", kCaption, kCaption, false},
        {"shader normal after ghost", Button::SHADER_BUTTON, 2, {Op::Ghost, Op::Normal}, kNormal, "", kNormal, kNormal, true},
        {"shader select keeps the ghosted state", Button::SHADER_BUTTON, 2, {Op::GhostKeepText, Op::Select}, kDown, "", kDown, kDown, false},
        {"shader unselect of an active button", Button::SHADER_BUTTON, 2, {Op::Select, Op::UnSelect}, kNormal, "", kNormal, kNormal, true},
        {"shader unselect of a ghosted button ghosts the text too", Button::SHADER_BUTTON, 2, {Op::GhostKeepText, Op::Select, Op::UnSelect},
         kGhost, "", kGhost, kGhost, false},
        {"down-state ghost fades only the first caption", Button::DOWNSTATE_BUTTON, 2, {Op::Ghost}, kGhost, "Up", kFaded, kCaption, false},
        {"down-state ghost keeping text", Button::DOWNSTATE_BUTTON, 2, {Op::GhostKeepText}, kGhost, "Up", kCaption, kCaption, false},
        {"down-state normal restores the first caption", Button::DOWNSTATE_BUTTON, 2, {Op::Ghost, Op::Normal}, kNormal, "Up", kCaption, kCaption, true},
        {"down-state select plays Down", Button::DOWNSTATE_BUTTON, 2, {Op::Ghost, Op::Select}, kDown, "Down", kCaption, kCaption, false},
        {"down-state unselect of a ghosted button fades the text", Button::DOWNSTATE_BUTTON, 2, {Op::GhostKeepText, Op::Select, Op::UnSelect},
         kGhost, "Up", kFaded, kCaption, false},
        {"down-state without children changes only its face", Button::DOWNSTATE_BUTTON, 0, {Op::Ghost, Op::Select}, kDown, "Down", {}, {}, false},
        {"unknown type never changes its look", kUnknownType, 2, {Op::Select, Op::Ghost}, kUntouched, "", kCaption, kCaption, false},
        {"unknown type becomes active again", kUnknownType, 2, {Op::Ghost, Op::Normal}, kUntouched, "", kCaption, kCaption, true},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new button, so no state carries over between rows. They share a name
        // within the scene, which is harmless as the test holds on to the pointer.
        Button* b = MakeButton(c.type, c.captions);
        // Without fixing, the correct size is the one authored in MakeButton, so these rows test
        // the looks apart from the doubling.
        b->InitializeButton(c.type, kNormal, kDown, kGhost, false);
        auto* box = b->gameObject()->GetComponent<vl::BoxCollider>();
        // The collider is checked after every step, for the unknown type as well, while the look
        // is checked only once the sequence is over. No button has a size of 9, so the comparison
        // passes only if the step itself wrote the size.
        for (Op op : c.ops) {
            box->size = vl::Vec3{9, 9, 9};  // every change of look puts the collider back
            Apply(b, op);
            EXPECT_EQ(box->size, b->correctColliderSize);
        }
        EXPECT_EQ(FaceColor(b), c.face);
        EXPECT_EQ(FaceClip(b), c.clip);
        EXPECT_EQ(b->isActive, c.active);
        // The row without children leaves its caption colours empty, and there is no child to read
        // them from.
        if (c.captions > 0) {
            EXPECT_EQ(CaptionColor(b, 0), c.caption0);
            EXPECT_EQ(CaptionColor(b, 1), c.caption1);
        }
    }
}

// With fixing, each InitializeButton call doubles whatever size the collider has at that moment:
// 0.3 by 0.1 becomes 0.6 by 0.2, then 1.2 by 0.4, with the depth staying 0.2. A button that needs
// fixing must therefore be initialised exactly once per authored collider.
TEST_F(ButtonTest, FixingDoublesTheMeasuredColliderEveryTime) {
    struct Case {
        bool needsFixing;
        vl::Vec3 first, second;
    };
    const Case cases[] = {
        {true, {0.6f, 0.2f, 0.2f}, {1.2f, 0.4f, 0.2f}},
        {false, {0.3f, 0.1f, 0.2f}, {0.3f, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needsFixing);
        Button* b = MakeButton(Button::DOWNSTATE_BUTTON, 1);
        auto* box = b->gameObject()->GetComponent<vl::BoxCollider>();
        b->InitializeButton(Button::DOWNSTATE_BUTTON, kNormal, kDown, kGhost, c.needsFixing);
        EXPECT_EQ(b->correctColliderSize, c.first);
        EXPECT_EQ(box->size, c.first);
        b->InitializeButton(Button::DOWNSTATE_BUTTON, kNormal, kDown, kGhost, c.needsFixing);
        EXPECT_EQ(box->size, c.second);
    }
}

TEST_F(ButtonTest, UninitialisedButtonLogsItsNameEveryFrame) {
    // g_log is shared between tests, so leftovers would spoil the exact comparison below.
    g_log.clear();
    vl::SetLogSink(CaptureLog);
    Button* b = MakeButton(Button::SHADER_BUTTON, 1, "LonelyButton");
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    // Three frames must give exactly three equal entries, so this fails both on a missing warning
    // and on any other logged line.
    EXPECT_EQ(g_log, std::vector<std::string>(3, "LonelyButton not initialized."));
    EXPECT_EQ(FaceColor(b), kUntouched);

    // Cleared again so that the final check covers only the frame after initialisation.
    g_log.clear();
    b->InitializeButton(Button::SHADER_BUTTON, kNormal, kDown, kGhost, false);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(g_log.empty());
}

// Ties the factory to the button's fixing rule: the design's default colliderNeedsFixing authors
// 0.25 by 0.1, and initialising with fixing doubles that to the face's 0.5 by 0.2.
TEST_F(ButtonTest, AuthoredButtonCoversItsFaceOnceFixed) {
    for (Button::ButtonType type : {Button::SHADER_BUTTON, Button::DOWNSTATE_BUTTON}) {
        SCOPED_TRACE(vl::CodeOf(type));
        WidgetFactory::ButtonDesign design;
        design.name = "Made";
        design.type = type;
        design.width = 0.5f;
        design.height = 0.2f;
        design.caption = "Start";
        vl::GameObject* obj = WidgetFactory::MakeButton(scene(), design);
        auto* b = obj->GetComponent<Button>();
        ASSERT_NE(b, nullptr);
        b->InitializeButton(type, kNormal, kDown, kGhost, true);
        EXPECT_EQ(obj->GetComponent<vl::BoxCollider>()->size, (vl::Vec3{0.5f, 0.2f, 0.2f}));
        b->GhostButton(true);
        // The caption is the first child, so a down-state button fades it.
        vl::Color caption = CaptionColor(b, 0);
        // A down-state button only lowers its caption's alpha to 0.2, while a shader button gives
        // the caption the whole ghost colour, whose alpha is 0.5.
        EXPECT_EQ(caption.a, type == Button::DOWNSTATE_BUTTON ? 0.2f : kGhost.a);
    }
}

}  // namespace
