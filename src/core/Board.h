#pragma once
// Board: the state of one puzzle being solved, built from its expanded catalogue record. It holds
// every grid and answer cell (the letter placed there and its status), the piles of every row and
// column, the clue tiles of the answer line (the given letters, then one mirror per ringed grid
// cell showing what that cell holds), the counters and the completion. PlaceLetterAt and
// PlaceAnsLetterAt are the only ways a letter changes; each reports what it changed, so a front
// end redraws exactly that. The searches the power-ups make (where a hint goes, which letters the
// inspector marks, what auto-complete forces) read the board and change nothing.
#include <cstdint>
#include <vector>

#include "core/PuzzleData.h"

// What the player may still do with a cell's letter.
enum class CellStatus : int32_t {
    RECEPTACLE_NORMAL = 0,  // the player may change it
    RECEPTACLE_WRONG = 1,   // marked by the inspector, still changeable
    RECEPTACLE_LOCKED = 2,  // never changes again
};
using enum CellStatus;

// Where the board stands: the grid open, the grid solved and the answer line open, all solved.
enum class CompletionStatus : int32_t {
    QUOTE_INCOMPLETE = 0,
    QUOTE_COMPLETE = 1,
    PUZZLE_COMPLETE = 2,
};
using enum CompletionStatus;

// Rows and columns play the same part for piles: each line of either kind has its own piles.
enum class Axis { Row, Column };

struct BoardCell {
    bool exists = false;        // false: a gap of the grid, a separator without a character
    char16_t solution = u' ';
    char16_t letter = u' ';     // a space: empty
    CellStatus status = RECEPTACLE_NORMAL;
    bool ringed = false;        // grid cells that lend their letter to the answer line
    int32_t word = -1;          // answer cells: the word they belong to
    int32_t mirror = -1;        // ringed grid cells: their clue tile on the answer line
};

struct LetterPile {
    char16_t letter = u' ';
    int32_t size = 0;  // copies left
};

struct ClueTile {
    char16_t letter = u' ';
    int32_t size = 0;  // 1 while it waits, 0 once its letter stands in a cell
    int32_t word = 0;
};

struct CellRef {
    int32_t row = -1, col = -1;  // row -1: an answer cell, col its position
    bool operator==(const CellRef&) const = default;
};

// What one placement changed: the cell, the piles (by line and index) and clue tiles whose sizes
// or letters moved.
struct BoardChange {
    struct PileRef {
        Axis axis;
        int32_t line, index;
        bool operator==(const PileRef&) const = default;
    };
    CellRef cell;
    char16_t oldLetter = u' ';
    std::vector<PileRef> piles;
    std::vector<int32_t> clues;
};

// What moving a placed letter did: the changes of its placings in the order they were made (the
// origin emptied, the target emptied, the target's letter put at the origin, the letter put at
// the target), so a front end redraws them one after another.
struct BoardMove {
    bool moved = false;       // false: the move was refused and nothing changed
    char16_t letter = u' ';   // the letter moved
    char16_t displaced = u' ';  // the letter the target held, a space if none
    bool swapped = false;     // the displaced letter went to the origin
    std::vector<BoardChange> changes;
};

// The letters auto-complete may place: every empty cell where a pile of n copies meets exactly n
// empty cells that could take it, in row-by-row order, with the letter forced there.
struct ForcedLetter {
    int32_t row, col;
    char16_t letter;
};

class Board {
public:
    Board() = default;
    explicit Board(const PuzzleData& expanded);

    int32_t Rows() const { return rows_; }
    int32_t Cols() const { return cols_; }
    int32_t AnsCols() const { return static_cast<int32_t>(answer_.size()); }
    const BoardCell& Cell(int32_t r, int32_t c) const { return grid_[Index(r, c)]; }
    const BoardCell& AnsCell(int32_t k) const { return answer_[static_cast<size_t>(k)]; }
    bool IsCell(int32_t r, int32_t c) const;
    bool IsAnsCell(int32_t k) const;
    const std::vector<LetterPile>& Piles(Axis axis, int32_t line) const;
    const std::vector<ClueTile>& Clues() const { return clues_; }

    // The pile of `letter` in a line with a copy left, or -1.
    int32_t AvailablePile(Axis axis, int32_t line, char16_t letter) const;
    // The first clue tile of `letter` in answer word `word` that still waits, or -1.
    int32_t AvailableClue(int32_t word, char16_t letter) const;

