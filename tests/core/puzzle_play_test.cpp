// The play of one puzzle on the core alone: what each operation of the player changes and which
// events it reports, the power-ups' prices and refusals, completion (written by the play and
// nowhere else), the score of a solution, and the save record written from a play and read back
// into a fresh one on a session's in-memory store. A seeded stream of random operations checks
// the counters, piles and coins after every step.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/BoardModel.h"
#include "core/EnumCode.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleData.h"
#include "core/PuzzlePlay.h"
#include "core/PuzzleStatus.h"
#include "core/SaveRecord.h"
#include "core/Session.h"
#include "cats_puzzle.h"

namespace {

// Letters and marks of the grid, then of the answer line: "." empty, "#" no cell, a letter
// followed by "x" when marked wrong or "*" when locked.
std::string Text(const Board& b) {
    // The string is grid rows, each closed by '/', then the answer line with no closing mark. Row
    // 1 of a fresh board gives "...#/": three empty cells and one place that holds no cell.
    std::string s;
    auto cell = [&](const BoardCell& c) {
        if (!c.exists) {
            s += '#';
            return;
        }
        // The cast to char keeps one character per letter, which holds for the plain ASCII letters
        // this fixture uses.
        s += c.letter == u' ' ? '.' : static_cast<char>(c.letter);
        // Wrong and locked marks are written only behind a letter, so a status left on an empty
        // cell would not show in the string.
        if (c.letter != u' ' && c.status == RECEPTACLE_WRONG) s += 'x';
        if (c.letter != u' ' && c.status == RECEPTACLE_LOCKED) s += '*';
    };
    for (int r = 0; r < b.Rows(); ++r) {
        for (int c = 0; c < b.Cols(); ++c) cell(b.Cell(r, c));
        s += '/';
    }
    for (int k = 0; k < b.AnsCols(); ++k) cell(b.AnsCell(k));
    return s;
}

// Three grid rows of four columns, then the six places of the answer line. The '!' in row 0 is
// fixed from the start and so carries the lock mark; place 3 of the answer line is the gap between
// its two words.
const char* const kFresh = "...!*/...#/...#/...#..";

// The grid filled right by drops, one by one (the last one completes the quotation).
void DropGrid(PuzzlePlay& play) {
    // Both loops stop at 3 because column 3 holds only the fixed '!' and two places without a
    // cell. Each letter comes from the cell's own solution, so the ninth drop is the completing
    // one.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) play.Drop({r, c}, play.board().Cell(r, c).solution);
}

// The clue tile that waits with `letter`.
int Clue(const PuzzlePlay& play, char16_t letter) {
    const auto& clues = play.board().Clues();
    // A used-up tile stays in the list with size 0, so the size is checked as well as the letter.
    // With several tiles of one letter the first that still has a copy is taken.
    for (size_t i = 0; i < clues.size(); ++i)
        if (clues[i].letter == letter && clues[i].size > 0) return static_cast<int>(i);
    // No tile waits with this letter. Callers pass the -1 on to Drop or TapClue as it is.
    return -1;
}

// The answer line dropped right from its clue tiles; the last one completes the puzzle.
PlayResult DropAnswer(PuzzlePlay& play) {
    PlayResult last;
    // Place 3 is the gap between the words and is left out. The grid must be complete before this
    // runs, since the answer line refuses letters until then.
    for (int k : {0, 1, 2, 4, 5}) {
        const char16_t letter = play.board().AnsCell(k).solution;
        // The tile is looked up anew before each drop, because earlier drops may have used up a
        // tile with the same letter.
        last = play.Drop({-1, k}, letter, Clue(play, letter));
    }
    // Only the result of the last drop is kept, the one that completes the puzzle when the grid
    // was already solved.
    return last;
}

// Joins the event codes in the order they were reported, each followed by a space. No events give
// an empty string, and two events could not match the expected text for one.
std::string Events(const PlayResult& r) {
    std::string s;
    for (PlayEvent e : r.events) s += std::to_string(vl::CodeOf(e)) + ' ';
    return s;
}

using Op = std::function<PlayResult(PuzzlePlay&)>;

// The arguments are captured by value, because the operation runs long after this call has
// returned and its parameters are gone.
Op DropAt(int r, int c, char16_t letter) {
    return [=](PuzzlePlay& p) { return p.Drop({r, c}, letter); };
}
Op DropClue(int k, char16_t letter) {
    // Clue runs when the operation runs, not when the case table is built: no play exists at that
    // time, and the tile depends on what earlier operations used.
    return [=](PuzzlePlay& p) { return p.Drop({-1, k}, letter, Clue(p, letter)); };
}
// Places a letter on the answer line without naming a clue tile, as typing does. The cases rely on
// the difference: a dropped tile that fills the line wrong is reported, a typed letter is not.
Op TypeAns(int k, char16_t letter) {
    return [=](PuzzlePlay& p) { return p.Drop({-1, k}, letter); };
}
Op TapPile(Axis axis, int line, char16_t letter) {
    return [=](PuzzlePlay& p) { return p.Tap(axis, line, letter); };
}
// Either cell may lie on the answer line, which is row -1. A target of {-1, -1} is no cell at all
// and means the letter is taken back.
Op MoveFrom(CellRef from, CellRef to) {
    return [=](PuzzlePlay& p) { return p.Move(from, to); };
}
Op Back(CellRef cell) {
    return [=](PuzzlePlay& p) { return p.TakeBack(cell); };
}
// Stands for nine drops but returns an empty result. When it is the last operation of a case the
// expected events are therefore none, although the quotation was completed on the way.
Op SolveGrid() {
    return [](PuzzlePlay& p) {
        DropGrid(p);
        return PlayResult{};
    };
}

}  // namespace

