#include "puzzle_scene/BoardView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board_view/BoardPalette.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/BoardModel.h"
#include "core/Log.h"
#include "core/PuzzleData.h"
#include "core/PuzzlePlay.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "widgets/SceneText.h"

namespace {

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Backgrounds and stripes are parents of the tiles and cells, so they are sized through their
// look rather than their scale: a scaled parent would stretch every child with it.
// A look with a layer is a panel (the layer) over its soft shadow (the base), which spreads a
// little past the panel.
void SizeBoardRect(vl::GameObject* obj, float width, float height) {
    if (auto* s = obj->GetComponent<vl::Sprite>()) {
        if (s->look.layers.empty()) {
            s->look.width = width;
            s->look.height = height;
        } else {
            s->look.width = width + 0.06f;
            s->look.height = height + 0.06f;
            s->look.layers[0].width = width;
            s->look.layers[0].height = height;
        }
    }
    obj->localScale = {1, 1, 1};
    if (auto* box = obj->GetComponent<vl::BoxCollider>()) {
        box->center = {0, 0, 0};
        box->size = {width, height, 0.1f};
    } else {
        auto* b = obj->AddComponent<vl::BoxCollider>();
        b->size = {width, height, 0.1f};
    }
}

void ColourRect(vl::GameObject* obj, const vl::Color& c) {
    if (auto* s = obj->GetComponent<vl::Sprite>()) s->color = c;
}

// Places a background whose top-left corner lies at (left, top), keeping its depth.
void PlaceByTopLeft(vl::GameObject* obj, float left, float top, float width, float height) {
    vl::Vec3 p = obj->WorldPosition();
    obj->SetWorldPosition({left + width / 2, top - height / 2, p.z});
}

// The answer line cut at its blanks into lines no wider than `maxWidth` positions (a word longer
// than that has a line of its own): the first position of every line.
std::vector<int> WrapAnswer(const std::u16string& types, const std::u16string& chars, int maxWidth) {
    const int n = static_cast<int>(types.size());
    std::vector<int> starts{0};
    int lineStart = 0, lastBlank = -1;
    for (int k = 0; k < n; ++k) {
        const bool blank = types[k] == u'-' && (k >= static_cast<int>(chars.size()) || chars[k] == u' ');
        if (blank) lastBlank = k;
        if (k - lineStart + 1 > maxWidth && lastBlank > lineStart) {
            lineStart = lastBlank + 1;
            starts.push_back(lineStart);
            lastBlank = -1;
        }
    }
    return starts;
}

// The widest line, in positions, of an answer cut at `starts` (a blank at a line's end is not shown).
int WidestLine(const std::vector<int>& starts, int n) {
    int widest = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : n;
        widest = std::max(widest, end - starts[i]);
    }
    return widest;
}

// The tile measures of the board: a tile's width and height, the space between tiles and around
// a block of them.
struct TileMeasures {
    float W, g, b, a;
};

// Sizes, places and colours the dark background of a block of `across` x `down` tiles whose
// first (top-left) tile is centred at (x, y).
void FrameTileBlock(vl::GameObject* obj, const TileMeasures& m, float x, float y, int across, int down,
                    const vl::Color& colour) {
    const float width = m.W * across + m.b * (across - 1) + 2 * m.a;
    const float height = m.g * down + m.b * (down - 1) + 2 * m.a;
    SizeBoardRect(obj, width, height);
    PlaceByTopLeft(obj, x - m.W / 2 - m.a, y + m.g / 2 + m.a, width, height);
    ColourRect(obj, colour);
}

}  // namespace

void BoardView::Bind(vl::Scene& scene, PuzzleData& puzzle, bool quoteSolvedInRecord) {
    scene_ = &scene;
    selectedPuzzle = &puzzle;
    quoteSolvedInRecord_ = quoteSolvedInRecord;
}

const Board& BoardView::board() const { return play_.board(); }

