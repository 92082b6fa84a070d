#pragma once
// PuzzlePlay: one puzzle being played, as one value: the board (letters, piles, counters), the
// clock's seconds, the power-ups used, where completion stands, and the coins the play spent on
// power-ups and earned by its solution. Every change a player makes goes through one of its
// operations (Drop, Tap, Move, TakeBack, Hint, Inspect, AutoComplete); each returns the board
// changes in the order they were made and the events they caused, so a front end draws the
// changes and answers the events (a dialog, a sound, the victory) and decides no rule itself.
// Completion is written here and nowhere else: the last right grid letter completes the quotation
// (the grid is locked, the answer line opens), the last right answer letter the puzzle (the clock
// stops at whole seconds, stars and coins are counted). The coin balance stays with the caller
// (it outlives the play): a power-up is given it and says what it costs, never more than it.
// The save record of an unfinished puzzle (SaveRecord) is written from the value and read into it.
// Copying the value copies the whole play, so a front end built anew (a turned screen) draws the
// same game from the copy.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/PlayHistory.h"

class PuzzleData;
class Session;
struct ProgressState;

// The power-ups, as indexes of the flags of those used.
enum class Powerup : int32_t {
    HINT = 0,
    INSPECTOR = 1,
    AUTOCOMPLETE = 2,
};

// What an operation caused beside its board changes.
enum class PlayEvent : int32_t {
    QUOTE_COMPLETE,         // the grid came right: it is locked (the fill-in is among the changes)
    PUZZLE_COMPLETE,        // the answer line came right: the clock stopped, stars and coins counted
    LETTERS_IN_WRONG_SPOT,  // a tile dropped from the answer clues filled the line, not all right
    NOT_ENOUGH_COINS,       // the power-up costs more than the balance: nothing happened
    NOTHING_FOUND,          // the power-up found nothing to do
    NO_COPY_ACROSS,         // a tapped tile's first empty cell has no copy left in its other line
    REFUSED,                // the operation could not be made: nothing changed
};

// What one operation did.
struct PlayResult {
    std::vector<BoardChange> changes;  // in the order made
    std::vector<PlayEvent> events;
    int32_t coinsSpent = 0;           // to take from the balance
    // The cell the operation aimed at: the hint's cell, a tapped tile's cell (also the one that
    // refused it), the target of a move, the cell a drop or take-back changed.
    CellRef target;
    std::vector<CellRef> marked;      // the inspector's new marks, column by column
    int32_t alreadyMarked = 0;        // the inspector's marks from before (quotation only)
    std::vector<ForcedLetter> placed;  // the letters auto-complete placed, in order
    BoardMove move;                   // a move: what moved where; moved false when it was a take-back

    bool Has(PlayEvent e) const;
    void Add(PlayEvent e) { events.push_back(e); }
};

// The score of a solved puzzle, counted once, when the puzzle completes.
struct PlayScore {
    int32_t seconds = 0;      // the stopped clock
    int32_t performance = 0;  // PuzzleScoring::Performance
    int32_t stars = 0;
    int32_t coinsEarned = 0;  // 0 for a puzzle solved before
};

class PuzzlePlay {
public:
    static constexpr int32_t HINT_COST = 5;
    static constexpr int32_t INSP_COST = 10;
    static constexpr int32_t AUTO_COST = 15;
    static int32_t CostOf(Powerup p);

    PuzzlePlay() = default;
    // A fresh play of an expanded puzzle record: its difficulty and whether it was solved before
    // (which decides the coins a solution earns) are read now. A puzzle that `earnsNoCoins` (one
    // a player made or was sent) counts no coins however it is solved.
    explicit PuzzlePlay(const PuzzleData& expanded, bool earnsNoCoins = false);

    const Board& board() const { return board_; }
    CompletionStatus Completion() const { return board_.Completion(); }
    float Seconds() const { return seconds_; }
    const std::array<bool, 3>& PowerupsUsed() const { return powerupsUsed_; }
    bool Used(Powerup p) const { return powerupsUsed_[static_cast<size_t>(p)]; }
    int32_t CoinsSpent() const { return coinsSpent_; }
    int32_t CoinsEarned() const { return score_.coinsEarned; }
    const PlayScore& Score() const { return score_; }  // all zero until the puzzle completes
    bool CanAfford(Powerup p, int32_t balance) const { return balance >= CostOf(p); }

    // The clock runs on by `seconds` (a front end adds the time it was running); a solved puzzle's
    // clock stands still.
    void AddSeconds(float seconds);

