#pragma once
// What a sprite looks like: a shape drawn by the engine's own renderer (the game ships no image
// files), its size in world units at scale 1, and the few parameters the shapes understand.
// Extra layers are drawn on top, each offset from the sprite's centre, for composite art
// (a row of stars, an icon on a button face).
#include <string>
#include <vector>

#include "Math.h"

namespace vl {

enum class Shape {
    None,        // draws nothing (an invisible touch area, a pure parent)
    Rect,        // plain rectangle; if accent.a > 0 a vertical gradient from fill (top) to accent (bottom)
    RoundedRect, // rectangle with corners of radius corner * min(width, height); accent = outline
    Pill,        // fully rounded ends; accent = outline
    Circle,      // filled ellipse; accent = outline
    Ring,        // ellipse outline of thickness `thickness` (fraction of the smaller side)
    Tile,        // a letter tile with a bevel and shadow; `stack` (1..5) draws that many tiles stacked,
                 // each raised 0.159 x height above the one below; accent = edge colour
    Cell,        // a recessed board cell; `ring` draws the ringed-cell mark; accent = recess shade
    Star,        // five-pointed star; accent = outline
    Triangle,    // points up (rotate the object to aim it)
    Ribbon,      // a banner with notched ends
    Cloud,       // a soft cloud
    Coin,        // a coin with a rim: fill = metal (white: gold), accent = rim
    Icon,        // a glyph named by `icon`, drawn in fill colour
    CheckBox,    // a box, ticked when `checked`
    Shadow,      // a soft dark blur under dialogs
};

struct SpriteLook {
    Shape shape = Shape::Rect;
    float width = 0.1f;   // world units at scale 1
    float height = 0.1f;
    Color fill{1, 1, 1, 1};
    Color accent{0, 0, 0, 0};  // outline, gradient end or second colour, as the shape uses it
    float corner = 0.18f;      // RoundedRect corner radius as a fraction of the smaller side
    float thickness = 0.12f;   // Ring and outline thickness as a fraction of the smaller side
    int stack = 1;             // Tile: how many tiles the stack shows
    bool ring = false;         // Cell: ringed mark
    bool checked = false;      // CheckBox
    // Icon names the renderer knows: "hint", "inspector", "auto", "menu", "coin", "sound_on",
    // "sound_off", "mail", "search", "help", "back", "lock", "check", "clock", "play", "info",
    // "trophy", "calendar", "pack", "new", "arrow_left", "arrow_right", "arrow_up", "arrow_down",
    // "close", "reset", "quote", "person", "star", "stats", "settings", "share", "undo", "redo".
    std::string icon;
    float offsetX = 0, offsetY = 0;  // for layers: offset from the sprite centre, world units at scale 1
    std::vector<SpriteLook> layers;  // drawn after this look, in order
};

}  // namespace vl
