#pragma once
// Grows shipped catalogues without moving a line: new monthly packs go after the archive's last
// pack, new daily puzzles after the last day, until every month up to the last one has its pack
// and every day its puzzle. Quotations make two days in three for as long as they last, riddles
// the rest; the packs are themed riddles. No speaker or answer takes more than one daily puzzle
// in a hundred, and every new month, in its pack and in its days, has puzzles that only-one-fits
// placements cannot finish.
#include <cstdint>
#include <string>
#include <vector>

#include "core/maker/DeductionGrader.h"
#include "core/maker/MadePuzzle.h"

namespace content {

using vl::maker::CorpusEntry;
using vl::maker::Deductions;
using vl::maker::MadePuzzle;

struct AddedPuzzle {
    MadePuzzle made;
    Deductions deductions;
    bool NeedsThought() const { return deductions.level > Deductions::ONLY_ONE_FITS; }
};

class CatalogueExtender {
public:
    static constexpr int PACK_SIZE = 10;
    static constexpr int THOUGHTFUL_PER_PACK = 1;   // in each new pack
    static constexpr int THOUGHTFUL_PER_MONTH = 2;  // among each new month's daily puzzles

    struct Plan {
        int monthlyPacks = 0;  // months from June 2013 the archive must cover in the end
        int days = 0;          // days from 1 June 2013 the daily catalogue must cover
    };
    struct Output {
        std::string archive;  // the archive as given, with the new packs after it
        std::string daily;
        int newPacks = 0, newDaily = 0, newDailyQuotations = 0;
        int byDifficulty[4] = {0, 0, 0, 0};  // new puzzles, packs and days
        std::vector<std::string> unused;     // "collection: answer" of puzzles made but not needed
    };

    // Throws std::runtime_error naming what ran short when the puzzles cannot fill the plan.
    static Output Extend(const std::string& archive, const std::string& daily, std::vector<AddedPuzzle> puzzles,
                         const Plan& plan, uint64_t seed);
};

}  // namespace content