    // A letter from a pile (grid cell) or a clue tile (answer cell) put into `cell`, replacing the
    // letter there. Refused for a locked cell or one that is no cell, when the piles have no copy
    // of the letter left (both of a grid cell's piles; on the answer line tile `fromClue`, or with
    // -1 any waiting tile of the cell's word), and on the part of the board not in play. fromClue
    // -1 is a typed letter: a line it leaves full but wrong raises no wrong-spot event.
    PlayResult Drop(CellRef cell, char16_t letter, int32_t fromClue = -1);
    // A pile tile of `line` tapped: its letter goes to the line's first empty cell, provided the
    // line across that cell still has a copy (else NO_COPY_ACROSS names the cell).
    PlayResult Tap(Axis axis, int32_t line, char16_t letter);
    // A clue tile tapped: its letter goes to the first empty answer cell of its word.
    PlayResult TapClue(int32_t clue);
    // A placed letter dragged to `to` (Board::MoveLetter); when the board refuses the move, or
    // `to` is no cell (col -1), the letter goes back to its piles instead.
    PlayResult Move(CellRef from, CellRef to);
    // The letter of a cell back to its piles.
    PlayResult TakeBack(CellRef cell);
    // One right letter, locked, in the first empty cell (of the answer line once the quotation is
    // complete), freeing first the wrong copy that holds the letter's last copy; NOTHING_FOUND and
    // free when no cell is empty.
    PlayResult Hint(int32_t balance);
    // Marks the wrongly placed letters; costs the same whatever it finds (NOTHING_FOUND: none new).
    PlayResult Inspect(int32_t balance);
    // Places, locked, every grid letter the piles force into one cell; free when it places none.
    PlayResult AutoComplete(int32_t balance);
    // The solved view: every letter right and locked; the completion stays as it was.
    PlayResult ShowSolution();

    // ---- Undo and redo: the player's steps, one at a time (PlayHistory, in memory only) ----
    // Each operation above is a step; a power-up that spent coins, the grid locking, the solution,
    // a game read back and the solved view start the history afresh, so undo stops there. Undo and
    // Redo put a step's cells back (or again) and complete what came right as a move does; with
    // nothing to undo or redo they change nothing and report REFUSED.
    PlayResult Undo();
    PlayResult Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    size_t UndoSteps() const { return history_.UndoSteps(); }
    size_t RedoSteps() const { return history_.RedoSteps(); }

    // ---- The save record (SaveRecord) under the puzzle's save prefix ----
    static bool HasRecord(const ProgressState& progress, const std::string& prefix);
    // Writes the record of an unfinished play, marks the puzzle in progress and saves the store;
    // a play with no letter placed erases its record instead, a solved one writes nothing.
    void Save(Session& session, int32_t puzzleNum) const;
    // Reads the record into this fresh play: the clock (a damaged value restarts it), the
    // power-ups, and the grid rows or, once the quotation was complete, the locked grid and the
    // answer line. Returns the board changes (with QUOTE_COMPLETE for a record of the answer line).
    PlayResult Load(const ProgressState& progress, const std::string& prefix);
    // Removes the record (also what waits for it in the write-back cache), marks the puzzle not in
    // progress and saves the store with whatever else waits in the cache.
    static void Erase(Session& session, int32_t puzzleNum);

private:
    PlayResult DropNow(CellRef cell, char16_t letter, int32_t fromClue);
    PlayResult TapNow(Axis axis, int32_t line, char16_t letter);
    PlayResult TapClueNow(int32_t clue);
    PlayResult MoveNow(CellRef from, CellRef to);
    PlayResult TakeBackNow(CellRef cell);
    PlayResult HintNow(int32_t balance);
    PlayResult InspectNow(int32_t balance);
    PlayResult AutoCompleteNow(int32_t balance);
    PlayResult ShowSolutionNow();
    PlayResult LoadNow(const ProgressState& progress, const std::string& prefix);
    PlayResult Track(PlayResult r);   // the operation as a step of the history, or a barrier
    PlayResult Afresh(PlayResult r);  // the history starts from the board as the operation left it
    PlayResult FromHistory(std::vector<BoardChange> changes);
    void Place(PlayResult& r, CellRef cell, char16_t letter, CellStatus status);
    void PlaceAns(PlayResult& r, int32_t k, char16_t letter, CellStatus status, int32_t fromClue = -1);
    // After a change of the grid or the answer line: completes what came right.
    void CheckGrid(PlayResult& r);
    void CheckAnswer(PlayResult& r, bool reportWrongSpot);
    void CompleteQuote(PlayResult& r);
    // Every grid cell, or every answer cell, not yet locked gets its solution, locked.
    void FillInQuoteAnswers(PlayResult& r);
    void FillInRiddleAnswers(PlayResult& r);
    void CompletePuzzle(PlayResult& r);
    void Pay(PlayResult& r, Powerup p);
    bool Fits(CellRef cell, char16_t letter, int32_t fromClue) const;

    Board board_;
    float seconds_ = 0;
    std::array<bool, 3> powerupsUsed_{false, false, false};
    int32_t difficulty_ = 1;
    bool solvedBefore_ = false;
    int32_t coinsSpent_ = 0;
    PlayScore score_;
    PlayHistory history_;
    std::array<bool, 3> historyPowerups_{false, false, false};
    CompletionStatus historyCompletion_ = QUOTE_INCOMPLETE;
};
