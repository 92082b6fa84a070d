#pragma once
// MadePuzzleList: the puzzles the player made or received, kept on the device with the stars
// each earned, newest first, so the maker can list them and open them again. Stored under
// MADE_PUZZLES_KEY as one line per puzzle, "STARS|LINK" (LINK a puzzle link's fragment); a
// damaged line is skipped, never fatal, and the list is held to MAX_ENTRIES.
//
// Such a puzzle plays from one record after the catalogue's (CatalogueState::madePuzzleSlot),
// which Place fills for each in turn. It earns no coins; its stars go to this list.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CatalogueLine.h"
#include "core/CatalogueState.h"

struct ProgressState;

struct MadePuzzleEntry {
    std::string link;   // the fragment, without "#"
    int32_t stars = 0;  // best stars, 0 = not solved yet
    bool operator==(const MadePuzzleEntry&) const = default;
};

class MadePuzzleList {
public:
    static constexpr size_t MAX_ENTRIES = 20;
    static constexpr size_t MAX_LINK_CHARS = 2048;

    static std::vector<MadePuzzleEntry> Parse(const std::string& stored);
    static std::string Write(const std::vector<MadePuzzleEntry>& entries);

    static std::vector<MadePuzzleEntry> Read(const ProgressState& progress);
    // The puzzle goes to the front of the list; its stars only ever rise. Stored through the
    // cache; the caller flushes.
    static void Remember(ProgressState& progress, const std::string& link, int32_t stars);
    static int32_t StarsOf(const ProgressState& progress, const std::string& link);

    // Puts the puzzle into the made puzzles' record (after the catalogue's, made on first use)
    // with its stars from the list, and returns the record's position.
    static int32_t Place(CatalogueState& catalogue, const ProgressState& progress, const PuzzleLine& line,
                         const std::string& link);
};