    // Puts `letter` (a space empties the cell) into a grid cell with `status`: the letter it held
    // goes back to its two piles, the new one takes a copy from each, the counters follow, and a
    // ringed cell's mirror tile shows the new letter. Gaps and positions off the grid are ignored.
    BoardChange PlaceLetterAt(int32_t r, int32_t c, char16_t letter, CellStatus status);
    // The same on the answer line: the letter held goes back to a clue tile of its word; the new one
    // comes from clue tile `fromClue` when it was dropped from there, else from the first waiting
    // tile of its word.
    BoardChange PlaceAnsLetterAt(int32_t k, char16_t letter, CellStatus status, int32_t fromClue = -1);
    // Moves the letter of cell `from` to cell `to`, both grid cells or both answer cells (the answer
    // line opens only once the grid is locked, so a letter never crosses between them). A letter the
    // target holds goes back to its piles first and then takes the origin, on the grid only while
    // both of the origin's piles still hold a copy of it, on the answer line always. Both letters
    // end up normal, so a letter marked wrong is unmarked. Refused, changing nothing: an empty or
    // locked origin, a locked, missing or identical target, a target that holds the same letter,
    // an answer target in another word, a grid target whose row or column would have no copy of
    // the letter left.
    BoardMove MoveLetter(CellRef from, CellRef to);
    // The inspector's mark on a cell: the letter stays, its status becomes RECEPTACLE_WRONG.
    void MarkWrong(CellRef cell);
    // Every answer cell shows as confirmed once the puzzle is solved.
    void LockAnswerLine();

    bool GridSolved() const { return numCorrectLetters == numTotalLetters; }
    bool AnswerFilled() const { return numPlacedAnsLetters == numTotalAnsLetters; }
    bool AnswerSolved() const { return numCorrectAnsLetters == numTotalAnsLetters; }

    // ---- Searches of the power-ups ----
    // The first empty grid cell, row by row, or nothing (row -1).
    CellRef FirstEmptyCell() const;
    // The first empty answer cell (of word `word` when it is not -1), or nothing (col -1).
    CellRef FirstEmptyAnsCell(int32_t word = -1) const;
    // A cell of the line holding `letter` where it does not belong, or nothing.
    CellRef WrongCopyInLine(Axis axis, int32_t line, char16_t letter) const;
    // An answer cell (of word `word` unless -1) holding `letter` where it does not belong.
    int32_t WrongAnsCopy(char16_t letter, int32_t word) const;
    // The copy a hint must free before it can put `letter` into the line: nothing (row -1) while the
    // line has a copy left, else a wrong copy standing in the line (which holds one of its copies).
    CellRef CopyToFree(Axis axis, int32_t line, char16_t letter) const;
    // The inspector: wrongly placed letters not yet marked (the answer line once the grid is
    // solved, else the grid column by column), and how many were marked before.
    std::vector<CellRef> InspectorMarks(int32_t* alreadyMarked) const;
    std::vector<ForcedLetter> ForcedLetters() const;

    // Where the board stands. The board never moves it by itself: the play that owns the board
    // (core/PuzzlePlay.h) completes the quotation and the puzzle, and the inspector's search
    // reads it.
    CompletionStatus Completion() const { return completionStatus_; }
    void SetCompletion(CompletionStatus status) { completionStatus_ = status; }

    // The counters follow every placement; only the board writes them.
    int32_t numTotalLetters = 0, numPlacedLetters = 0, numCorrectLetters = 0;
    int32_t numTotalAnsLetters = 0, numPlacedAnsLetters = 0, numCorrectAnsLetters = 0;

private:
    CompletionStatus completionStatus_ = QUOTE_INCOMPLETE;
    size_t Index(int32_t r, int32_t c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c); }
    int32_t FindPile(Axis axis, int32_t line, char16_t letter) const;
    bool CanMove(CellRef from, CellRef to) const;
    void ChangePile(Axis axis, int32_t line, char16_t letter, int32_t delta, BoardChange& change);
    void ChangeAnsClue(int32_t word, char16_t letter, int32_t delta, BoardChange& change);
    std::vector<int32_t> CellsThatCouldTake(Axis axis, int32_t line, char16_t letter) const;

    int32_t rows_ = 0, cols_ = 0;
    std::vector<BoardCell> grid_;
    std::vector<BoardCell> answer_;
    std::vector<std::vector<LetterPile>> rowPiles_, colPiles_;
    std::vector<ClueTile> clues_;
};