// Each case runs its operations on a fresh play; the last one's events and the board after it
// are checked.
TEST(PuzzlePlay, TheOperationsOfThePlayerChangeTheBoardAndReportWhatTheyCaused) {
    // The expected strings below are put together in the format of Events, a code and then a
    // space. A change to one must be made to the other.
    const std::string none;
    const std::string quote = std::to_string(vl::CodeOf(PlayEvent::QUOTE_COMPLETE)) + ' ';
    const std::string puzzle = std::to_string(vl::CodeOf(PlayEvent::PUZZLE_COMPLETE)) + ' ';
    const std::string wrongSpot = std::to_string(vl::CodeOf(PlayEvent::LETTERS_IN_WRONG_SPOT)) + ' ';
    const std::string refused = std::to_string(vl::CodeOf(PlayEvent::REFUSED)) + ' ';
    const std::string noCopy = std::to_string(vl::CodeOf(PlayEvent::NO_COPY_ACROSS)) + ' ';
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::string events;  // of the last operation
        std::string board;
        // Most cases stay in the grid phase, so a row names its completion only when the
        // operations get past the quotation.
        CompletionStatus completion = QUOTE_INCOMPLETE;
    };
    // The grid reads CAT!, ATE, TEA and the answer CAT OK. Column 0 therefore holds C, A and T,
    // which is why an E dropped at {1, 0} is refused though row 1 has one. A refused operation
    // must leave the board as it was, except for a move, which gives its letter back to the piles.
    const std::vector<Case> cases = {
        {"a drop puts the letter in", {DropAt(1, 0, u'T')}, none, "...!*/T..#/...#/...#.."},
        {"a drop on a letter replaces it", {DropAt(1, 0, u'T'), DropAt(1, 0, u'A')}, none, "...!*/A..#/...#/...#.."},
        {"a drop of a letter the column lacks is refused", {DropAt(1, 0, u'E')}, refused, kFresh},
        {"a drop on a fixed cell is refused", {DropAt(0, 3, u'A')}, refused, kFresh},
        {"a drop on the answer line before the quotation is refused", {TypeAns(0, u'C')}, refused, kFresh},
        {"a tapped row tile goes to the row's first empty cell",
         {DropAt(1, 0, u'A'), TapPile(Axis::Row, 1, u'T')}, none, "...!*/AT.#/...#/...#.."},
        {"a tapped column tile goes down its column", {TapPile(Axis::Column, 2, u'T')}, none, "..T!*/...#/...#/...#.."},
        // Row 1's first empty cell is in column 0, which has no E.
        {"a tapped tile whose first cell lacks the letter across is refused", {TapPile(Axis::Row, 1, u'E')}, noCopy, kFresh},
        {"a tile with no copy left cannot be tapped", {DropAt(1, 0, u'A'), TapPile(Axis::Row, 1, u'A')}, refused,
         "...!*/A..#/...#/...#.."},
        {"a move along the row", {DropAt(1, 1, u'A'), MoveFrom({1, 1}, {1, 0})}, none, "...!*/A..#/...#/...#.."},
        {"a swap", {DropAt(1, 0, u'T'), DropAt(1, 1, u'A'), MoveFrom({1, 0}, {1, 1})}, none, "...!*/AT.#/...#/...#.."},
        {"a move to no cell takes the letter back", {DropAt(1, 0, u'T'), MoveFrom({1, 0}, {-1, -1})}, none, kFresh},
        {"a refused move takes the letter back", {DropAt(1, 0, u'T'), MoveFrom({1, 0}, {0, 3})}, none, kFresh},
        {"a take-back empties the cell", {DropAt(2, 2, u'A'), Back({2, 2})}, none, kFresh},
        {"a locked cell is not taken back", {Back({0, 3})}, refused, kFresh},
        {"the last right grid letter completes the quotation and locks the grid", {SolveGrid()}, none,
         "C*A*T*!*/A*T*E*#/T*E*A*#/...#..", QUOTE_COMPLETE},
        {"the last right letter by a tap completes it too",
         {DropAt(0, 0, u'C'), DropAt(0, 1, u'A'), DropAt(0, 2, u'T'), DropAt(1, 0, u'A'), DropAt(1, 1, u'T'),
          DropAt(1, 2, u'E'), DropAt(2, 0, u'T'), DropAt(2, 1, u'E'), TapPile(Axis::Row, 2, u'A')},
         quote, "C*A*T*!*/A*T*E*#/T*E*A*#/...#..", QUOTE_COMPLETE},
        {"after the quotation the grid takes no drop", {SolveGrid(), DropAt(1, 0, u'T')}, refused,
         "C*A*T*!*/A*T*E*#/T*E*A*#/...#..", QUOTE_COMPLETE},
        {"a clue tile dropped on the answer line", {SolveGrid(), DropClue(0, u'C')}, none,
         "C*A*T*!*/A*T*E*#/T*E*A*#/C..#..", QUOTE_COMPLETE},
        {"a clue tile dropped in another word is refused", {SolveGrid(), DropClue(0, u'O')}, refused,
         "C*A*T*!*/A*T*E*#/T*E*A*#/...#..", QUOTE_COMPLETE},
        {"a dropped tile that fills the line wrong says so",
         {SolveGrid(), DropClue(0, u'A'), DropClue(1, u'C'), DropClue(2, u'T'), DropClue(4, u'O'), DropClue(5, u'K')},
         wrongSpot, "C*A*T*!*/A*T*E*#/T*E*A*#/ACT#OK", QUOTE_COMPLETE},
        {"a typed letter that fills the line wrong says nothing",
         {SolveGrid(), TypeAns(0, u'A'), TypeAns(1, u'C'), TypeAns(2, u'T'), TypeAns(4, u'O'), TypeAns(5, u'K')}, none,
         "C*A*T*!*/A*T*E*#/T*E*A*#/ACT#OK", QUOTE_COMPLETE},
        {"a move that leaves the line full and wrong says nothing",
         {SolveGrid(), DropClue(0, u'C'), DropClue(1, u'T'), DropClue(2, u'A'), DropClue(4, u'O'), DropClue(5, u'K'),
          MoveFrom({-1, 2}, {-1, 0})},
         none, "C*A*T*!*/A*T*E*#/T*E*A*#/ATC#OK", QUOTE_COMPLETE},
        {"the last right answer letter completes the puzzle and locks the line",
         {SolveGrid(), DropClue(0, u'C'), DropClue(1, u'A'), DropClue(2, u'T'), DropClue(4, u'O'), DropClue(5, u'K')},
         puzzle, "C*A*T*!*/A*T*E*#/T*E*A*#/C*A*T*#O*K*", PUZZLE_COMPLETE},
        {"a tapped clue tile goes to its word's first empty cell",
         {SolveGrid(), [](PuzzlePlay& p) { return p.TapClue(Clue(p, u'T')); }}, none,
         "C*A*T*!*/A*T*E*#/T*E*A*#/T..#..", QUOTE_COMPLETE},
        {"a solved puzzle takes nothing more",
         {SolveGrid(), DropClue(0, u'C'), DropClue(1, u'A'), DropClue(2, u'T'), DropClue(4, u'O'), DropClue(5, u'K'),
          Back({-1, 0})},
         refused, "C*A*T*!*/A*T*E*#/T*E*A*#/C*A*T*#O*K*", PUZZLE_COMPLETE},
    };
    for (const Case& k : cases) {
        PuzzlePlay play(Cats());
        PlayResult last;
        // Results of the earlier operations are overwritten unchecked. A setup step that was
        // wrongly refused shows up in the board comparison instead.
        for (const Op& op : k.ops) last = op(play);
        EXPECT_EQ(Events(last), k.events) << k.name;
        EXPECT_EQ(Text(play.board()), k.board) << k.name;
        // Completion is checked apart from the board, since a full answer line with wrong letters
        // must still count as only the quotation.
        EXPECT_EQ(play.Completion(), k.completion) << k.name;
    }
}

