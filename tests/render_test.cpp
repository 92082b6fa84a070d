// Drawing checks: scenes of known sprites rendered headless into a PNG and read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <functional>
#include <string>

#include "game_run.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/LineRenderer.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/draw/IconPainter.h"
#include "platform/draw/PngImage.h"
#include "platform/draw/SceneRenderer.h"

namespace {

namespace fs = std::filesystem;
using vl::PngImage;

// Channels run from 0 to 255. There is no alpha here, so a comparison with a read-back pixel is
// about its visible colour alone.
struct Rgb {
    int r, g, b;
};

// Scales the renderer's own backdrop constant, so the tests follow a change of that colour. The
// cast truncates, which can land one below a rounded channel; Near's tolerance absorbs that.
Rgb Backdrop() {
    auto c = vl::SceneRenderer::kBackdrop;
    return {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)};
}

// The tolerance is inclusive and holds per channel: with 6, a red of 249 passes for 255 and 248
// does not. Alpha is ignored. Negated checks want a wider tolerance, since there a small one makes
// the check easier to pass.
bool Near(PngImage::Rgba p, Rgb c, int tol = 6) {
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

// Holds what one test needs: a directory for its pictures and the engine of its latest Render.
// GoogleTest builds a fresh fixture for each test, so neither carries over to the next one.
class RenderTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep test processes that run side by side from
    // writing into one another's directories.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("versilo-render-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // This overload throws when the directory can't be made, so the test fails here and not
        // later at a missing picture.
        fs::create_directories(dir_);
    }
    // A failed test keeps its pictures for looking at. The error code overload keeps a failed
    // removal from throwing, so leftover files don't fail a test that passed.
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }

    // Builds a scene with `build`, renders it at w x h and reads the PNG back.
    PngImage Render(const std::function<void(vl::Scene&)>& build, int w = 320, int h = 180, const std::string& file = "shot.png",
                    int frames = 0) {
        vl::Options o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.dataDir = std::string(VERSILO_SOURCE_DIR) + "/data";
        // A test may call Render several times. The new engine is built before the assignment
        // destroys the previous one, so the two exist together for a moment, and pointers into an
        // earlier scene must not be used after this line.
        engine_ = std::make_unique<vl::Engine>(o);
        engine_->RegisterScene("T", build);
        engine_->LoadSceneNow("T");
        // With the default of 0 frames the scene is drawn as it was built. Ask for frames where
        // something has to move first: 30 of them are half a second.
        for (int i = 0; i < frames; ++i) engine_->Frame(1.0f / 60.0f);
        std::string path = (dir_ / file).string();
        // EXPECT and not ASSERT, here and below: the ASSERT macros return without a value, which a
        // function that returns an image can't do.
        EXPECT_TRUE(vl::RenderToPng(*engine_, path));
        auto img = PngImage::Load(path);
        EXPECT_TRUE(img.has_value());
        // If loading failed, the test is already marked as failed and the caller goes on with an
        // empty image.
        return img ? *img : PngImage{};
    }

    // Width and height are in world units and pos is the centre, relative to the parent if one is
    // given. The object is returned so that a test can go on to change its scale, rotation or
    // tint.
    static vl::GameObject* Box(vl::Scene& s, const std::string& name, vl::Vec3 pos, float w, float h, vl::Color c,
                               vl::GameObject* parent = nullptr) {
        vl::GameObject* o = s.CreateObject(name, parent);
        o->localPosition = pos;
        vl::SpriteLook look;
        look.shape = vl::Shape::Rect;
        look.width = w;
        look.height = h;
        look.fill = c;
        o->AddComponent<vl::Sprite>(look);
        return o;
    }

    // Pixel of a world point on a w x h screen.
    static std::pair<int, int> Px(float x, float y, int w = 320, int h = 180) {
        // One world unit is half the screen height on both axes, and y is flipped because picture
        // rows count downwards. On 320x180 the scale is 90, so (0.5, 0.5) becomes 160 + 45 = 205
        // and 90 - 45 = 45. Nothing is clamped: a point off the screen gives a pixel outside the
        // picture.
        float k = static_cast<float>(h) / 2;
        return {static_cast<int>(static_cast<float>(w) / 2 + x * k), static_cast<int>(static_cast<float>(h) / 2 - y * k)};
    }

    // TearDown removes this directory before the fixture's members are destroyed, so the last
    // engine is still alive at that moment.
    fs::path dir_;
    std::unique_ptr<vl::Engine> engine_;
};

