#pragma once
// BoardView: the puzzle's board as the scene draws it: the row and column piles with their
// stripes, the grid's cells, the answer line's cells, stripes and clue tiles, and the layout they
// stand in, sized to the screen (wide: the row piles beside the grid, the answer line beside the
// riddle; upright: each row's piles in a tray under the row, the answer line under the board).
// It builds these objects from the play's board, in the palette it is made with, and answers
// which drawn object stands for a cell, a pile or a clue; it keeps no copy of the board and
// calls nothing of the controller's, which draws the play's changes onto these objects.
#include <functional>
#include <string>
#include <vector>

#include "core/Board.h"
#include "platform/Math.h"

namespace vl {
class GameObject;
class Scene;
}  // namespace vl

class BoardPalette;
class PuzzleData;
class PuzzlePlay;
class ReceptacleTile;
class Tile;

class BoardView {
public:
    BoardView(BoardPalette& palette, const PuzzlePlay& play) : palette(palette), play_(play) {}

    // Layout constants (world units, or tile heights where noted).
    static constexpr float spaceBetweenTopAndGrid = 0.3f;
    static constexpr float spaceForRiddle = 0.36f;
    static constexpr float riddleBoxWidth = 0.93f;
    static constexpr float spaceAroundEdge = 0.02f;
    static constexpr float spaceBetweenTiles = 0.05f;  // tile heights
    static constexpr float spaceAroundGrid = 0.1f;     // tile heights
    static constexpr float widthToHeightRatio = 0.9f;
    static constexpr float maxTileHeight = 0.13f;
    // Upright screens: the column of board, riddle and answer line runs from under the power-up
    // row to the bottom margin, with at least this gap between the board and the riddle; tiles
    // may grow to maxPortraitTileHeight where a narrow board leaves the width.
    static constexpr float portraitColumnTop = 0.68f;
    static constexpr float portraitColumnBottom = -0.97f;
    static constexpr float portraitMinGap = 0.06f;
    static constexpr float maxPortraitTileHeight = 0.2f;
    static constexpr float kRiddlePanelHalfHeight = 0.145f;  // half the riddle panel's authored height
    // Upright, the grid takes the screen's width and every row's piles lie in a tray right under
    // the row's cells; the column piles stay above their columns. Between a row's tray and the next
    // row there is a little more room than between a row and its own tray, so each tray reads as
    // its row's. The answer line, right under the board, gets tiles of its own size.
    // In tile heights: a tray to the next row, and the room above a tray that its taller piles rise
    // into; a board too tall for the screen closes them up to the tight values before its tiles
    // shrink.
    static constexpr float trayGap = 0.3f, tightTrayGap = 0.12f;
    static constexpr float stackRoom = 0.35f, tightStackRoom = 0.25f;
    static constexpr float boardToAnswerGap = 0.05f;   // world units
    static constexpr float portraitAspectLimit = 2.0f;  // visible width below which the riddle goes above
    static constexpr float riddleGapAbove = 0.17f;      // answer background top to riddle box centre

    // ---- Scene objects (set by the scene's authoring code, required) ----
    vl::GameObject* tileTemplate = nullptr;
    vl::GameObject* cellTemplate = nullptr;
    vl::GameObject* stripeTemplate = nullptr;
    vl::GameObject* rowBackground = nullptr;
    vl::GameObject* colBackground = nullptr;
    vl::GameObject* gridBackground = nullptr;
    vl::GameObject* ansBackground = nullptr;
    vl::GameObject* riddleBox = nullptr;  // first child: the riddle's text mesh
    vl::GameObject* introText = nullptr;
    // The intro reads in the strip under the tool bar where the screen is wide enough; otherwise
    // in the riddle's place, until the riddle takes it when the answer line opens.
    bool introUnderToolBar = true;

