#pragma once
// HelpPicture: draws the small board scenes that illustrate the help pages, out of the game's own
// tile and cell templates showing the pieces of a board model (so the pictures always look like
// the real board and hold only what its rules allow) plus the marks a
// teacher would add: the dark board backgrounds, pile stripes, a finger, arrows,
// labels. Positions are x and y local to the picture's parent (a help page), in scene units; each
// kind of mark is drawn at its own depth (backdrops behind pieces, marks in front), so callers
// give no z. `unit` is the size of one tile; the tiles' faces take the colour of `palette`, which
// outlives the picture.
#include <string>

#include "core/Board.h"
#include "platform/Math.h"
#include "platform/SpriteLook.h"

namespace vl {
class GameObject;
class Scene;
}  // namespace vl
class BoardPalette;

class HelpPicture {
public:
    HelpPicture(vl::Scene& scene, vl::GameObject* parent, const vl::GameObject* tileTemplate,
                const vl::GameObject* cellTemplate, const BoardPalette& palette, float unit);

    float unit() const { return unit_; }
    const BoardPalette& palette() const { return palette_; }

    // A pile of a board model as it stands (a lifted one shows the pressed colour), or a clue tile.
    vl::GameObject* Pile(const LetterPile& pile, vl::Vec3 at, bool selected = false);
    vl::GameObject* Clue(const ClueTile& clue, vl::Vec3 at);
    // A cell of a board model as it stands.
    vl::GameObject* Cell(const BoardCell& cell, vl::Vec3 at);
    // A cell drawn on its own; a space shows it empty.
    vl::GameObject* Cell(char16_t letter, vl::Vec3 at, CellStatus status = RECEPTACLE_NORMAL, bool ringed = false,
                         vl::Color face = vl::Color{1, 1, 1, 1});
    // The dark rounded area behind piles or the grid, given by its centre and size.
    vl::GameObject* Backdrop(vl::Vec3 centre, float width, float height, vl::Color colour);
    // The coloured stripe behind one row's or column's piles.
    vl::GameObject* Stripe(vl::Vec3 centre, float width, float height, vl::Color colour);
    // A fingertip pressing at a point.
    vl::GameObject* Finger(vl::Vec3 at);
    // A straight arrow from `from` to `to`, with its head at `to`.
    void Arrow(vl::Vec3 from, vl::Vec3 to, vl::Color colour, float thickness = 0.018f);
    // A text label, centred on `at`; a `maxWidth` above 0 wraps it at that width.
    vl::GameObject* Label(const std::string& text, vl::Vec3 at, float size, vl::Color colour, bool bold = false,
                          float maxWidth = 0);
    // Any other shape (stars, coins, icons, the clock face).
    vl::GameObject* Shape(vl::SpriteLook look, vl::Vec3 at, const std::string& name = "Mark");

private:
    vl::GameObject* Place(const vl::GameObject* original, vl::Vec3 at, const std::string& name);
    vl::Scene& scene_;
    vl::GameObject* parent_;
    const vl::GameObject* tileTemplate_;
    const vl::GameObject* cellTemplate_;
    const BoardPalette& palette_;
    float unit_;
};
