// Tile and ReceptacleTile on copies of the shipped templates: stacks, letter positions and
// colours, rings, touch boxes and the resting depth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_support.h"
#include "board_view/BoardPieces.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "board_view/BoardPalette.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"

namespace {

using test_support::g_log;
using test_support::CaptureLog;
using test_support::HeadlessOptions;

// Builds one template of each piece per test; NewTile and NewCell hand out copies of them, so the
// tests exercise instantiated pieces and not the templates.
class BoardPieces : public ::testing::Test {
protected:
    BoardPieces() : engine_(HeadlessOptions()), scene_(engine_, "PieceTest") {
        tileTemplate_ = CreateTileTemplate(scene_, palette_);
        cellTemplate_ = CreateCellTemplate(scene_, palette_);
        // Lines logged while the templates were built are dropped, so a test can demand an empty
        // log or one exact message.
        g_log.clear();
        vl::SetLogSink(&CaptureLog);
    }
    ~BoardPieces() override { vl::SetLogSink(nullptr); }
    Tile* NewTile(vl::GameObject* parent = nullptr) {
        return scene_.Instantiate(*tileTemplate_, {0.5f, 0.25f, 0}, {}, parent)->GetComponent<Tile>();
    }
    ReceptacleTile* NewCell(vl::GameObject* parent = nullptr) {
        return scene_.Instantiate(*cellTemplate_, {0.5f, 0.25f, -0.1f}, {}, parent)->GetComponent<ReceptacleTile>();
    }

