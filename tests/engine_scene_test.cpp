// The scene graph, copies of templates, deferred destruction, scene loads, routines, the frame
// order, the camera and collider ray tests, quitting and minimising.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Backend.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/ParticleEmitter.h"
#include "platform/Sprite.h"
#include "platform/headless/HeadlessBackend.h"

using namespace vl;

namespace {

// The tests count on this step: 15 frames make 0.25 s, 30 make 0.5 s and 60 make one second of
// game time.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Points at the running fixture's list without owning it. It is null outside EngineSceneTest, and
// Note then drops what it is given.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& e) {
    if (g_events) g_events->push_back(e);
}

// Writes its calls to the shared event list under its label. The label is set after AddComponent
// returns, so Start must run later than that, once the scene has been built.
struct Recorder : ComponentOf<Recorder> {
    std::string label;
    int updates = 0;
    void Start() override { Note(label + ".Start"); }
    void Update() override {
        ++updates;
        Note(label + ".Update");
    }
};

// A controller whose behaviour each test supplies as a function. Update notes itself before
// calling that function, so what the function notes comes after "ctlUpdate" in the list.
struct ScriptedController : SceneController {
    std::string label;
    std::function<void(ScriptedController&)> onUpdate;
    void Start() override { Note(label + ".ctlStart"); }
    void Update() override {
        Note(label + ".ctlUpdate");
        if (onUpdate) onUpdate(*this);
    }
    void OnApplicationPause(bool p) override { Note(label + (p ? ".pause" : ".resume")); }
};

// Gives each test an engine on the headless backend and an event list that starts empty. Scenes
// are registered with AddScene, loaded by the test itself and driven by Frames in fixed steps, so
// the order and the timing of events can be compared exactly.
class EngineSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        engine = std::make_unique<Engine>(Options{});
        engine->SetBackend(std::make_unique<HeadlessBackend>());
    }
    void TearDown() override {
        // The engine goes first, while g_events still points at a living list, so a call made
        // during its destruction has somewhere to write.
        engine.reset();
        g_events = nullptr;
    }
    // Registers a scene whose builder makes one object with a Recorder and a ScriptedController.
    void AddScene(const std::string& name, std::function<void(ScriptedController&)> onUpdate = {}) {
        // The name and the function are captured by value because the builder runs at scene load,
        // after AddScene has returned.
        engine->RegisterScene(name, [this, name, onUpdate](Scene& s) {
            Note(name + ".build");
            // The scene takes ownership of the controller; c is a borrowed pointer used to fill in
            // its fields before Start.
            auto* c = s.SetController(std::make_unique<ScriptedController>());
            c->label = name;
            c->onUpdate = onUpdate;
            s.CreateObject(name + "Thing")->AddComponent<Recorder>()->label = name + "Thing";
        });
    }
    // Calls Frame directly with a fixed step instead of going through StepFrame, so neither the
    // backend's clock nor its polling has a part in the timing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    std::vector<std::string> events;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST(EngineTransform, WorldFollowsParentTranslationRotationAndScale) {
    Engine engine{Options{}};
    Scene scene(engine, "t");
    // A child's local position is scaled, then rotated, then moved by the parent. In the fourth
    // case (1, 0, 0.5) scales to (2, 0, 0.5), turns by 90 degrees to (0, 2, 0.5) and moves to (1,
    // 2, 0.5). Another order would give a different point.
    struct Case {
        Vec3 parentPos, parentRot, parentScale, childLocal;
        Vec3 expectWorld;
    } cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {0.5f, 0, 0}, {1.5f, 2, 3}},
        {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, -1}, {2, 3, -1}},
        {{1, 0, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0.5f}, {1, 2, 0.5f}},
        {{0, 0, 0}, {0, 0, 180}, {1, 1, 1}, {0.3f, 0.2f, 0}, {-0.3f, -0.2f, 0}},
    };
    for (const auto& c : cases) {
        GameObject* p = scene.CreateObject("p");
        p->localPosition = c.parentPos;
        p->localRotation = c.parentRot;
        p->localScale = c.parentScale;
        GameObject* ch = scene.CreateObject("c", p);
        ch->localPosition = c.childLocal;
        ExpectNear(ch->WorldPosition(), c.expectWorld);
        // WorldToLocal is asked of the parent, so it has to undo the same three steps in reverse
        // and return the child's local position.
        ExpectNear(p->WorldToLocal(c.expectWorld), c.childLocal);
        // The target is in world coordinates, so the setter has to work out the local position
        // through this parent's turn and scale.
        ch->SetWorldPosition({0.25f, -0.5f, 1});
        ExpectNear(ch->WorldPosition(), {0.25f, -0.5f, 1});
    }
    // Scales multiply down the tree and rotations add.
    GameObject* a = scene.CreateObject("a");
    a->localScale = {2, 2, 1};
    a->localRotation.z = 30;
    GameObject* b = scene.CreateObject("b", a);
    b->localScale = {0.5f, 3, 1};
    b->localRotation.z = 15;
    // By axis: 2 × 0.5 = 1 and 2 × 3 = 6. The angles add to 30 + 15 = 45.
    ExpectNear(b->WorldScale(), {1, 6, 1});
    EXPECT_NEAR(b->WorldRotationZ(), 45, 1e-4);
}

