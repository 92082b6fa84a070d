// Saving and restoring an unfinished puzzle. The record of a puzzle lives under its save prefix:
// the clock, the three power-up flags, and either the grid rows (while the quotation is open) or
// the answer line (once it is complete), written from the board and read back into it by
// SaveRecord. The puzzle's status is IN_PROGRESS exactly while a record exists.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "core/PuzzleStatus.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "scene_state/GameState.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

// A grid has at most six rows; erasing clears every row key a record can hold.
constexpr int kMaxSavedRows = SaveRecord::MAX_SAVED_ROWS;

std::string RowKey(const std::string& prefix, int row) { return prefix + PLACEMENT_SUFFIX + std::to_string(row); }

}  // namespace

std::string PuzzleHolder::PuzzleNumToPrefCode(const CatalogueState& catalogue, int puzzleNum) {
    return SaveRecord::Prefix(catalogue, puzzleNum);
}

std::string PuzzleHolder::PuzzleNumToPrefCode(int puzzleNum) const { return PuzzleNumToPrefCode(game.catalogue, puzzleNum); }

bool PuzzleHolder::HasSavedProgress() const {
    const std::string prefix = PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum);
    return HasStoredKey(game.progress, prefix + TIME_ELAPSED_SUFFIX);
}

bool PuzzleHolder::QuoteSolvedInRecord() const {
    const std::string prefix = PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum);
    return HasSavedProgress() && !HasStoredKey(game.progress, RowKey(prefix, 0)) &&
           HasStoredKey(game.progress, prefix + ANS_PLACEMENT_SUFFIX);
}

void PuzzleHolder::OnApplicationPause(bool paused) {
    const auto& handOver = game.handOver;
    // The solved view shows the answer, not the player's game: it is never saved, also while the
    // menu or a prompt is open over it.
    const bool overSolvedView = handOver.previousControlMode == SHOWING_ANSWER &&
                                (handOver.controlMode == MENU_DIALOG_ACTIVE || handOver.controlMode == GENERIC_DIALOG_ACTIVE);
    if (paused && handOver.selectedPuzzleNum != -1 && handOver.controlMode != SHOWING_ANSWER && !overSolvedView) SaveProgress();
}

void PuzzleHolder::SaveProgress() {
    const int num = game.handOver.selectedPuzzleNum;
    if (!selectedPuzzle || num < 0) return;
    // A finished puzzle was scored and its record erased; saving again (a pause or a closed
    // window while the victory dialog is up) would bring a solved puzzle back as in progress.
    if (board.completionStatus == PUZZLE_COMPLETE) return;
    if (board.numPlacedLetters + board.numPlacedAnsLetters == 0) {
        EraseProgress();
        return;
    }
    ProgressState& progress = game.progress;
    const std::string prefix = PuzzleNumToPrefCode(num);
    selectedPuzzle->status = IN_PROGRESS;
    SavePuzzleKey(game, num);
    StoreKey(progress, prefix + TIME_ELAPSED_SUFFIX, accumulatedTime);
    StoreKey(progress, prefix + POWERUPS_SUFFIX, SaveRecord::PowerupFlags(powerupsUsed));
    if (board.completionStatus == QUOTE_INCOMPLETE) {
        DeleteStoredKey(progress, prefix + ANS_PLACEMENT_SUFFIX);
        for (int r = 0; r < numRows; ++r)
            StoreKey(progress, RowKey(prefix, r), vl::U16ToUtf8(SaveRecord::GridRow(board, r)));
    } else if (board.completionStatus == QUOTE_COMPLETE) {
        StoreKey(progress, prefix + ANS_PLACEMENT_SUFFIX, vl::U16ToUtf8(SaveRecord::AnswerLine(board)));
        for (int r = 0; r < kMaxSavedRows; ++r) DeleteStoredKey(progress, RowKey(prefix, r));
    }
    StoreAllUnsavedKeys(progress);
}

void PuzzleHolder::LoadProgress() {
    auto& handOver = game.handOver;
    const ProgressState& progress = game.progress;
    const std::string prefix = PuzzleNumToPrefCode(handOver.selectedPuzzleNum);
    accumulatedTime = RetrieveKeyFloat(progress, prefix + TIME_ELAPSED_SUFFIX);
    if (!(accumulatedTime >= 0)) accumulatedTime = 0;  // a damaged value (negative, NaN) restarts the clock
    lastTime = scene()->Time();
    SetText(timerText, FormatClock(accumulatedTime));

    const bool hasFlags = HasStoredKey(progress, prefix + POWERUPS_SUFFIX);
    const std::string flags = hasFlags ? RetrieveKeyString(progress, prefix + POWERUPS_SUFFIX) : std::string();
    powerupsUsed = SaveRecord::ReadPowerupFlags(flags);

    // The record's letters go back only where the board could have taken them (SaveRecord).
    if (HasStoredKey(progress, RowKey(prefix, 0))) {
        board.completionStatus = QUOTE_INCOMPLETE;
        bool placed = false;
        for (int r = 0; r < numRows; ++r)
            for (const BoardChange& change :
                 SaveRecord::RestoreGridRow(board, r, vl::Utf8ToU16(RetrieveKeyString(progress, RowKey(prefix, r))))) {
                ShowBoardChange(change);
                placed = true;
            }
        if (placed) {
            if (board.numPlacedLetters > 0)
                NormalButton(inspectorButton);
            else
                GhostButton(inspectorButton, true);
        }
        return;
    }

    board.completionStatus = QUOTE_COMPLETE;
    FillInQuoteAnswers();
    for (const BoardChange& change :
         SaveRecord::RestoreAnswerLine(board,
                                       vl::Utf8ToU16(RetrieveKeyString(progress, prefix + ANS_PLACEMENT_SUFFIX))))
        ShowBoardChange(change);
    ActivateAnswerLine(false);
    GhostButton(autoCompleteButton, true);
}

void PuzzleHolder::EraseProgress() {
    const int num = game.handOver.selectedPuzzleNum;
    if (!selectedPuzzle || num < 0) return;
    selectedPuzzle->status = NOT_IN_PROGRESS;
    SavePuzzleKey(game, num);
    ErasePuzzleSaveData(PuzzleNumToPrefCode(num));
    StoreAllUnsavedKeys(game.progress);
}

void PuzzleHolder::ErasePuzzleSaveData(const std::string& puzzIDString) {
    const std::vector<std::string> keys = SaveRecord::Keys(puzzIDString);
    // A value still waiting in the write-back cache would bring the key back at the next flush.
    ProgressState& progress = game.progress;
    for (const std::string& key : keys) {
        progress.keyHash.erase(key);
        DeleteStoredKey(progress, key);
    }
    // What waits in the cache (the caller's status of the puzzle, a victory's score and coins)
    // goes into the same save as the deletions: a process killed between two saves would leave a
    // status in progress without its record, or a record without its status.
    StoreAllUnsavedKeys(progress);
    ActiveKeyStore(progress).Save();  // the deletions alone when the cache was empty
}
