#pragma once
// Loading and checking the two catalogue resources. Every other part of the game addresses
// puzzles and packs by position, and saved scores are stored by position, so a single malformed
// line would silently shift every later puzzle onto another one's score. The loader therefore
// checks every line and refuses a faulty catalogue whole, reporting the first fault as
// "FILE:LINE: what is wrong"; on a refusal the lists are left exactly as they were.
#include <cstdint>
#include <string>

#include "core/CatalogueLine.h"
#include "core/CatalogueState.h"

namespace vl { class Resources; }

// Resource names and file types of the two catalogue resources.
inline constexpr const char* ARCHIVE_RESOURCE = "VLAppData-PuzzlePacks";
inline constexpr const char* POTD_RESOURCE = "VLAppData-POTD";
// Which of the two catalogues: the pack archive or the daily puzzles.
enum class CatalogueKind : int32_t {
    KEY_ARCHIVE = 0,
    KEY_POTD = 1,
};
using enum CatalogueKind;

// Puzzle kinds, by position (ReturnPuzzleType).
enum class PuzzleType : int32_t {
    STARTER_PUZZLE = 0,
    BUYABLE_PACK_PUZZLE = 1,
    MONTHLY_PACK_PUZZLE = 2,
    POTD_PUZZLE = 3,
    MADE_PUZZLE = 4,  // made or received by the player: no coins, its score kept apart
};
using enum PuzzleType;

inline constexpr int32_t PUZZLES_PER_PACK = 10;
inline constexpr int32_t MAX_GRID_ROWS = 6;
inline constexpr int32_t MAX_GRID_COLS = 99;   // cell names carry two digits
inline constexpr int32_t MAX_ANSWER_CELLS = 99;
// Bounds on what a catalogue file may hold, far above any real catalogue (the shipped files hold
// some 1,300 lines of at most a few hundred characters), so that a damaged or foreign data
// directory is refused at once instead of being read for seconds into gigabytes.
inline constexpr size_t MAX_CATALOGUE_BYTES = 32u << 20;
inline constexpr size_t MAX_CATALOGUE_LINES = 100000;
inline constexpr size_t MAX_CATALOGUE_LINE_LENGTH = 4096;  // characters

struct CatalogueResult {
    bool ok = true;
    std::string message;  // "FILE:LINE: what is wrong" when !ok
};

// Parses and checks one resource's text and, if it is sound, appends its records to the lists.
// A byte-order mark at its start is skipped; one anywhere else, a control character anywhere but
// in the line breaks, a line past MAX_CATALOGUE_LINE_LENGTH and a file past MAX_CATALOGUE_LINES
// are faults.
// `fileLabel` names the file in messages. fileType is KEY_ARCHIVE or KEY_POTD. Counts the extra
// packs into numBuyablePacks and raises selectorAbsoluteMax; the other counts are the caller's.
CatalogueResult LoadPuzzleData(CatalogueState& cat, const std::u16string& text, const std::string& fileLabel,
                               CatalogueKind fileType);
// Reads the resource `fileName` ("VLAppData-POTD") through `res` and loads it as above; a file that
// is not a regular file, is larger than MAX_CATALOGUE_BYTES or is not valid UTF-8 is refused.
CatalogueResult LoadPuzzleData(CatalogueState& cat, const vl::Resources& res, const std::string& fileName,
                               CatalogueKind fileType);

// The whole catalogue: the archive resource, then the daily one, then the counts. Refused whole:
// when either resource is faulty, `cat` is left as it was. Sets cat.loaded on success.
CatalogueResult LoadCatalogue(CatalogueState& cat, const vl::Resources& res);

// Kind of the puzzle at a position: STARTER_PUZZLE, BUYABLE_PACK_PUZZLE, MONTHLY_PACK_PUZZLE,
// POTD_PUZZLE, or MADE_PUZZLE for the made puzzles' record.
PuzzleType ReturnPuzzleType(const CatalogueState& cat, int32_t puzzleID);

// The record of a sound puzzle line: its fields, with the intro's line breaks and speaker and the
// riddle's line breaks filled in and its sizes counted; no date.
PuzzleData PuzzleDataFromLine(const PuzzleLine& line);

// A few lines describing a loaded catalogue: packs by kind, puzzles by kind and difficulty, and
// the first and last daily dates.
std::string CatalogueSummary(const CatalogueState& cat);

// `versilo --check-catalogue`: loads the catalogue of `dataDir`, prints the summary to stdout and
// returns 0, or prints the fault to stderr and returns 3. Opens nothing else.
int RunCatalogueCheck(const std::string& dataDir);