// The order of the changes matters as well as their content, so the whole list of cells is
// compared.
TEST(PuzzlePlay, AnOperationReportsEveryCellItChangedInOrder) {
    PuzzlePlay play(Cats());
    play.Drop({1, 0}, u'T');
    play.Drop({1, 1}, u'A');
    const PlayResult swap = play.Move({1, 0}, {1, 1});
    // The move itself must have happened, or the list of changes below would say nothing about a
    // swap.
    ASSERT_TRUE(swap.move.moved);
    EXPECT_TRUE(swap.move.swapped);
    std::vector<CellRef> cells;
    for (const BoardChange& c : swap.changes) cells.push_back(c.cell);
    // Each cell appears twice, in two rounds with the starting cell first. The list is a sequence
    // of steps and not a set of cells, so duplicates must not be removed from it.
    EXPECT_EQ(cells, (std::vector<CellRef>{{1, 0}, {1, 1}, {1, 0}, {1, 1}}));

    // The completing drop reports itself first, then the fill-in of every unlocked cell.
    PuzzlePlay solving(Cats());
    // Fills eight of the nine open cells and leaves {2, 2}, so that the result of the completing
    // drop can be caught on its own.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != 2 || c != 2) solving.Drop({r, c}, solving.board().Cell(r, c).solution);
    const PlayResult last = solving.Drop({2, 2}, u'A');
    ASSERT_TRUE(last.Has(PlayEvent::QUOTE_COMPLETE));
    EXPECT_EQ(last.changes.front().cell, (CellRef{2, 2}));
    // One change for the dropped letter and nine for the fill-in, which covers the dropped cell a
    // second time. The fixed '!' was locked before and adds none.
    EXPECT_EQ(last.changes.size(), 1u + 9u);
}