    BoardPalette palette_;  // the scene's own, outliving its pieces
    vl::Engine engine_;
    vl::Scene scene_;
    vl::GameObject* tileTemplate_;
    vl::GameObject* cellTemplate_;
};

TEST_F(BoardPieces, TileStacksAndLetterPositions) {
    const BoardPalette& pal = palette_;
    struct Case { int pile; int clip; float y; bool faint; };
    // The letter rises 0.0159 per tile: a pile of 2 puts it at 0.0318 - 0.00451012 = 0.02728988.
    // Both the clip and the height stop at five, so piles of 6 and 12 look like a pile of 5. An
    // emptied pile has its own, lower position and a faded letter.
    const std::vector<Case> cases = {
        {1, 1, 0.0159f * 1 - 0.00451012f, false}, {2, 2, 0.0159f * 2 - 0.00451012f, false},
        {5, 5, 0.0159f * 5 - 0.00451012f, false}, {6, 5, 0.074989885f, false},
        {12, 5, 0.074989885f, false},             {0, 0, 0.00688988f, true},
    };
    // One tile goes through all the cases in turn, so each call must also replace what the
    // previous one set, such as the full stack of 12 before the empty pile.
    Tile* tile = NewTile();
    for (const Case& c : cases) {
        tile->SetTileAppearance(u'Q', c.pile);
        EXPECT_EQ(tile->tileLetter, u'Q');
        EXPECT_EQ(tile->sizeOfPile, c.pile);
        ASSERT_NE(tile->Face(), nullptr);
        EXPECT_EQ(tile->Face()->CurrentClipId(), c.clip) << "pile " << c.pile;
        // No face at all for an emptied pile: only its faint letter stays.
        EXPECT_EQ(tile->Face()->CurrentLook()->shape, c.faint ? vl::Shape::None : vl::Shape::Tile) << c.pile;
        if (!c.faint) {
            EXPECT_EQ(tile->Face()->CurrentLook()->stack, c.clip);
        }
        // The letter is the tile's first child. Only its height depends on the pile; x and the
        // small step towards the viewer stay fixed.
        vl::GameObject* letter = tile->gameObject()->Child(0);
        EXPECT_FLOAT_EQ(letter->localPosition.x, 0.003755152f);
        EXPECT_FLOAT_EQ(letter->localPosition.y, c.y) << "pile " << c.pile;
        EXPECT_FLOAT_EQ(letter->localPosition.z, -0.001f);
        EXPECT_EQ(tile->LetterText()->CommittedText(), "Q");
        EXPECT_EQ(tile->LetterText()->CommittedColor(), c.faint ? pal.conBlackFaded : pal.conBlackColor) << c.pile;
        const auto* box = tile->gameObject()->GetComponent<vl::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The touch box keeps its size for every pile, the emptied one included.
        EXPECT_EQ(box->size, vl::Vec3(0.1f, 0.1f, 0.1f));
    }
    // An emptied pile refilled shows its face again.
    tile->SetTileAppearance(u'Q', 3);
    EXPECT_EQ(tile->Face()->CurrentClipId(), 3);
}

TEST_F(BoardPieces, ColourSettersTouchOnlyTheFace) {
    const vl::Color mint{0.2f, 0.9f, 0.6f, 1};
    Tile* tile = NewTile();
    tile->SetTileAppearance(u'A', 2);
    // Read after the appearance is set, so the comparison below isolates what SetTileColor does.
    const vl::Color letterBefore = tile->LetterText()->color;
    tile->SetTileColor(mint);
    EXPECT_EQ(tile->Face()->color, mint);
    EXPECT_EQ(tile->LetterText()->color, letterBefore);

    ReceptacleTile* cell = NewCell();
    // Gives the letter its normal text colour first, which the face colour set next must leave
    // alone.
    cell->SetReceptacleAppearance(u'A', RECEPTACLE_NORMAL, false);
    cell->SetReceptacleColor(mint);
    EXPECT_EQ(cell->Face()->color, mint);
    EXPECT_EQ(cell->LetterText()->color, palette_.textColor);
}

TEST_F(BoardPieces, CellLetterColourByStatusAndRing) {
    const BoardPalette& pal = palette_;
    struct Case { char16_t letter; CellStatus status; bool ring; vl::Color color; const char* text; };
    const std::vector<Case> cases = {
        {u'A', RECEPTACLE_NORMAL, true, pal.textColor, "A"},
        {u'B', RECEPTACLE_WRONG, false, WRONG_LETTER_COLOR, "B"},
        {u',', RECEPTACLE_LOCKED, false, pal.conBlackColor, ","},
        {u' ', RECEPTACLE_NORMAL, true, pal.textColor, " "},
    };
    ReceptacleTile* cell = NewCell();
    for (const Case& c : cases) {
        cell->SetReceptacleAppearance(c.letter, c.status, c.ring);
        EXPECT_EQ(cell->ringed, c.ring);
        // The mark needs both a wrong status and a letter that is not blank, so of these four
        // cases only "B" shows it.
        EXPECT_EQ(cell->gameObject()->FindChild("WrongMark")->ActiveSelf(), c.status == RECEPTACLE_WRONG && c.letter != u' ');
        EXPECT_EQ(cell->Ring()->ActiveSelf(), c.ring);
        EXPECT_EQ(cell->LetterText()->CommittedColor(), c.color) << c.text;
        EXPECT_EQ(cell->LetterText()->CommittedText(), c.text);
    }
    // None of the known statuses may log; the log being empty here also lets the check below
    // expect exactly one message.
    EXPECT_TRUE(g_log.empty());

    // An unknown status keeps the colour, still shows the letter, and says so in the log.
    cell->SetReceptacleAppearance(u'A', RECEPTACLE_WRONG, false);
    // The wrong colour set by the call before is what must survive, and the change from A to C
    // proves that the letter is still updated.
    cell->SetReceptacleAppearance(u'C', static_cast<CellStatus>(7), false);
    EXPECT_EQ(cell->LetterText()->CommittedColor(), WRONG_LETTER_COLOR);
    EXPECT_EQ(cell->LetterText()->CommittedText(), "C");
    EXPECT_EQ(g_log, (std::vector<std::string>{"Unknown letter status of 7 passed into SetReceptacleAppearance"}));
}

TEST_F(BoardPieces, ReturnToYourPlaceRestoresTheRestingDepthOnly) {
    vl::GameObject* board = scene_.CreateObject("Board");
    // The board is offset on all three axes, so mixing up local and world coordinates would give a
    // different result.
    board->localPosition = {0.3f, -0.2f, 2.0f};
    ReceptacleTile* cell = NewCell(board);
    // x and y are also moved away from where the cell was created, to show that they are left
    // alone while the depth is restored.
    cell->gameObject()->SetWorldPosition({0.7f, 0.1f, -1.5f});  // brought forward by a pulse
    cell->ReturnToYourPlace();
    const vl::Vec3 w = cell->gameObject()->WorldPosition();
    EXPECT_FLOAT_EQ(w.x, 0.7f);
    EXPECT_FLOAT_EQ(w.y, 0.1f);
    // The resting depth is the world depth -0.1 given at creation, although the parent board sits
    // at z 2.
    EXPECT_NEAR(w.z, -0.1f, 1e-5f);
}

}  // namespace