void BoardView::SizeTiles(float g) {
    calcHeightOfTile = g;
    calcWidthOfTile = widthToHeightRatio * g;
    calcSpaceBetweenTiles = spaceBetweenTiles * g;
    calcSpaceAroundGrid = spaceAroundGrid * g;
    tileHorSpacing = calcWidthOfTile + calcSpaceBetweenTiles;
    tileVerSpacing = g + calcSpaceBetweenTiles;
}

void BoardView::ScalePuzzle() {
    const PuzzleData& p = *selectedPuzzle;
    const float A = scene()->engine().VisibleWidth();
    // A portrait screen has no room for the riddle beside the answer line, nor for the row piles
    // beside the grid: the hand's layout stacks the board, the riddle and the answer line.
    riddleAboveAnswer = A < portraitAspectLimit;
    pilesUnderRows = riddleAboveAnswer;
    answerInPlay = pilesUnderRows && QuoteSolvedInRecord();
    ansSlotX.clear();
    ansSlotY.clear();
    ansLines = 1;
    if (pilesUnderRows) {
        ScaleForTheHand();
        return;
    }
    const float R = static_cast<float>(p.numRowsImmutable);
    const float C = static_cast<float>(p.numColsImmutable);
    const float N = static_cast<float>(p.numAnsColsImmutable);
    const float mR = static_cast<float>(p.maxRowClues);
    const float mC = static_cast<float>(p.maxColClues);

    const float Hu = (R + mC) + 0.05f * (R + mC - 2) + 0.3f;
    const float Wu = 0.9f * (C + mR) + 0.05f * (C + mR - 2) + 0.3f;
    const float Nu = 0.9f * N + 0.05f * (N - 1) + 0.2f;
    const float bandHeight = 2 - spaceBetweenTopAndGrid - spaceForRiddle;  // 1.34
    const float answerRoom = A - riddleBoxWidth - 2 * spaceAroundEdge;
    float g = maxTileHeight;
    if (Nu > 0) g = std::min(g, answerRoom / Nu);
    if (Wu > 0) g = std::min(g, (A - 2 * spaceAroundEdge) / Wu);
    if (Hu > 0) g = std::min(g, bandHeight / Hu);

    SizeTiles(g);
    const float W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    rowPitch = tileVerSpacing;
    puzzleWidth = g * Wu;
    ansTileHeight = g;
    ansTileWidth = W;
    ansSpaceBetweenTiles = b;
    ansSpaceAroundGrid = a;

    tileTemplate->localScale = {10 * W, 10 * g, tileTemplate->localScale.z};
    cellTemplate->localScale = {10 * W, 10 * g, cellTemplate->localScale.z};

    const float top = 1 - spaceBetweenTopAndGrid;  // 0.7
    rowClueX = W / 2 - puzzleWidth / 2;
    const float T = top - g / 2 - (bandHeight - Hu * g) / 2;
    rowClueY = gridY = T - g * mC - b * (mC - 1) - 2 * a;
    colClueY = gridY + g * mC + b * (mC - 1) + a;
    gridX = colClueX = rowClueX + W * mR + b * (mR - 1) + a;
    ansX = -g * Nu / 2 + riddleBoxWidth / 2 + W / 2 + a;
    ansY = riddleBox->WorldPosition().y + g / 2;
}