// Each case sets a board up, then uses a power-up with the balance given.
TEST(PuzzlePlay, PowerUpsPayOnlyWhenTheRulesSayAndDoWhatTheyFind) {
    struct Case {
        const char* name;
        std::vector<Op> setUp;
        Powerup powerup;
        // The play does not hold the player's coins: the caller passes the balance in and reads
        // back what was spent.
        int balance;
        int spent;
        std::vector<PlayEvent> events;
        std::string board;
        int alreadyMarked = 0;
    };
    // The rows fix the prices at 5 for a hint, 10 for the inspector and 15 for auto-complete. Each
    // is tried with exactly that balance, which is enough, and with one coin less (4, 9, 14),
    // which spends nothing. A hint or auto-complete that finds nothing is free, while the
    // inspector is paid for looking.
    const std::vector<Case> cases = {
        {"a hint fills the first empty cell, locked", {}, Powerup::HINT, 5, 5, {}, "C*..!*/...#/...#/...#.."},
        {"a hint frees the wrong copy that holds the row's last copy",
         {DropAt(0, 1, u'C')}, Powerup::HINT, 100, 5, {}, "C*..!*/...#/...#/...#.."},
        {"a hint with every cell filled finds nothing and is free",
         {SolveGrid(), DropClue(0, u'A'), DropClue(1, u'C'), DropClue(2, u'T'), DropClue(4, u'O'), DropClue(5, u'K')},
         Powerup::HINT, 100, 0, {PlayEvent::NOTHING_FOUND}, "C*A*T*!*/A*T*E*#/T*E*A*#/ACT#OK"},
        {"a hint costs more than the balance: nothing", {}, Powerup::HINT, 4, 0, {PlayEvent::NOT_ENOUGH_COINS}, kFresh},
        {"a hint on the answer line frees the wrong copy of its word",
         {SolveGrid(), DropClue(1, u'C')}, Powerup::HINT, 5, 5, {}, "C*A*T*!*/A*T*E*#/T*E*A*#/C*..#.."},
        {"the hint that fills the answer line right completes the puzzle",
         {SolveGrid(), DropClue(1, u'A'), DropClue(2, u'T'), DropClue(4, u'O'), DropClue(5, u'K')}, Powerup::HINT, 5, 5,
         {PlayEvent::PUZZLE_COMPLETE}, "C*A*T*!*/A*T*E*#/T*E*A*#/C*A*T*#O*K*"},
        {"the inspector marks the wrong letters",
         {DropAt(1, 0, u'T'), DropAt(1, 1, u'A'), DropAt(2, 2, u'A')}, Powerup::INSPECTOR, 10, 10, {},
         "...!*/TxAx.#/..A#/...#.."},
        {"the inspector that finds nothing still costs",
         {DropAt(1, 0, u'A')}, Powerup::INSPECTOR, 10, 10, {PlayEvent::NOTHING_FOUND}, "...!*/A..#/...#/...#.."},
        {"a second look counts the marks from the first",
         {DropAt(1, 0, u'T'), [](PuzzlePlay& p) { return p.Inspect(10); }}, Powerup::INSPECTOR, 10, 10,
         {PlayEvent::NOTHING_FOUND}, "...!*/Tx..#/...#/...#..", 1},
        {"the inspector with nothing placed is refused", {}, Powerup::INSPECTOR, 100, 0, {PlayEvent::REFUSED}, kFresh},
        {"the inspector costs more than the balance", {DropAt(1, 0, u'T')}, Powerup::INSPECTOR, 9, 0,
         {PlayEvent::NOT_ENOUGH_COINS}, "...!*/T..#/...#/...#.."},
        {"the inspector on the answer line",
         {SolveGrid(), DropClue(0, u'A'), DropClue(1, u'C')}, Powerup::INSPECTOR, 10, 10, {},
         "C*A*T*!*/A*T*E*#/T*E*A*#/AxCx.#.."},
        // Row 2 with A and E placed right leaves one empty cell for its last pile, T; column 0's C
        // has one row that holds a C, column 2's E one row with an E left.
        {"auto-complete places what the piles force, locked",
         {DropAt(2, 1, u'E'), DropAt(2, 2, u'A')}, Powerup::AUTOCOMPLETE, 15, 15, {}, "C*..!*/..E*#/T*EA#/...#.."},
        // The wrong A takes row 0's and column 0's only A: no count of cells matches a pile.
        {"auto-complete that finds nothing is free", {DropAt(0, 0, u'A')}, Powerup::AUTOCOMPLETE, 15, 0,
         {PlayEvent::NOTHING_FOUND}, "A..!*/...#/...#/...#.."},
        {"auto-complete that completes the quotation",
         {DropAt(0, 0, u'C'), DropAt(0, 1, u'A'), DropAt(0, 2, u'T'), DropAt(1, 0, u'A'), DropAt(1, 1, u'T'),
          DropAt(1, 2, u'E'), DropAt(2, 0, u'T'), DropAt(2, 1, u'E')},
         Powerup::AUTOCOMPLETE, 15, 15, {PlayEvent::QUOTE_COMPLETE}, "C*A*T*!*/A*T*E*#/T*E*A*#/...#.."},
        {"auto-complete on the answer line is refused", {SolveGrid()}, Powerup::AUTOCOMPLETE, 15, 0,
         {PlayEvent::REFUSED}, "C*A*T*!*/A*T*E*#/T*E*A*#/...#.."},
        {"auto-complete costs more than the balance", {}, Powerup::AUTOCOMPLETE, 14, 0, {PlayEvent::NOT_ENOUGH_COINS}, kFresh},
    };
    for (const Case& k : cases) {
        PuzzlePlay play(Cats());
        // Setup operations may cost coins themselves: the second look has already paid 10 for the
        // first.
        for (const Op& op : k.setUp) op(play);
        // Spending is measured as a difference for that reason. In the second look the total goes
        // from 10 to 20 and the case expects 10.
        const int spentBefore = play.CoinsSpent();
        const bool usedBefore = play.Used(k.powerup);
        PlayResult r;
        switch (k.powerup) {
            case Powerup::HINT: r = play.Hint(k.balance); break;
            case Powerup::INSPECTOR: r = play.Inspect(k.balance); break;
            case Powerup::AUTOCOMPLETE: r = play.AutoComplete(k.balance); break;
        }
        EXPECT_EQ(r.coinsSpent, k.spent) << k.name;
        EXPECT_EQ(play.CoinsSpent() - spentBefore, k.spent) << k.name;
        // A power-up paid for during setup stays marked as used; otherwise the mark must appear
        // exactly when this use cost something.
        EXPECT_EQ(play.Used(k.powerup), usedBefore || k.spent > 0) << k.name << ": used exactly when paid";
        EXPECT_EQ(r.events, k.events) << k.name;
        EXPECT_EQ(Text(play.board()), k.board) << k.name;
        // Counts wrong letters that carried a mark before this look. It lets the caller tell
        // "nothing new" from "nothing wrong", as both report NOTHING_FOUND.
        EXPECT_EQ(r.alreadyMarked, k.alreadyMarked) << k.name;
    }
}