TEST(EngineTransform, SetParentKeepsWorldWhenAsked) {
    Engine engine{Options{}};
    Scene scene(engine, "t");
    GameObject* from = scene.CreateObject("from");
    from->localPosition = {1, 1, 0};
    GameObject* to = scene.CreateObject("to");
    // The new parent differs from the old one in place, scale and turn, so keeping the world
    // values means changing every local one. The world position (1.5, 1, 0) becomes local (0.5,
    // -1.25, -1), the scale 3 becomes 1.5 and the angle becomes -90.
    to->localPosition = {-1, 0, 2};
    to->localScale = {2, 2, 2};
    to->localRotation.z = 90;
    GameObject* obj = scene.CreateObject("obj", from);
    obj->localPosition = {0.5f, 0, 0};
    obj->localScale = {3, 3, 3};
    Vec3 world = obj->WorldPosition();

    obj->SetParent(to, true);
    ExpectNear(obj->WorldPosition(), world);
    ExpectNear(obj->WorldScale(), {3, 3, 3});
    EXPECT_NEAR(obj->WorldRotationZ(), 0, 1e-4);
    // The object must leave the old parent's list as it enters the new one's; in both lists at
    // once it would be reached twice.
    ASSERT_EQ(to->ChildCount(), 1u);
    EXPECT_EQ(from->ChildCount(), 0u);
    EXPECT_EQ(obj->Path(), "to/obj");

    obj->SetParent(from, false);  // local values kept, so the world position moves
    // One coordinate may stay the same by chance, and x does: the kept local position (0.5, -1.25,
    // -1) under (1, 1, 0) gives x = 1.5 again, while y goes from 1 to -0.25. The check therefore
    // fails only if both are unchanged.
    EXPECT_FALSE(std::fabs(obj->WorldPosition().x - world.x) < 1e-3f && std::fabs(obj->WorldPosition().y - world.y) < 1e-3f);
    // A cycle is refused.
    from->SetParent(obj, false);
    // At this point obj is a child of from, so the refused call has to leave from a root as it
    // was.
    EXPECT_EQ(from->Parent(), nullptr);
}

