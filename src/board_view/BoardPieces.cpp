#include "board_view/BoardPieces.h"

#include <string>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteLook.h"
#include "platform/TextMesh.h"

namespace {
// Art of the pieces. The board tints faces with its palette (tiles: tileColor), so the looks are
// kept light: an ivory face with a warm wooden edge, a dark bold letter.
constexpr vl::Color TILE_FACE{1.0f, 0.985f, 0.94f, 1};
constexpr vl::Color TILE_EDGE{0.80f, 0.70f, 0.54f, 1};
constexpr vl::Color CELL_FACE{0.97f, 0.96f, 0.93f, 1};
constexpr vl::Color CELL_SHADE{0.72f, 0.69f, 0.64f, 1};
constexpr vl::Color RING_COLOR{0.898039f, 0.337255f, 0.34902f, 1};
constexpr vl::Color LETTER_COLOR{0.105882f, 0.062745f, 0.035294f, 1};
constexpr vl::Color MARK_INK{0.2f, 0.07f, 0.05f, 1};
constexpr float PIECE_SIZE = 0.1f;  // world units at scale 1; the board scales pieces to the tile size
constexpr float LETTER_SIZE = 0.072f;

vl::TextMesh* AddLetter(vl::Scene& scene, vl::GameObject* parent, vl::Vec3 at, vl::Color color) {
    vl::GameObject* letter = scene.CreateObject("Letter", parent);
    letter->localPosition = at;
    auto* text = letter->AddComponent<vl::TextMesh>();
    text->size = LETTER_SIZE;
    text->bold = true;
    text->color = color;
    text->anchor = vl::Anchor::MiddleCenter;
    text->align = vl::TextAlign::Center;
    text->text = " ";
    text->Commit();
    return text;
}
}  // namespace

vl::GameObject* CreateTileTemplate(vl::Scene& scene, const BoardPalette& palette, const std::string& name) {
    vl::GameObject* tile = scene.CreateTemplate(name);
    auto* face = tile->AddComponent<vl::AnimatedSprite>();
    vl::SpriteLook none;
    none.shape = vl::Shape::None;
    none.width = none.height = PIECE_SIZE;
    face->AddClip("Empty", none, 0);
    for (int n = 1; n <= 5; ++n) {
        vl::SpriteLook stack;
        stack.shape = vl::Shape::Tile;
        stack.width = stack.height = PIECE_SIZE;
        stack.fill = TILE_FACE;
        stack.accent = TILE_EDGE;
        stack.corner = 0.16f;
        stack.stack = n;
        face->AddClip("Stack" + std::to_string(n), stack, n);
    }
    face->Play(1);
    tile->AddComponent<vl::BoxCollider>();
    tile->AddComponent<Tile>(palette);
    AddLetter(scene, tile, vl::Vec3(0.003755152f, 0.0113899f, -0.001f), LETTER_COLOR);
    return tile;
}

vl::GameObject* CreateCellTemplate(vl::Scene& scene, const BoardPalette& palette, const std::string& name) {
    vl::GameObject* cell = scene.CreateTemplate(name);
    vl::SpriteLook look;
    look.shape = vl::Shape::Cell;
    look.width = look.height = PIECE_SIZE;
    look.fill = CELL_FACE;
    look.accent = CELL_SHADE;
    look.corner = 0.14f;
    cell->AddComponent<vl::Sprite>(look);
    cell->AddComponent<vl::BoxCollider>();
    cell->AddComponent<ReceptacleTile>(palette);

    vl::GameObject* ring = scene.CreateObject("Ring", cell);
    ring->localPosition = vl::Vec3(0, 0, -0.0005f);
    vl::SpriteLook ringLook;
    ringLook.shape = vl::Shape::Ring;
    ringLook.width = ringLook.height = PIECE_SIZE * 0.82f;
    ringLook.fill = RING_COLOR;
    ringLook.thickness = 0.11f;
    ring->AddComponent<vl::Sprite>(ringLook);
    ring->SetActive(false);

    AddLetter(scene, cell, vl::Vec3(0, 0, -0.001f), LETTER_COLOR);

    // Marks that read without colour: a dark corner flag with a cross on a letter marked wrong,
    // and a dark outline round the cell a letter is aimed at.
    vl::GameObject* flag = scene.CreateObject("WrongMark", cell);
    flag->localPosition = vl::Vec3(PIECE_SIZE * 0.33f, PIECE_SIZE * 0.33f, -0.0015f);
    vl::SpriteLook flagLook;
    flagLook.shape = vl::Shape::Circle;
    flagLook.width = flagLook.height = PIECE_SIZE * 0.36f;
    flagLook.fill = MARK_INK;
    flagLook.accent = vl::Color::White();
    flagLook.thickness = 0.12f;
    vl::SpriteLook cross;
    cross.shape = vl::Shape::Icon;
    cross.icon = "close";
    cross.width = cross.height = PIECE_SIZE * 0.22f;
    cross.fill = vl::Color::White();
    flagLook.layers.push_back(cross);
    flag->AddComponent<vl::Sprite>(flagLook);
    flag->SetActive(false);

    vl::GameObject* outline = scene.CreateObject("TargetOutline", cell);
    outline->localPosition = vl::Vec3(0, 0, -0.002f);
    vl::SpriteLook outlineLook;
    outlineLook.shape = vl::Shape::RoundedRect;
    // Inset, so it is drawn over the cell's light face rather than the dark board around it.
    outlineLook.width = outlineLook.height = PIECE_SIZE * 0.86f;
    outlineLook.fill = {0, 0, 0, 0};
    outlineLook.accent = MARK_INK;
    outlineLook.corner = 0.14f;
    outlineLook.thickness = 0.13f;
    outline->AddComponent<vl::Sprite>(outlineLook);
    outline->SetActive(false);
    return cell;
}