TEST(PuzzlePlay, APowerUpNamesWhatItDidForTheFrontEnd) {
    PuzzlePlay play(Cats());
    play.Drop({0, 1}, u'C');
    const PlayResult hint = play.Hint(5);
    EXPECT_EQ(hint.target, (CellRef{0, 0}));
    // E and A are placed right in row 2, so its last open cell can only take T. C in row 0 and E
    // in row 1 are forced through their columns.
    PuzzlePlay forcing(Cats());
    forcing.Drop({2, 1}, u'E');
    forcing.Drop({2, 2}, u'A');
    const PlayResult autoComplete = forcing.AutoComplete(15);
    // Each entry is row, column and letter, so "12E" is an E placed in row 1, column 2. The string
    // also pins the order in which the letters are reported.
    std::string placed;
    for (const ForcedLetter& f : autoComplete.placed)
        placed += std::to_string(f.row) + std::to_string(f.col) + static_cast<char>(f.letter) + ' ';
    EXPECT_EQ(placed, "00C 12E 20T ") << "row by row";
    PuzzlePlay marking(Cats());
    marking.Drop({1, 0}, u'T');
    const PlayResult look = marking.Inspect(10);
    // T is wrong at {1, 0}, where the solution has A. The cell must be named both as marked and as
    // changed, because no letter moved and the front end would otherwise not redraw it.
    EXPECT_EQ(look.marked, (std::vector<CellRef>{{1, 0}}));
    ASSERT_EQ(look.changes.size(), 1u) << "a mark is a change to draw";
    EXPECT_EQ(look.changes[0].cell, (CellRef{1, 0}));
}

