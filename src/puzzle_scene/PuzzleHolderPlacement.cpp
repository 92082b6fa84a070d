// Letter placement: the only code that changes a letter on the board. Every placement keeps the
// piles, the counters and the mirror tiles of ringed cells in step and notices completion.
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "platform/GameObject.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "puzzle_scene/PuzzleHolder.h"

void PuzzleHolder::PlaceLetterAt(int targetRow, int targetCol, char16_t letterToPlace, int letterStatus,
                                 bool checkForCompletion) {
    if (targetRow < 0 || targetRow >= numRows || targetCol < 0 || targetCol >= numCols) return;
    ReceptacleTile* cell = gridObj[targetRow][targetCol];
    if (!cell) return;  // a gap: callers never aim at one
    const char16_t old = cell->letterPlacedHere;
    const char16_t sol = selectedPuzzle->puzzleCharArray[targetRow][targetCol];

    if (old != u' ') {
        if (old == sol) --numCorrectLetters;
        UpdateLetterPiles(targetRow, targetCol, old, +1);
        --numPlacedLetters;
    }
    if (letterToPlace == sol) ++numCorrectLetters;
    cell->SetReceptacleAppearance(letterToPlace, letterStatus, cell->ringed);
    if (letterToPlace != u' ') {
        UpdateLetterPiles(targetRow, targetCol, letterToPlace, -1);
        ++numPlacedLetters;
    }
    if (Tile* mirror = ansLinkObj[targetRow][targetCol]) mirror->SetTileAppearance(letterToPlace, 1);

    if (numPlacedLetters > 0)
        NormalButton(inspectorButton);
    else
        GhostButton(inspectorButton, true);

    if (checkForCompletion && numCorrectLetters == numTotalLetters) SetQuoteAsCompleted();
}

void PuzzleHolder::UpdateLetterPiles(int rowNum, int colNum, char16_t letterToFind, int delta) {
    if (Tile* t = ReturnLetterPileFromRow(letterToFind, rowNum)) t->SetTileAppearance(letterToFind, t->sizeOfPile + delta);
    if (Tile* t = ReturnLetterPileFromCol(letterToFind, colNum)) t->SetTileAppearance(letterToFind, t->sizeOfPile + delta);
}

Tile* PuzzleHolder::ReturnLetterPileFromRow(char16_t letter, int row) const {
    if (row < 0 || row >= static_cast<int>(rowLetterObj.size())) return nullptr;
    for (Tile* t : rowLetterObj[row])
        if (t->tileLetter == letter) return t;
    return nullptr;
}

Tile* PuzzleHolder::ReturnLetterPileFromCol(char16_t letter, int col) const {
    if (col < 0 || col >= static_cast<int>(colLetterObj.size())) return nullptr;
    for (Tile* t : colLetterObj[col])
        if (t->tileLetter == letter) return t;
    return nullptr;
}

void PuzzleHolder::PlaceAnsLetterAt(int targetCol, char16_t letterToPlace, int letterStatus, bool wasDropped,
                                    bool checkForCompletion) {
    if (targetCol < 0 || targetCol >= numAnsCols) return;
    ReceptacleTile* cell = ansObj[targetCol];
    if (!cell) return;  // a separator
    const char16_t old = cell->letterPlacedHere;
    const char16_t sol = selectedPuzzle->answerCharArray[targetCol];
    const int w = cell->linkedWord;

    if (old != u' ') {
        if (old == sol) --numCorrectAnsLetters;
        UpdateAnsLetterPiles(targetCol, w, old, +1);
        --numPlacedAnsLetters;
    }
    if (letterToPlace == sol) ++numCorrectAnsLetters;
    cell->SetReceptacleAppearance(letterToPlace, letterStatus, false);
    if (letterToPlace != u' ') ++numPlacedAnsLetters;
    if (wasDropped && selectedClue)
        selectedClue->SetTileAppearance(letterToPlace, selectedClue->sizeOfPile - 1);
    else
        UpdateAnsLetterPiles(targetCol, w, letterToPlace, -1);

    if (checkForCompletion && numPlacedAnsLetters == numTotalAnsLetters) {
        if (numCorrectAnsLetters == numTotalAnsLetters)
            SetPuzzleAsCompleted();
        else if (wasDropped)
            CallGenericDialog("Sorry...",
                              "You've got " + std::to_string(numPlacedAnsLetters - numCorrectAnsLetters) +
                                  " letters in the wrong spot! (You can use an Inspector to find them!)",
                              "OK", "", GENERIC_INFO_DIALOG, false);
    }
}

void PuzzleHolder::UpdateAnsLetterPiles(int /*colNum*/, int word, char16_t letterToFind, int delta) {
    for (Tile* t : ansClueObj) {
        if (t->tileLetter != letterToFind || t->myWord != word) continue;
        if ((delta > 0 && t->sizeOfPile <= 0) || (delta < 0 && t->sizeOfPile > 0)) {
            t->SetTileAppearance(letterToFind, t->sizeOfPile + delta);
            return;
        }
    }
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
    if (completionStatus != QUOTE_INCOMPLETE) return;
    completionStatus = QUOTE_COMPLETE;
    FillInQuoteAnswers();
    ActivateAnswerLine(true);
    GhostButton(autoCompleteButton, true);
    SaveProgress();
}

void PuzzleHolder::ActivateAnswerLine(bool tweenInRiddle) {
    const auto& pal = Shared();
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
