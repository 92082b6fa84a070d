#pragma once
// Makes the puzzles that grow a shipped catalogue. The layout, rings and texts are those of
// PuzzleMaker; then the letters it revealed are hidden again one by one wherever the grid keeps
// one filling without them, the dictionary riddles get their own intro and question, and the
// puzzle is graded by the deductions its solution needs (DeductionGrader) and its length.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueExtender.h"
#include "core/maker/CorpusEntry.h"
#include "core/maker/PuzzleMaker.h"

namespace content {

using vl::maker::CorpusEntry;
using vl::maker::Deductions;
using vl::maker::PuzzleMaker;

class AddedPuzzleMaker {
public:
    // The letter count from which a puzzle solved by only-one-fits placements alone is medium.
    static constexpr int MEDIUM_LETTERS = 48;

    AddedPuzzleMaker(const std::vector<CorpusEntry>& corpus, uint64_t seed) : maker_(corpus, seed) {}

    std::optional<AddedPuzzle> Make(const CorpusEntry& entry, std::string* whyNot = nullptr) const;

    // 1 easy, 2 medium, 3 hard, from what solving takes: only-one-fits placements make a puzzle
    // easy, or medium when it is long; any step beyond them (reasoning across a row and a
    // column, longer chains) makes it hard.
    static int Grade(const Deductions& d, int letters);

private:
    PuzzleMaker maker_;
};

}  // namespace content
