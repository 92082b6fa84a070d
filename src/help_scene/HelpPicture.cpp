/*
 * Draws the pieces and marks of a help picture as children of one page object. Tiles and cells
 * pass through Place, which copies a template, and then get their look through the view component
 * on the copy. The other marks are described as a SpriteLook and go through Shape, except labels,
 * which are made as text. Each kind of mark replaces the caller's z with its own fixed depth, but
 * a direct call to Shape keeps the z it is given.
 */
#include "help_scene/HelpPicture.h"

#include <cmath>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "board_view/BoardPalette.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "widgets/WidgetFactory.h"

namespace {
// Depths relative to the page, the more negative the nearer.
constexpr float kBackdropZ = 0.03f;
constexpr float kStripeZ = 0.02f;
constexpr float kPieceZ = 0.0f;
constexpr float kMarkZ = -0.02f;
constexpr float kFingerZ = -0.03f;
// Place divides `unit` by this to get the scale, so a unit of 0.2 draws the pieces at scale 2.
constexpr float kPieceSize = 0.1f;  // tiles and cells at scale 1

vl::Vec3 At(vl::Vec3 p, float z) { return {p.x, p.y, z}; }
}  // namespace

HelpPicture::HelpPicture(vl::Scene& scene, vl::GameObject* parent, const vl::GameObject* tileTemplate,
                         const vl::GameObject* cellTemplate, const BoardPalette& palette, float unit)
    : scene_(scene), parent_(parent), tileTemplate_(tileTemplate), cellTemplate_(cellTemplate), palette_(palette),
      unit_(unit) {}

// Instantiate takes a world position, so `at` is converted first; localPosition is then set
// outright, which leaves the piece at exactly `at` in page coordinates. Only x and y are scaled.
vl::GameObject* HelpPicture::Place(const vl::GameObject* original, vl::Vec3 at, const std::string& name) {
    vl::GameObject* obj = scene_.Instantiate(*original, parent_->LocalToWorld(at), vl::Vec3{0, 0, 0}, parent_);
    obj->SetName(name);
    obj->localPosition = at;
    const float s = unit_ / kPieceSize;
    obj->localScale = vl::Vec3{s, s, 1};
    return obj;
}

vl::GameObject* HelpPicture::Pile(const LetterPile& pile, vl::Vec3 at, bool selected) {
    vl::GameObject* obj = Place(tileTemplate_, At(at, kPieceZ), "Tile");
    // A template without this component still gives a placed copy, but the pile is not shown on
    // it.
    if (auto* tile = obj->GetComponent<::Tile>()) {
        tile->ShowPile(pile);
        tile->SetTileColor(selected ? vl::Color::White() : palette_.tileColor);
    }
    return obj;
}

// A clue tile is drawn as a pile of its one copy (or of none, once it is used).
vl::GameObject* HelpPicture::Clue(const ClueTile& clue, vl::Vec3 at) { return Pile({clue.letter, clue.size}, at); }

vl::GameObject* HelpPicture::Cell(const BoardCell& cell, vl::Vec3 at) {
    vl::GameObject* obj = Place(cellTemplate_, At(at, kPieceZ), "Cell");
    if (auto* view = obj->GetComponent<ReceptacleTile>()) {
        view->ShowCell(cell);
        view->SetReceptacleColor(vl::Color::White());
    }
    return obj;
}

// Needs no BoardCell: the letter, status and ring go straight to the view, and `face` tints the
// cell where the overload above uses white.
vl::GameObject* HelpPicture::Cell(char16_t letter, vl::Vec3 at, CellStatus status, bool ringed, vl::Color face) {
    vl::GameObject* obj = Place(cellTemplate_, At(at, kPieceZ), "Cell");
    if (auto* cell = obj->GetComponent<ReceptacleTile>()) {
        cell->SetReceptacleAppearance(letter, status, ringed);
        cell->SetReceptacleColor(face);
    }
    return obj;
}