// A solution stops the clock at whole seconds and is scored once; a puzzle solved before earns
// no coins.
TEST(PuzzlePlay, ASolutionIsScoredOnTheStoppedClock) {
    struct Case {
        const char* name;
        // Here score is the result already on record when the play begins. Zero means the puzzle
        // was not solved before, and only then does the solution earn coins.
        int difficulty, score;
        float seconds;
        int stoppedAt;
        bool earns;
    };
    // 12.7 seconds become 12 and not 13: the fraction is cut off, not rounded.
    const std::vector<Case> cases = {
        {"a first solution earns coins", 3, 0, 12.7f, 12, true},
        {"a replay earns none", 3, 2, 12.7f, 12, false},
        {"an hour and more is still counted", 1, 0, 5000.5f, 5000, true},
    };
    for (const Case& k : cases) {
        PuzzlePlay play(Cats(k.difficulty, k.score));
        // The time goes in before the last letter, since seconds added after completion are
        // ignored.
        play.AddSeconds(k.seconds);
        DropGrid(play);
        // The grid is complete here but the answer line is still empty, so there must be no stars
        // yet.
        EXPECT_EQ(play.Score().stars, 0) << k.name << ": nothing is scored before the end";
        DropAnswer(play);
        ASSERT_EQ(play.Completion(), PUZZLE_COMPLETE) << k.name;
        EXPECT_EQ(play.Score().seconds, k.stoppedAt) << k.name;
        // The running clock drops its fraction too, so the score and the clock shown agree. Exact
        // comparison works because whole numbers of this size have an exact float value.
        EXPECT_EQ(play.Seconds(), static_cast<float>(k.stoppedAt)) << k.name;
        EXPECT_GE(play.Score().stars, 1) << k.name;
        EXPECT_EQ(play.CoinsEarned() > 0, k.earns) << k.name;
        play.AddSeconds(3);
        EXPECT_EQ(play.Seconds(), static_cast<float>(k.stoppedAt)) << k.name << ": the clock stands still";
    }
}

// Showing the solution must not pass for solving the puzzle, or it could be scored or saved as
// solved.
TEST(PuzzlePlay, TheSolvedViewShowsEveryLetterAndLeavesTheCompletion) {
    PuzzlePlay play(Cats());
    // A wrong letter is on the board first, to show that the view replaces it with the A of the
    // solution and does not only fill empty cells.
    play.Drop({1, 0}, u'T');
    play.ShowSolution();
    EXPECT_EQ(Text(play.board()), "C*A*T*!*/A*T*E*#/T*E*A*#/C*A*T*#O*K*");
    EXPECT_EQ(play.Completion(), QUOTE_INCOMPLETE);
}

namespace {

// A session on its in-memory store holding the fixture as puzzle 0.
struct SessionWithCats : Session {
    // Save and SaveRecord::Prefix find the puzzle by its index in the catalogue, so the fixture
    // has to be in there and be counted.
    SessionWithCats() {
        catalogue.puzzles = {Cats()};
        catalogue.numArchivePuzzles = 1;
    }
};

}  // namespace

// Each case plays, saves, and reads the record into a fresh play of the same puzzle.
TEST(PuzzlePlay, ASavedPlayComesBackAsItWas) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::string board;  // after the round trip
    };
    // In the first case the hint locks C in the first empty cell and the inspector then marks the
    // T. In the second the wrong A stands in place 0, so the first empty place is 1, which needs
    // an A; the hint takes the wrong copy away and locks it there, giving ".A*.#..".
    const std::vector<Case> cases = {
        {"letters, a lock and a mark of the grid",
         {DropAt(1, 0, u'T'), [](PuzzlePlay& p) { return p.Hint(100); }, [](PuzzlePlay& p) { return p.Inspect(100); }},
         "C*..!*/Tx..#/...#/...#.."},
        {"the answer line once the quotation is complete",
         {SolveGrid(), DropClue(0, u'A'), [](PuzzlePlay& p) { return p.Hint(100); }},
         "C*A*T*!*/A*T*E*#/T*E*A*#/.A*.#.."},
    };
    for (const Case& k : cases) {
        SessionWithCats session;
        PuzzlePlay play(session.catalogue.puzzles[0]);
        // The half second checks that the fraction of a running clock survives the save; only a
        // solution cuts it off.
        play.AddSeconds(42.5f);
        for (const Op& op : k.ops) op(play);
        play.Save(session, 0);
        // Saving also updates the catalogue entry, so the puzzle is listed as in progress without
        // its record being read.
        EXPECT_EQ(session.catalogue.puzzles[0].status, IN_PROGRESS) << k.name;
        const std::string prefix = SaveRecord::Prefix(session.catalogue, 0);
        ASSERT_TRUE(PuzzlePlay::HasRecord(session.progress, prefix)) << k.name;
        // An empty keyHash means that no value still waits to be written. The load below then
        // reads what was really stored.
        EXPECT_TRUE(session.progress.keyHash.empty()) << k.name << ": the save reached the store";

        // A second play starts from the bare puzzle data, so whatever it shows beyond a fresh
        // board came from the record.
        PuzzlePlay back(session.catalogue.puzzles[0]);
        back.Load(session.progress, prefix);
        EXPECT_EQ(Text(back.board()), k.board) << k.name;
        // The literal above pins the expected board; this comparison also checks that the play
        // being saved was not altered by the save.
        EXPECT_EQ(Text(back.board()), Text(play.board())) << k.name;
        EXPECT_EQ(back.Completion(), play.Completion()) << k.name;
        EXPECT_FLOAT_EQ(back.Seconds(), 42.5f) << k.name;
        EXPECT_EQ(back.PowerupsUsed(), play.PowerupsUsed()) << k.name;
        // The counters are compared separately because Text does not show them, and a board with
        // right letters but wrong counts would misjudge when it is complete.
        EXPECT_EQ(back.board().numPlacedLetters, play.board().numPlacedLetters) << k.name;
        EXPECT_EQ(back.board().numPlacedAnsLetters, play.board().numPlacedAnsLetters) << k.name;
    }
}

