// Letter placement: a drop or a typed letter becomes an operation of the play, and what the play
// reports is drawn (the cell, its piles, the clue tiles) and answered: the inspector button follows
// the placed letters, a completed quotation opens the answer line, a completed puzzle brings the
// victory, a full but wrong answer line says how many letters are in the wrong spot.
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "puzzle_scene/PuzzleHolder.h"

void PuzzleHolder::PlaceLetterAt(int targetRow, int targetCol, char16_t letterToPlace) {
    ShowPlayResult(play.Drop({targetRow, targetCol}, letterToPlace));
}

void PuzzleHolder::PlaceAnsLetterAt(int targetCol, char16_t letterToPlace, int fromClue) {
    ShowPlayResult(play.Drop({-1, targetCol}, letterToPlace, fromClue));
}

void PuzzleHolder::TakeBackLetterAt(CellRef at) { ShowPlayResult(play.TakeBack(at)); }

void PuzzleHolder::ShowInspectorButton() { toolBar.ShowInspector(board().numPlacedLetters > 0); }

void PuzzleHolder::ShowPlayResult(const PlayResult& result) {
    ShowPlayChanges(result);
    BuzzIfPlayerPlaced(result);
    AnswerPlayEvents(result);
}

void PuzzleHolder::ShowPlayChanges(const PlayResult& result) {
    bool grid = false;
    for (const BoardChange& change : result.changes) {
        ShowBoardChange(change);
        grid = grid || change.cell.row >= 0;
    }
    if (grid) ShowInspectorButton();
}

void PuzzleHolder::AnswerPlayEvents(const PlayResult& result) {
    if (result.Has(PlayEvent::QUOTE_COMPLETE)) SetQuoteAsCompleted();
    if (result.Has(PlayEvent::PUZZLE_COMPLETE)) SetPuzzleAsCompleted();
    if (result.Has(PlayEvent::LETTERS_IN_WRONG_SPOT)) TellLettersInWrongSpot();
}

void PuzzleHolder::ShowBoardChange(const BoardChange& change) {
    const Board& b = board();
    const CellRef at = change.cell;
    if (at.row >= 0) {
        if (ReceptacleTile* cell = view.CellAt(at)) cell->ShowCell(b.Cell(at.row, at.col));
    } else if (at.col >= 0) {
        if (ReceptacleTile* cell = view.CellAt(at)) cell->ShowCell(b.AnsCell(at.col));
    }
    for (const BoardChange::PileRef& p : change.piles) {
        const auto& tiles = p.axis == Axis::Row ? view.rowLetterObj : view.colLetterObj;
        tiles[p.line][p.index]->ShowPile(b.Piles(p.axis, p.line)[static_cast<size_t>(p.index)]);
    }
    for (int32_t i : change.clues) view.ansClueObj[i]->ShowClue(b.Clues()[static_cast<size_t>(i)]);
}

void PuzzleHolder::ShowWholeBoard() {
    const Board& b = board();
    for (int r = 0; r < view.numRows; ++r)
        for (int c = 0; c < view.numCols; ++c)
            if (ReceptacleTile* cell = view.gridObj[r][c]) cell->ShowCell(b.Cell(r, c));
    for (int k = 0; k < view.numAnsCols; ++k)
        if (ReceptacleTile* cell = view.ansObj[k]) cell->ShowCell(b.AnsCell(k));
    for (Axis axis : {Axis::Row, Axis::Column}) {
        const auto& tiles = axis == Axis::Row ? view.rowLetterObj : view.colLetterObj;
        for (size_t line = 0; line < tiles.size(); ++line)
            for (size_t i = 0; i < tiles[line].size(); ++i)
                if (tiles[line][i]) tiles[line][i]->ShowPile(b.Piles(axis, static_cast<int32_t>(line))[i]);
    }
    for (size_t i = 0; i < view.ansClueObj.size(); ++i)
        if (view.ansClueObj[i]) view.ansClueObj[i]->ShowClue(b.Clues()[i]);
}

void PuzzleHolder::BuzzIfPlayerPlaced(const PlayResult& result) {
    // The player's own letter landing in a cell (a drop, a tap, a move, a typed letter, an undo or
    // redo that puts one back); not a take-back, not a refusal (that shakes the cell, and buzzes
    // there), and not the letters a power-up, a restored game or the solved view puts down locked.
    if (!playerActing || game.handOver.controlMode != SOLVING_PUZZLE || result.Has(PlayEvent::REFUSED)) return;
    const Board& b = board();
    for (const BoardChange& change : result.changes) {
        const CellRef at = change.cell;
        if (at.row < 0 && at.col < 0) continue;
        const BoardCell& cell = at.row >= 0 ? b.Cell(at.row, at.col) : b.AnsCell(at.col);
        if (cell.letter != u' ' && cell.status == RECEPTACLE_NORMAL) {
            effects.Buzz(PuzzleEffects::Haptic::Landed);
            return;
        }
    }
}

void PuzzleHolder::TellLettersInWrongSpot() {
    CallGenericDialog("Sorry...",
                      "You've got " + std::to_string(board().numPlacedAnsLetters - board().numCorrectAnsLetters) +
                          " letters in the wrong spot! (You can use an Inspector to find them!)",
                      "OK", "", GENERIC_INFO_DIALOG, false);
}

// The play has locked the grid; the answer line opens and the game is saved.
void PuzzleHolder::SetQuoteAsCompleted() {
    ActivateAnswerLine(true);
    toolBar.GhostAutoComplete();
    SaveProgress();
}

void PuzzleHolder::ActivateAnswerLine(bool tweenInRiddle) {
    const BoardPalette& pal = palette;
    if (auto* s = view.ansBackground->GetComponent<vl::Sprite>()) s->color = pal.conBlackColor;
    for (ReceptacleTile* cell : view.ansObj)
        if (cell) cell->SetReceptacleColor(vl::Color::White());
    for (vl::GameObject* stripe : view.ansStripeObj)
        if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = pal.stripeColor;
    view.riddleBox->SetActive(true);
    // Upright the riddle shows where the column piles were; they are all spent by now. Once the
    // last letters have landed, the board is laid out again for the answer line (QuoteSolvedInRecord
    // then holds: the record is saved as the quotation completes).
    if (view.pilesUnderRows) {
        view.colBackground->SetActive(false);
        if (tweenInRiddle && !view.answerInPlay) scene()->StartRoutine(0.75f, [this] { scene()->engine().RequestRelayout(); });
    }
    if (view.introText && !view.introUnderToolBar) view.introText->SetActive(false);  // the riddle takes its place
    if (tweenInRiddle) {
        const vl::Vec3 home = view.riddleBox->WorldPosition();
        view.riddleBox->SetWorldPosition({-5, home.y, home.z});
        auto& t = scene()->tweens().MoveTo(view.riddleBox, view.riddleBox->WorldPosition(), home, 0.7f, vl::Ease::OutCubic);
        t.tag = "riddle-fly-in";
    }
}

PuzzleEffects::TileSize PuzzleHolder::SizeOfTheLineInPlay() const {
    if (play.Completion() != QUOTE_COMPLETE || view.ansTileHeight <= 0) return {};
    return {10 * view.ansTileWidth, 10 * view.ansTileHeight};
}

void PuzzleHolder::SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer) {
    effects.SpawnFlyer(startPos, endPos, letterOnFlyer, SizeOfTheLineInPlay());
}

void PuzzleHolder::SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay, const std::string& soundToUse) {
    effects.SpawnPopper(popperPos, letterOnPopper, delay, soundToUse, SizeOfTheLineInPlay());
}