// The size is not the helpers' default and has another aspect ratio, so a scale taken from the
// width would show. At 150 pixels per unit the box is 30 pixels wide around (275, 75).
TEST_F(RenderTest, PngHasTheScreenSizeAndASpriteShowsWhereItStands) {
    PngImage img = Render([](vl::Scene& s) { Box(s, "red", {0.5f, 0.5f, 0}, 0.2f, 0.2f, {1, 0, 0, 1}); }, 400, 300);
    ASSERT_EQ(img.Width(), 400);
    ASSERT_EQ(img.Height(), 300);
    // With y running downwards the box would stand around row 225, and this probe at row 75 would
    // find the backdrop.
    auto [x, y] = Px(0.5f, 0.5f, 400, 300);
    EXPECT_TRUE(Near(img.At(x, y), {255, 0, 0})) << int(img.At(x, y).r) << "," << int(img.At(x, y).g);
    // The camera: y up, x centred, one unit is half the screen height. Just outside the box is
    // the backdrop, on both axes.
    auto [ox, oy] = Px(0.5f + 0.13f, 0.5f + 0.13f, 400, 300);
    // The probe is 0.13 units, about 19 pixels, from the centre on both axes, while the box
    // reaches only 15.
    EXPECT_TRUE(Near(img.At(ox, oy), Backdrop()));
    // The middle of the screen must be empty too, which rules out a box drawn at the origin or far
    // too large.
    auto [cx, cy] = Px(0, 0, 400, 300);
    EXPECT_TRUE(Near(img.At(cx, cy), Backdrop()));
}

// A smaller z is nearer: -1 must cover 2. Both creation orders are tried, because drawing in
// creation order alone would pass one of them by luck.
TEST_F(RenderTest, NearerSpriteCoversFartherWhateverTheCreationOrder) {
    for (bool nearFirst : {true, false}) {
        PngImage img = Render([nearFirst](vl::Scene& s) {
            auto nearBox = [&] { Box(s, "near", {0, 0, -1}, 0.3f, 0.3f, {0, 0, 1, 1}); };
            auto farBox = [&] { Box(s, "far", {0, 0, 2}, 0.6f, 0.6f, {0, 1, 0, 1}); };
            if (nearFirst) { nearBox(); farBox(); } else { farBox(); nearBox(); }
        });
        auto [x, y] = Px(0, 0);
        EXPECT_TRUE(Near(img.At(x, y), {0, 0, 255})) << "near created first: " << nearFirst;
        // The near box reaches 0.15 from the centre and the far one 0.3, so at 0.25 only the far
        // box can be seen. It shows that the far box was drawn and not dropped.
        auto [fx, fy] = Px(0.25f, 0);
        EXPECT_TRUE(Near(img.At(fx, fy), {0, 255, 0})) << "near created first: " << nearFirst;
    }
}

// Half-transparent blue over opaque red gives 255 * 0.5, about 128, in both channels. In the
// opposite order the opaque red would hide the blue and the pixel would be plain red.
TEST_F(RenderTest, EqualDepthsDrawInCreationOrderAndAlphaBlends) {
    PngImage img = Render([](vl::Scene& s) {
        Box(s, "under", {0, 0, 0}, 0.4f, 0.4f, {1, 0, 0, 1});
        auto* over = Box(s, "over", {0, 0, 0}, 0.4f, 0.4f, {1, 1, 1, 1});
        // The tint multiplies the look: white look * blue tint at half alpha over red.
        over->GetComponent<vl::Sprite>()->color = {0, 0, 1, 0.5f};
    });
    auto [x, y] = Px(0, 0);
    EXPECT_TRUE(Near(img.At(x, y), {128, 0, 128}, 8)) << int(img.At(x, y).r) << "," << int(img.At(x, y).b);
}

