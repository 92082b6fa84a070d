#pragma once
// One pack of ten puzzles: pack k of the list owns puzzles 10k to 10k+9. The loader fills it once;
// afterwards only status and expandedInBrowser change.
#include <cstdint>
#include <string>

#include "core/PuzzleStatus.h"

class PuzzlePackData {
public:
    std::u16string packTitle;
    PackStatus status = PackStatus::LOCKED;
    std::u16string date;              // "Starter", "Extra" or the month as "MMM yyyy"
    int32_t yearSinceDeploy = -1;     // monthly packs only; -1 for the starter and extra packs
    bool expandedInBrowser = false;
};