// One play goes through both ways of losing its record: first its only letter is taken back, then
// it is solved.
TEST(PuzzlePlay, ASaveWithNothingPlacedOrAfterTheSolutionLeavesNoRecord) {
    SessionWithCats session;
    const std::string prefix = SaveRecord::Prefix(session.catalogue, 0);
    PuzzlePlay play(session.catalogue.puzzles[0]);
    play.Drop({1, 0}, u'A');
    play.Save(session, 0);
    // The record has to exist first, or its absence further down would prove nothing.
    ASSERT_TRUE(PuzzlePlay::HasRecord(session.progress, prefix));
    play.TakeBack({1, 0});
    play.Save(session, 0);
    EXPECT_FALSE(PuzzlePlay::HasRecord(session.progress, prefix)) << "an emptied board erases its record";
    EXPECT_EQ(session.catalogue.puzzles[0].status, NOT_IN_PROGRESS);

    // The play goes on from the emptied board, so DropGrid meets the same cells as in a fresh one.
    DropGrid(play);
    DropAnswer(play);
    ASSERT_EQ(play.Completion(), PUZZLE_COMPLETE);
    play.Save(session, 0);
    EXPECT_FALSE(PuzzlePlay::HasRecord(session.progress, prefix)) << "a solved puzzle is never in progress again";
}

TEST(PuzzlePlay, ADamagedClockOrAnEraseLeavesAPlayableRecord) {
    SessionWithCats session;
    const std::string prefix = SaveRecord::Prefix(session.catalogue, 0);
    PuzzlePlay play(session.catalogue.puzzles[0]);
    play.Drop({1, 0}, u'A');
    play.Save(session, 0);
    // Overwrites only the clock of a valid record. The stored letters stay good and must still
    // load.
    StoreKey(session.progress, prefix + TIME_ELAPSED_SUFFIX, -3.0f);
    // Writes the waiting value out to the store, so that the load meets the damaged clock there.
    StoreAllUnsavedKeys(session.progress);
    PuzzlePlay back(session.catalogue.puzzles[0]);
    back.Load(session.progress, prefix);
    EXPECT_EQ(back.Seconds(), 0.0f) << "a negative clock restarts";
    // A bad clock must not cost the player the letters: the A placed before the save is still
    // there.
    EXPECT_EQ(Text(back.board()), "...!*/A..#/...#/...#..");

    // A value of the record still waiting in the cache must not come back after the erase.
    StoreKey(session.progress, prefix + POWERUPS_SUFFIX, std::string("111"));
    PuzzlePlay::Erase(session, 0);
    EXPECT_FALSE(PuzzlePlay::HasRecord(session.progress, prefix));
    // Flushing after the erase is the real check. If Erase had cleared the store but not the
    // cache, the waiting "111" would be written now and part of the record would return.
    StoreAllUnsavedKeys(session.progress);
    EXPECT_FALSE(HasStoredKey(session.progress, prefix + POWERUPS_SUFFIX));
    EXPECT_EQ(session.catalogue.puzzles[0].status, NOT_IN_PROGRESS);
}