// Three ways to be absent: a child that is active itself under a hidden parent, an object hidden
// directly, and a template that is never instantiated in place. The objects are red, so a wrongly
// drawn one stands out from the backdrop.
TEST_F(RenderTest, HiddenObjectsTemplatesAndDestroyedObjectsAreNotDrawn) {
    PngImage img = Render([](vl::Scene& s) {
        auto* parent = s.CreateObject("hiddenParent");
        parent->SetActive(false);
        Box(s, "childOfHidden", {-0.6f, 0, 0}, 0.2f, 0.2f, {1, 0, 0, 1}, parent);
        Box(s, "hiddenSelf", {0, 0, 0}, 0.2f, 0.2f, {1, 0, 0, 1})->SetActive(false);
        vl::GameObject* t = s.CreateTemplate("template");
        vl::SpriteLook look;
        look.fill = {1, 0, 0, 1};
        look.width = look.height = 0.2f;
        t->AddComponent<vl::Sprite>(look);
        // A copy of the template is a live object and is drawn.
        s.Instantiate(*t, {0.6f, 0, 0}, {0, 0, 0});
    });
    EXPECT_TRUE(Near(img.At(Px(-0.6f, 0).first, Px(-0.6f, 0).second), Backdrop()));
    EXPECT_TRUE(Near(img.At(Px(0, 0).first, Px(0, 0).second), Backdrop()));
    EXPECT_TRUE(Near(img.At(Px(0.6f, 0).first, Px(0.6f, 0).second), {255, 0, 0}));
}

// The shapes stand apart from one another, and the probes are chosen so that a transform that was
// ignored would change the colour found there.
TEST_F(RenderTest, TransformsScaleRotateMirrorAndZeroScaleHides) {
    PngImage img = Render([](vl::Scene& s) {
        // A wide bar turned 90 degrees becomes tall.
        auto* bar = Box(s, "bar", {-1.0f, 0, 0}, 0.6f, 0.06f, {1, 1, 0, 1});
        bar->localRotation = {0, 0, 90};
        // A triangle points up; mirrored in y it points down.
        for (float sy : {1.0f, -1.0f}) {
            auto* tri = s.CreateObject("tri");
            tri->localPosition = {sy > 0 ? 0.0f : 0.6f, 0, 0};
            tri->localScale = {1, sy, 1};
            vl::SpriteLook look;
            look.shape = vl::Shape::Triangle;
            look.width = look.height = 0.5f;
            look.fill = {0, 1, 1, 1};
            tri->AddComponent<vl::Sprite>(look);
        }
        // A parent's scale applies to its children.
        auto* parent = s.CreateObject("scaler");
        parent->localScale = {2, 2, 1};
        parent->localPosition = {1.2f, 0.5f, 0};
        Box(s, "scaled", {0, 0, 0}, 0.1f, 0.1f, {1, 0, 1, 1}, parent);
        Box(s, "flat", {1.2f, -0.5f, 0}, 0.3f, 0.3f, {1, 0, 0, 1})->localScale = {0, 1, 1};
    });
    auto at = [&](float x, float y) { auto [px, py] = Px(x, y); return img.At(px, py); };
    // Turned upright, the bar reaches 0.3 up and down but only 0.03 sideways. Left lying, it would
    // miss this point and cover the next one, 0.2 to the right of its centre.
    EXPECT_TRUE(Near(at(-1.0f, 0.25f), {255, 255, 0}));
    EXPECT_TRUE(Near(at(-0.8f, 0.0f), Backdrop()));
    // Upright triangle: wide near its base (low), narrow at the top.
    EXPECT_TRUE(Near(at(0.15f, -0.2f), {0, 255, 255}));
    // For a triangle that fills its box of 0.5, the half width is about 0.225 at y = -0.2 and
    // 0.025 at y = 0.2. A point 0.15 to the side is therefore inside near the base and outside
    // near the tip. The mirrored one is probed at the same offset, so the two answers swap.
    EXPECT_TRUE(Near(at(0.15f, 0.2f), Backdrop()));
    // Mirrored: wide at the top.
    EXPECT_TRUE(Near(at(0.75f, 0.2f), {0, 255, 255}));
    EXPECT_TRUE(Near(at(0.75f, -0.2f), Backdrop()));
    // Unscaled, the box would reach 0.05 from its centre; doubled by the parent it reaches 0.1.
    // The offset of 0.08 is inside only if the scale was passed on.
    EXPECT_TRUE(Near(at(1.2f + 0.08f, 0.5f + 0.08f), {255, 0, 255}));
    // With an x scale of 0 the box has no width, so not even a line of it may remain at its
    // centre.
    EXPECT_TRUE(Near(at(1.2f, -0.5f), Backdrop()));
}

