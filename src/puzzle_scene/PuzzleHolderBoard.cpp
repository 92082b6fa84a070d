// The puzzle scene's start: sizing the board to the screen and building the piles, grid cells and
// answer line of the selected puzzle from its board model.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/PuzzleCatalogue.h"
#include "core/BoardModel.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "puzzle_scene/PuzzleSounds.h"
#include "widgets/Button.h"
#include "widgets/TweenHelper.h"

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

void PuzzleHolder::Start() {
    auto& handOver = game.handOver;
    auto& engine = scene()->engine();

    // The shroud of this scene covers it while dialogs are up.
    dialogs.SetShroud(shroud);

    // Sounds and channels exist before anything may play.
    PuzzleSounds::RegisterAll(engine.audio());

    // Nothing to play: back to the title.
    auto& catalogue = game.catalogue;
    if (handOver.selectedPuzzleNum < 0 || handOver.selectedPuzzleNum >= static_cast<int>(catalogue.puzzles.size())) {
        if (handOver.selectedPuzzleNum != -1)
            vl::Log("No puzzle at position " + std::to_string(handOver.selectedPuzzleNum) + "; back to the title");
        handOver.selectedPuzzleNum = -1;
        GoToScene("TitleScreenScene");
        return;
    }

    // The record, expanded on its first opening in this run.
    selectedPuzzle = &catalogue.puzzles[static_cast<size_t>(handOver.selectedPuzzleNum)];
    if (ExpandBoardModel(*selectedPuzzle)) StartNewDayCheck();

    // The marks' colours first: the board's cells are made with them.
    ApplyPalette();
    InitializeButtons();
    ScalePuzzle();
    if (auto* t = tileTemplate->GetComponent<Tile>()) t->SetTileColor(palette.tileColor);

    // A fresh play of the record (its clock at zero, no power-up used); a saved game is laid onto
    // it further down.
    play = PuzzlePlay(*selectedPuzzle, ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE);
    HintReminderShown = InspReminderShown = AutoReminderShown = false;
    numRows = selectedPuzzle->numRowsImmutable;
    numCols = selectedPuzzle->numColsImmutable;
    numAnsCols = selectedPuzzle->numAnsColsImmutable;

    // The puzzle's own texts.
    SetText(titleText, vl::U16ToUtf8(selectedPuzzle->puzzleTitle));
    // The intro's line breaks are laid out for the start dialog; the strip under the tool bar has
    // room for one wide line, so there it reads as one sentence.
    std::string intro = vl::U16ToUtf8(selectedPuzzle->puzzleIntro);
    std::replace(intro.begin(), intro.end(), '\n', ' ');
    SetText(introText, intro);
    SetText(riddleBox->Child(0), vl::U16ToUtf8(selectedPuzzle->puzzleRiddle));

    // The piles, the grid and the answer line, sized by the scale chosen above.
    CreateRowClues();
    CreateColClues();
    CreateGridSpaces();
    CreateAnswerLine();

    // Prices and the buttons they govern, as the balance stands now.
    SetText(inspectorCost, std::to_string(INSP_COST));
    SetText(autoCompleteCost, std::to_string(AUTO_COST));
    SetText(hintCost, std::to_string(HINT_COST));
    UpdatePowerupAndCurrencyButtons(0);
    if (auto* b = menuDialogReturnButton->GetComponent<Button>()) {
        b->normalColor = palette.textColor;
        b->NormalButton();
    }

    // The clock, the touch state and the keyboard's cursor start from rest.
    lastTime = scene()->Time();
    ResetTouchState();
    keyRow = keyCol = keyAns = -1;
    if (keyCursor) keyCursor->SetActive(false);
    SetText(timerText, "00:00");

    // Every dialog starts closed, and the sound switches show the stored setting.
    victoryDialogBox->SetActive(false);
    menuDialogBox->SetActive(false);
    if (settings.box) settings.box->SetActive(false);
    genericDialog.box->SetActive(false);
    sourceArray.clear();
    if (controllerObject)
        for (const auto& c : controllerObject->Components())
            if (auto* src = dynamic_cast<vl::AudioSource*>(c.get())) sourceArray.push_back(src);
    ShowSoundSwitches();

    // The goal times on the dialogs.
    PutGoalTimesOnDialogs();

    // A saved game continues; the solved view is rebuilt; otherwise the start dialog. A
    // board laid out again for a new screen size is handed its state by CarryOver instead.
    if (engine.InRelayout()) {
        HideShroud();
    } else if (HasSavedProgress()) {
        LoadProgress();
        HideShroud();
    } else if (handOver.controlMode == SHOWING_ANSWER) {
        ShowSolvedPuzzle();
        HideShroud();
    } else {
        handOver.controlMode = SOLVING_PUZZLE;
        BringStartDialogOnScreen();
    }

    // A continued game whose answer line is full but wrong says so at once; a board with nothing
    // placed has nothing to inspect. A relayout carries the board as it was and says nothing.
    if (!engine.InRelayout()) {
        if (board().numPlacedLetters == 0)
            GhostButton(inspectorButton, true);
        else if (board().AnswerFilled() && !board().AnswerSolved())
            TellLettersInWrongSpot();
    }

    // Built: the loading note goes.
    loadingText->SetActive(false);
}