void BoardView::ScaleForTheHand() {
    const PuzzleData& p = *selectedPuzzle;
    const float R = static_cast<float>(p.numRowsImmutable);
    const float C = static_cast<float>(p.numColsImmutable);
    const float N = static_cast<float>(p.numAnsColsImmutable);
    const float mC = static_cast<float>(p.maxColClues);
    const float A = scene()->engine().VisibleWidth();
    const float room = A - 2 * spaceAroundEdge;

    // In tile heights: the grid's width with its margins (a row's piles never outnumber its
    // cells, so its tray fits under it), the column piles' block, the grid with its trays, and the
    // answer line's width.
    const float Wu = 0.9f * C + 0.05f * (C - 1) + 0.2f;
    const float colU = mC + 0.05f * (mC - 1) + 0.2f;
    float trayGapU = trayGap, stackRoomU = stackRoom;
    traysClosed = answerInPlay;
    // Once the quotation is solved its trays are spent and hidden: the rows close up as on a wide
    // screen, and the answer line, now the part in play, takes the room they leave.
    auto gridU = [&] {
        return traysClosed ? R + 0.05f * (R - 1) + 0.2f : R * (2.05f + stackRoomU) + (R - 1) * trayGapU + 0.2f;
    };
    // The riddle shows, once the grid is solved, where the spent column piles were; a block of
    // piles lower than the riddle leaves it the room above.
    const float riddleScale = riddleBox->localScale.y;
    const float riddleH = 2 * kRiddlePanelHalfHeight * riddleScale + 0.02f;
    const float columnHeight = portraitColumnTop - portraitColumnBottom;

    float g = maxPortraitTileHeight;
    if (Wu > 0) g = std::min(g, room / Wu);
    const int n = static_cast<int>(N);
    std::vector<int> lineStarts{0};
    int widest = n;
    auto answerTile = [&](float boardTile, int positions) {
        const float u = 0.9f * positions + 0.05f * (positions - 1) + 0.2f;
        const float cap = answerInPlay ? maxPortraitTileHeight : boardTile;
        return positions > 0 ? std::min(cap, room / u) : cap;
    };
    auto answerHeight = [&](float boardTile, int lines, int positions) {
        return (2.3f + answerLinePitch * (lines - 1)) * answerTile(boardTile, positions);
    };
    auto stack = [&](float tile) {
        const float top = answerInPlay ? riddleH + gridU() * tile : std::max(colU * tile, riddleH) + (gridU() - 0.1f) * tile;
        return top + boardToAnswerGap + answerHeight(tile, static_cast<int>(lineStarts.size()), widest);
    };
    if (!answerInPlay && stack(g) > columnHeight) {
        trayGapU = tightTrayGap;
        stackRoomU = tightStackRoom;
    }
    // Too tall for the column: the tiles shrink until it fits (the riddle's room does not).
    for (int i = 0; i < 30 && stack(g) > columnHeight; ++i) g *= std::max(0.9f, columnHeight / stack(g));
    // A long answer line wraps when the room left lets its tiles grow by a good part.
    {
        float best = answerTile(g, n);
        for (int width = n - 1; width >= 1; --width) {
            std::vector<int> starts = WrapAnswer(p.answerTypeArray, p.answerCharArray, width);
            if (static_cast<int>(starts.size()) > maxAnswerLines) break;
            const int w = WidestLine(starts, n);
            const float tile = answerTile(g, w);
            const std::vector<int> keptStarts = lineStarts;
            const int keptWidest = widest;
            lineStarts = starts;
            widest = w;
            if (tile > best * 1.15f && stack(g) <= columnHeight) {
                best = tile;
            } else {
                lineStarts = keptStarts;
                widest = keptWidest;
            }
        }
    }

    // The spent trays close up only when the answer line needs their room.
    if (answerInPlay) {
        traysClosed = false;
        if (stack(g) > columnHeight) traysClosed = true;
    }

    SizeTiles(g);
    const float W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    trayDrop = traysClosed ? 0.0f : g + b + stackRoomU * g;
    rowPitch = traysClosed ? tileVerSpacing : trayDrop + g + trayGapU * g;
    puzzleWidth = g * Wu;
    const float ga = answerTile(g, widest);
    ansTileHeight = ga;
    ansTileWidth = widthToHeightRatio * ga;
    ansSpaceBetweenTiles = spaceBetweenTiles * ga;
    ansSpaceAroundGrid = spaceAroundGrid * ga;

    tileTemplate->localScale = {10 * W, 10 * g, tileTemplate->localScale.z};
    cellTemplate->localScale = {10 * W, 10 * g, cellTemplate->localScale.z};

    // The room the stack does not need goes a little above it and the rest under the answer line,
    // where a thumb rests.
    float spare = std::max(0.0f, columnHeight - stack(g));
    // Rows closed up for the answer line get back what room it leaves, up to their trays' spacing.
    if (traysClosed && R > 1) {
        const float open = std::min(0.6f * spare / (R - 1), (2.05f + stackRoom + trayGap) * g - tileVerSpacing);
        rowPitch += std::max(0.0f, open);
        spare -= std::max(0.0f, open) * (R - 1);
    }
    const float colH = colU * g;
    const float stackTop = portraitColumnTop - 0.4f * spare;
    introRoom = portraitColumnTop - stackTop;
    introY = (portraitColumnTop + stackTop) / 2;
    const float colTop = stackTop - std::max(0.0f, riddleH - colH);
    gridX = colClueX = rowClueX = -puzzleWidth / 2 + a + W / 2;
    // The top pile slot of the columns; the lowest slot stands a margin above the first row, as
    // on a wide screen.
    colClueY = colTop - a - g / 2;
    gridY = answerInPlay ? stackTop - riddleH - a - g / 2 : colTop - colH - g / 2;
    riddleY = answerInPlay ? stackTop - riddleH / 2 : (stackTop + colTop - colH) / 2;
    rowClueY = gridY - trayDrop;  // the first row's tray
    const float boardBottom = gridY - rowPitch * (R - 1) - trayDrop - g / 2 - a;
    const float answerTop = boardBottom - boardToAnswerGap;
    const float Wa = ansTileWidth, aa = ansSpaceAroundGrid, ba = ansSpaceBetweenTiles;
    const float widestU = 0.9f * widest + 0.05f * (widest - 1) + 0.2f;
    ansX = -ga * widestU / 2 + Wa / 2 + aa;
    ansY = answerTop - aa - ga / 2;
    // Every line centred under the board.
    ansLines = static_cast<int>(lineStarts.size());
    ansSlotX.assign(static_cast<size_t>(n), 0);
    ansSlotY.assign(static_cast<size_t>(n), ansY);
    for (int l = 0; l < ansLines; ++l) {
        const int first = lineStarts[l], end = l + 1 < ansLines ? lineStarts[l + 1] : n;
        const int shown = l + 1 < ansLines ? end - 1 - first : end - first;
        const float x0 = -(Wa * shown + ba * (shown - 1)) / 2 + Wa / 2;
        for (int k = first; k < end; ++k) {
            ansSlotX[k] = x0 + (Wa + ba) * (k - first);
            ansSlotY[k] = ansY - answerLinePitch * ga * l;
        }
    }
}