TEST(EngineTransform, ShownNeedsEveryParentActive) {
    Engine engine{Options{}};
    Scene scene(engine, "t");
    GameObject* root = scene.CreateObject("root");
    GameObject* mid = scene.CreateObject("mid", root);
    GameObject* leaf = scene.CreateObject("leaf", mid);
    EXPECT_TRUE(leaf->IsShown());
    mid->SetActive(false);
    EXPECT_FALSE(leaf->IsShown());
    // ActiveSelf is the object's own switch and stays on; IsShown also takes the parents' switches
    // into account.
    EXPECT_TRUE(leaf->ActiveSelf());
    // With true as second argument Find passes over objects that are not shown; without it hidden
    // ones are found too.
    EXPECT_EQ(scene.Find("leaf", true), nullptr);
    EXPECT_EQ(scene.Find("leaf"), leaf);
    EXPECT_EQ(scene.Find("root/mid/leaf"), leaf);
    EXPECT_EQ(scene.Find("root/leaf"), nullptr);  // paths go through direct children
    mid->SetActive(true);
    EXPECT_EQ(scene.Find("root/mid/leaf", true), leaf);
}

TEST(EngineTemplate, CopiesAreDeepAndTemplatesStayOutOfTheWorld) {
    Engine engine{Options{}};
    Scene scene(engine, "t");
    GameObject* tpl = scene.CreateTemplate("tile");
    tpl->localScale = {0.5f, 0.5f, 1};
    tpl->AddComponent<Sprite>()->color = {1, 0, 0, 1};
    tpl->AddComponent<BoxCollider>()->size = {1, 1, 1};
    // A child made under a template becomes part of the template, so it too stays out of searches
    // and of the object list.
    GameObject* face = scene.CreateObject("face", tpl);
    face->localPosition = {0, 0.1f, -0.01f};
    // Switched off so that the copy can be checked for keeping the flag.
    face->SetActive(false);
    face->AddComponent<Sprite>()->color = {0, 1, 0, 1};
    EXPECT_TRUE(face->IsTemplate());
    EXPECT_EQ(scene.Find("tile"), nullptr);
    EXPECT_EQ(scene.Find("face"), nullptr);
    EXPECT_EQ(scene.FindTemplate("tile"), tpl);
    EXPECT_TRUE(scene.Objects().empty());
    // At 1280x720 this ray runs through the world's origin, where the template's collider lies. A
    // live object there would be hit, so the miss comes from its being a template.
    EXPECT_FALSE(tpl->GetComponent<BoxCollider>()->Raycast(engine.ScreenPointToRay(640, 360), 100));

    GameObject* holder = scene.CreateObject("holder");
    holder->localPosition = {1, 0, 0};
    // The position passed in is a world position even though a parent is given: under a holder at
    // x = 1 the copy must still end up at x = 0.2, which is -0.8 locally.
    GameObject* copy = scene.Instantiate(*tpl, {0.2f, 0.3f, -3}, {0, 0, 45}, holder);
    ASSERT_NE(copy, tpl);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(copy->Name(), "tile");
    EXPECT_EQ(copy->Parent(), holder);
    ExpectNear(copy->WorldPosition(), {0.2f, 0.3f, -3});
    EXPECT_EQ(copy->localRotation.z, 45);
    ExpectNear(copy->localScale, {0.5f, 0.5f, 1});
    ASSERT_EQ(copy->ChildCount(), 1u);
    GameObject* copyFace = copy->Child(0);
    EXPECT_NE(copyFace, face);
    EXPECT_FALSE(copyFace->IsTemplate());
    EXPECT_FALSE(copyFace->ActiveSelf());
    ExpectNear(copyFace->localPosition, {0, 0.1f, -0.01f});
    // Copies need ids of their own, children included, or two objects could not be told apart by
    // id.
    EXPECT_NE(copy->Id(), tpl->Id());
    EXPECT_NE(copyFace->Id(), face->Id());

    // Changing the copy's components leaves the template alone.
    copy->GetComponent<Sprite>()->color = {0, 0, 1, 1};
    copyFace->GetComponent<Sprite>()->color = {1, 1, 0, 1};
    EXPECT_EQ(tpl->GetComponent<Sprite>()->color, Color(1, 0, 0, 1));
    EXPECT_EQ(face->GetComponent<Sprite>()->color, Color(0, 1, 0, 1));
    // A copied component must point at the object it now sits on. Left pointing at the template,
    // it would act on the wrong object.
    EXPECT_EQ(copy->GetComponent<Sprite>()->gameObject(), copy);
    EXPECT_EQ(copyFace->GetComponent<Sprite>()->gameObject(), copyFace);
    // The copy bears the template's name, and a search by name must return the live one.
    EXPECT_EQ(scene.Find("tile"), copy);
    EXPECT_EQ(scene.Find("holder/tile/face"), copyFace);
    // The face was copied switched off, so a search for shown objects passes over it.
    EXPECT_EQ(scene.Find("holder/tile/face", true), nullptr);

    // A second copy of the live copy is independent too.
    GameObject* again = scene.Instantiate(*copy, {0, 0, 0}, {0, 0, 0});
    // A live object can be the source as well, and its present state is what gets copied: the blue
    // set above, not the template's red.
    EXPECT_EQ(again->GetComponent<Sprite>()->color, Color(0, 0, 1, 1));
    EXPECT_EQ(again->ChildCount(), 1u);
    EXPECT_EQ(copy->ChildCount(), 1u);
}