void PuzzleHolder::InitializeButtons() {
    const BoardPalette& pal = palette;
    const vl::Color white = vl::Color::White();
    auto init = [&](vl::GameObject* obj, const vl::Color& normal) {
        if (!obj) return;
        if (auto* b = obj->GetComponent<Button>()) {
            b->InitializeButton(Button::DOWNSTATE_BUTTON, normal, white, Button::whiteFaded, true);
            b->NormalButton();  // shows the normal tint from the first frame, not only after a press
        }
    };
    init(startDialogStartPuzzleButton, pal.textColor);
    init(menuDialogReturnButton, pal.textColor);
    init(victoryDialogTitleButton, pal.textColor);
    for (auto* obj : {startDialogShowAnswerButton, menuDialogTitleButton, menuDialogHelpButton, menuDialogResetButton,
                      menuDialogSoundOnButton, menuDialogSoundOffButton, victoryDialogOnlineQuoteButton,
                      victoryDialogReReadQuoteButton, genericDialog.button1, genericDialog.button2, mainMenuButton,
                      currencyButton, hintButton, autoCompleteButton, inspectorButton, shareButton,
                      menuDialogSettingsButton})
        init(obj, white);
    settings.InitializeButtons();
    if (genericDialog.checkBox)
        if (auto* box = genericDialog.checkBox->GetComponent<vl::BoxCollider>()) box->size = box->size * 2.0f;
}