Tile* BoardView::MakeTile(vl::Vec3 pos, vl::GameObject* parent, const std::string& name) {
    auto* obj = scene()->Instantiate(*tileTemplate, pos, tileTemplate->localRotation, parent);
    obj->SetName(name);
    return obj->GetComponent<Tile>();
}

ReceptacleTile* BoardView::MakeCell(vl::Vec3 pos, vl::GameObject* parent, const std::string& name) {
    auto* obj = scene()->Instantiate(*cellTemplate, pos, cellTemplate->localRotation, parent);
    obj->SetName(name);
    return obj->GetComponent<ReceptacleTile>();
}

vl::GameObject* BoardView::MakeStripe(vl::Vec3 pos, float width, float height, vl::GameObject* parent,
                                         const std::string& name, const vl::Color& colour) {
    auto* obj = scene()->Instantiate(*stripeTemplate, pos, stripeTemplate->localRotation, parent);
    obj->SetName(name);
    SizeBoardRect(obj, width, height);
    ColourRect(obj, colour);
    return obj;
}

std::vector<Tile*> BoardView::MakePileTiles(Axis axis, int line, vl::GameObject* stripe,
                                               const std::function<vl::Vec3(int pile, int piles)>& at) {
    std::vector<Tile*> tiles;
    const std::vector<LetterPile>& piles = board().Piles(axis, line);
    const std::string prefix = (axis == Axis::Row ? "Row" : "Col") + TwoDigits(line) + "Clue";
    for (size_t j = 0; j < piles.size(); ++j) {
        Tile* t = MakeTile(at(static_cast<int>(j), static_cast<int>(piles.size())), stripe, prefix + TwoDigits(static_cast<int>(j)));
        t->ShowPile(piles[j]);
        tiles.push_back(t);
    }
    return tiles;
}

