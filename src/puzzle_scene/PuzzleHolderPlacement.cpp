// Letter placement: the only code that changes a letter on the board. The board model does the
// placing (piles, counters, the mirror tiles of ringed cells); here its change is drawn, the
// inspector button follows and completion is noticed.
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "puzzle_scene/PuzzleHolder.h"

void PuzzleHolder::PlaceLetterAt(int targetRow, int targetCol, char16_t letterToPlace, CellStatus letterStatus,
                                 bool checkForCompletion) {
    if (targetRow < 0 || targetRow >= numRows || targetCol < 0 || targetCol >= numCols) return;
    if (!gridObj[targetRow][targetCol]) return;  // a gap: callers never aim at one
    ShowBoardChange(board.PlaceLetterAt(targetRow, targetCol, letterToPlace, letterStatus));
    BuzzIfPlayerPlaced(letterToPlace, letterStatus);
    AfterGridChange(checkForCompletion);
}

void PuzzleHolder::AfterGridChange(bool checkForCompletion) {
    if (board.numPlacedLetters > 0)
        NormalButton(inspectorButton);
    else
        GhostButton(inspectorButton, true);

    if (checkForCompletion && board.GridSolved()) SetQuoteAsCompleted();
}

void PuzzleHolder::ShowBoardMove(const BoardMove& move) {
    if (!move.moved || move.changes.empty()) return;
    for (const BoardChange& change : move.changes) ShowBoardChange(change);
    BuzzIfPlayerPlaced(u'*', RECEPTACLE_NORMAL);
    // A move ends with the letter in its new cell, which may be the last one the board needed;
    // a full answer line it leaves wrong raises no message (that is for a dropped tile).
    if (move.changes.back().cell.row >= 0)
        AfterGridChange(true);
    else if (board.AnswerFilled() && board.AnswerSolved())
        SetPuzzleAsCompleted();
}

void PuzzleHolder::ShowBoardChange(const BoardChange& change) {
    const CellRef at = change.cell;
    if (at.row >= 0) {
        if (ReceptacleTile* cell = gridObj[at.row][at.col]) cell->ShowCell(board.Cell(at.row, at.col));
    } else if (at.col >= 0) {
        if (ReceptacleTile* cell = ansObj[at.col]) cell->ShowCell(board.AnsCell(at.col));
    }
    for (const BoardChange::PileRef& p : change.piles) {
        const auto& tiles = p.axis == Axis::Row ? rowLetterObj : colLetterObj;
        tiles[p.line][p.index]->ShowPile(board.Piles(p.axis, p.line)[static_cast<size_t>(p.index)]);
    }
    for (int32_t i : change.clues) ansClueObj[i]->ShowClue(board.Clues()[static_cast<size_t>(i)]);
}

void PuzzleHolder::PlaceAnsLetterAt(int targetCol, char16_t letterToPlace, CellStatus letterStatus, bool wasDropped,
                                    bool checkForCompletion) {
    if (targetCol < 0 || targetCol >= numAnsCols) return;
    if (!ansObj[targetCol]) return;  // a separator
    int fromClue = -1;
    if (wasDropped && selectedClue)
        for (size_t i = 0; i < ansClueObj.size(); ++i)
            if (ansClueObj[i] == selectedClue) fromClue = static_cast<int>(i);
    ShowBoardChange(board.PlaceAnsLetterAt(targetCol, letterToPlace, letterStatus, fromClue));
    BuzzIfPlayerPlaced(letterToPlace, letterStatus);

    if (checkForCompletion && board.AnswerFilled()) {
        if (board.AnswerSolved())
            SetPuzzleAsCompleted();
        else if (wasDropped)
            TellLettersInWrongSpot();
    }
}

void PuzzleHolder::BuzzIfPlayerPlaced(char16_t letter, CellStatus status) {
    // The player's own letters landing; not a take-back, and not the letters a power-up, a
    // restored game or the solved view puts down locked.
    if (playerActing && letter != u' ' && status == RECEPTACLE_NORMAL && game.handOver.controlMode == SOLVING_PUZZLE)
        Buzz(Haptic::Landed);
}

void PuzzleHolder::TellLettersInWrongSpot() {
    CallGenericDialog("Sorry...",
                      "You've got " + std::to_string(board.numPlacedAnsLetters - board.numCorrectAnsLetters) +
                          " letters in the wrong spot! (You can use an Inspector to find them!)",
                      "OK", "", GENERIC_INFO_DIALOG, false);
}

void PuzzleHolder::FillInQuoteAnswers() {
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numCols; ++c) {
            ReceptacleTile* cell = gridObj[r][c];
            if (cell && cell->letterStatus != RECEPTACLE_LOCKED)
                PlaceLetterAt(r, c, selectedPuzzle->puzzleCharArray[r][c], RECEPTACLE_LOCKED, false);
        }
}

void PuzzleHolder::FillInRiddleAnswers() {
    for (int k = 0; k < numAnsCols; ++k) {
        ReceptacleTile* cell = ansObj[k];
        if (cell && cell->letterStatus != RECEPTACLE_LOCKED)
            PlaceAnsLetterAt(k, selectedPuzzle->answerCharArray[k], RECEPTACLE_LOCKED, false, false);
    }
}

void PuzzleHolder::SetQuoteAsCompleted() {
    if (board.completionStatus != QUOTE_INCOMPLETE) return;
    board.completionStatus = QUOTE_COMPLETE;
    FillInQuoteAnswers();
    ActivateAnswerLine(true);
    GhostButton(autoCompleteButton, true);
    SaveProgress();
}

void PuzzleHolder::ActivateAnswerLine(bool tweenInRiddle) {
    const BoardPalette& pal = palette;
    if (auto* s = ansBackground->GetComponent<vl::Sprite>()) s->color = pal.conBlackColor;
    for (ReceptacleTile* cell : ansObj)
        if (cell) cell->SetReceptacleColor(vl::Color::White());
    for (vl::GameObject* stripe : ansStripeObj)
        if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = pal.stripeColor;
    riddleBox->SetActive(true);
    if (tweenInRiddle) {
        const vl::Vec3 home = riddleBox->WorldPosition();
        riddleBox->SetWorldPosition({-5, home.y, home.z});
        auto& t = scene()->tweens().MoveTo(riddleBox, riddleBox->WorldPosition(), home, 0.7f, vl::Ease::OutCubic);
        t.tag = "riddle-fly-in";
    }
}
