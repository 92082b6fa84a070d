/*
 * Builds a puzzle's grid, row and column piles, answer line and clue tiles, then keeps them in
 * step as letters come and go. A letter in the grid holds one copy from its row's pile and one
 * from its column's, and gives both back when it leaves; in the answer line the word's clue tiles
 * play that part. PlaceLetterAt and PlaceAnsLetterAt keep the counters and report what they
 * touched in a BoardChange, and MoveLetter is a series of such placements once CanMove agrees. The
 * searches, from the first empty cell to the forced letters, only read this state.
 */
#include "core/Board.h"

#include <algorithm>

#include "core/BoardModel.h"

namespace {

// The piles of one line: one per distinct letter of its sorted letters, holding every copy.
std::vector<LetterPile> PilesOf(const std::u16string& sortedLetters) {
    // Equal letters must stand side by side: "AAB" gives A with 2 and B with 1, while "ABA" would
    // give two A piles, of which FindPile reaches only the first. An empty string gives no piles.
    std::vector<LetterPile> piles;
    for (size_t k = 0; k < sortedLetters.size();) {
        size_t run = 1;
        while (k + run < sortedLetters.size() && sortedLetters[k + run] == sortedLetters[k]) ++run;
        piles.push_back({sortedLetters[k], static_cast<int32_t>(run)});
        k += run;
    }
    return piles;
}

}  // namespace

Board::Board(const PuzzleData& p)
    : rows_(std::max(p.numRowsImmutable, 0)), cols_(std::max(p.numColsImmutable, 0)) {
    // The grid has its full size from the start, so positions the puzzle's text does not reach
    // stay gaps and Index still works for them. Negative dimensions count as zero.
    grid_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), {});
    for (int32_t r = 0; r < rows_ && r < static_cast<int32_t>(p.puzzleCharArray.size()); ++r)
        for (int32_t c = 0; c < cols_ && c < static_cast<int32_t>(p.puzzleCharArray[r].size()); ++c) {
            const char16_t ch = p.puzzleCharArray[r][c], type = p.puzzleTypeArray[r][c];
            if (ch == u' ') continue;  // a gap
            BoardCell& cell = grid_[Index(r, c)];
            cell.exists = true;
            cell.solution = ch;
            // A given letter is locked and left out of numTotalLetters, which counts the cells
            // still to be filled.
            if (type == FIXED_CELL) {
                cell.letter = ch;
                cell.status = RECEPTACLE_LOCKED;
            } else {
                ++numTotalLetters;
                // Whatever is neither fixed nor a plain letter cell gets a ring; those with a
                // digit type are also linked to a clue tile further down.
                cell.ringed = type != LETTER_CELL;
            }
        }
    for (int32_t r = 0; r < rows_; ++r)
        rowPiles_.push_back(PilesOf(r < static_cast<int32_t>(p.rowLetterClues.size()) ? p.rowLetterClues[r] : u""));
    for (int32_t c = 0; c < cols_; ++c)
        colPiles_.push_back(PilesOf(c < static_cast<int32_t>(p.colLetterClues.size()) ? p.colLetterClues[c] : u""));

    // The answer line: separators ("-" cells) end a word; one with a character shows it, fixed.
    const size_t n = std::min(p.answerTypeArray.size(), p.answerCharArray.size());
    answer_.assign(n, {});
    int32_t word = 0;
    for (size_t k = 0; k < n; ++k) {
        BoardCell& cell = answer_[k];
        const char16_t type = p.answerTypeArray[k], ch = p.answerCharArray[k];
        cell.solution = ch;
        if (type == FIXED_CELL) {
            // The word number rises at each fixed cell, also at one that shows a character. Two
            // letters, a separator and a letter thus get words 0, 0 and 1.
            ++word;
            if (ch == u' ') continue;
            cell.exists = true;
            cell.letter = ch;
            cell.status = RECEPTACLE_LOCKED;
            cell.word = 0;
        } else {
            cell.exists = true;
            cell.word = word;
            ++numTotalAnsLetters;
        }
    }
    // There is one word more than there are separators: two separators make words 0 to 2.
    const int32_t words = word + 1;

    // Clue tiles: the given letters first, then the mirrors of the ringed grid cells. A clue that
    // names a word the line lacks gets no tile.
    for (size_t k = 0; k < n; ++k)
        if (IsDigitType(p.answerTypeArray[k])) {
            // The type digit names the word the tile serves, so '2' gives word 2, which needs at
            // least three words in the line.
            const int32_t d = p.answerTypeArray[k] - u'0';
            if (d < words) clues_.push_back({p.answerCharArray[k], 1, d});
        }
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < cols_; ++c) {
            if (r >= static_cast<int32_t>(p.puzzleTypeArray.size()) || c >= static_cast<int32_t>(p.puzzleTypeArray[r].size()))
                continue;
            const char16_t type = p.puzzleTypeArray[r][c];
            if (!IsDigitType(type) || type - u'0' >= words) continue;
            // The index is taken before the push, so it names the tile about to be added. It stays
            // valid because clue tiles are not removed or reordered after construction.
            grid_[Index(r, c)].mirror = static_cast<int32_t>(clues_.size());
            // The tile starts blank and gets its letter from PlaceLetterAt when the ringed cell is
            // filled.
            clues_.push_back({u' ', 1, type - u'0'});
        }
}