void BoardView::CreateRowClues() { CreatePileBlock(Axis::Row); }

void BoardView::CreateColClues() { CreatePileBlock(Axis::Column); }

void BoardView::CreatePileBlock(Axis axis) {
    const PuzzleData& p = *selectedPuzzle;
    const BoardPalette& pal = palette;
    const float g = calcHeightOfTile, W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    const bool rows = axis == Axis::Row;
    const int slots = rows ? p.maxRowClues : p.maxColClues;  // every line's stripe spans them all
    const int lines = LineCount(axis);
    const float x0 = rows ? rowClueX : colClueX, y0 = rows ? rowClueY : colClueY;
    const float tileZ = tileTemplate->localPosition.z;
    const float stripeZ = stripeTemplate->localPosition.z;
    vl::GameObject* background = rows ? rowBackground : colBackground;
    std::vector<std::vector<Tile*>>& tiles = rows ? rowLetterObj : colLetterObj;
    std::vector<vl::GameObject*>& stripes = rows ? rowStripeObj : colStripeObj;
    // Slot s of line i: a row's slots run rightwards beside it, a column's downwards above it.
    auto at = [&](int i, float s, float z) {
        return rows ? vl::Vec3{x0 + tileHorSpacing * s, y0 - tileVerSpacing * i, z}
                    : vl::Vec3{x0 + tileHorSpacing * i, y0 - tileVerSpacing * s, z};
    };

    FrameTileBlock(background, {W, g, b, a}, x0, y0, rows ? slots : lines, rows ? lines : slots, pal.conBlackColor);
    background->SetActive(slots > 0);

    if (rows && pilesUnderRows) {
        CreateRowTrays();
        return;
    }
    const float stripeLength = (rows ? W : g) * slots + b * (slots - 1), stripeBreadth = rows ? g : W;
    tiles.assign(static_cast<size_t>(lines), {});
    stripes.assign(static_cast<size_t>(lines), nullptr);
    for (int i = 0; i < lines; ++i) {
        stripes[i] = MakeStripe(at(i, (slots - 1) / 2.0f, stripeZ), rows ? stripeLength : stripeBreadth,
                                rows ? stripeBreadth : stripeLength, background,
                                (rows ? "Row" : "Col") + TwoDigits(i) + "Stripe", pal.stripeColor);
        // A line's piles fill its last slots, next to the grid. Each row's piles stand in front of
        // the row's above; in a column each pile stands in front of the one above it.
        tiles[i] = MakePileTiles(axis, i, stripes[i], [&](int j, int piles) {
            return at(i, static_cast<float>(slots - piles + j), tileZ - 0.01f * (rows ? i : j));
        });
    }
}

void BoardView::CreateRowTrays() {
    const BoardPalette& pal = palette;
    const float g = calcHeightOfTile, W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    const float tileZ = tileTemplate->localPosition.z;
    const float stripeZ = stripeTemplate->localPosition.z;
    const int lines = numRows;
    // The row piles' block is the grid's own: it takes the presses on the trays and carries
    // their stripes, and the grid's panel shows behind them.
    const float width = W * numCols + b * (numCols - 1) + 2 * a;
    const float top = gridY + g / 2 + a;
    const float height = top - (RowCentreY(numRows - 1) - trayDrop - g / 2 - a);
    SizeBoardRect(rowBackground, width, height);
    PlaceByTopLeft(rowBackground, gridX - W / 2 - a, top, width, height);
    ColourRect(rowBackground, {0, 0, 0, 0});
    rowBackground->SetActive(!traysClosed);

    const float stripeLength = W * numCols + b * (numCols - 1);
    rowLetterObj.assign(static_cast<size_t>(lines), {});
    rowStripeObj.assign(static_cast<size_t>(lines), nullptr);
    for (int i = 0; i < lines; ++i) {
        // The tray's band runs from just under the row's cells down past its tiles: its taller
        // piles rise inside it.
        const float trayY = RowCentreY(i) - trayDrop;
        const float bandTop = RowCentreY(i) - g / 2 - b, bandBottom = trayY - g / 2;
        vl::GameObject* stripe = MakeStripe({gridX + tileHorSpacing * (numCols - 1) / 2.0f, (bandTop + bandBottom) / 2, stripeZ},
                                            stripeLength, bandTop - bandBottom, rowBackground,
                                            "Row" + TwoDigits(i) + "Stripe", pal.stripeColor);
        // A finger over the row's cells is over the row as much as one over its tray.
        if (auto* box = stripe->GetComponent<vl::BoxCollider>()) {
            const float top = RowCentreY(i) + g / 2;
            box->size = {stripeLength, top - bandBottom, 0.1f};
            box->center = {0, (top - bandTop) / 2, 0};
        }
        rowStripeObj[i] = stripe;
        // The tray's piles run from the row's first column, in letter order.
        rowLetterObj[i] = MakePileTiles(Axis::Row, i, stripe, [&](int j, int) {
            return vl::Vec3{gridX + tileHorSpacing * static_cast<float>(j), trayY, tileZ - 0.01f * static_cast<float>(i)};
        });
    }
}

