// Saving and restoring an unfinished puzzle. The record of a puzzle lives under its save prefix:
// the clock, the three power-up flags, and either the grid rows (while the quotation is open) or
// the answer line (once it is complete), each cell as a pair of characters: a state mark and the
// letter. The puzzle's status is IN_PROGRESS exactly while a record exists.
#include <string>

#include "board_view/ReceptacleTile.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "core/PuzzleStatus.h"
#include "core/ScoreKeys.h"
#include "scene_state/GameState.h"
#include "core/Log.h"
#include "core/SaveRecord.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

// A grid has at most six rows; erasing clears every row key a record can hold.
constexpr int kMaxSavedRows = SaveRecord::MAX_SAVED_ROWS;

std::string RowKey(const std::string& prefix, int row) { return prefix + PLACEMENT_SUFFIX + std::to_string(row); }

// The pair of one cell. Grid and answer line differ only for an empty normal cell: "-" in a grid
// row (as a gap), ":" in the answer line.
void AppendPair(std::u16string& out, const ReceptacleTile* cell, bool answerLine) {
    if (!cell) {
        out += u"- ";
        return;
    }
    const char16_t letter = cell->letterPlacedHere;
    if (letter == u' ') {
        out += answerLine ? u": " : u"- ";
        return;
    }
    switch (cell->letterStatus) {
        case RECEPTACLE_WRONG: out += u'x'; break;
        case RECEPTACLE_LOCKED: out += u'*'; break;
        default: out += u':'; break;
    }
    out += letter;
}

std::string PowerupString(const std::array<bool, 3>& used) {
    std::string s;
    for (bool u : used) s += u ? '1' : '0';
    return s;
}

}  // namespace

std::string PuzzleHolder::PuzzleNumToPrefCode(int puzzleNum) {
    return SaveRecord::Prefix(GameState::Current().catalogue, puzzleNum);
}

bool PuzzleHolder::HasSavedProgress() const {
    return HasStoredKey(PuzzleNumToPrefCode(Shared().selectedPuzzleNum) + TIME_ELAPSED_SUFFIX);
}

void PuzzleHolder::OnApplicationPause(bool paused) {
    const auto& ps = Shared();
    // The solved view shows the answer, not the player's game: it is never saved, also while the
    // menu or a prompt is open over it.
    const bool overSolvedView = ps.previousControlMode == SHOWING_ANSWER &&
                                (ps.controlMode == MENU_DIALOG_ACTIVE || ps.controlMode == GENERIC_DIALOG_ACTIVE);
    if (paused && ps.selectedPuzzleNum != -1 && ps.controlMode != SHOWING_ANSWER && !overSolvedView) SaveProgress();
}

void PuzzleHolder::SaveProgress() {
    const int num = Shared().selectedPuzzleNum;
    if (!selectedPuzzle || num < 0) return;
    // A finished puzzle was scored and its record erased; saving again (a pause or a closed
    // window while the victory dialog is up) would bring a solved puzzle back as in progress.
    if (completionStatus == PUZZLE_COMPLETE) return;
    if (numPlacedLetters + numPlacedAnsLetters == 0) {
        EraseProgress();
        return;
    }
    const std::string prefix = PuzzleNumToPrefCode(num);
    selectedPuzzle->status = IN_PROGRESS;
    SavePuzzleKey(num);
    StoreKey(prefix + TIME_ELAPSED_SUFFIX, accumulatedTime);
    StoreKey(prefix + POWERUPS_SUFFIX, PowerupString(powerupsUsed));
    if (completionStatus == QUOTE_INCOMPLETE) {
        DeleteStoredKey(prefix + ANS_PLACEMENT_SUFFIX);
        for (int r = 0; r < numRows; ++r) {
            std::u16string row;
            for (int c = 0; c < numCols; ++c) AppendPair(row, gridObj[r][c], false);
            StoreKey(RowKey(prefix, r), vl::U16ToUtf8(row));
        }
    } else if (completionStatus == QUOTE_COMPLETE) {
        std::u16string line;
        for (int k = 0; k < numAnsCols; ++k) AppendPair(line, ansObj[k], true);
        StoreKey(prefix + ANS_PLACEMENT_SUFFIX, vl::U16ToUtf8(line));
        for (int r = 0; r < kMaxSavedRows; ++r) DeleteStoredKey(RowKey(prefix, r));
    }
    StoreAllUnsavedKeys();
}