TEST_F(EngineSceneTest, DestroyIsDeferredAndEndsTheSubtreesTweensSilently) {
    AddScene("A");
    engine->LoadSceneNow("A");
    Scene* s = engine->CurrentScene();
    GameObject* parent = s->CreateObject("parent");
    GameObject* child = s->CreateObject("child", parent);
    GameObject* other = s->CreateObject("other");
    int completions = 0, steps = 0;
    s->tweens().ScaleTo(parent, {1, 1, 1}, {2, 2, 2}, 1.0f).onComplete = [&] { ++completions; };
    // The child has a tween of its own, tagged so that its end can be checked. Destroying the
    // parent must stop this one too, not just the parent's.
    Tween& ct = s->tweens().MoveLocalTo(child, {0, 0, 0}, {1, 0, 0}, 1.0f);
    ct.onComplete = [&] { ++completions; };
    ct.tag = "child-move";
    s->tweens().ScaleTo(other, {1, 1, 1}, {2, 2, 2}, 0.5f).onComplete = [&] { ++completions; };
    // This tween is bound to no object, so no Destroy concerns it.
    s->tweens().Float(0, 1, 0.05f, [&](float) { ++steps; });
    // Three frames are 0.05 s, so the three object tweens are all still under way when the parent
    // is destroyed.
    Frames(3);

    s->Destroy(parent);
    EXPECT_EQ(s->Find("child"), child);  // still there for the rest of the frame
    EXPECT_FALSE(child->IsDestroyed());
    Frames(1);
    // The test goes on reading parent and child through these pointers, so a destroyed object has
    // to stay allocated, merely marked, for as long as the scene is used here.
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_EQ(s->Find("parent"), nullptr);
    EXPECT_EQ(s->Find("child"), nullptr);
    EXPECT_FALSE(s->tweens().IsRunning("child-move"));
    // The scale is somewhere between 1 and 2 here. Stopping a tween must neither jump to its end
    // value nor let it run on.
    Vec3 frozen = parent->localScale;
    // Another second of game time, by which all three object tweens would have finished had they
    // been left running.
    Frames(60);
    EXPECT_EQ(parent->localScale, frozen);
    EXPECT_EQ(completions, 1);  // only the surviving object's tween completed
    EXPECT_EQ(other->localScale, Vec3(2, 2, 2));
    EXPECT_GT(steps, 0);
    EXPECT_EQ(s->Objects().size(), 2u);  // the scene's own thing and "other"
}

TEST_F(EngineSceneTest, DelayedDestroyWaitsForSceneTime) {
    AddScene("A");
    engine->LoadSceneNow("A");
    Scene* s = engine->CurrentScene();
    GameObject* fx = s->CreateObject("fx");
    s->Destroy(fx, 1.0f);
    s->Destroy(fx, 0.5f);  // the earlier request wins; the later one finds it gone
    // 0.5 s is 30 frames, so the object lives through the 29th and goes in the 30th. The sum of
    // the float steps must not cost a frame either way.
    Frames(29);
    EXPECT_FALSE(fx->IsDestroyed());
    Frames(1);
    EXPECT_TRUE(fx->IsDestroyed());
    // Frame 60 lies within these 40, so the one-second request comes due on an object that is
    // already gone and must do no harm.
    Frames(40);
    EXPECT_TRUE(fx->IsDestroyed());
}

