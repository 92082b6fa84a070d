#pragma once
// Shares the made puzzles out over the shipped catalogues and writes them: the starter pack (the
// ten easiest), the themed extra packs, one pack per month from June 2013 to May 2015, and every
// puzzle left over as a daily puzzle from 1 June 2013. Difficulty 1..3 splits the daily puzzles
// into thirds by hardness; the packs use the same cut points.
#include <cstdint>
#include <string>
#include <vector>

#include "core/maker/MadePuzzle.h"

namespace content {

using vl::maker::CorpusEntry;
using vl::maker::MadePuzzle;

class CatalogueAssembler {
public:
    static constexpr int PACK_SIZE = 10;
    static constexpr int MONTHLY_PACKS = 24;
    static constexpr int MIN_DAILY = 730;

    struct Output {
        std::string archive;  // VLAppData-PuzzlePacks.txt
        std::string daily;    // VLAppData-POTD.txt
        int extraPacks = 0;
        int dailyPuzzles = 0;
        int byDifficulty[4] = {0, 0, 0, 0};  // daily puzzles per difficulty
    };

    // Throws std::runtime_error when the puzzles do not cover every pack and two years of days.
    static Output Assemble(std::vector<MadePuzzle> puzzles, uint64_t seed);
};

}  // namespace content