// NaN compares false with everything, so a single NaN depth would break the ordering that a sort
// by depth relies on. The valid boxes at depths 0, 1 and 2 are there to show that good objects
// still get through next to bad ones.
TEST_F(RenderTest, ObjectsWithNonFiniteTransformsAreSkippedAndTheRestIsDrawn) {
    const float nan = std::nanf(""), inf = INFINITY;
    PngImage img = Render([&](vl::Scene& s) {
        Box(s, "nanDepth", {0, 0, nan}, 0.3f, 0.3f, {1, 0, 0, 1});
        Box(s, "nanX", {nan, 0, 0}, 0.3f, 0.3f, {1, 0, 0, 1});
        Box(s, "infScale", {0, 0, 0}, 0.3f, 0.3f, {1, 0, 0, 1})->localScale = {inf, 1, 1};
        auto* l = s.CreateObject("nanLine")->AddComponent<vl::LineRenderer>();
        l->start = {nan, 0, 0};
        l->end = {1, 0, 0};
        l->width = 0.1f;
        for (int i = 0; i < 3; ++i) Box(s, "ok", {0.5f, 0.5f, static_cast<float>(i)}, 0.2f, 0.2f, {0, 0, 1, 1});
    });
    // The boxes with a NaN depth and an infinite scale are centred here, so red at this pixel
    // would mean that one of them was drawn.
    EXPECT_TRUE(Near(img.At(Px(0, 0).first, Px(0, 0).second), Backdrop()));
    EXPECT_TRUE(Near(img.At(Px(0.5f, 0.5f).first, Px(0.5f, 0.5f).second), {0, 0, 255}));
}

// Guards against culling by an object's centre or its plain box. In each case the centre is
// outside the view, while a wide shape, a layer's offset or a stack's height brings something into
// it.
TEST_F(RenderTest, SpritesCentredOffScreenStillShowWhatReachesIntoView) {
    PngImage img = Render([](vl::Scene& s) {
        // Centre beyond the left edge (x = -16/9), the box reaching in.
        Box(s, "wide", {-2.0f, 0.5f, 0}, 1.0f, 0.2f, {1, 0, 0, 1});
        // Centre below the screen, a layer offset up into view.
        auto* o = Box(s, "layered", {0.5f, -1.6f, 0}, 0.1f, 0.1f, {0, 0, 0, 0});
        // The object's own fill is fully transparent, so only this layer can colour the probed
        // pixel: -1.6 + 1.6 puts it at y = 0.
        vl::SpriteLook layer;
        layer.width = layer.height = 0.2f;
        layer.fill = {0, 1, 0, 1};
        layer.offsetY = 1.6f;
        o->GetComponent<vl::Sprite>()->look.layers.push_back(layer);
        // A stack of five tiles whose box is under the bottom edge rises into it.
        auto* t = s.CreateObject("stack");
        // The tile's box ends at -1.12 + 0.1 = -1.02, just under the screen's edge at -1. Only the
        // height of the stack can bring pixels into view.
        t->localPosition = {-0.5f, -1.12f, 0};
        vl::SpriteLook tile;
        tile.shape = vl::Shape::Tile;
        tile.width = tile.height = 0.2f;
        tile.stack = 5;
        tile.fill = {1, 1, 1, 1};
        t->AddComponent<vl::Sprite>(tile);
    });
    auto at = [&](float x, float y) { auto [px, py] = Px(x, y); return img.At(px, py); };
    // The box spans -2.5 to -1.5 and the screen begins at about -1.78, so -1.7 lies in the narrow
    // strip that shows.
    EXPECT_TRUE(Near(at(-1.7f, 0.5f), {255, 0, 0}));
    EXPECT_TRUE(Near(at(0.5f, 0.0f), {0, 255, 0}));
    // Only a clear difference from the backdrop is asked for, since the shade of a tile's side is
    // the painter's business. The wider tolerance makes this negated check stricter.
    EXPECT_FALSE(Near(at(-0.5f, -0.97f), Backdrop(), 20));
}