void BoardView::CreateGridSpaces() {
    const PuzzleData& p = *selectedPuzzle;
    const BoardPalette& pal = palette;
    const float g = calcHeightOfTile, W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    const float cellZ = cellTemplate->localPosition.z;

    if (pilesUnderRows) {
        // One panel under the rows and their trays.
        const float width = W * numCols + b * (numCols - 1) + 2 * a;
        const float top = gridY + g / 2 + a;
        const float height = top - (RowCentreY(numRows - 1) - trayDrop - g / 2 - a);
        SizeBoardRect(gridBackground, width, height);
        PlaceByTopLeft(gridBackground, gridX - W / 2 - a, top, width, height);
        ColourRect(gridBackground, pal.conBlackColor);
    } else {
        FrameTileBlock(gridBackground, {W, g, b, a}, gridX, gridY, numCols, numRows, pal.conBlackColor);
    }

    gridObj.assign(static_cast<size_t>(numRows), std::vector<ReceptacleTile*>(static_cast<size_t>(numCols), nullptr));
    for (int r = 0; r < numRows; ++r) {
        for (int c = 0; c < numCols; ++c) {
            const char16_t ch = p.puzzleCharArray[r][c];
            const char16_t t = p.puzzleTypeArray[r][c];
            if (ch == u' ') continue;
            ReceptacleTile* cell = MakeCell({gridX + tileHorSpacing * c, RowCentreY(r), cellZ},
                                            gridBackground, "Grid" + TwoDigits(r) + TwoDigits(c));
            if (t == u'-') {
                cell->SetReceptacleAppearance(ch, RECEPTACLE_LOCKED, false);
            } else {
                cell->SetReceptacleAppearance(u' ', RECEPTACLE_NORMAL, t != u'=');
            }
            gridObj[r][c] = cell;
        }
    }
}