bool Board::IsCell(int32_t r, int32_t c) const {
    return r >= 0 && r < rows_ && c >= 0 && c < cols_ && grid_[Index(r, c)].exists;
}

bool Board::IsAnsCell(int32_t k) const { return k >= 0 && k < AnsCols() && answer_[static_cast<size_t>(k)].exists; }

const std::vector<LetterPile>& Board::Piles(Axis axis, int32_t line) const {
    // A line outside the board yields this shared empty list, so callers can loop over the result
    // without checking the line first.
    static const std::vector<LetterPile> none;
    const auto& lines = axis == Axis::Row ? rowPiles_ : colPiles_;
    return line >= 0 && line < static_cast<int32_t>(lines.size()) ? lines[static_cast<size_t>(line)] : none;
}

int32_t Board::FindPile(Axis axis, int32_t line, char16_t letter) const {
    // Emptied piles are found too, which ChangePile needs to put a letter back on a pile of size
    // 0. AvailablePile is the search that asks for a copy left.
    const auto& piles = Piles(axis, line);
    for (size_t i = 0; i < piles.size(); ++i)
        if (piles[i].letter == letter) return static_cast<int32_t>(i);
    return -1;
}

int32_t Board::AvailablePile(Axis axis, int32_t line, char16_t letter) const {
    const auto& piles = Piles(axis, line);
    for (size_t i = 0; i < piles.size(); ++i)
        if (piles[i].letter == letter && piles[i].size > 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t Board::AvailableClue(int32_t word, char16_t letter) const {
    for (size_t i = 0; i < clues_.size(); ++i)
        if (clues_[i].letter == letter && clues_[i].word == word && clues_[i].size > 0) return static_cast<int32_t>(i);
    return -1;
}

void Board::ChangePile(Axis axis, int32_t line, char16_t letter, int32_t delta, BoardChange& change) {
    const int32_t i = FindPile(axis, line, letter);
    // A letter without a pile in this line changes nothing and is not reported. The size is not
    // clamped, so whether a copy is left has to be settled beforehand, as CanMove does for moves.
    if (i < 0) return;
    auto& lines = axis == Axis::Row ? rowPiles_ : colPiles_;
    lines[static_cast<size_t>(line)][static_cast<size_t>(i)].size += delta;
    change.piles.push_back({axis, line, i});
}

void Board::ChangeAnsClue(int32_t word, char16_t letter, int32_t delta, BoardChange& change) {
    // At most one tile changes per call, since equal letters of a word have a tile each. With two
    // E tiles of sizes 0 and 1, +1 fills the first and -1 empties the second.
    for (size_t i = 0; i < clues_.size(); ++i) {
        ClueTile& t = clues_[i];
        if (t.letter != letter || t.word != word) continue;
        // A letter going back fills an emptied tile; one placed takes a waiting one.
        if ((delta > 0 && t.size <= 0) || (delta < 0 && t.size > 0)) {
            t.size += delta;
            change.clues.push_back(static_cast<int32_t>(i));
            return;
        }
    }
}

BoardChange Board::PlaceLetterAt(int32_t r, int32_t c, char16_t letter, CellStatus status) {
    BoardChange change;
    // Only the cell's existence is checked here. A locked cell would be overwritten, so keeping
    // off it is up to the caller, as CanMove does.
    if (!IsCell(r, c)) return change;
    BoardCell& cell = grid_[Index(r, c)];
    change.cell = {r, c};
    change.oldLetter = cell.letter;
    // The old letter goes back before the new one is taken. Putting the same letter in again
    // therefore takes its pile from 0 to 1 and back to 0, and the counters also end where they
    // began.
    if (cell.letter != u' ') {
        if (cell.letter == cell.solution) --numCorrectLetters;
        ChangePile(Axis::Row, r, cell.letter, +1, change);
        ChangePile(Axis::Column, c, cell.letter, +1, change);
        --numPlacedLetters;
    }
    // An existing grid cell never has a space as its solution, so clearing a cell cannot count as
    // correct.
    if (letter == cell.solution) ++numCorrectLetters;
    cell.letter = letter;
    cell.status = status;
    if (letter != u' ') {
        ChangePile(Axis::Row, r, letter, -1, change);
        ChangePile(Axis::Column, c, letter, -1, change);
        ++numPlacedLetters;
    }
    // The linked clue tile follows the ringed cell: it takes the new letter, or a space when the
    // cell is cleared, and returns to size 1 whatever it had before.
    if (cell.mirror >= 0) {
        clues_[static_cast<size_t>(cell.mirror)].letter = letter;
        clues_[static_cast<size_t>(cell.mirror)].size = 1;
        change.clues.push_back(cell.mirror);
    }
    return change;
}

BoardChange Board::PlaceAnsLetterAt(int32_t k, char16_t letter, CellStatus status, int32_t fromClue) {
    BoardChange change;
    if (!IsAnsCell(k)) return change;
    BoardCell& cell = answer_[static_cast<size_t>(k)];
    // Row -1 stands for the answer line, with the position in the column; CanMove and MarkWrong
    // read references the same way.
    change.cell = {-1, k};
    change.oldLetter = cell.letter;
    if (cell.letter != u' ') {
        if (cell.letter == cell.solution) --numCorrectAnsLetters;
        ChangeAnsClue(cell.word, cell.letter, +1, change);
        --numPlacedAnsLetters;
    }
    if (letter == cell.solution) ++numCorrectAnsLetters;
    cell.letter = letter;
    cell.status = status;
    if (letter != u' ') ++numPlacedAnsLetters;
    // A caller that knows the tile names it by index, so that very tile is emptied even if another
    // of the word has the same letter. With an index out of range the word's first waiting tile
    // with that letter is used.
    if (fromClue >= 0 && fromClue < static_cast<int32_t>(clues_.size())) {
        clues_[static_cast<size_t>(fromClue)].letter = letter;
        clues_[static_cast<size_t>(fromClue)].size -= 1;
        change.clues.push_back(fromClue);
    } else {
        ChangeAnsClue(cell.word, letter, -1, change);
    }
    return change;
}

bool Board::CanMove(CellRef from, CellRef to) const {
    const bool grid = from.row >= 0;
    // The sign of the row tells grid from answer line, and a letter cannot move between the two.
    if (grid != (to.row >= 0) || from == to) return false;
    if (grid ? !IsCell(from.row, from.col) || !IsCell(to.row, to.col) : !IsAnsCell(from.col) || !IsAnsCell(to.col))
        return false;
    const BoardCell& origin = grid ? Cell(from.row, from.col) : AnsCell(from.col);
    const BoardCell& target = grid ? Cell(to.row, to.col) : AnsCell(to.col);
    if (origin.letter == u' ' || origin.status == RECEPTACLE_LOCKED || target.status == RECEPTACLE_LOCKED) return false;
    if (target.letter == origin.letter) return false;
    if (!grid) return origin.word == target.word;  // a word's letters come from that word's tiles
    // The target's row and column must each give a copy, counting the one the origin gives back
    // when it shares that line.
    auto gives = [&](Axis axis, int32_t line, bool sharesOrigin) {
        // Example: the last A of row 0 stands at column 0 and moves to column 3 of that row. The
        // row pile has 0 plus the 1 given back, so it passes, but column 3 shares nothing with the
        // origin and needs an A of its own.
        const int32_t i = FindPile(axis, line, origin.letter);
        return i >= 0 && Piles(axis, line)[static_cast<size_t>(i)].size + (sharesOrigin ? 1 : 0) > 0;
    };
    return gives(Axis::Row, to.row, to.row == from.row) && gives(Axis::Column, to.col, to.col == from.col);
}

BoardMove Board::MoveLetter(CellRef from, CellRef to) {
    BoardMove move;
    if (!CanMove(from, to)) return move;
    const bool grid = from.row >= 0;
    auto place = [&](CellRef at, char16_t letter) {
        // Each placement sets the normal status, so a letter marked wrong loses its mark when it
        // moves. The changes are listed in order: two for an empty target, three when the
        // displaced letter returns to its piles, four for a swap.
        move.changes.push_back(grid ? PlaceLetterAt(at.row, at.col, letter, RECEPTACLE_NORMAL)
                                    : PlaceAnsLetterAt(at.col, letter, RECEPTACLE_NORMAL));
    };
    move.moved = true;
    move.letter = (grid ? Cell(from.row, from.col) : AnsCell(from.col)).letter;
    move.displaced = (grid ? Cell(to.row, to.col) : AnsCell(to.col)).letter;
    // The origin is cleared first, because its returned copy may be the one the target needs;
    // CanMove has already counted on it.
    place(from, u' ');
    if (move.displaced != u' ') {
        // Clearing the target before the test lets the displaced letter's own copy count where
        // both cells share a line. In a swap along one row, the row pile then has that copy, and
        // only the origin's column must supply another.
        place(to, u' ');
        move.swapped = !grid || (AvailablePile(Axis::Row, from.row, move.displaced) >= 0 &&
                                 AvailablePile(Axis::Column, from.col, move.displaced) >= 0);
        if (move.swapped) place(from, move.displaced);
    }
    place(to, move.letter);
    return move;
}

void Board::MarkWrong(CellRef ref) {
    // Only the status changes: the letter stays in place and keeps its copies until a new
    // placement replaces it.
    if (ref.row >= 0) {
        if (IsCell(ref.row, ref.col)) grid_[Index(ref.row, ref.col)].status = RECEPTACLE_WRONG;
    } else if (IsAnsCell(ref.col)) {
        answer_[static_cast<size_t>(ref.col)].status = RECEPTACLE_WRONG;
    }
}

void Board::LockAnswerLine() {
    // Once locked, answer cells are refused by CanMove and passed over by InspectorMarks.
    for (BoardCell& cell : answer_)
        if (cell.exists) cell.status = RECEPTACLE_LOCKED;
}

CellRef Board::FirstEmptyCell() const {
    // Searches row by row from the left; a full grid gives the default reference.
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < cols_; ++c)
            if (grid_[Index(r, c)].exists && grid_[Index(r, c)].letter == u' ') return {r, c};
    return {};
}

CellRef Board::FirstEmptyAnsCell(int32_t word) const {
    for (int32_t k = 0; k < AnsCols(); ++k) {
        const BoardCell& cell = answer_[static_cast<size_t>(k)];
        // A negative word accepts a cell of any word.
        if (cell.exists && cell.letter == u' ' && (word < 0 || cell.word == word)) return {-1, k};
    }
    return {-1, -1};
}

CellRef Board::WrongCopyInLine(Axis axis, int32_t line, char16_t letter) const {
    const int32_t length = axis == Axis::Row ? cols_ : rows_;
    if (line < 0 || line >= (axis == Axis::Row ? rows_ : cols_)) return {};
    for (int32_t i = 0; i < length; ++i) {
        const int32_t r = axis == Axis::Row ? line : i, c = axis == Axis::Row ? i : line;
        const BoardCell& cell = grid_[Index(r, c)];
        // A copy standing where the solution wants it is passed over, and so is a given letter,
        // which equals its solution.
        if (cell.exists && cell.letter == letter && cell.solution != letter) return {r, c};
    }
    return {};
}

int32_t Board::WrongAnsCopy(char16_t letter, int32_t word) const {
    for (int32_t k = 0; k < AnsCols(); ++k) {
        const BoardCell& cell = answer_[static_cast<size_t>(k)];
        if (!cell.exists || (word >= 0 && cell.word != word)) continue;
        if (cell.letter == letter && cell.solution != letter) return k;
    }
    return -1;
}

CellRef Board::CopyToFree(Axis axis, int32_t line, char16_t letter) const {
    // An empty result has two meanings: a copy is still available, or none is misplaced in this
    // line.
    if (AvailablePile(axis, line, letter) >= 0) return {};
    return WrongCopyInLine(axis, line, letter);
}

std::vector<CellRef> Board::InspectorMarks(int32_t* alreadyMarked) const {
    std::vector<CellRef> marks;
    int32_t before = 0;
    // While the quote is incomplete the grid is inspected, afterwards the answer line. Nothing is
    // marked here; the cells are only listed, and MarkWrong sets the status.
    if (completionStatus_ != QUOTE_INCOMPLETE) {
        for (int32_t k = 0; k < AnsCols(); ++k) {
            const BoardCell& cell = answer_[static_cast<size_t>(k)];
            if (!cell.exists || cell.letter == u' ' || cell.status != RECEPTACLE_NORMAL) continue;
            if (cell.letter != cell.solution) marks.push_back({-1, k});
        }
    } else {
        for (int32_t c = 0; c < cols_; ++c)
            for (int32_t r = 0; r < rows_; ++r) {
                const BoardCell& cell = grid_[Index(r, c)];
                if (!cell.exists || cell.letter == u' ') continue;
                if (cell.status == RECEPTACLE_WRONG)
                    ++before;
                else if (cell.status == RECEPTACLE_NORMAL && cell.letter != cell.solution)
                    marks.push_back({r, c});
            }
    }
    // Letters already marked are counted in the grid only, so for the answer line this is 0. The
    // pointer may be null.
    if (alreadyMarked) *alreadyMarked = before;
    return marks;
}

std::vector<int32_t> Board::CellsThatCouldTake(Axis axis, int32_t line, char16_t letter) const {
    // Along a column the candidates are its rows (each needing the letter in its row's piles), and
    // the other way round.
    std::vector<int32_t> found;
    const Axis other = axis == Axis::Row ? Axis::Column : Axis::Row;
    const int32_t length = axis == Axis::Row ? cols_ : rows_;
    if (line < 0 || line >= (axis == Axis::Row ? rows_ : cols_)) return found;
    for (int32_t i = 0; i < length; ++i) {
        const int32_t r = axis == Axis::Row ? line : i, c = axis == Axis::Row ? i : line;
        const BoardCell& cell = grid_[Index(r, c)];
        // The crossing line must still have a copy; the line's own pile is not looked at, which is
        // left to the caller. The result holds positions along the line: for column 2, a 4 means
        // row 4.
        if (cell.exists && cell.letter == u' ' && AvailablePile(other, i, letter) >= 0) found.push_back(i);
    }
    return found;
}

std::vector<ForcedLetter> Board::ForcedLetters() const {
    // A cell claimed for two different letters becomes a conflict and stays one. Neither mark can
    // serve as a real letter here, since the last loop drops both.
    constexpr char16_t kNone = u'-', kConflict = u'=';
    std::vector<char16_t> candidates(grid_.size(), kNone);
    auto mark = [&](int32_t r, int32_t c, char16_t letter) {
        char16_t& slot = candidates[Index(r, c)];
        if (slot == kNone)
            slot = letter;
        else if (slot != letter)
            slot = kConflict;
    };
    // A pile of n copies with exactly n empty cells that can take it forces all n.
    for (Axis axis : {Axis::Column, Axis::Row}) {
        const int32_t lines = axis == Axis::Row ? rows_ : cols_;
        for (int32_t line = 0; line < lines; ++line)
            for (const LetterPile& pile : Piles(axis, line)) {
                if (pile.size <= 0) continue;
                const std::vector<int32_t> cells = CellsThatCouldTake(axis, line, pile.letter);
                // Two copies of E and two cells that can take one settle both cells. With three
                // cells the choice is open, and with one the copies do not fit, so neither case
                // forces anything.
                if (static_cast<int32_t>(cells.size()) != pile.size) continue;
                for (int32_t i : cells) axis == Axis::Row ? mark(line, i, pile.letter) : mark(i, line, pile.letter);
            }
    }
    // Wrong letters of the player can mislead the counting: only the solution is ever forced.
    std::vector<ForcedLetter> forced;
    for (int32_t r = 0; r < rows_; ++r)
        for (int32_t c = 0; c < cols_; ++c) {
            const char16_t letter = candidates[Index(r, c)];
            if (letter == kNone || letter == kConflict || letter != grid_[Index(r, c)].solution) continue;
            forced.push_back({r, c, letter});
        }
    return forced;
}
