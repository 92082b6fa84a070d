// Fuzzes the restore of an unfinished puzzle: the real puzzle scene (headless, in this process)
// starts on a puzzle whose save record (clock, power-up flags, grid rows, answer line) holds
// anything, on a shipped puzzle or on a puzzle line the fuzzer wrote and the catalogue loader
// accepted. After the start the board must be consistent (no pile below zero, counters that match
// the cells, 0 <= correct <= placed <= total); saving it and starting again must bring back exactly
// the same board, clock and flags.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/BoardModel.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/Log.h"
#include "core/Text.h"
#include "in_process_game.h"
#include "platform/Engine.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "save record fuzzer: %s\n", what);
    std::abort();
}

struct World {
    std::unique_ptr<InProcessGame> game;
    GameState* state = nullptr;
    std::vector<PuzzleData> pristine;  // the records as loaded, to undo what a run changed

    World() {
        vl::SetLogSink([](const std::string&) {});
        game = std::make_unique<InProcessGame>(InProcessGame::ShippedOptions());
        Expect(game->ok(), "the shipped catalogue is refused");
        state = &game->state();
        // The first opening brings the calendar up to date, as a start with --puzzle does; the
        // runs start from the records as that left them.
        Expect(game->OpenPuzzle(0), "the puzzle scene did not start");
        pristine = state->catalogue.puzzles;
        state->progress.soundMuted = true;
    }
};

World& TheWorld() {
    static World* world = new World();  // never destroyed: the engine outlives every run
    return *world;
}

// A cell pair string of up to `cells` pairs: mostly the marks the game writes and the puzzle's
// own letters, sometimes any character.
std::string CellPairs(FuzzedDataProvider& in, size_t cells, const std::u16string& letters) {
    static const char16_t kMarks[] = u":*x- ?";
    std::u16string s;
    const size_t pairs = in.ConsumeIntegralInRange<size_t>(0, cells + 1);
    for (size_t i = 0; i < pairs && in.remaining_bytes() > 0; ++i) {
        const uint8_t m = in.ConsumeIntegral<uint8_t>(), l = in.ConsumeIntegral<uint8_t>();
        s += m < 240 ? kMarks[m % 6] : static_cast<char16_t>(in.ConsumeIntegral<uint16_t>());
        if (l < 200 && !letters.empty()) s += letters[l % letters.size()];
        else if (l < 220) s += u' ';
        else s += static_cast<char16_t>(in.ConsumeIntegral<uint16_t>());
    }
    return vl::U16ToUtf8(s);
}

struct BoardState {
    std::vector<char16_t> letters;
    std::vector<CellStatus> statuses;
    CompletionStatus completion = QUOTE_INCOMPLETE;
    float clock = 0;
    std::array<bool, 3> powerups{};
    bool operator==(const BoardState&) const = default;
};

// Checks the counters and piles against the cells and returns what a save must keep. While the
// grid is open, every letter cell of a row (or column) is either filled or waiting in that row's
// (column's) piles; fixed cells (gaps, punctuation, letters shown from the start) are in no pile.
BoardState CheckBoard(const PuzzleHolder& h) {
    BoardState b;
    const PuzzleData& p = *h.selectedPuzzle;
    const bool gridOpen = h.play.Completion() == QUOTE_INCOMPLETE;
    int placed = 0, correct = 0;
    std::vector<int> rowCells(h.view.numRows, 0), colCells(h.view.numCols, 0);
    for (int r = 0; r < h.view.numRows; ++r)
        for (int c = 0; c < h.view.numCols; ++c) {
            if (!h.view.gridObj[r][c]) continue;
            const BoardCell& cell = h.board().Cell(r, c);
            b.letters.push_back(cell.letter);
            b.statuses.push_back(cell.status);
            if (p.puzzleTypeArray[r][c] == FIXED_CELL) continue;
            if (cell.letter == u' ') {
                ++rowCells[r];
                ++colCells[c];
                continue;
            }
            ++placed;
            if (cell.letter == p.puzzleCharArray[r][c]) ++correct;
        }
    auto checkPiles = [&](const std::vector<std::vector<Tile*>>& piles, const std::vector<int>& emptyCells) {
        for (size_t i = 0; i < piles.size(); ++i) {
            int waiting = 0;
            for (const Tile* t : piles[i]) {
                if (!t) continue;
                Expect(t->sizeOfPile >= 0, "a pile below zero");
                waiting += t->sizeOfPile;
            }
            if (gridOpen && i < emptyCells.size())
                Expect(waiting == emptyCells[i], "the piles of a line do not hold exactly its empty cells' letters");
        }
    };
    checkPiles(h.view.rowLetterObj, rowCells);
    checkPiles(h.view.colLetterObj, colCells);
    if (gridOpen) {
        Expect(h.board().numPlacedLetters == placed, "numPlacedLetters is not the number of filled cells");
        Expect(h.board().numCorrectLetters == correct, "numCorrectLetters is not the number of right letters");
    }
    for (int k = 0; k < h.view.numAnsCols; ++k) {
        if (!h.view.ansObj[k]) continue;
        b.letters.push_back(h.board().AnsCell(k).letter);
        b.statuses.push_back(h.board().AnsCell(k).status);
    }
    for (const Tile* t : h.view.ansClueObj)
        if (t) Expect(t->sizeOfPile >= 0 && t->sizeOfPile <= 1, "an answer clue tile holding other than 0 or 1");
    Expect(0 <= h.board().numCorrectLetters && h.board().numCorrectLetters <= h.board().numPlacedLetters &&
               h.board().numPlacedLetters <= h.board().numTotalLetters,
           "grid counters outside 0 <= correct <= placed <= total");
    Expect(0 <= h.board().numCorrectAnsLetters && h.board().numCorrectAnsLetters <= h.board().numPlacedAnsLetters &&
               h.board().numPlacedAnsLetters <= h.board().numTotalAnsLetters,
           "answer counters outside 0 <= correct <= placed <= total");
    Expect(h.play.Seconds() >= 0, "a clock below zero or not a number");
    b.completion = h.play.Completion();
    b.clock = h.play.Seconds();
    b.powerups = h.play.PowerupsUsed();
    return b;
}