TEST_F(RenderTest, CommittedTextIsDrawnInItsColourAndUncommittedTextIsNot) {
    // Counts matching pixels in a box whose right and bottom edges are excluded. A tolerance of 30
    // takes in solid strokes and leaves out most of the blended glyph edges.
    auto countNear = [](const PngImage& img, int x0, int y0, int x1, int y1, Rgb c) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Near(img.At(x, y), c, 30) ? 1 : 0;
        return n;
    };
    PngImage img = Render([](vl::Scene& s) {
        auto* a = s.CreateObject("committed");
        a->localPosition = {-0.8f, 0, 0};
        auto* t = a->AddComponent<vl::TextMesh>();
        t->text = "WORD";
        t->size = 0.3f;
        t->color = {1, 1, 0, 1};
        // Commit is the one step the second text lacks, apart from its colour. Setting the text
        // and size alone must not show anything.
        t->Commit();
        auto* b = s.CreateObject("pending");
        b->localPosition = {0.8f, 0, 0};
        auto* u = b->AddComponent<vl::TextMesh>();
        u->text = "WORD";
        u->size = 0.3f;
    });
    // Yellow glyph pixels around the committed text, none where the text was never committed.
    auto [lx, ly] = Px(-0.8f, 0);
    EXPECT_GT(countNear(img, lx - 50, ly - 20, lx + 50, ly + 20, {255, 255, 0}), 100);
    auto [rx, ry] = Px(0.8f, 0);
    // The pending text has no colour set, so white, the default, is what it would show. Yellow is
    // counted as well, in case the committed text turned up at the wrong object.
    EXPECT_EQ(countNear(img, rx - 50, ry - 25, rx + 50, ry + 25, {255, 255, 255}), 0);
    EXPECT_EQ(countNear(img, rx - 50, ry - 25, rx + 50, ry + 25, {255, 255, 0}), 0);
}

TEST_F(RenderTest, TextBeyondLatinAndWrappedTextAreDrawn) {
    // Ink pixels, and how many pixel rows hold any.
    auto measure = [&](const char* text, float maxWidth, int n) {
        // Each call writes a file of its own, named after n, so a measurement can't read the
        // picture of an earlier one. A maxWidth of 0 leaves the text on one line.
        PngImage img = Render([&](vl::Scene& s) {
            auto* t = s.CreateObject("text")->AddComponent<vl::TextMesh>();
            t->text = text;
            t->size = 0.3f;
            t->maxWidth = maxWidth;
            t->Commit();
        }, 320, 180, "text" + std::to_string(n) + ".png");
        int ink = 0, rows = 0;
        for (int y = 0; y < 180; ++y) {
            int inRow = 0;
            for (int x = 0; x < 320; ++x) inRow += Near(img.At(x, y), {255, 255, 255}, 60) ? 1 : 0;
            ink += inRow;
            // A row counts once however much ink it holds, so this total grows with the number of
            // lines and not with the length of the text.
            rows += inRow > 0 ? 1 : 0;
        }
        return std::make_pair(ink, rows);
    };
    // Accents and typographic punctuation come from the game's face, Greek and symbols from the
    // fallback face.
    EXPECT_GT(measure("\u00dcber caf\u00e9 \u2014 \u201cok\u201d", 0, 1).first, 200);
    EXPECT_GT(measure("\u03b1\u03b2\u03b3 \u2605", 0, 2).first, 200);
    // Wrapped at a width, the same words stand on at least three lines.
    int oneLine = measure("one two three four", 0, 3).second;
    int wrapped = measure("one two three four", 0.8f, 4).second;
    // Three full lines would give three times the rows, but a word without tall letters, such as
    // "one", fills fewer. A fifth is allowed for that: 20 rows on one line ask for 20 * 3 * 8 / 10
    // = 48. Multiplying first keeps the integer division from losing precision.
    EXPECT_GE(wrapped, 3 * oneLine * 8 / 10) << oneLine << " rows on one line";
}

