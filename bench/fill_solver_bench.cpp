// How long the fill solver takes over the whole shipped catalogue (both files, every puzzle),
// proving uniqueness and measuring the visible-move reach as the builder and its test do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/BoardModel.h"
#include "core/CatalogueState.h"
#include "core/PuzzleCatalogue.h"
#include "core/maker/FillingSolver.h"
#include "core/maker/PileBoard.h"
#include "core/Resources.h"

namespace {

// The letter grids of every shipped puzzle as the player sees them, loaded once.
const std::vector<vl::maker::PileBoard>& Boards() {
    // The load runs on the first call only, and both benchmarks then share the result. A failed
    // load is kept too, as an empty vector that is not retried, so callers check for empty.
    static const std::vector<vl::maker::PileBoard> boards = [] {
        CatalogueState cat;
        std::vector<vl::maker::PileBoard> out;
        if (!LoadCatalogue(cat, vl::Resources(std::string(VERSILO_SOURCE_DIR) + "/data")).ok) return out;
        for (PuzzleData& p : cat.puzzles) {
            ExpandBoardModel(p);
            std::vector<std::u16string> rows;
            for (int r = 0; r < p.numRowsImmutable; ++r) {
                std::u16string row;
                // Each column adds one character, a space for a fixed cell, so column positions
                // stay aligned from row to row.
                for (int c = 0; c < p.numColsImmutable; ++c)
                    row += p.puzzleTypeArray[r][c] == FIXED_CELL ? u' ' : p.puzzleCharArray[r][c];
                rows.push_back(row);
            }
            out.push_back(vl::maker::PileBoard::FromSolution(rows));
        }
        return out;
    }();
    return boards;
}

void BM_CountFillingsWholeCatalogue(benchmark::State& state) {
    // Fetched before the timed loop, so loading and expanding the catalogue stay out of the
    // figure.
    const auto& boards = Boards();
    // No return is needed: after an error set here the loop below runs zero times.
    if (boards.empty()) state.SkipWithError("the shipped catalogue does not load");
    for (auto _ : state) {
        int unique = 0;
        // The comparison adds 1 for a count of exactly 1, otherwise 0. Building the solver is
        // timed with the search.
        for (const auto& b : boards) unique += vl::maker::FillingSolver(b).Count(2).count == 1;
        benchmark::DoNotOptimize(unique);
    }
    // Items are boards, so 10 iterations over 1,000 boards would report 10,000.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boards.size()));
}
BENCHMARK(BM_CountFillingsWholeCatalogue)->Unit(benchmark::kMillisecond);

void BM_VisibleMoveReachWholeCatalogue(benchmark::State& state) {
    const auto& boards = Boards();
    if (boards.empty()) state.SkipWithError("the shipped catalogue does not load");
    for (auto _ : state) {
        int rounds = 0;
        // A fresh solver per board keeps its construction in the timing here too.
        for (const auto& b : boards) rounds += vl::maker::FillingSolver(b).VisibleMoveReach().rounds;
        benchmark::DoNotOptimize(rounds);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boards.size()));
}
BENCHMARK(BM_VisibleMoveReachWholeCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