TEST_F(EngineSceneTest, FrameRunsInOrderAndSceneLoadsAtItsEnd) {
    bool asked = false;
    AddScene("A", [&](ScriptedController& c) {
        // The limit lies half a frame below the third frame's time, so rounding cannot shift the
        // request to another frame. The flag keeps it to a single request.
        if (c.scene()->Time() > 2.5f * kFrame && !asked) {
            asked = true;
            // LoadScene leaves a request that is carried out at the end of the frame, unlike
            // LoadSceneNow. The controller making the call belongs to the scene to be replaced, so
            // it must not vanish in the middle of its own Update.
            c.scene()->engine().LoadScene("B");
            Note("asked");
        }
    });
    AddScene("B");
    engine->LoadSceneNow("A");
    // Loading alone builds the scene and starts the controller and then the objects' components;
    // no frame has run yet.
    EXPECT_EQ(events, (std::vector<std::string>{"A.build", "A.ctlStart", "AThing.Start"}));
    Scene* a = engine->CurrentScene();
    a->tweens().Float(0, 1, 10, [](float) { Note("tween"); });
    // A delay of 0 does not run the function on the spot: it waits for the next frame and comes
    // after the tweens.
    a->StartRoutine(0, [] { Note("routine"); });
    // This routine and the tween above last 10 s, far beyond A's three frames, so either would
    // show up later if it outlived its scene.
    a->StartRoutine(10, [] { Note("late routine"); });
    events.clear();
    Frames(1);
    // The order within a frame is controller, components, tweens, routines, so a routine sees the
    // values the tweens have just set.
    EXPECT_EQ(events, (std::vector<std::string>{"A.ctlUpdate", "AThing.Update", "tween", "routine"}));
    EXPECT_FLOAT_EQ(engine->Time(), kFrame);
    events.clear();
    Frames(2);  // the third frame asks for B: that frame still runs on A, then B starts
    EXPECT_EQ(events, (std::vector<std::string>{"A.ctlUpdate", "AThing.Update", "tween", "A.ctlUpdate", "asked",
                                                "AThing.Update", "tween", "B.build", "B.ctlStart", "BThing.Start"}));
    ASSERT_NE(engine->CurrentScene(), nullptr);
    EXPECT_EQ(engine->CurrentScene()->Name(), "B");
    // Time is counted from the scene's start, so B begins at zero although frames have run before
    // it.
    EXPECT_EQ(engine->Time(), 0.0f);
    events.clear();
    // 700 frames are about 11.7 s, past the 10 s at which A's leftovers would have come due.
    Frames(700);  // nothing of A survives: its tween and its late routine are gone
    for (auto& e : events) EXPECT_TRUE(e.rfind("B", 0) == 0) << e;
    EXPECT_NEAR(engine->Time(), 700 * kFrame, 1e-3);
}

TEST_F(EngineSceneTest, LoadingAnUnknownSceneKeepsTheCurrentOne) {
    AddScene("A");
    engine->LoadSceneNow("A");
    // The request itself only waits; the name is acted on at the end of the next frame, which is
    // why one frame must run before the check.
    engine->LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(engine->CurrentScene()->Name(), "A");
}