void BoardView::CreateAnswerLine() {
    const PuzzleData& p = *selectedPuzzle;
    const BoardPalette& pal = palette;
    const float g = ansTileHeight, W = ansTileWidth, b = ansSpaceBetweenTiles, a = ansSpaceAroundGrid;
    const float hs = W + b;
    // The line's tiles and cells are made at its own size; the board's size comes back after.
    const vl::Vec3 boardTileScale = tileTemplate->localScale, boardCellScale = cellTemplate->localScale;
    tileTemplate->localScale = {10 * W, 10 * g, boardTileScale.z};
    cellTemplate->localScale = {10 * W, 10 * g, boardCellScale.z};
    const float tileZ = tileTemplate->localPosition.z;
    const float cellZ = cellTemplate->localPosition.z;
    const float stripeZ = stripeTemplate->localPosition.z;
    const int N = numAnsCols;

    // Where each position stands: one row from ansX, or upright the slots of its wrapped lines.
    const bool wrapped = !ansSlotX.empty();
    auto slotX = [&](int k) { return wrapped ? ansSlotX[static_cast<size_t>(k)] : ansX + hs * k; };
    auto slotY = [&](int k) { return wrapped ? ansSlotY[static_cast<size_t>(k)] : ansY; };

    // The dark background behind the answer line and its clue tiles.
    const float width = wrapped ? 2 * (W / 2 + a - ansX) : W * N + b * (N - 1) + 2 * a;
    const float height = 2 * g + 3 * a + (wrapped ? answerLinePitch * g * static_cast<float>(ansLines - 1) : 0.0f);
    SizeBoardRect(ansBackground, width, height);
    PlaceByTopLeft(ansBackground, ansX - W / 2 - a, ansY + g / 2 + a, width, height);
    ColourRect(ansBackground, pal.reallyDarkGray);

    // The riddle box stands at the answer line's left, hidden until the line opens.
    {
        vl::Vec3 rp = riddleBox->WorldPosition();
        if (pilesUnderRows)
            riddleBox->SetWorldPosition({riddleBoxWidth * riddleBox->localScale.x / 2, riddleY, rp.z});
        else if (riddleAboveAnswer)
            riddleBox->SetWorldPosition({riddleBoxWidth * riddleBox->localScale.x / 2,
                                         ansY + g / 2 + a + riddleGapAbove * riddleBox->localScale.y, rp.z});
        else
            riddleBox->SetWorldPosition({ansX - W / 2, rp.y, rp.z});
        riddleBox->SetActive(false);
    }
    if (introText && !introUnderToolBar && pilesUnderRows) {
        // Upright the riddle's place holds the column piles until the grid is solved: the intro
        // reads in the room above the board when there is room for a line, else only on the
        // start dialog.
        const float A = scene()->engine().VisibleWidth();
        introText->SetWorldPosition({0, introY, introText->WorldPosition().z});
        if (vl::TextMesh* t = SceneText::TextOf(introText)) {
            t->maxWidth = A - 0.1f;
            t->Commit();
        }
        introText->SetActive(introRoom >= 0.1f && board().Completion() == QUOTE_INCOMPLETE && !answerInPlay);
    } else if (introText && !introUnderToolBar) {
        // The riddle's place: its panel's centre, as wide as its text may be.
        const vl::Vec3 at = riddleBox->LocalToWorld({-riddleBoxWidth / 2 - 0.01f, 0, 0});
        introText->SetWorldPosition({at.x, at.y, introText->WorldPosition().z});
        if (vl::TextMesh* t = SceneText::TextOf(introText)) {
            t->maxWidth = (riddleBoxWidth - 0.12f) * riddleBox->WorldScale().x;
            t->Commit();
        }
        introText->SetActive(board().Completion() == QUOTE_INCOMPLETE);
    }

    // Cells and word stripes: a '-' in the answer's types ends a word (and may show a fixed
    // character such as punctuation).
    ansObj.assign(static_cast<size_t>(N), nullptr);
    ansStripeObj.clear();
    std::vector<float> wordStarts{ansX}, wordRows{ansY};
    int lettersInWord = 0;
    auto makeStripe = [&](float s, float y, int m) {
        auto* stripe = MakeStripe({s + (m * hs - b - W) / 2, y, stripeZ}, m * hs - b, g, ansBackground,
                                  "AnswerStripe", pal.darkGray);
        ansStripeObj.push_back(stripe);
    };
    for (int k = 0; k < N; ++k) {
        const float x = slotX(k);
        const float cellY = slotY(k) - a - g;
        const char16_t type = p.answerTypeArray[k];
        const char16_t ch = p.answerCharArray[k];
        if (type == u'-') {
            if (ch != u' ') {
                ReceptacleTile* cell = MakeCell({x, cellY, cellZ}, ansBackground, "AnsBlank" + TwoDigits(k));
                cell->SetReceptacleAppearance(ch, RECEPTACLE_LOCKED, false);
                ansObj[k] = cell;
            }
            // The next word starts one slot on, or upright perhaps on the next line.
            wordStarts.push_back(wrapped && k + 1 < N ? slotX(k + 1) : x + hs);
            wordRows.push_back(wrapped && k + 1 < N ? slotY(k + 1) : ansY);
            if (lettersInWord > 0)
                makeStripe(wordStarts[wordStarts.size() - 2], wordRows[wordRows.size() - 2], lettersInWord);
            lettersInWord = 0;
        } else {
            ReceptacleTile* cell = MakeCell({x, cellY, cellZ}, ansBackground, "AnsBlank" + TwoDigits(k));
            cell->SetReceptacleAppearance(u' ', RECEPTACLE_NORMAL, false);
            cell->linkedWord = static_cast<int>(wordStarts.size()) - 1;
            cell->SetReceptacleColor(pal.lightGray);
            ansObj[k] = cell;
            ++lettersInWord;
            if (k == N - 1) makeStripe(wordStarts.back(), wordRows.back(), lettersInWord);
        }
    }

    // Clue tiles: the given letters first, then the mirrors of the ringed grid cells.
    ansClueObj.clear();
    ansLinkObj.assign(static_cast<size_t>(numRows), std::vector<Tile*>(static_cast<size_t>(numCols), nullptr));
    std::vector<int> count(10, 0);
    auto makeClue = [&](int d, char16_t letter) -> Tile* {
        if (d < 0 || d >= static_cast<int>(wordStarts.size())) {
            vl::Log("Answer clue names word " + std::to_string(d) + ", which the answer line lacks");
            return nullptr;
        }
        Tile* t = MakeTile({wordStarts[d] + hs * count[d], wordRows[d], tileZ}, ansBackground,
                           "AnsClue" + TwoDigits(d) + TwoDigits(count[d]));
        t->SetTileAppearance(letter, 1);
        t->myWord = d;
        t->SetTileColor(pal.tileColor);
        ansClueObj.push_back(t);
        ++count[d];
        return t;
    };
    for (int k = 0; k < N; ++k)
        if (IsDigitType(p.answerTypeArray[k])) makeClue(p.answerTypeArray[k] - u'0', p.answerCharArray[k]);
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numCols; ++c)
            if (IsDigitType(p.puzzleTypeArray[r][c])) ansLinkObj[r][c] = makeClue(p.puzzleTypeArray[r][c] - u'0', u' ');

    tileTemplate->localScale = boardTileScale;
    cellTemplate->localScale = boardCellScale;

    // A dragged letter below this line aims at the answer line's cells, above it at the grid's.
    answerLineYCutoff = ansY - (a + g) / 2;
}