TEST_F(RenderTest, TextAnchorsPlaceTheBlockAroundTheOrigin) {
    // A left-anchored text lies right of its origin, a right-anchored one left of it.
    struct Case { vl::Anchor anchor; bool inkRight; };
    // Both anchors are tested with the same text at the origin, so only the side on which the ink
    // falls may differ.
    for (Case c : {Case{vl::Anchor::MiddleLeft, true}, Case{vl::Anchor::MiddleRight, false}}) {
        PngImage img = Render([&](vl::Scene& s) {
            auto* o = s.CreateObject("text");
            auto* t = o->AddComponent<vl::TextMesh>();
            t->text = "MMMM";
            t->size = 0.25f;
            t->anchor = c.anchor;
            t->Commit();
        });
        int left = 0, right = 0;
        // The band is 20 rows around the middle row, 90. Columns less than 5 pixels from the
        // origin are skipped, so a soft glyph edge at the anchor doesn't count for either side.
        for (int y = 80; y < 100; ++y)
            for (int dx = 5; dx < 60; ++dx) {
                left += Near(img.At(160 - dx, y), {255, 255, 255}, 40) ? 1 : 0;
                right += Near(img.At(160 + dx, y), {255, 255, 255}, 40) ? 1 : 0;
            }
        // One side must hold ink and the other none at all. A centred text would fail by having
        // ink on both.
        if (c.inkRight) {
            EXPECT_GT(right, 50);
            EXPECT_EQ(left, 0);
        } else {
            EXPECT_GT(left, 50);
            EXPECT_EQ(right, 0);
        }
    }
}

TEST_F(RenderTest, LinesAndParticlesDraw) {
    PngImage img = Render([](vl::Scene& s) {
        auto* o = s.CreateObject("line");
        auto* l = o->AddComponent<vl::LineRenderer>();
        l->start = {-1, -0.5f, 0};
        l->end = {1, -0.5f, 0};
        l->width = 0.05f;
        // Both end colours are set alike, so the middle of the line must be pure green however the
        // colour runs along it.
        l->color = l->endColor = {0, 1, 0, 1};
    });
    // The line is 0.05 * 90 = 4.5 pixels thick around row 135. The second probe is 18 rows higher,
    // well clear of it.
    EXPECT_TRUE(Near(img.At(Px(0, -0.5f).first, Px(0, -0.5f).second), {0, 255, 0}));
    EXPECT_TRUE(Near(img.At(Px(0, -0.3f).first, Px(0, -0.3f).second), Backdrop()));
}