TEST_F(EngineSceneTest, RoutinesRunAfterTheirGameTimeAndCanBeStopped) {
    AddScene("A");
    engine->LoadSceneNow("A");
    Scene* s = engine->CurrentScene();
    std::vector<std::string> ran;
    s->StartRoutine(1.0f, [&] {
        ran.push_back("one");
        // Started from inside a running routine, so its delay counts from that moment: 1.0 + 0.5 =
        // 1.5 s, the 90th frame. The list of routines has to bear being added to while it is run.
        s->StartRoutine(0.5f, [&] { ran.push_back("chained"); });
    });
    int stopped = s->StartRoutine(0.5f, [&] { ran.push_back("stopped"); });
    int victim = 0;
    // Both routines fall due in the same frame, and this one, started first, stops the other
    // before its turn. The id is captured by reference because it is known only after the next
    // line.
    s->StartRoutine(0.25f, [&] { s->StopRoutine(victim); });
    victim = s->StartRoutine(0.25f, [&] { ran.push_back("victim"); });
    s->StopRoutine(stopped);
    // The 59 frames go past 0.25 s and 0.5 s, so the empty list shows that neither stopped routine
    // ran, and that "one" is not early.
    Frames(59);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"one"});
    Frames(29);
    EXPECT_EQ(ran.size(), 1u);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "chained"}));
}

TEST_F(EngineSceneTest, QuitPausesThenStopsAndPauseResumes) {
    AddScene("A");
    engine->LoadSceneNow("A");
    // Drops the notes made while the scene was loaded, so that the comparisons below see the pause
    // calls alone.
    events.clear();
    engine->NotifyPause(true);
    engine->NotifyPause(false);
    EXPECT_EQ(events, (std::vector<std::string>{"A.pause", "A.resume"}));
    events.clear();
    // Quit tells the controller of a pause before it returns, which gives a game the chance to
    // save; no further frame is needed for that.
    engine->Quit();
    EXPECT_FALSE(engine->Running());
    EXPECT_EQ(events, std::vector<std::string>{"A.pause"});
    engine->Quit();  // a second quit does nothing
    Frames(3);       // and a stopped engine runs no frames
    EXPECT_EQ(events, std::vector<std::string>{"A.pause"});
}

namespace {
// A window that is minimised for the first `minimisedPolls` polls.
struct MinimisingBackend : Backend {
    int minimisedPolls = 0;
    int presents = 0;
    bool PollEvents(Engine&, bool& minimised) override {
        // The flag is set before the count goes down, so a count of 2 reports exactly two
        // minimised polls and the third poll is normal.
        minimised = minimisedPolls > 0;
        if (minimisedPolls > 0) --minimisedPolls;
        return true;
    }
    void Present(Engine&) override { ++presents; }
    bool Screenshot(Engine&, const std::string&) override { return false; }
    // A fixed length in place of a clock lets the test state the exact game time after one frame.
    float FrameDuration() override { return 0.05f; }
    bool IsHeadless() const override { return false; }
};
}  // namespace

TEST_F(EngineSceneTest, MinimisedWindowStopsFramesAndGameTime) {
    AddScene("A");
    auto backend = std::make_unique<MinimisingBackend>();
    // The engine takes ownership in the next line. This pointer stays usable for as long as the
    // engine keeps this backend, which here is to the end of the test.
    MinimisingBackend* b = backend.get();
    engine->SetBackend(std::move(backend));
    engine->LoadSceneNow("A");
    b->minimisedPolls = 2;
    // StepFrame still returns true while minimised: the loop must go on polling, or the window
    // could never come back.
    EXPECT_TRUE(StepFrame(*engine));
    EXPECT_TRUE(StepFrame(*engine));
    EXPECT_EQ(engine->FrameCount(), 0);
    EXPECT_EQ(engine->Time(), 0.0f);
    EXPECT_EQ(b->presents, 0);
    EXPECT_TRUE(StepFrame(*engine));
    EXPECT_EQ(engine->FrameCount(), 1);
    // One frame's 0.05 s and not 0.15 s: the time spent minimised is dropped, not caught up on.
    EXPECT_FLOAT_EQ(engine->Time(), 0.05f);
    EXPECT_EQ(b->presents, 1);
}