void PuzzleHolder::LoadProgress() {
    auto& ps = Shared();
    const std::string prefix = PuzzleNumToPrefCode(ps.selectedPuzzleNum);
    accumulatedTime = RetrieveKeyFloat(prefix + TIME_ELAPSED_SUFFIX);
    if (!(accumulatedTime >= 0)) accumulatedTime = 0;  // a damaged value (negative, NaN) restarts the clock
    ps.lastTime = scene()->Time();
    SetText(timerText, FormatClock(accumulatedTime));

    const bool hasFlags = HasStoredKey(prefix + POWERUPS_SUFFIX);
    const std::string flags = hasFlags ? RetrieveKeyString(prefix + POWERUPS_SUFFIX) : std::string();
    for (size_t i = 0; i < powerupsUsed.size(); ++i) powerupsUsed[i] = i < flags.size() && flags[i] == '1';

    // A saved letter is put back only where the board could have taken it: on a cell that is not
    // fixed, with a copy left in both of its piles (or a clue tile left in its word). A record
    // always passes; one damaged, or written for another version of the puzzle, cannot drive a
    // pile below zero.
    if (HasStoredKey(RowKey(prefix, 0))) {
        completionStatus = QUOTE_INCOMPLETE;
        for (int r = 0; r < numRows; ++r) {
            const std::u16string row = vl::Utf8ToU16(RetrieveKeyString(RowKey(prefix, r)));
            for (int c = 0; c < numCols && 2 * static_cast<size_t>(c) + 1 < row.size(); ++c) {
                const char16_t mark = row[2 * c], letter = row[2 * c + 1];
                int status;
                if (mark == u'*') status = RECEPTACLE_LOCKED;
                else if (mark == u':') status = RECEPTACLE_NORMAL;
                else if (mark == u'x') status = RECEPTACLE_WRONG;
                else continue;
                ReceptacleTile* cell = gridObj[r][c];
                if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || letter == u' ') continue;
                if (!FindAvailableRowLetter(r, letter) || !FindAvailableColLetter(c, letter)) {
                    vl::Log("Saved letter " + vl::U16ToUtf8(letter) + " does not fit Grid row " + std::to_string(r) +
                            " column " + std::to_string(c) + "; left out");
                    continue;
                }
                PlaceLetterAt(r, c, letter, status, false);
            }
        }
        return;
    }

    completionStatus = QUOTE_COMPLETE;
    FillInQuoteAnswers();
    const std::u16string line = vl::Utf8ToU16(RetrieveKeyString(prefix + ANS_PLACEMENT_SUFFIX));
    for (int k = 0; k < numAnsCols && 2 * static_cast<size_t>(k) + 1 < line.size(); ++k) {
        const char16_t mark = line[2 * k], letter = line[2 * k + 1];
        if (mark == u'-') continue;
        ReceptacleTile* cell = ansObj[k];
        if (!cell || cell->letterStatus == RECEPTACLE_LOCKED || letter == u' ') continue;
        if (!FindAvailableAnsLetter(cell->linkedWord, letter)) {
            vl::Log("Saved answer letter " + vl::U16ToUtf8(letter) + " at " + std::to_string(k) + " has no tile; left out");
            continue;
        }
        PlaceAnsLetterAt(k, letter, mark == u'*' ? RECEPTACLE_LOCKED : RECEPTACLE_NORMAL, false, false);
    }
    ActivateAnswerLine(false);
    GhostButton(autoCompleteButton, true);
}

void PuzzleHolder::EraseProgress() {
    const int num = Shared().selectedPuzzleNum;
    if (!selectedPuzzle || num < 0) return;
    selectedPuzzle->status = NOT_IN_PROGRESS;
    SavePuzzleKey(num);
    ErasePuzzleSaveData(PuzzleNumToPrefCode(num));
    StoreAllUnsavedKeys();
}

void PuzzleHolder::ErasePuzzleSaveData(const std::string& puzzIDString) {
    const std::vector<std::string> keys = SaveRecord::Keys(puzzIDString);
    // A value still waiting in the write-back cache would bring the key back at the next flush.
    auto& cache = GameState::Current().progress.keyHash;
    for (const std::string& key : keys) {
        cache.erase(key);
        DeleteStoredKey(key);
    }
    // What waits in the cache (the caller's status of the puzzle, a victory's score and coins)
    // goes into the same save as the deletions: a process killed between two saves would leave a
    // status in progress without its record, or a record without its status.
    StoreAllUnsavedKeys();
    ActiveKeyStore().Save();  // the deletions alone when the cache was empty
}