ReceptacleTile* BoardView::CellAt(CellRef at) const {
    if (at.row >= 0)
        return at.row < static_cast<int>(gridObj.size()) && at.col >= 0 && at.col < static_cast<int>(gridObj[at.row].size())
                   ? gridObj[at.row][at.col]
                   : nullptr;
    return at.col >= 0 && at.col < static_cast<int>(ansObj.size()) ? ansObj[at.col] : nullptr;
}

Tile* BoardView::FindAvailableRowLetter(int row, char16_t letter) const {
    return FindAvailableLetter(Axis::Row, row, letter);
}

Tile* BoardView::FindAvailableColLetter(int column, char16_t letter) const {
    return FindAvailableLetter(Axis::Column, column, letter);
}

Tile* BoardView::FindAvailableLetter(Axis axis, int line, char16_t letter) const {
    const int pile = board().AvailablePile(axis, line, letter);
    return pile < 0 ? nullptr : (axis == Axis::Row ? rowLetterObj : colLetterObj)[line][pile];
}

int BoardView::LineCount(Axis axis) const { return axis == Axis::Row ? numRows : numCols; }

ReceptacleTile* BoardView::CellOn(Axis axis, int line, int i) const {
    return axis == Axis::Row ? gridObj[line][i] : gridObj[i][line];
}

Tile* BoardView::FindAvailableAnsLetter(int word, char16_t letter) const {
    const int clue = board().AvailableClue(word, letter);
    return clue < 0 ? nullptr : ansClueObj[clue];
}
