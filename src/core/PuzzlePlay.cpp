#include "core/PuzzlePlay.h"

#include <algorithm>

#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "core/PuzzleStatus.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "core/Text.h"

namespace {

std::string RowKey(const std::string& prefix, int32_t row) { return prefix + PLACEMENT_SUFFIX + std::to_string(row); }

}  // namespace

bool PlayResult::Has(PlayEvent e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

int32_t PuzzlePlay::CostOf(Powerup p) {
    switch (p) {
        case Powerup::HINT: return HINT_COST;
        case Powerup::INSPECTOR: return INSP_COST;
        case Powerup::AUTOCOMPLETE: return AUTO_COST;
    }
    return 0;
}

PuzzlePlay::PuzzlePlay(const PuzzleData& expanded, bool earnsNoCoins)
    : board_(expanded), difficulty_(expanded.puzzleDiff), solvedBefore_(expanded.score != 0 || earnsNoCoins) {
    history_.Restart(board_);
}

void PuzzlePlay::AddSeconds(float seconds) {
    if (Completion() != PUZZLE_COMPLETE) seconds_ += seconds;
}

// ---- Placing, and what it completes ----

void PuzzlePlay::Place(PlayResult& r, CellRef cell, char16_t letter, CellStatus status) {
    r.changes.push_back(board_.PlaceLetterAt(cell.row, cell.col, letter, status));
}

void PuzzlePlay::PlaceAns(PlayResult& r, int32_t k, char16_t letter, CellStatus status, int32_t fromClue) {
    r.changes.push_back(board_.PlaceAnsLetterAt(k, letter, status, fromClue));
}

void PuzzlePlay::CheckGrid(PlayResult& r) {
    if (Completion() == QUOTE_INCOMPLETE && board_.GridSolved()) CompleteQuote(r);
}

void PuzzlePlay::CheckAnswer(PlayResult& r, bool reportWrongSpot) {
    if (!board_.AnswerFilled()) return;
    if (board_.AnswerSolved())
        CompletePuzzle(r);
    else if (reportWrongSpot)
        r.Add(PlayEvent::LETTERS_IN_WRONG_SPOT);
}

void PuzzlePlay::CompleteQuote(PlayResult& r) {
    board_.SetCompletion(QUOTE_COMPLETE);
    FillInQuoteAnswers(r);
    r.Add(PlayEvent::QUOTE_COMPLETE);
}

// The whole quotation turns locked; a right letter is put back in place, with no net change.
void PuzzlePlay::FillInQuoteAnswers(PlayResult& r) {
    for (int32_t row = 0; row < board_.Rows(); ++row)
        for (int32_t col = 0; col < board_.Cols(); ++col)
            if (board_.IsCell(row, col) && board_.Cell(row, col).status != RECEPTACLE_LOCKED)
                Place(r, {row, col}, board_.Cell(row, col).solution, RECEPTACLE_LOCKED);
}

void PuzzlePlay::FillInRiddleAnswers(PlayResult& r) {
    for (int32_t k = 0; k < board_.AnsCols(); ++k)
        if (board_.IsAnsCell(k) && board_.AnsCell(k).status != RECEPTACLE_LOCKED)
            PlaceAns(r, k, board_.AnsCell(k).solution, RECEPTACLE_LOCKED);
}

void PuzzlePlay::CompletePuzzle(PlayResult& r) {
    if (Completion() != QUOTE_COMPLETE) return;
    board_.SetCompletion(PUZZLE_COMPLETE);
    // The clock stops at whole seconds, so the time shown is the time scored.
    score_.seconds = static_cast<int32_t>(std::min(seconds_, 1.0e9f));
    seconds_ = static_cast<float>(score_.seconds);
    const int32_t letters = board_.numTotalLetters + board_.numTotalAnsLetters;
    score_.performance = PuzzleScoring::Performance(score_.seconds, letters);
    score_.stars = PuzzleScoring::StarsFor(score_.performance);
    score_.coinsEarned = solvedBefore_ ? 0 : PuzzleScoring::CoinsPaid(score_.performance, difficulty_);
    board_.LockAnswerLine();
    r.Add(PlayEvent::PUZZLE_COMPLETE);
}

void PuzzlePlay::Pay(PlayResult& r, Powerup p) {
    r.coinsSpent += CostOf(p);
    coinsSpent_ += CostOf(p);
    powerupsUsed_[static_cast<size_t>(p)] = true;
}

bool PuzzlePlay::Fits(CellRef cell, char16_t letter, int32_t fromClue) const {
    if (letter == u' ') return false;
    if (cell.row >= 0) {
        if (Completion() != QUOTE_INCOMPLETE || !board_.IsCell(cell.row, cell.col)) return false;
        if (board_.Cell(cell.row, cell.col).status == RECEPTACLE_LOCKED) return false;
        return board_.AvailablePile(Axis::Row, cell.row, letter) >= 0 &&
               board_.AvailablePile(Axis::Column, cell.col, letter) >= 0;
    }
    if (Completion() != QUOTE_COMPLETE || !board_.IsAnsCell(cell.col)) return false;
    const BoardCell& target = board_.AnsCell(cell.col);
    if (target.status == RECEPTACLE_LOCKED) return false;
    if (fromClue < 0) return board_.AvailableClue(target.word, letter) >= 0;
    if (fromClue >= static_cast<int32_t>(board_.Clues().size())) return false;
    const ClueTile& tile = board_.Clues()[static_cast<size_t>(fromClue)];
    return tile.letter == letter && tile.word == target.word && tile.size > 0;
}

// ---- The player's letters ----

PlayResult PuzzlePlay::DropNow(CellRef cell, char16_t letter, int32_t fromClue) {
    PlayResult r;
    r.target = cell;
    if (!Fits(cell, letter, fromClue)) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    if (cell.row >= 0) {
        Place(r, cell, letter, RECEPTACLE_NORMAL);
        CheckGrid(r);
    } else {
        PlaceAns(r, cell.col, letter, RECEPTACLE_NORMAL, fromClue);
        CheckAnswer(r, fromClue >= 0);
    }
    return r;
}

PlayResult PuzzlePlay::TapNow(Axis axis, int32_t line, char16_t letter) {
    PlayResult r;
    const bool rows = axis == Axis::Row;
    const Axis across = rows ? Axis::Column : Axis::Row;
    if (Completion() != QUOTE_INCOMPLETE || board_.AvailablePile(axis, line, letter) < 0) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    const int32_t length = rows ? board_.Cols() : board_.Rows();
    for (int32_t i = 0; i < length; ++i) {
        const CellRef cell = rows ? CellRef{line, i} : CellRef{i, line};
        if (!board_.IsCell(cell.row, cell.col) || board_.Cell(cell.row, cell.col).letter != u' ') continue;
        r.target = cell;
        if (board_.AvailablePile(across, i, letter) < 0) {
            r.Add(PlayEvent::NO_COPY_ACROSS);
            return r;
        }
        Place(r, cell, letter, RECEPTACLE_NORMAL);
        CheckGrid(r);
        return r;
    }
    r.Add(PlayEvent::REFUSED);  // the line is full
    return r;
}

PlayResult PuzzlePlay::TapClueNow(int32_t clue) {
    PlayResult r;
    if (Completion() != QUOTE_COMPLETE || clue < 0 || clue >= static_cast<int32_t>(board_.Clues().size())) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    const ClueTile& tile = board_.Clues()[static_cast<size_t>(clue)];
    const CellRef spot = board_.FirstEmptyAnsCell(tile.word);
    if (spot.col < 0) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    return Drop(spot, tile.letter, clue);
}

PlayResult PuzzlePlay::MoveNow(CellRef from, CellRef to) {
    PlayResult r;
    r.target = to;
    const bool inPlay = from.row >= 0 ? Completion() == QUOTE_INCOMPLETE : Completion() == QUOTE_COMPLETE;
    if (inPlay && to.col >= 0) r.move = board_.MoveLetter(from, to);
    if (!r.move.moved) {
        PlayResult back = TakeBack(from);
        back.target = to;
        return back;
    }
    r.changes = r.move.changes;
    // The letter's new cell may be the last one the board needed; a full answer line it leaves
    // wrong raises no message (that is for a dropped tile).
    if (from.row >= 0)
        CheckGrid(r);
    else
        CheckAnswer(r, false);
    return r;
}

PlayResult PuzzlePlay::TakeBackNow(CellRef cell) {
    PlayResult r;
    r.target = cell;
    const bool grid = cell.row >= 0;
    const bool exists = grid ? board_.IsCell(cell.row, cell.col) : board_.IsAnsCell(cell.col);
    const bool inPlay = grid ? Completion() == QUOTE_INCOMPLETE : Completion() == QUOTE_COMPLETE;
    const BoardCell* at = exists ? (grid ? &board_.Cell(cell.row, cell.col) : &board_.AnsCell(cell.col)) : nullptr;
    if (!inPlay || !at || at->status == RECEPTACLE_LOCKED) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    if (grid)
        Place(r, cell, u' ', RECEPTACLE_NORMAL);
    else
        PlaceAns(r, cell.col, u' ', RECEPTACLE_NORMAL);
    return r;
}

// ---- Power-ups ----

PlayResult PuzzlePlay::HintNow(int32_t balance) {
    PlayResult r;
    if (Completion() == PUZZLE_COMPLETE) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    if (!CanAfford(Powerup::HINT, balance)) {
        r.Add(PlayEvent::NOT_ENOUGH_COINS);
        return r;
    }
    if (Completion() == QUOTE_COMPLETE) {
        const CellRef spot = board_.FirstEmptyAnsCell();
        if (spot.col < 0) {
            r.Add(PlayEvent::NOTHING_FOUND);
            return r;
        }
        r.target = spot;
        Pay(r, Powerup::HINT);
        const int32_t k = spot.col;
        PlaceAns(r, k, u' ', RECEPTACLE_NORMAL);
        const char16_t letter = board_.AnsCell(k).solution;
        const int32_t word = board_.AnsCell(k).word;
        if (board_.AvailableClue(word, letter) < 0) {
            // The word's own tiles of the letter are all in use, so a wrong copy stands in this
            // word; freeing one in another word would give that word's tile back, not this one's.
            const int32_t wrong = board_.WrongAnsCopy(letter, word);
            if (wrong >= 0) PlaceAns(r, wrong, u' ', RECEPTACLE_NORMAL);
        }
        PlaceAns(r, k, letter, RECEPTACLE_LOCKED);
        CheckAnswer(r, false);
        return r;
    }
    const CellRef spot = board_.FirstEmptyCell();
    if (spot.row < 0) {
        r.Add(PlayEvent::NOTHING_FOUND);
        return r;
    }
    r.target = spot;
    Place(r, spot, u' ', RECEPTACLE_NORMAL);
    const char16_t letter = board_.Cell(spot.row, spot.col).solution;
    // With the row's (or column's) copies all used, a wrong copy in that row (column) holds one.
    for (Axis axis : {Axis::Row, Axis::Column}) {
        const CellRef wrong = board_.CopyToFree(axis, axis == Axis::Row ? spot.row : spot.col, letter);
        if (wrong.row >= 0) Place(r, wrong, u' ', RECEPTACLE_NORMAL);
    }
    Place(r, spot, letter, RECEPTACLE_LOCKED);
    Pay(r, Powerup::HINT);
    CheckGrid(r);
    return r;
}

PlayResult PuzzlePlay::InspectNow(int32_t balance) {
    PlayResult r;
    if (Completion() == PUZZLE_COMPLETE || board_.numPlacedLetters == 0) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    if (!CanAfford(Powerup::INSPECTOR, balance)) {
        r.Add(PlayEvent::NOT_ENOUGH_COINS);
        return r;
    }
    r.marked = board_.InspectorMarks(&r.alreadyMarked);
    for (const CellRef& m : r.marked) {
        board_.MarkWrong(m);
        BoardChange change;
        change.cell = m;
        change.oldLetter = m.row >= 0 ? board_.Cell(m.row, m.col).letter : board_.AnsCell(m.col).letter;
        r.changes.push_back(change);
    }
    // The look costs the same whatever it finds.
    Pay(r, Powerup::INSPECTOR);
    if (r.marked.empty()) r.Add(PlayEvent::NOTHING_FOUND);
    return r;
}

PlayResult PuzzlePlay::AutoCompleteNow(int32_t balance) {
    PlayResult r;
    if (Completion() != QUOTE_INCOMPLETE) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    if (!CanAfford(Powerup::AUTOCOMPLETE, balance)) {
        r.Add(PlayEvent::NOT_ENOUGH_COINS);
        return r;
    }
    for (const ForcedLetter& f : board_.ForcedLetters()) {
        // Each letter placed uses up copies, so every later one is checked against the piles as
        // they stand by then (a completed quotation leaves none).
        if (board_.AvailablePile(Axis::Row, f.row, f.letter) < 0 || board_.AvailablePile(Axis::Column, f.col, f.letter) < 0)
            continue;
        r.placed.push_back(f);
        Place(r, {f.row, f.col}, f.letter, RECEPTACLE_LOCKED);
        CheckGrid(r);
    }
    if (r.placed.empty())
        r.Add(PlayEvent::NOTHING_FOUND);
    else
        Pay(r, Powerup::AUTOCOMPLETE);
    return r;
}

PlayResult PuzzlePlay::ShowSolutionNow() {
    PlayResult r;
    FillInQuoteAnswers(r);
    FillInRiddleAnswers(r);
    return r;
}

// ---- The save record ----

bool PuzzlePlay::HasRecord(const ProgressState& progress, const std::string& prefix) {
    return HasStoredKey(progress, prefix + TIME_ELAPSED_SUFFIX);
}

void PuzzlePlay::Save(Session& session, int32_t puzzleNum) const {
    if (puzzleNum < 0 || puzzleNum >= static_cast<int32_t>(session.catalogue.puzzles.size())) return;
    // A finished puzzle was scored and its record erased; saving again (a pause or a closed
    // window while the victory dialog is up) would bring a solved puzzle back as in progress.
    if (Completion() == PUZZLE_COMPLETE) return;
    if (board_.numPlacedLetters + board_.numPlacedAnsLetters == 0) {
        Erase(session, puzzleNum);
        return;
    }
    ProgressState& progress = session.progress;
    const std::string prefix = SaveRecord::Prefix(session.catalogue, puzzleNum);
    session.catalogue.puzzles[static_cast<size_t>(puzzleNum)].status = IN_PROGRESS;
    SavePuzzleKey(session, puzzleNum);
    StoreKey(progress, prefix + TIME_ELAPSED_SUFFIX, seconds_);
    StoreKey(progress, prefix + POWERUPS_SUFFIX, SaveRecord::PowerupFlags(powerupsUsed_));
    if (Completion() == QUOTE_INCOMPLETE) {
        DeleteStoredKey(progress, prefix + ANS_PLACEMENT_SUFFIX);
        for (int32_t r = 0; r < board_.Rows(); ++r)
            StoreKey(progress, RowKey(prefix, r), vl::U16ToUtf8(SaveRecord::GridRow(board_, r)));
    } else {
        StoreKey(progress, prefix + ANS_PLACEMENT_SUFFIX, vl::U16ToUtf8(SaveRecord::AnswerLine(board_)));
        for (int32_t r = 0; r < SaveRecord::MAX_SAVED_ROWS; ++r) DeleteStoredKey(progress, RowKey(prefix, r));
    }
    StoreAllUnsavedKeys(progress);
}

PlayResult PuzzlePlay::LoadNow(const ProgressState& progress, const std::string& prefix) {
    PlayResult r;
    seconds_ = RetrieveKeyFloat(progress, prefix + TIME_ELAPSED_SUFFIX);
    if (!(seconds_ >= 0)) seconds_ = 0;  // a damaged value (negative, NaN) restarts the clock
    const bool hasFlags = HasStoredKey(progress, prefix + POWERUPS_SUFFIX);
    powerupsUsed_ = SaveRecord::ReadPowerupFlags(hasFlags ? RetrieveKeyString(progress, prefix + POWERUPS_SUFFIX) : "");

    // The record's letters go back only where the board could have taken them (SaveRecord).
    if (HasStoredKey(progress, RowKey(prefix, 0))) {
        board_.SetCompletion(QUOTE_INCOMPLETE);
        for (int32_t row = 0; row < board_.Rows(); ++row)
            for (BoardChange& c :
                 SaveRecord::RestoreGridRow(board_, row, vl::Utf8ToU16(RetrieveKeyString(progress, RowKey(prefix, row)))))
                r.changes.push_back(std::move(c));
        return r;
    }
    // No grid rows: the record is of the answer line, the quotation complete.
    CompleteQuote(r);
    for (BoardChange& c :
         SaveRecord::RestoreAnswerLine(board_, vl::Utf8ToU16(RetrieveKeyString(progress, prefix + ANS_PLACEMENT_SUFFIX))))
        r.changes.push_back(std::move(c));
    return r;
}

void PuzzlePlay::Erase(Session& session, int32_t puzzleNum) {
    if (puzzleNum < 0 || puzzleNum >= static_cast<int32_t>(session.catalogue.puzzles.size())) return;
    ProgressState& progress = session.progress;
    session.catalogue.puzzles[static_cast<size_t>(puzzleNum)].status = NOT_IN_PROGRESS;
    SavePuzzleKey(session, puzzleNum);
    // A value still waiting in the write-back cache would bring the key back at the next flush.
    for (const std::string& key : SaveRecord::Keys(SaveRecord::Prefix(session.catalogue, puzzleNum))) {
        progress.keyHash.erase(key);
        DeleteStoredKey(progress, key);
    }
    // What waits in the cache (the puzzle's status, a victory's score and coins) goes into the
    // same save as the deletions: a process killed between two saves would leave a status in
    // progress without its record, or a record without its status.
    StoreAllUnsavedKeys(progress);
    ActiveKeyStore(progress).Save();  // the deletions alone when the cache was empty
}

// ---- Undo and redo ----
// Every operation is one step of the history, made by the operation's own placements; what
// cannot be undone (coins spent on a power-up, the grid locking, the solution, a game read back or
// the solved view shown) starts the history afresh from the board as it stands.

PlayResult PuzzlePlay::Drop(CellRef cell, char16_t letter, int32_t fromClue) { return Track(DropNow(cell, letter, fromClue)); }
PlayResult PuzzlePlay::Tap(Axis axis, int32_t line, char16_t letter) { return Track(TapNow(axis, line, letter)); }
PlayResult PuzzlePlay::TapClue(int32_t clue) { return Track(TapClueNow(clue)); }
PlayResult PuzzlePlay::Move(CellRef from, CellRef to) { return Track(MoveNow(from, to)); }
PlayResult PuzzlePlay::TakeBack(CellRef cell) { return Track(TakeBackNow(cell)); }
PlayResult PuzzlePlay::Hint(int32_t balance) { return Track(HintNow(balance)); }
PlayResult PuzzlePlay::Inspect(int32_t balance) { return Track(InspectNow(balance)); }
PlayResult PuzzlePlay::AutoComplete(int32_t balance) { return Track(AutoCompleteNow(balance)); }
PlayResult PuzzlePlay::ShowSolution() { return Afresh(ShowSolutionNow()); }
PlayResult PuzzlePlay::Load(const ProgressState& progress, const std::string& prefix) {
    return Afresh(LoadNow(progress, prefix));
}

PlayResult PuzzlePlay::Track(PlayResult r) {
    if (r.coinsSpent > 0 || r.Has(PlayEvent::QUOTE_COMPLETE) || r.Has(PlayEvent::PUZZLE_COMPLETE) ||
        powerupsUsed_ != historyPowerups_ || Completion() != historyCompletion_) {
        history_.Restart(board_);
    } else {
        history_.Notice(board_);
    }
    historyPowerups_ = powerupsUsed_;
    historyCompletion_ = Completion();
    return r;
}

PlayResult PuzzlePlay::Afresh(PlayResult r) {
    history_.Restart(board_);
    historyPowerups_ = powerupsUsed_;
    historyCompletion_ = Completion();
    return r;
}

PlayResult PuzzlePlay::Undo() { return FromHistory(history_.Undo(board_)); }

PlayResult PuzzlePlay::Redo() { return FromHistory(history_.Redo(board_)); }

PlayResult PuzzlePlay::FromHistory(std::vector<BoardChange> changes) {
    PlayResult r;
    if (changes.empty()) {
        r.Add(PlayEvent::REFUSED);
        return r;
    }
    r.changes = std::move(changes);
    r.target = r.changes.back().cell;
    // The same rules of completion as a move: the grid's last right letter locks it, a right
    // answer line solves the puzzle, and a full wrong one raises nothing.
    if (Completion() == QUOTE_INCOMPLETE)
        CheckGrid(r);
    else if (Completion() == QUOTE_COMPLETE)
        CheckAnswer(r, false);
    if (Completion() != historyCompletion_) {
        history_.Restart(board_);
        historyCompletion_ = Completion();
    }
    return r;
}