    // Layout values of the sizing step.
    float calcHeightOfTile = 0, calcWidthOfTile = 0, calcSpaceBetweenTiles = 0, calcSpaceAroundGrid = 0;
    float tileHorSpacing = 0, tileVerSpacing = 0, puzzleWidth = 0;
    float rowClueX = 0, rowClueY = 0, colClueX = 0, colClueY = 0, gridX = 0, gridY = 0;
    float ansX = 0, ansY = 0, answerLineYCutoff = 0;
    bool riddleAboveAnswer = false;  // portrait: the riddle box stands above the answer line
    bool pilesUnderRows = false;     // upright: each row's piles lie in a tray under the row
    bool answerInPlay = false;       // upright, the quotation solved: the answer line's layout
    bool traysClosed = false;        // ... and the spent trays gone to make room for it
    float rowPitch = 0;              // distance between neighbouring grid rows
    float trayDrop = 0;              // upright: a row's cells to its tray's tiles
    float riddleY = 0;               // upright: where the riddle shows once the grid is solved
    float introY = 0, introRoom = 0;  // upright: the room above the board, for the intro's line
    // The answer line's own tile measures (the board's, except upright).
    float ansTileHeight = 0, ansTileWidth = 0, ansSpaceBetweenTiles = 0, ansSpaceAroundGrid = 0;
    // Upright a long answer line may wrap at its blanks onto more lines, when that lets its tiles
    // grow: where each answer position stands (x, and the y of its clue tiles' row), and the
    // number of lines. Empty on a wide screen, where the line is one row from ansX.
    std::vector<float> ansSlotX, ansSlotY;
    int ansLines = 1;
    static constexpr float answerLinePitch = 2.6f;  // tile heights from one answer line to the next
    static constexpr int maxAnswerLines = 3;

    // Board objects. Empty entries (gaps, separators, no mirror) are nullptr.
    std::vector<std::vector<Tile*>> rowLetterObj;
    std::vector<vl::GameObject*> rowStripeObj;
    std::vector<std::vector<Tile*>> colLetterObj;
    std::vector<vl::GameObject*> colStripeObj;
    std::vector<std::vector<ReceptacleTile*>> gridObj;  // [row][col]
    std::vector<ReceptacleTile*> ansObj;
    std::vector<std::vector<Tile*>> ansLinkObj;  // [row][col]: mirror tile of a ringed cell
    std::vector<Tile*> ansClueObj;
    std::vector<vl::GameObject*> ansStripeObj;

    int numRows = 0, numCols = 0, numAnsCols = 0;

    // The scene and the puzzle the board is built for; whether its saved record has the answer
    // line in play (upright, that line is laid out then in place of the spent trays).
    void Bind(vl::Scene& scene, PuzzleData& puzzle, bool quoteSolvedInRecord);

    // ---- Board build ----
    void ScalePuzzle();
    void CreateRowClues();
    void CreateColClues();
    // The row piles beside the grid or the column piles above it: background, stripes, tiles.
    void CreatePileBlock(Axis axis);
    void CreateGridSpaces();
    void CreateRowTrays();  // upright: each row's piles in a tray under the row
    // Upright sizing: the board across the screen's width, the answer line under it.
    void ScaleForTheHand();
    // Where a grid row's cells stand (y).
    float RowCentreY(int row) const { return gridY - rowPitch * static_cast<float>(row); }
    void CreateAnswerLine();
    Tile* MakeTile(vl::Vec3 pos, vl::GameObject* parent, const std::string& name);
    // The tiles of one line's piles as the board holds them, pile j of n placed at at(j, n).
    std::vector<Tile*> MakePileTiles(Axis axis, int line, vl::GameObject* stripe,
                                     const std::function<vl::Vec3(int pile, int piles)>& at);
    ReceptacleTile* MakeCell(vl::Vec3 pos, vl::GameObject* parent, const std::string& name);
    vl::GameObject* MakeStripe(vl::Vec3 pos, float width, float height, vl::GameObject* parent, const std::string& name,
                               const vl::Color& colour);

    // The drawn cell of a board cell, or nullptr.
    ReceptacleTile* CellAt(CellRef at) const;
    // Rows and columns alike, by axis: an available tile of a line's piles, the number of lines,
    // the i-th cell of a line.
    Tile* FindAvailableLetter(Axis axis, int line, char16_t letter) const;
    int LineCount(Axis axis) const;
    ReceptacleTile* CellOn(Axis axis, int line, int i) const;
    Tile* FindAvailableRowLetter(int row, char16_t letter) const;
    Tile* FindAvailableColLetter(int column, char16_t letter) const;
    Tile* FindAvailableAnsLetter(int word, char16_t letter) const;

private:
    // A tile `g` high: its width and the spaces between and around tiles, in proportion.
    void SizeTiles(float g);
    vl::Scene* scene() const { return scene_; }
    const Board& board() const;
    bool QuoteSolvedInRecord() const { return quoteSolvedInRecord_; }

    BoardPalette& palette;
    const PuzzlePlay& play_;
    vl::Scene* scene_ = nullptr;
    PuzzleData* selectedPuzzle = nullptr;
    bool quoteSolvedInRecord_ = false;
};