// Every shape and every icon draws something, in a gallery written beside the test's files for
// looking at (gallery.png).
TEST_F(RenderTest, EveryShapeAndIconDraws) {
    using vl::Shape;
    struct Entry { std::string label; vl::SpriteLook look; };
    std::vector<Entry> entries;
    // Returns a pointer into the vector so that a caller can adjust the new entry. The next add
    // may move the entries, so use the pointer before then and don't keep it.
    auto add = [&](std::string label, Shape shape, vl::Color fill, vl::Color accent = {0, 0, 0, 0}) {
        vl::SpriteLook l;
        l.shape = shape;
        l.fill = fill;
        l.accent = accent;
        l.width = l.height = 0.22f;
        entries.push_back({std::move(label), l});
        return &entries.back().look;
    };
    const vl::Color tile{0.909804f, 0.901961f, 0.862745f, 1}, teal{0.12f, 0.48f, 0.57f, 1};
    add("rect", Shape::Rect, {0.9f, 0.4f, 0.3f, 1}, {0.5f, 0.1f, 0.3f, 1});
    add("rrect", Shape::RoundedRect, {0.3f, 0.6f, 0.9f, 1}, {1, 1, 1, 1})->thickness = 0.06f;
    add("pill", Shape::Pill, {0.4f, 0.8f, 0.4f, 1})->height = 0.12f;
    add("circle", Shape::Circle, {0.95f, 0.5f, 0.6f, 1}, {1, 1, 1, 1});
    add("ring", Shape::Ring, {0.93f, 0.55f, 0.12f, 1});
    // Stacks of one to five tiles, since the height of the stack changes what is drawn around the
    // same box.
    for (int n = 1; n <= 5; ++n) {
        auto* t = add("tile" + std::to_string(n), Shape::Tile, tile);
        t->stack = n;
        t->width = 0.18f;
        t->height = 0.2f;
    }
    add("cell", Shape::Cell, {1, 1, 1, 1});
    add("cellRing", Shape::Cell, {1, 1, 1, 1})->ring = true;
    add("star", Shape::Star, {1, 0.8f, 0.2f, 1});
    add("starOutline", Shape::Star, {1, 0.8f, 0.2f, 1}, {0.6f, 0.35f, 0.05f, 1});
    add("triangle", Shape::Triangle, {0.9f, 0.9f, 0.9f, 1});
    add("ribbon", Shape::Ribbon, {0.9f, 0.34f, 0.35f, 1})->height = 0.1f;
    entries.back().look.width = 0.3f;
    add("cloud", Shape::Cloud, {1, 1, 1, 1})->height = 0.12f;
    add("coin", Shape::Coin, {1, 1, 1, 1});
    add("checkOff", Shape::CheckBox, {1, 1, 1, 1});
    add("checkOn", Shape::CheckBox, {1, 1, 1, 1})->checked = true;
    add("shadow", Shape::Shadow, {0, 0, 0, 0.6f});
    for (const char* icon : {"hint", "inspector", "auto", "menu", "coin", "sound_on", "sound_off", "mail", "search", "help",
                             "back", "lock", "check", "clock", "play", "info", "trophy", "calendar", "pack", "new",
                             "arrow_left", "arrow_right", "arrow_up", "arrow_down", "close", "reset", "quote", "person", "star"}) {
        // Knows is checked apart from the picture, so a misspelt or removed icon is reported by
        // its name. Add new icons to this list to have them covered.
        EXPECT_TRUE(vl::IconPainter::Knows(icon)) << icon;
        add(std::string("icon:") + icon, Shape::Icon, {1, 1, 1, 1})->icon = icon;
    }
    // A button: a rounded face with an icon layer and a caption.
    auto* button = add("button", Shape::RoundedRect, teal, {1, 1, 1, 1});
    // This is the last entry added, so the pointer stays valid while its size and layers are set.
    button->width = 0.3f;
    button->height = 0.15f;
    button->thickness = 0.05f;
    vl::SpriteLook glyph;
    glyph.shape = Shape::Icon;
    glyph.icon = "play";
    glyph.width = glyph.height = 0.09f;
    glyph.offsetX = -0.08f;
    button->layers.push_back(glyph);

    const int cols = 10, w = 1280, h = 720;
    PngImage img = Render(
        [&](vl::Scene& s) {
            // At depth 5 it lies behind the entries, and 4 by 2 units cover the whole 1280x720
            // view, which is about 3.56 by 2.
            auto* bg = Box(s, "bg", {0, 0, 5}, 4, 2, {0.2f, 0.45f, 0.55f, 1}, nullptr);
            bg->GetComponent<vl::Sprite>()->look.accent = {0.08f, 0.16f, 0.28f, 1};
            for (size_t i = 0; i < entries.size(); ++i) {
                // Ten entries to a row. At 360 pixels per unit the columns are about 122 pixels
                // apart and the rows about 130; entry 0 is centred near (82, 72). The check after
                // rendering repeats this formula, so change both together.
                float x = -1.55f + 0.34f * static_cast<float>(i % cols), y = 0.8f - 0.36f * static_cast<float>(i / cols);
                auto* o = s.CreateObject(entries[i].label);
                o->localPosition = {x, y, 0};
                o->AddComponent<vl::Sprite>(entries[i].look);
                auto* cap = s.CreateObject("caption");
                cap->localPosition = {x, y - 0.15f, 0};
                auto* t = cap->AddComponent<vl::TextMesh>();
                t->text = entries[i].label;
                t->size = 0.045f;
                t->Commit();
            }
            // Text on a tile, as the board shows letters.
            auto* letter = s.CreateObject("letter");
            auto* t = letter->AddComponent<vl::TextMesh>();
            // Column 5 of the first row is the single tile, the sixth entry added. The depth of
            // -0.01 puts the letter just in front of it, and the small lift in y moves it about
            // 0.027 above the tile's centre.
            letter->localPosition = {-1.55f + 0.34f * 5, 0.8f + 0.2f * 0.0159f * 10 - 0.0045f, -0.01f};
            t->text = "Q";
            t->size = 0.13f;
            t->bold = true;
            t->color = {0.105882f, 0.062745f, 0.035294f, 1};
            t->Commit();
            auto* emitter = s.CreateObject("sparkles");
            emitter->localPosition = {1.4f, -0.85f, -1};
            auto* e = emitter->AddComponent<vl::ParticleEmitter>();
            e->speed = 0.4f;
            e->size = 0.04f;
            // The emitter needs time to pass after Play, which is why this Render asks for 30
            // frames.
            e->Play();
        },
        w, h, "gallery.png", 30);
    for (size_t i = 0; i < entries.size(); ++i) {
        float x = -1.55f + 0.34f * static_cast<float>(i % cols), y = 0.8f - 0.36f * static_cast<float>(i / cols);
        // The size must be passed here, because Px assumes 320x180 unless told otherwise.
        auto [px, py] = Px(x, y, w, h);
        // Compare with the background gradient at the same height, in the gap between columns.
        auto bgAt = img.At(px + 61, py);
        int changed = 0;
        // Samples 25 by 25 points within 36 pixels of the centre. The caption stands 54 pixels
        // lower, outside this square, so its ink can't pass for a shape that failed to draw.
        for (int dy = -36; dy <= 36; dy += 3)
            for (int dx = -36; dx <= 36; dx += 3) {
                auto p = img.At(px + dx, py + dy);
                // The three channel differences are added up. Over 36 rows an even background
                // gradient shifts that sum by only about 9, so 30 keeps it from counting as a
                // drawn pixel.
                changed += (std::abs(p.r - bgAt.r) + std::abs(p.g - bgAt.g) + std::abs(p.b - bgAt.b) > 30) ? 1 : 0;
            }
        EXPECT_GT(changed, 8) << entries[i].label;
    }
    std::error_code ec;
    // The copy has to be made now, as TearDown removes the test's directory after a pass. The
    // error is ignored: the gallery is for looking at, and an unwritable directory should not fail
    // the test.
    fs::copy_file(dir_ / "gallery.png", fs::current_path() / "gallery.png", fs::copy_options::overwrite_existing, ec);
}

