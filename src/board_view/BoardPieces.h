#pragma once
// The look of the board's letter tiles and cells, kept in one place: templates the puzzle scene's
// authoring code creates once and the board build copies. Both measure 0.1 x 0.1 at scale 1 and
// carry a 0.1 touch box; the board scales them to the tile size.
#include <string>

namespace vl { class GameObject; class Scene; }
class BoardPalette;

// A template with a Tile: cream stack-of-tiles face (clips 1-5, clip 0 empty), dark bold letter.
// Its copies draw in `palette`, which must outlive them (the scene's own).
vl::GameObject* CreateTileTemplate(vl::Scene& scene, const BoardPalette& palette,
                                   const std::string& name = "TileTemplate");
// A template with a ReceptacleTile: recessed cell face, ring child (hidden), letter child.
vl::GameObject* CreateCellTemplate(vl::Scene& scene, const BoardPalette& palette,
                                   const std::string& name = "CellTemplate");
