#include "help_scene/HelpPages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board_view/BoardPalette.h"
#include "board_view/ReceptacleTile.h"
#include "core/Board.h"
#include "core/BoardModel.h"
#include "core/PuzzleData.h"
#include "help_scene/HelpPicture.h"
#include "help_scene/HelpScreen.h"
#include "core/Text.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "widgets/WidgetFactory.h"

namespace {

using Vec3 = vl::Vec3;

constexpr float kTextLeft = 0.08f;
constexpr float kTextWidth = 1.02f;
constexpr float kTextSize = 0.054f;
const Vec3 kPictureCentre{-0.52f, -0.1f};
constexpr float kPictureWidth = 1.08f;
constexpr float kPictureHeight = 1.3f;

const vl::Color kGold{1.0f, 0.80f, 0.22f, 1};
const vl::Color kGoldEdge{0.50f, 0.31f, 0.02f, 1};
const vl::Color kMuted{0.37f, 0.34f, 0.30f, 1};
const vl::Color kInset{0.925f, 0.91f, 0.865f, 1};

// Where a page's parts go: the landscape card has the picture on the left and the text on the
// right; the upright card has the picture, drawn a little smaller, above the text.
struct CardPlan {
    float width, height;
    Vec3 badge, title;
    float titleWidth, ruleY;
    Vec3 pictureAt;       // where the picture's own centre (kPictureCentre) lands on the card
    float pictureScale;
    Vec3 body;
    float bodyWidth;
    Vec3 pageOf;
};

CardPlan PlanCard(bool portrait) {
    if (!portrait)
        return {HelpPages::CARD_WIDTH, HelpPages::CARD_HEIGHT, {-1.02f, 0.735f}, {-0.9f, 0.735f}, 1.9f, 0.6f,
                kPictureCentre, 1.0f, {kTextLeft, 0.5f}, kTextWidth, {1.05f, -0.82f}};
    const float w = HelpPages::PORTRAIT_CARD_WIDTH, h = HelpPages::PORTRAIT_CARD_HEIGHT, sp = 0.72f;
    const float titleY = h / 2 - 0.185f, pictureTop = h / 2 - 0.37f;
    const float pictureY = pictureTop - kPictureHeight / 2 * sp;
    return {w, h, {-w / 2 + 0.13f, titleY}, {-w / 2 + 0.25f, titleY}, w - 0.35f, h / 2 - 0.32f,
            {0, pictureY}, sp, {-w / 2 + 0.08f, pictureY - kPictureHeight / 2 * sp - 0.06f}, w - 0.16f,
            {w / 2 - 0.05f, -h / 2 + 0.08f}};
}

// The card, its number and title, the picture's inset and the body text of one page. The page's
// picture is drawn under its child "Picture" (see PictureOf).
vl::GameObject* MakePage(vl::Scene& scene, vl::GameObject* strip, int index, const std::string& authoredTitle,
                         const std::string& authoredBody, bool portrait) {
    // The pages speak of tapping; a player with a mouse reads of clicking.
    const bool touch = scene.engine().HasTouchScreen();
    const std::string title = vl::ForPointer(authoredTitle, touch), body = vl::ForPointer(authoredBody, touch);
    const CardPlan plan = PlanCard(portrait);
    vl::GameObject* page = scene.CreateObject("Page" + std::to_string(index + 1), strip);
    page->localPosition = Vec3{0, -HelpScreen::pageSpacing * static_cast<float>(index), 0};

    vl::SpriteLook card;
    card.shape = vl::Shape::None;
    card.width = plan.width;
    card.height = plan.height;
    vl::SpriteLook shadow;
    shadow.shape = vl::Shape::Shadow;
    shadow.width = plan.width + 0.1f;
    shadow.height = plan.height + 0.1f;
    shadow.fill = vl::Color{0, 0, 0, 0.4f};
    shadow.offsetY = -0.02f;
    card.layers.push_back(shadow);
    vl::SpriteLook paper;
    paper.shape = vl::Shape::RoundedRect;
    paper.width = plan.width;
    paper.height = plan.height;
    paper.fill = WidgetFactory::kCream;
    paper.accent = WidgetFactory::kCreamRim;
    paper.thickness = 0.006f;
    paper.corner = 0.05f;
    card.layers.push_back(paper);
    vl::SpriteLook rule;
    rule.shape = vl::Shape::Rect;
    rule.width = plan.width - 0.2f;
    rule.height = 0.006f;
    rule.fill = WidgetFactory::kCreamRim;
    rule.offsetY = plan.ruleY;
    card.layers.push_back(rule);
    vl::SpriteLook inset;
    inset.shape = vl::Shape::RoundedRect;
    inset.width = kPictureWidth * plan.pictureScale;
    inset.height = kPictureHeight * plan.pictureScale;
    inset.fill = kInset;
    inset.corner = 0.05f;
    inset.offsetX = plan.pictureAt.x;
    inset.offsetY = plan.pictureAt.y;
    card.layers.push_back(inset);
    vl::SpriteLook badge;
    badge.shape = vl::Shape::Circle;
    badge.width = badge.height = 0.15f;
    badge.fill = WidgetFactory::kCoral;
    badge.offsetX = plan.badge.x;
    badge.offsetY = plan.badge.y;
    card.layers.push_back(badge);
    vl::GameObject* face = scene.CreateObject("Card", page);
    face->localPosition = Vec3{0, 0, 0.05f};
    face->AddComponent<vl::Sprite>(card);

    vl::GameObject* picture = scene.CreateObject("Picture", page);
    picture->localScale = Vec3{plan.pictureScale, plan.pictureScale, 1};
    picture->localPosition = Vec3{plan.pictureAt.x - kPictureCentre.x * plan.pictureScale,
                                  plan.pictureAt.y - kPictureCentre.y * plan.pictureScale, 0};

    WidgetFactory::MakeText(scene, "Number", page, Vec3{plan.badge.x, plan.badge.y, -0.01f}, std::to_string(index + 1), 0.085f,
                            WidgetFactory::kWhite, true, 0, vl::Anchor::MiddleCenter, vl::TextAlign::Center);
    WidgetFactory::MakeText(scene, "Title", page, Vec3{plan.title.x, plan.title.y, -0.01f}, title, 0.09f,
                            WidgetFactory::kTextColor, true, plan.titleWidth, vl::Anchor::MiddleLeft, vl::TextAlign::Left);
    WidgetFactory::MakeText(scene, "Body", page, Vec3{plan.body.x, plan.body.y, -0.01f}, body, kTextSize, WidgetFactory::kInk,
                            false, plan.bodyWidth, vl::Anchor::UpperLeft, vl::TextAlign::Left);
    WidgetFactory::MakeText(scene, "PageOf", page, Vec3{plan.pageOf.x, plan.pageOf.y, -0.01f},
                            "Page " + std::to_string(index + 1) + " of " + std::to_string(HelpScreen::TOTAL_PAGES), 0.04f,
                            kMuted, false, 0, vl::Anchor::MiddleRight, vl::TextAlign::Right);
    return page;
}

// The object a page's picture is drawn under.
vl::GameObject* PictureOf(vl::GameObject* page) {
    vl::GameObject* p = page->FindChild("Picture");
    return p ? p : page;
}

// The small boards of the pictures are boards of the game's own model, set up by placing letters
// as a player would, so their piles always agree with their cells. "SEE" over "TOO"; the answer
// page's board rings the middle E and the last O, which lend their letters to the answer "POE",
// whose P is given.
PuzzleData SeeTooPuzzle(bool withAnswer) {
    PuzzleData p;
    p.puzzleRows = withAnswer ? std::vector<std::u16string>{u"=S0E=E", u"=T=O0O"}
                              : std::vector<std::u16string>{u"=S=E=E", u"=T=O=O"};
    if (withAnswer) p.puzzleRiddleAns = u"0P#O#E";
    p.numRowsImmutable = 2;
    p.numColsImmutable = 3;
    p.numAnsColsImmutable = withAnswer ? 3 : 0;
    ExpandBoardModel(p);
    return p;
}

// Puts the cell's own letter there, as a right placing would.
void PutRight(Board& b, int r, int c, CellStatus status = RECEPTACLE_NORMAL) {
    b.PlaceLetterAt(r, c, b.Cell(r, c).solution, status);
}

// Where the pieces of a small board lie, as on the real board: row piles left of the grid, column
// piles above it. Pile slots count from the outer edge; a line's piles fill the slots next to the
// grid.
struct BoardPlaces {
    float unit = 0;
    float left = 0, top = 0;  // outer corner of the whole board
    int maxRow = 0, maxCol = 0;
    Vec3 Cell(int r, int c) const {
        return {left + unit * (static_cast<float>(maxRow) + 0.3f + static_cast<float>(c) + 0.5f),
                top - unit * (static_cast<float>(maxCol) + 0.3f + static_cast<float>(r) + 0.5f)};
    }
    Vec3 RowPile(int r, int j) const {
        return {left + unit * (static_cast<float>(j) + 0.5f), Cell(r, 0).y};
    }
    Vec3 ColPile(int c, int k) const {
        return {Cell(0, c).x, top - unit * (static_cast<float>(k) + 0.5f)};
    }
};

int MostPiles(const Board& b, Axis axis) {
    size_t most = 0;
    for (int line = 0; line < (axis == Axis::Row ? b.Rows() : b.Cols()); ++line)
        most = std::max(most, b.Piles(axis, line).size());
    return static_cast<int>(most);
}

// Draws the board's backgrounds, stripes (the highlighted ones lit), cells and piles; a lifted
// pile is left for the page to draw where the finger holds it.
BoardPlaces DrawBoard(HelpPicture& pic, const Board& b, Vec3 centre, std::vector<int> highlightRows = {},
                      std::vector<int> highlightCols = {}, std::optional<BoardChange::PileRef> lifted = {}) {
    const BoardPalette& palette = pic.palette();
    BoardPlaces at;
    at.unit = pic.unit();
    at.maxRow = MostPiles(b, Axis::Row);
    at.maxCol = MostPiles(b, Axis::Column);
    const int rows = b.Rows();
    const int cols = b.Cols();
    const float width = at.unit * (static_cast<float>(at.maxRow + cols) + 0.3f);
    const float height = at.unit * (static_cast<float>(at.maxCol + rows) + 0.3f);
    at.left = centre.x - width / 2;
    at.top = centre.y + height / 2;
    const float u = at.unit;
    auto lit = [](const std::vector<int>& v, int i) {
        for (int x : v)
            if (x == i) return true;
        return false;
    };

    // Dark backgrounds of the row piles, the column piles and the grid.
    const Vec3 gridCentre{(at.Cell(0, 0).x + at.Cell(0, cols - 1).x) / 2, (at.Cell(0, 0).y + at.Cell(rows - 1, 0).y) / 2};
    pic.Backdrop(gridCentre, u * static_cast<float>(cols) + u * 0.2f, u * static_cast<float>(rows) + u * 0.2f,
                 palette.conBlackColor);
    pic.Backdrop({at.left + u * static_cast<float>(at.maxRow) / 2, gridCentre.y},
                 u * static_cast<float>(at.maxRow) + u * 0.2f, u * static_cast<float>(rows) + u * 0.2f,
                 palette.conBlackColor);
    pic.Backdrop({gridCentre.x, at.top - u * static_cast<float>(at.maxCol) / 2},
                 u * static_cast<float>(cols) + u * 0.2f, u * static_cast<float>(at.maxCol) + u * 0.2f,
                 palette.conBlackColor);
    for (int r = 0; r < rows; ++r)
        pic.Stripe({at.left + u * static_cast<float>(at.maxRow) / 2, at.Cell(r, 0).y},
                   u * static_cast<float>(at.maxRow), u * 0.78f, lit(highlightRows, r) ? palette.stripeHltColor : palette.stripeColor);
    for (int c = 0; c < cols; ++c)
        pic.Stripe({at.Cell(0, c).x, at.top - u * static_cast<float>(at.maxCol) / 2}, u * 0.78f,
                   u * static_cast<float>(at.maxCol), lit(highlightCols, c) ? palette.stripeHltColor : palette.stripeColor);

    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (b.IsCell(r, c)) pic.Cell(b.Cell(r, c), at.Cell(r, c));
    for (Axis axis : {Axis::Row, Axis::Column})
        for (int line = 0; line < (axis == Axis::Row ? rows : cols); ++line) {
            const std::vector<LetterPile>& piles = b.Piles(axis, line);
            const int n = static_cast<int>(piles.size());
            for (int j = 0; j < n; ++j) {
                if (lifted && *lifted == BoardChange::PileRef{axis, line, j}) continue;
                pic.Pile(piles[static_cast<size_t>(j)],
                         axis == Axis::Row ? at.RowPile(line, at.maxRow - n + j) : at.ColPile(line, at.maxCol - n + j));
            }
        }
    return at;
}

// What every page builder needs.
struct Kit {
    vl::Scene& scene;
    vl::GameObject* strip;
    const vl::GameObject* tile;
    const vl::GameObject* cell;
    const BoardPalette& palette;
    bool portrait;
};

// The line under a page's picture, `below` under the picture's centre. Upright, the texts of the
// small picture are drawn larger than authored so they stay readable, and a caption may then be
// wider than the picture: it wraps at the width of the card's body text, so it never leaves the
// card, and the card never leaves the screen.
void Caption(const Kit& k, HelpPicture& pic, const std::string& text, float below, float size) {
    const CardPlan plan = PlanCard(k.portrait);
    pic.Label(vl::ForPointer(text, k.scene.engine().HasTouchScreen()), {kPictureCentre.x, kPictureCentre.y - below}, size, kMuted, false, plan.bodyWidth / plan.pictureScale);
}

void PagePiles(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 0, "Piles and cells",
        "A quotation hides in the grid, row by row.\n\n"
        "The letters of each row wait in piles to its left (on a phone held upright, in a tray under "
        "it), and the letters of each column wait in piles above it. A taller pile holds more copies.\n\n"
        "A letter belongs where a row and a column that both hold it meet. Placing it takes one tile "
        "from each of the two piles: here the S went into the top left cell, and both S piles are "
        "now empty.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.18f);
    Board b(SeeTooPuzzle(false));
    PutRight(b, 0, 0);
    BoardPlaces at = DrawBoard(pic, b, kPictureCentre + Vec3{0, 0.05f});
    const vl::Color arrow = WidgetFactory::kCoral;
    pic.Arrow(at.RowPile(0, 1) + Vec3{0.05f, 0}, at.Cell(0, 0) - Vec3{0.07f, 0}, arrow, 0.02f);
    pic.Arrow(at.ColPile(0, 0) - Vec3{0, 0.05f}, at.Cell(0, 0) + Vec3{0, 0.07f}, arrow, 0.02f);
    Caption(k, pic, "One S from its row's pile, one from its column's", 0.55f, 0.042f);
}


void PageDragAndTap(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 1, "Drag or tap",
        "Drag a tile from its pile to a cell. While you drag, arrows point to the cell it will land in: "
        "one from the tile, one from the matching pile of the other side, which gives a copy too.\n\n"
        "Or just tap a tile. It goes to the first empty cell of its row, or of its column, where the "
        "letter fits.\n\n"
        "Dropping a tile on a cell that holds another letter replaces it, and that letter goes back "
        "to its piles.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.18f);
    Board b(SeeTooPuzzle(false));
    PutRight(b, 0, 0);
    // Row 0's E pile is in the finger, on its way to the middle column.
    const BoardChange::PileRef lifted{Axis::Row, 0, b.AvailablePile(Axis::Row, 0, u'E')};
    BoardPlaces at = DrawBoard(pic, b, kPictureCentre + Vec3{0, 0.05f}, {0}, {1}, lifted);
    const Vec3 from = at.RowPile(0, lifted.index), to = at.Cell(0, 1);
    pic.Pile(b.Piles(Axis::Row, 0)[static_cast<size_t>(lifted.index)], from, true);
    const vl::Color arrow = WidgetFactory::kCoral;
    pic.Arrow(from + Vec3{0.07f, 0.05f}, to + Vec3{-0.07f, 0.05f}, arrow, 0.02f);
    pic.Arrow(at.ColPile(1, 0) + Vec3{0.05f, -0.05f}, to + Vec3{0.05f, 0.07f}, arrow, 0.02f);
    pic.Finger(to + Vec3{0.02f, -0.05f});
    Caption(k, pic, "Drag E into the middle column", 0.55f, 0.045f);
}

void PageMoveAndTakeBack(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 2, "Move and take back",
        "Drag a placed letter along its row or its column to move it to another cell where it fits. "
        "Drop it on another letter and the two swap places, when the other letter fits where yours was.\n\n"
        "Tap a placed letter to take it back: its copies return to both of its piles.\n\n"
        "Letters in dark type are locked. They are right and stay where they are.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.18f);
    Board b(SeeTooPuzzle(false));
    PutRight(b, 0, 0, RECEPTACLE_LOCKED);  // as a hint leaves it
    PutRight(b, 0, 1);
    PutRight(b, 1, 0);
    PutRight(b, 1, 2);
    BoardPlaces at = DrawBoard(pic, b, kPictureCentre + Vec3{0, 0.05f});
    // Move: the E slides one cell along its row.
    pic.Arrow(at.Cell(0, 1) + Vec3{0.05f, 0}, at.Cell(0, 2) + Vec3{0.02f, 0}, WidgetFactory::kCoral, 0.022f);
    // Take back: a tap on the T sends it home.
    pic.Finger(at.Cell(1, 0) + Vec3{0.02f, -0.03f});
    pic.Arrow(at.Cell(1, 0) + Vec3{-0.03f, 0.0f}, at.RowPile(1, 1) + Vec3{0.0f, 0.0f}, WidgetFactory::kTeal, 0.022f);
    Caption(k, pic, "Drag E along its row; tap T to take it back", 0.55f, 0.042f);
}

void PageAnswerLine(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 3, "The answer line",
        "When every letter of the grid is right, the grid locks and the answer line below it opens: "
        "the name of the quotation's speaker, or the answer to a riddle.\n\n"
        "Its letters come from two places: tiles given beside it, and the grid cells with a ring. "
        "A ringed cell's letter joins the answer's tiles.\n\n"
        "Fill the answer line as you filled the grid, by dragging or tapping. Finish it and the "
        "puzzle is solved.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.15f);
    const BoardPalette& palette = k.palette;
    Board b(SeeTooPuzzle(true));
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) PutRight(b, r, c, RECEPTACLE_LOCKED);  // the solved, locked grid
    // P from its given tile and E from the ringed E's; the ringed O's tile still waits.
    b.PlaceAnsLetterAt(0, u'P', RECEPTACLE_NORMAL);
    b.PlaceAnsLetterAt(2, u'E', RECEPTACLE_NORMAL);
    BoardPlaces at = DrawBoard(pic, b, kPictureCentre + Vec3{0, 0.27f});
    // The answer line: P O E, with its clue tiles under it.
    const float u = pic.unit();
    const float lineY = at.Cell(1, 0).y - u * 1.45f;
    const float firstX = kPictureCentre.x - u * 1.0f;
    pic.Backdrop({kPictureCentre.x, lineY}, u * 3.3f, u * 1.2f, palette.conBlackColor);
    for (int k = 0; k < b.AnsCols(); ++k) pic.Cell(b.AnsCell(k), {firstX + u * static_cast<float>(k), lineY});
    // Each tile stands under the letter it gives: P's given tile, the ringed O's, the ringed E's.
    const float tileY = lineY - u * 1.45f;
    for (int k = 0; k < b.AnsCols(); ++k)
        for (const ClueTile& clue : b.Clues())
            if (clue.letter == b.AnsCell(k).solution) {
                pic.Clue(clue, {firstX + u * static_cast<float>(k), tileY});
                break;
            }
    pic.Arrow({firstX + u, tileY + u * 0.4f}, {firstX + u, lineY - u * 0.4f}, WidgetFactory::kCoral, 0.018f);
    Caption(k, pic, "P was given; O and E come from the rings", 0.59f, 0.042f);
}