void PuzzleHolder::ScalePuzzle() {
    const PuzzleData& p = *selectedPuzzle;
    const float R = static_cast<float>(p.numRowsImmutable);
    const float C = static_cast<float>(p.numColsImmutable);
    const float N = static_cast<float>(p.numAnsColsImmutable);
    const float mR = static_cast<float>(p.maxRowClues);
    const float mC = static_cast<float>(p.maxColClues);
    const float A = scene()->engine().VisibleWidth();

    const float Hu = (R + mC) + 0.05f * (R + mC - 2) + 0.3f;
    const float Wu = 0.9f * (C + mR) + 0.05f * (C + mR - 2) + 0.3f;
    const float Nu = 0.9f * N + 0.05f * (N - 1) + 0.2f;
    const float bandHeight = 2 - spaceBetweenTopAndGrid - spaceForRiddle;  // 1.34
    // A portrait screen has no room for the riddle beside the answer line: the riddle goes above
    // it and the answer line may take the whole width, or the tiles would be too small to touch.
    riddleAboveAnswer = A < portraitAspectLimit;
    const float answerRoom = riddleAboveAnswer ? A - 2 * spaceAroundEdge : A - riddleBoxWidth - 2 * spaceAroundEdge;
    // Upright, the board, the riddle and the answer line stand in one column under the tool bar,
    // so the board's height bound is what that column leaves; a narrow board may then have
    // larger tiles than a landscape screen gives (the width is what limits it there).
    const float riddleScale = riddleBox->localScale.y;
    const float riddleStack = riddleGapAbove * riddleScale + kRiddlePanelHalfHeight * riddleScale;  // answer top to riddle top
    const float columnHeight = portraitColumnTop - portraitColumnBottom;
    float g = riddleAboveAnswer ? maxPortraitTileHeight : maxTileHeight;
    if (Nu > 0) g = std::min(g, answerRoom / Nu);
    if (Wu > 0) g = std::min(g, (A - 2 * spaceAroundEdge) / Wu);
    if (riddleAboveAnswer) {
        // board, a gap, the riddle, the answer line (two rows of tiles and three margins)
        if (Hu > 0) g = std::min(g, (columnHeight - portraitMinGap - riddleStack) / (Hu + 2 + 3 * spaceAroundGrid));
    } else if (Hu > 0) {
        g = std::min(g, bandHeight / Hu);
    }

    calcHeightOfTile = g;
    calcWidthOfTile = widthToHeightRatio * g;
    calcSpaceBetweenTiles = spaceBetweenTiles * g;
    calcSpaceAroundGrid = spaceAroundGrid * g;
    const float W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    tileHorSpacing = W + b;
    tileVerSpacing = g + b;
    puzzleWidth = g * Wu;

    tileTemplate->localScale = {10 * W, 10 * g, tileTemplate->localScale.z};
    cellTemplate->localScale = {10 * W, 10 * g, cellTemplate->localScale.z};

    const float top = 1 - spaceBetweenTopAndGrid;  // 0.7
    rowClueX = W / 2 - puzzleWidth / 2;
    float T = top - g / 2 - (bandHeight - Hu * g) / 2;
    float answerTop = 0;  // upright: the answer line's top edge
    if (riddleAboveAnswer) {
        // The room the column does not need goes a little above the board, more between the
        // board and the riddle, the rest under the answer line, where a thumb rests.
        const float stack = Hu * g + portraitMinGap + riddleStack + 2 * g + 3 * a;
        const float room = std::max(0.0f, columnHeight - stack);
        const float boardTop = portraitColumnTop - 0.25f * room;
        T = boardTop - g / 2;
        answerTop = boardTop - Hu * g - portraitMinGap - 0.4f * room - riddleStack;
    }
    rowClueY = gridY = T - g * mC - b * (mC - 1) - 2 * a;
    colClueY = gridY + g * mC + b * (mC - 1) + a;
    gridX = colClueX = rowClueX + W * mR + b * (mR - 1) + a;
    ansX = -g * Nu / 2 + (riddleAboveAnswer ? 0 : riddleBoxWidth / 2) + W / 2 + a;
    ansY = riddleAboveAnswer ? answerTop - a - g / 2 : riddleBox->WorldPosition().y + g / 2;
}

Tile* PuzzleHolder::MakeTile(vl::Vec3 pos, vl::GameObject* parent, const std::string& name) {
    auto* obj = scene()->Instantiate(*tileTemplate, pos, tileTemplate->localRotation, parent);
    obj->SetName(name);
    return obj->GetComponent<Tile>();
}

ReceptacleTile* PuzzleHolder::MakeCell(vl::Vec3 pos, vl::GameObject* parent, const std::string& name) {
    auto* obj = scene()->Instantiate(*cellTemplate, pos, cellTemplate->localRotation, parent);
    obj->SetName(name);
    return obj->GetComponent<ReceptacleTile>();
}

vl::GameObject* PuzzleHolder::MakeStripe(vl::Vec3 pos, float width, float height, vl::GameObject* parent,
                                         const std::string& name, const vl::Color& colour) {
    auto* obj = scene()->Instantiate(*stripeTemplate, pos, stripeTemplate->localRotation, parent);
    obj->SetName(name);
    SizeBoardRect(obj, width, height);
    ColourRect(obj, colour);
    return obj;
}