// A seeded stream of every operation with random arguments, as a monkey would play: after each
// one the counters stay in order, no pile or clue tile goes below zero, a cost is never more
// than the balance, a locked letter stays, and completion only moves forward.
TEST(PuzzlePlay, RandomPlayKeepsTheBoardConsistent) {
    // Count how many streams got past the grid and how many reached the end, for the checks after
    // the loop.
    int reachedAnswer = 0, solved = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // The numbers mt19937 gives for a seed are fixed by the C++ standard, so a failure can be
        // run again from the seed in its message.
        std::mt19937 rng(seed);
        // Gives 0 to n - 1, and n must be above zero. The remainder is taken on unsigned values,
        // so it cannot be negative.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        // The grid's letters, the fixed '!', the answer's O and K, and a space, which is how an
        // empty cell is stored. Many picks are thus letters the chosen cell cannot take.
        const std::u16string letters = u"CATE!OK ";
        PuzzlePlay play(Cats());
        // The balance is shared by the whole stream and never refilled. Two auto-completes and two
        // hints would use up all 40, so later power-ups also run into an empty purse.
        int balance = 40;
        for (int step = 0; step < 400 && play.Completion() != PUZZLE_COMPLETE; ++step) {
            // A full copy taken before the operation, against which locks and completion are
            // compared afterwards.
            const PuzzlePlay before = play;
            const char16_t letter = letters[static_cast<size_t>(pick(static_cast<int>(letters.size())))];
            // Rows run from -1 to 2 and columns from -1 to 3, so the stream also aims outside the
            // grid, at the fixed cell and at places without a cell.
            const CellRef grid{pick(4) - 1, pick(5) - 1};
            // Places run from -1 to 5, which takes in the gap at 3 and one place before the line.
            const CellRef ans{-1, pick(7) - 1};
            const bool onAnswer = play.Completion() == QUOTE_COMPLETE;
            PlayResult r;
            switch (pick(9)) {
                // The clue index runs from -1 to 4 on the answer line, with no regard to whether
                // that tile fits the letter or the word.
                case 0: r = play.Drop(onAnswer ? ans : grid, letter, onAnswer ? pick(6) - 1 : -1); break;
                case 1: r = play.Tap(pick(2) ? Axis::Row : Axis::Column, pick(4) - 1, letter); break;
                case 2: r = play.TapClue(pick(6) - 1); break;
                case 3: r = play.Move(onAnswer ? ans : grid, onAnswer ? CellRef{-1, pick(7) - 1} : CellRef{pick(4) - 1, pick(5) - 1}); break;
                case 4: r = play.TakeBack(onAnswer ? ans : grid); break;
                case 5: r = play.Hint(balance); break;
                case 6: r = play.Inspect(balance); break;
                case 7: r = play.AutoComplete(balance); break;
                default: {
                    // A right letter now and then, so that streams get to the end.
                    if (onAnswer && play.board().IsAnsCell(ans.col)) {
                        const char16_t right = play.board().AnsCell(ans.col).solution;
                        r = play.Drop(ans, right, Clue(play, right));
                    } else {
                        // The solution may be read only where a cell exists. Elsewhere the random
                        // letter is dropped, which tries the refusal.
                        const bool cell = play.board().IsCell(grid.row, grid.col);
                        r = play.Drop(grid, cell ? play.board().Cell(grid.row, grid.col).solution : letter);
                    }
                    break;
                }
            }
            const std::string at = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // Checked before the subtraction, so the balance cannot go below zero and give the
            // next step a negative purse.
            ASSERT_LE(r.coinsSpent, balance) << at;
            balance -= r.coinsSpent;
            const Board& b = play.board();
            ASSERT_LE(0, b.numCorrectLetters) << at;
            // The counters must keep the order 0 <= correct <= placed <= total after each step,
            // for the grid here and for the answer line below.
            ASSERT_LE(b.numCorrectLetters, b.numPlacedLetters) << at;
            ASSERT_LE(b.numPlacedLetters, b.numTotalLetters) << at;
            ASSERT_LE(0, b.numCorrectAnsLetters) << at;
            ASSERT_LE(b.numCorrectAnsLetters, b.numPlacedAnsLetters) << at;
            ASSERT_LE(b.numPlacedAnsLetters, b.numTotalAnsLetters) << at;
            for (Axis axis : {Axis::Row, Axis::Column})
                for (int line = 0; line < (axis == Axis::Row ? b.Rows() : b.Cols()); ++line)
                    for (const LetterPile& p : b.Piles(axis, line)) ASSERT_GE(p.size, 0) << at;
            for (const ClueTile& t : b.Clues()) ASSERT_GE(t.size, 0) << at;
            // The codes are compared as numbers, which relies on the completion values rising from
            // incomplete over quotation to puzzle.
            ASSERT_GE(vl::CodeOf(play.Completion()), vl::CodeOf(before.Completion())) << at;
            for (int row = 0; row < b.Rows(); ++row)
                for (int col = 0; col < b.Cols(); ++col)
                    if (before.board().IsCell(row, col) && before.board().Cell(row, col).status == RECEPTACLE_LOCKED) {
                        // A letter that was locked before the step must still be there after it,
                        // whichever operation ran, hints and auto-complete included.
                        ASSERT_EQ(b.Cell(row, col).letter, before.board().Cell(row, col).letter) << at;
                    }
            // Once the quotation counts as complete the grid must really be solved, and stay so
            // through the whole answer phase.
            if (play.Completion() != QUOTE_INCOMPLETE) {
                ASSERT_TRUE(b.GridSolved()) << at;
            }
        }
        // Each comparison adds 1 or 0. A solved stream counts here as well, since it passed
        // through the answer line.
        reachedAnswer += play.Completion() != QUOTE_INCOMPLETE;
        solved += play.Completion() == PUZZLE_COMPLETE;
    }
    // The streams must get past the grid for the answer line's checks to mean anything.
    EXPECT_GT(reachedAnswer, 5);
    // One solved stream is enough to show that the step from the answer line to the finished
    // puzzle was taken under the checks.
    EXPECT_GT(solved, 0);
}