PuzzleHolder* Open(World& w, int puzzleNum) {
    w.game->OpenPuzzle(puzzleNum);
    auto* h = w.game->Controller<PuzzleHolder>();
    Expect(h && h->selectedPuzzle, "the puzzle scene did not start on the puzzle");
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    FuzzedDataProvider in(data, size);
    auto& puzzles = w.state->catalogue.puzzles;
    const int count = static_cast<int>(puzzles.size());

    int num = in.ConsumeIntegralInRange<int>(0, count - 1);
    puzzles[num] = w.pristine[num];
    if (in.ConsumeIntegral<uint8_t>() >= 200) {
        // A puzzle line of the fuzzer's own, if the loader takes it, in place of the last daily puzzle.
        CatalogueState scratch;
        const std::string line = in.ConsumeRandomLengthString(400);
        if (LoadPuzzleData(scratch, vl::Utf8ToU16(line), "fuzz", KEY_POTD).ok && scratch.puzzles.size() == 1) {
            num = count - 1;
            puzzles[num] = scratch.puzzles[0];
        }
    }
    PuzzleData& record = puzzles[num];
    record.status = IN_PROGRESS;

    vl::KeyStore& store = w.game->engine().prefs();
    store.DeleteAll();
    w.state->progress.keyHash.clear();
    w.state->progress.currencyLeft = in.ConsumeIntegralInRange<int>(0, 100);

    // The letters of the puzzle, for plausible records.
    std::u16string letters;
    for (const auto& row : record.puzzleRows)
        for (size_t i = 1; i < row.size(); i += 2) letters += row[i];
    for (size_t i = 1; i < record.puzzleRiddleAns.size(); i += 2) letters += record.puzzleRiddleAns[i];

    const std::string prefix = PuzzleHolder::PuzzleNumToPrefCode(w.state->catalogue, num);
    const uint8_t clock = in.ConsumeIntegral<uint8_t>();
    if (clock < 16) store.SetString(prefix + TIME_ELAPSED_SUFFIX, "12");  // of another type
    else if (clock < 32) store.SetFloat(prefix + TIME_ELAPSED_SUFFIX, std::nanf(""));
    else if (clock < 48) store.SetFloat(prefix + TIME_ELAPSED_SUFFIX, -5.0f);
    else if (clock < 64) store.SetFloat(prefix + TIME_ELAPSED_SUFFIX, INFINITY);
    else store.SetFloat(prefix + TIME_ELAPSED_SUFFIX, in.ConsumeFloatingPointInRange<float>(0, 7200));
    if (in.ConsumeBool()) store.SetString(prefix + POWERUPS_SUFFIX, in.ConsumeRandomLengthString(5));
    const bool gridRecord = in.ConsumeIntegral<uint8_t>() < 170;
    if (gridRecord) {
        const int rows = in.ConsumeIntegralInRange<int>(1, 6);
        for (int r = 0; r < rows; ++r)
            if (r == 0 || in.ConsumeIntegral<uint8_t>() < 230)
                store.SetString(prefix + PLACEMENT_SUFFIX + std::to_string(r),
                                CellPairs(in, static_cast<size_t>(record.numColsImmutable), letters));
    }
    if (!gridRecord || in.ConsumeIntegral<uint8_t>() < 20)
        store.SetString(prefix + ANS_PLACEMENT_SUFFIX,
                        CellPairs(in, static_cast<size_t>(record.numAnsColsImmutable), letters));

    PuzzleHolder* h = Open(w, num);
    const BoardState loaded = CheckBoard(*h);
    if (h->play.Completion() == PUZZLE_COMPLETE) return 0;

    // A save now and a start from it give back the same board.
    h->SaveProgress();
    Expect(w.state->progress.keyHash.empty(), "the save left values in the cache");
    const bool recordKept = HasStoredKey(w.state->progress, prefix + TIME_ELAPSED_SUFFIX);
    Expect(recordKept == (record.status == IN_PROGRESS), "the save record and the in-progress status disagree");
    if (!recordKept) return 0;  // nothing placed: the save erased the record, and a start is a fresh one
    PuzzleHolder* again = Open(w, num);
    const BoardState restored = CheckBoard(*again);
    Expect(restored == loaded, "a saved board came back different");
    return 0;
}