std::vector<Tile*> PuzzleHolder::MakePileTiles(Axis axis, int line, vl::GameObject* stripe,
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

void PuzzleHolder::CreateRowClues() { CreatePileBlock(Axis::Row); }

void PuzzleHolder::CreateColClues() { CreatePileBlock(Axis::Column); }

void PuzzleHolder::CreatePileBlock(Axis axis) {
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

void PuzzleHolder::CreateGridSpaces() {
    const PuzzleData& p = *selectedPuzzle;
    const BoardPalette& pal = palette;
    const float g = calcHeightOfTile, W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    const float cellZ = cellTemplate->localPosition.z;

    FrameTileBlock(gridBackground, {W, g, b, a}, gridX, gridY, numCols, numRows, pal.conBlackColor);

    gridObj.assign(static_cast<size_t>(numRows), std::vector<ReceptacleTile*>(static_cast<size_t>(numCols), nullptr));
    for (int r = 0; r < numRows; ++r) {
        for (int c = 0; c < numCols; ++c) {
            const char16_t ch = p.puzzleCharArray[r][c];
            const char16_t t = p.puzzleTypeArray[r][c];
            if (ch == u' ') continue;
            ReceptacleTile* cell = MakeCell({gridX + tileHorSpacing * c, gridY - tileVerSpacing * r, cellZ},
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

void PuzzleHolder::CreateAnswerLine() {
    const PuzzleData& p = *selectedPuzzle;
    const BoardPalette& pal = palette;
    const float g = calcHeightOfTile, W = calcWidthOfTile, b = calcSpaceBetweenTiles, a = calcSpaceAroundGrid;
    const float hs = tileHorSpacing;
    const float tileZ = tileTemplate->localPosition.z;
    const float cellZ = cellTemplate->localPosition.z;
    const float stripeZ = stripeTemplate->localPosition.z;
    const int N = numAnsCols;

    // The dark background behind the answer line and its clue tiles.
    const float width = W * N + b * (N - 1) + 2 * a;
    const float height = 2 * g + 3 * a;
    SizeBoardRect(ansBackground, width, height);
    PlaceByTopLeft(ansBackground, ansX - W / 2 - a, ansY + g / 2 + a, width, height);
    ColourRect(ansBackground, pal.reallyDarkGray);

    // The riddle box stands at the answer line's left, hidden until the line opens.
    {
        vl::Vec3 rp = riddleBox->WorldPosition();
        if (riddleAboveAnswer)
            riddleBox->SetWorldPosition({riddleBoxWidth * riddleBox->localScale.x / 2,
                                         ansY + g / 2 + a + riddleGapAbove * riddleBox->localScale.y, rp.z});
        else
            riddleBox->SetWorldPosition({ansX - W / 2, rp.y, rp.z});
        riddleBox->SetActive(false);
    }
    if (introText && !introUnderToolBar) {
        // The riddle's place: its panel's centre, as wide as its text may be.
        const vl::Vec3 at = riddleBox->LocalToWorld({-riddleBoxWidth / 2 - 0.01f, 0, 0});
        introText->SetWorldPosition({at.x, at.y, introText->WorldPosition().z});
        if (vl::TextMesh* t = TextOf(introText)) {
            t->maxWidth = (riddleBoxWidth - 0.12f) * riddleBox->WorldScale().x;
            t->Commit();
        }
        introText->SetActive(board().Completion() == QUOTE_INCOMPLETE);
    }

    // Cells and word stripes: a '-' in the answer's types ends a word (and may show a fixed
    // character such as punctuation).
    ansObj.assign(static_cast<size_t>(N), nullptr);
    ansStripeObj.clear();
    std::vector<float> wordStarts{ansX};
    int lettersInWord = 0;
    const float cellY = ansY - a - g;
    auto makeStripe = [&](float s, int m) {
        auto* stripe = MakeStripe({s + (m * hs - b - W) / 2, ansY, stripeZ}, m * hs - b, g, ansBackground,
                                  "AnswerStripe", pal.darkGray);
        ansStripeObj.push_back(stripe);
    };
    for (int k = 0; k < N; ++k) {
        const float x = ansX + hs * k;
        const char16_t type = p.answerTypeArray[k];
        const char16_t ch = p.answerCharArray[k];
        if (type == u'-') {
            if (ch != u' ') {
                ReceptacleTile* cell = MakeCell({x, cellY, cellZ}, ansBackground, "AnsBlank" + TwoDigits(k));
                cell->SetReceptacleAppearance(ch, RECEPTACLE_LOCKED, false);
                ansObj[k] = cell;
            }
            wordStarts.push_back(x + hs);
            if (lettersInWord > 0) makeStripe(wordStarts[wordStarts.size() - 2], lettersInWord);
            lettersInWord = 0;
        } else {
            ReceptacleTile* cell = MakeCell({x, cellY, cellZ}, ansBackground, "AnsBlank" + TwoDigits(k));
            cell->SetReceptacleAppearance(u' ', RECEPTACLE_NORMAL, false);
            cell->linkedWord = static_cast<int>(wordStarts.size()) - 1;
            cell->SetReceptacleColor(pal.lightGray);
            ansObj[k] = cell;
            ++lettersInWord;
            if (k == N - 1) makeStripe(wordStarts.back(), lettersInWord);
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
        Tile* t = MakeTile({wordStarts[d] + hs * count[d], ansY, tileZ}, ansBackground,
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

    // A dragged letter below this line aims at the answer line's cells, above it at the grid's.
    answerLineYCutoff = ansY - (a + g) / 2;
}