void PageClockStarsCoins(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 4, "Clock, stars and coins",
        "The clock starts when you press Start and runs while you solve; it stands still while a "
        "menu or message is open.\n\n"
        "Every solved puzzle earns at least one star. Beat the first goal time for two stars and "
        "the second for three; the start dialog shows both. Longer quotations get more time.\n\n"
        "Solving a puzzle for the first time pays coins: the harder the puzzle and the quicker you "
        "are, the more, up to 60. You start with 250 coins.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.18f);
    const Vec3 c = kPictureCentre;
    // The clock.
    vl::SpriteLook timer;
    timer.shape = vl::Shape::Pill;
    timer.width = 0.62f;
    timer.height = 0.17f;
    timer.fill = k.palette.conBlackColor;
    vl::SpriteLook clock;
    clock.shape = vl::Shape::Icon;
    clock.icon = "clock";
    clock.width = clock.height = 0.12f;
    clock.fill = WidgetFactory::kWhite;
    clock.offsetX = -0.21f;
    timer.layers.push_back(clock);
    pic.Shape(timer, c + Vec3{0, 0.45f, 0.01f}, "Clock");
    pic.Label("02:47", c + Vec3{0.06f, 0.45f}, 0.085f, WidgetFactory::kWhite, true);
    // Three stars, the third not earned.
    for (int i = 0; i < 3; ++i) {
        vl::SpriteLook star;
        star.shape = vl::Shape::Star;
        star.width = star.height = i == 1 ? 0.27f : 0.22f;
        star.fill = i < 2 ? kGold : vl::Color{0.8f, 0.78f, 0.74f, 1};
        star.accent = i < 2 ? kGoldEdge : vl::Color{0.62f, 0.6f, 0.56f, 1};
        star.thickness = 0.06f;
        pic.Shape(star, c + Vec3{-0.28f + 0.28f * static_cast<float>(i), 0.12f + (i == 1 ? 0.04f : 0.0f)}, "Star");
    }
    pic.Label("2 stars: 04:10", c + Vec3{-0.25f, -0.1f}, 0.042f, kMuted);
    pic.Label("3 stars: 02:25", c + Vec3{0.25f, -0.1f}, 0.042f, kMuted);
    // A small pile of coins and what they paid.
    for (int i = 0; i < 4; ++i) {
        vl::SpriteLook coin;
        coin.shape = vl::Shape::Coin;
        coin.width = coin.height = 0.17f;
        coin.fill = kGold;
        coin.accent = kGoldEdge;
        pic.Shape(coin, c + Vec3{-0.2f + 0.06f * static_cast<float>(i), -0.38f + 0.025f * static_cast<float>(i),
                                 -0.001f * static_cast<float>(i)}, "Coin");
    }
    pic.Label("+38", c + Vec3{0.2f, -0.36f}, 0.1f, kGoldEdge, true);
}