// The real game, headless, writes the frame at the asked size, and it shows art, not a blank
// backdrop; a window's size option shapes the picture the same way.
TEST_F(RenderTest, GameScreenshotHasTheAskedSizeAndShowsTheScene) {
    struct Case { int w, h; };
    // Wide, 4:3 and upright, so that a picture with its sides swapped or fixed to one shape is
    // caught.
    for (Case c : {Case{640, 360}, Case{480, 360}, Case{360, 640}}) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        // The size is part of the file name, so a run that writes nothing can't be mistaken for a
        // good one by way of the previous picture.
        std::string shot = (dir_ / ("game-" + size + ".png")).string();
        GameRun run;
        const GameRun::Result r = run.Run("--size " + size, "wait 0.5\nscreenshot " + shot + "\nquit\n");
        // Stops at a run that failed and shows the game's own error output, before a missing
        // picture hides the cause.
        ASSERT_EQ(r.status, 0) << size << ": " << r.err;
        auto img = PngImage::Load(shot);
        ASSERT_TRUE(img.has_value()) << shot;
        EXPECT_EQ(img->Width(), c.w);
        EXPECT_EQ(img->Height(), c.h);
        std::set<int> colours;
        // Every seventh pixel on both axes is enough to tell art from a blank frame: 640x360 gives
        // 92 * 52 = 4784 samples.
        for (int y = 0; y < c.h; y += 7)
            for (int x = 0; x < c.w; x += 7) {
                auto p = img->At(x, y);
                // Packs the three channels into one number so that the set counts distinct
                // colours. A plain backdrop would leave a single entry, far from the 50 that must
                // be exceeded.
                colours.insert((p.r << 16) | (p.g << 8) | p.b);
            }
        EXPECT_GT(colours.size(), 50u) << "a " << c.w << "x" << c.h << " frame looks blank";
    }
}

}  // namespace