vl::GameObject* HelpPicture::Backdrop(vl::Vec3 centre, float width, float height, vl::Color colour) {
    vl::SpriteLook look = WidgetFactory::Look(vl::Shape::RoundedRect, width, height, colour);
    look.corner = 0.08f;
    return Shape(look, At(centre, kBackdropZ), "Backdrop");
}

vl::GameObject* HelpPicture::Stripe(vl::Vec3 centre, float width, float height, vl::Color colour) {
    vl::SpriteLook look = WidgetFactory::Look(vl::Shape::RoundedRect, width, height, colour);
    look.corner = 0.25f;
    return Shape(look, At(centre, kStripeZ), "Stripe");
}

vl::GameObject* HelpPicture::Finger(vl::Vec3 at) {
    vl::SpriteLook look;
    look.shape = vl::Shape::Circle;
    look.width = look.height = unit_ * 0.75f;
    look.fill = vl::Color{1, 1, 1, 0.35f};
    look.accent = vl::Color{0.1f, 0.1f, 0.1f, 0.55f};
    look.thickness = 0.1f;
    vl::SpriteLook ring;
    ring.shape = vl::Shape::Ring;
    ring.width = ring.height = unit_ * 1.1f;
    ring.fill = vl::Color{1, 1, 1, 0.8f};
    ring.thickness = 0.06f;
    // As a layer, the ring belongs to the same object as the disc, so the returned finger can be
    // moved or hidden as one. At 1.1 units across it surrounds the 0.75 unit disc.
    look.layers.push_back(ring);
    return Shape(look, At(at, kFingerZ), "Finger");
}

void HelpPicture::Arrow(vl::Vec3 from, vl::Vec3 to, vl::Color colour, float thickness) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Equal ends give no direction, and the positions below divide by the length.
    if (length <= 0) return;
    const float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    // The head is capped at 45% of the length so that a short arrow keeps some shaft. With a unit
    // of 0.2, an arrow 1 long gets a head of 0.09, and one 0.1 long gets 0.045.
    const float head = std::min(length * 0.45f, unit_ * 0.45f);

    vl::SpriteLook shaft;
    shaft.shape = vl::Shape::Pill;
    shaft.width = length - head * 0.8f;
    shaft.height = thickness;
    shaft.fill = colour;
    // The shaft starts at `from` and stops 0.8 of a head short of `to`, so its centre lies half
    // its width along the line. For length 1 and head 0.09 it is 0.928 wide, centred at 0.464, and
    // runs 0.018 into the head, which leaves no gap at the joint.
    vl::GameObject* line = Shape(shaft, At(vl::Vec3::Lerp(from, to, (length - head * 0.8f) / (2 * length)), kMarkZ), "ArrowShaft");
    line->localRotation = vl::Vec3{0, 0, degrees};

    vl::SpriteLook tip;
    tip.shape = vl::Shape::Triangle;  // points up; turned to aim along the arrow
    tip.width = head * 0.9f;
    tip.height = head;
    tip.fill = colour;
    // Centred half a head before `to`, so that the apex lands on `to`. An upward triangle already
    // stands at 90 degrees, so an arrow to the right, at 0, needs a turn of -90.
    vl::GameObject* point = Shape(tip, At(vl::Vec3::Lerp(from, to, (length - head * 0.5f) / length), kMarkZ), "ArrowHead");
    point->localRotation = vl::Vec3{0, 0, degrees - 90.0f};
}

vl::GameObject* HelpPicture::Label(const std::string& text, vl::Vec3 at, float size, vl::Color colour, bool bold,
                                   float maxWidth) {
    return WidgetFactory::MakeText(scene_, "Label", parent_, At(at, kMarkZ), text, size, colour, bold, maxWidth);
}

vl::GameObject* HelpPicture::Shape(vl::SpriteLook look, vl::Vec3 at, const std::string& name) {
    return WidgetFactory::MakeSprite(scene_, name, parent_, at, std::move(look));
}