TEST(EngineCamera, ScreenAndWorldMapBothWays) {
    // The view is two world units high whatever the window, with the origin in the middle; pixels
    // count downwards and world y upwards. At 600x1000, pixel row 250 gives 1 - 2 × 250 / 1000 =
    // 0.5, and the left edge is at -600 / 1000 = -0.6.
    struct Case {
        int w, h;
        float px, py;
        Vec3 world;
    } cases[] = {
        {1280, 720, 640, 360, {0, 0, 0}},
        {1280, 720, 0, 720, {-16.0f / 9.0f, -1, 0}},
        {1280, 720, 1280, 0, {16.0f / 9.0f, 1, 0}},
        {1024, 768, 1024, 384, {4.0f / 3.0f, 0, 0}},
        {600, 1000, 300, 250, {0, 0.5f, 0}},
        {600, 1000, 0, 1000, {-0.6f, -1, 0}},
    };
    for (const auto& c : cases) {
        Engine engine{Options{}};
        engine.SetScreenSize(c.w, c.h);
        EXPECT_NEAR(engine.VisibleWidth(), 2.0f * c.w / c.h, 1e-5);
        ExpectNear(engine.ScreenToWorld(c.px, c.py), c.world);
        float px, py;
        engine.WorldToScreen(c.world, px, py);
        EXPECT_NEAR(px, c.px, 1e-3);
        EXPECT_NEAR(py, c.py, 1e-3);
        Ray r = engine.ScreenPointToRay(c.px, c.py);
        // Rays start at z = -100 and run parallel along z, so a screen point changes only where
        // the ray starts, not where it heads.
        ExpectNear(r.origin, {c.world.x, c.world.y, -100});
        ExpectNear(r.direction, {0, 0, 1});
    }
}