void PagePowerUps(const Kit& k) {
    vl::GameObject* page = MakePage(k.scene, k.strip, 5, "Power-ups",
        "Stuck? Spend coins on the power-up buttons in the bar at the top, next to your coins.\n\n"
        "Hint, 5 coins: places one correct letter for you, locked.\n\n"
        "Inspector, 10 coins: marks every wrongly placed letter in red.\n\n"
        "Auto-complete, 15 coins: places every letter that the piles allow in only one cell. It costs "
        "nothing when it finds none.", k.portrait);
    HelpPicture pic(k.scene, PictureOf(page), k.tile, k.cell, k.palette, 0.16f);
    const Vec3 c = kPictureCentre;
    struct Row {
        const char* icon;
        const char* cost;
        char16_t letters[3];
    };
    const Row rows[] = {
        {"hint", "5", {u'S', u' ', u' '}},
        {"inspector", "10", {u'S', u'O', u'E'}},
        {"auto", "15", {u'T', u'O', u'O'}},
    };
    for (int i = 0; i < 3; ++i) {
        const float y = c.y + 0.38f - 0.38f * static_cast<float>(i);
        WidgetFactory::ButtonDesign button;
        button.width = button.height = 0.2f;
        button.shape = vl::Shape::RoundedRect;
        button.icon = rows[i].icon;
        pic.Shape(WidgetFactory::ButtonFaceLook(button, false), Vec3{c.x - 0.36f, y}, std::string("Power-") + rows[i].icon);
        vl::SpriteLook coin;
        coin.shape = vl::Shape::Coin;
        coin.width = coin.height = 0.08f;
        coin.fill = kGold;
        coin.accent = kGoldEdge;
        pic.Shape(coin, Vec3{c.x - 0.43f, y - 0.165f}, "Coin");
        pic.Label(rows[i].cost, Vec3{c.x - 0.33f, y - 0.165f}, 0.06f, WidgetFactory::kInk, true);
        const float u = pic.unit();
        pic.Backdrop({c.x + 0.2f, y}, u * 3.2f, u * 1.2f, k.palette.conBlackColor);
        for (int j = 0; j < 3; ++j) {
            CellStatus status = RECEPTACLE_NORMAL;
            if (i == 0 && j == 0) status = RECEPTACLE_LOCKED;
            if (i == 1 && j == 1) status = RECEPTACLE_WRONG;
            pic.Cell(rows[i].letters[j], {c.x + 0.2f + u * static_cast<float>(j - 1), y}, status);
        }
    }
}

}  // namespace

void HelpPages::Build(vl::Scene& scene, vl::GameObject* strip, const vl::GameObject* tileTemplate,
                      const vl::GameObject* cellTemplate, const BoardPalette& palette, bool portrait) {
    const Kit kit{scene, strip, tileTemplate, cellTemplate, palette, portrait};
    PagePiles(kit);
    PageDragAndTap(kit);
    PageMoveAndTakeBack(kit);
    PageAnswerLine(kit);
    PageClockStarsCoins(kit);
    PagePowerUps(kit);
}