TEST(EngineCollider, RayTestsFollowScaleRotationAndReach) {
    Engine engine{Options{}};
    Scene scene(engine, "t");
    GameObject* parent = scene.CreateObject("parent");
    GameObject* box = scene.CreateObject("box", parent);
    auto* col = box->AddComponent<BoxCollider>();
    col->size = {0.4f, 0.1f, 0.1f};  // a wide flat bar
    // Half the bar is 0.2 by 0.05, and the probes lie just inside or outside that. Turned by 45
    // degrees, (0.13, 0.13) lies about 0.184 along the bar and hits, while (0.13, -0.13) lies as
    // far across it and misses. For the reach, a box at z = 0.5 has its near face 100.45 from the
    // ray's start, beyond 100.
    struct Case {
        const char* what;
        Vec3 parentScale;
        float rotZ;
        Vec3 boxPos;
        float x, y;
        bool hit;
    } cases[] = {
        {"centre", {1, 1, 1}, 0, {0, 0, 0}, 0, 0, true},
        {"inside the long side", {1, 1, 1}, 0, {0, 0, 0}, 0.19f, 0, true},
        {"past the long side", {1, 1, 1}, 0, {0, 0, 0}, 0.21f, 0, false},
        {"above the short side", {1, 1, 1}, 0, {0, 0, 0}, 0, 0.06f, false},
        {"turned 90: long side now vertical", {1, 1, 1}, 90, {0, 0, 0}, 0, 0.19f, true},
        {"turned 90: old long side misses", {1, 1, 1}, 90, {0, 0, 0}, 0.19f, 0, false},
        {"turned 45: along the diagonal", {1, 1, 1}, 45, {0, 0, 0}, 0.13f, 0.13f, true},
        {"turned 45: across the diagonal", {1, 1, 1}, 45, {0, 0, 0}, 0.13f, -0.13f, false},
        {"parent scaled 2x", {2, 2, 1}, 0, {0, 0, 0}, 0.39f, 0, true},
        {"parent scaled 2x, beyond", {2, 2, 1}, 0, {0, 0, 0}, 0.41f, 0, false},
        {"mirrored scale still hits", {-1, 1, 1}, 0, {0, 0, 0}, 0.19f, 0, true},
        {"offset box", {1, 1, 1}, 0, {1, 0.5f, 0}, 1.1f, 0.5f, true},
        {"nearer than the reach", {1, 1, 1}, 0, {0, 0, -0.5f}, 0, 0, true},
        {"beyond the reach", {1, 1, 1}, 0, {0, 0, 0.5f}, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parent->localScale = c.parentScale;
        box->localRotation.z = c.rotZ;
        box->localPosition = c.boxPos;
        Ray ray{{c.x, c.y, -100}, {0, 0, 1}};
        // No hit can give a negative distance, so a Raycast that forgets to write it fails the
        // check below.
        float dist = -1;
        EXPECT_EQ(col->Raycast(ray, 100, &dist), c.hit);
        if (c.hit) {
            // The distance is to the near face, half the 0.1 depth before the centre: 99.95 for a
            // box at z = 0.
            EXPECT_NEAR(dist, 100 + c.boxPos.z - 0.05f, 1e-3);
        }
    }
    // The last case left the box out of reach. It is put back so that the misses below can come
    // only from the switches being tested.
    box->localPosition = {0, 0, 0};
    box->localRotation.z = 0;
    parent->localScale = {1, 1, 1};
    Ray centre{{0, 0, -100}, {0, 0, 1}};
    EXPECT_TRUE(col->Raycast(centre, 100));
    // Hiding a parent has to take the child's collider out of play as well; the collider's own
    // switch is tested separately after it.
    parent->SetActive(false);
    EXPECT_FALSE(col->Raycast(centre, 100));
    parent->SetActive(true);
    col->enabled = false;
    EXPECT_FALSE(col->Raycast(centre, 100));
}

// Two engines alive at once (a test's and a helper's, or two runs in one process): a component
// plays through the engine of its own scene and runs on its frames, whichever engine came last
// and whichever ends first.
TEST(EngineOwnership, ComponentsReachTheEngineOfTheirOwnScene) {
    auto first = std::make_unique<Engine>(Options{});
    auto second = std::make_unique<Engine>(Options{});
    // 4410 samples at 44100 a second last 0.1 s, long enough for the sound still to be playing
    // after the single frame the first engine runs.
    first->audio().Register("ding", std::vector<float>(4410, 0.0f), 44100);  // only the first knows the clip
    for (Engine* e : {first.get(), second.get()}) {
        e->RegisterScene("S", [](Scene& s) {
            GameObject* o = s.CreateObject("o");
            o->AddComponent<AudioSource>()->clip = "ding";
            o->AddComponent<ParticleEmitter>()->rate = 600;  // ten a frame
        });
        e->LoadSceneNow("S");
    }
    auto sourceOf = [](Engine& e) { return e.CurrentScene()->Find("o")->GetComponent<AudioSource>(); };
    auto sparksOf = [](Engine& e) { return e.CurrentScene()->Find("o")->GetComponent<ParticleEmitter>(); };
    sourceOf(*first)->Play();
    // Playing a clip the engine does not know must pass without an error and leave the source not
    // playing.
    sourceOf(*second)->Play();
    EXPECT_TRUE(sourceOf(*first)->IsPlaying());
    EXPECT_FALSE(sourceOf(*second)->IsPlaying()) << "the clip is not the second engine's";
    sparksOf(*first)->Play();
    sparksOf(*second)->Play();
    // Just the second engine runs a frame, so particles appearing in the first would mean the
    // emitters share an engine.
    second->Frame(1.0f / 60.0f);
    EXPECT_TRUE(sparksOf(*first)->Particles().empty()) << "no frame of the first engine has run";
    EXPECT_FALSE(sparksOf(*second)->Particles().empty());
    // Had the components gone through one engine shared by the process, the first engine's would
    // now be left without theirs, and the frame below would show it.
    second.reset();  // the newer one ends first
    first->Frame(1.0f / 60.0f);
    EXPECT_FALSE(sparksOf(*first)->Particles().empty());
    EXPECT_TRUE(sourceOf(*first)->IsPlaying());
}
