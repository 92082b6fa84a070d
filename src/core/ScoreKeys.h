#pragma once
// The score and status of every puzzle, and the status of every pack, kept in the key store as
// strings of one character per item.
//
// Puzzle characters: "0"-"3" = that score, not in progress; "4"-"7" = score + 4, in progress;
// "N" = new; "L" = locked. Pack characters: "U" = opened, "N" = new, "L" = locked. A position past
// the end of a string reads as "L". Any other character (the "?" that pads positions never
// written, or damage) is logged and gives a puzzle score 0 and leaves the status as it was.
//
// Starter and monthly-pack puzzles share one numbering that leaves out the extra packs, 100 per
// "ArchScoreKey" + four digits; extra-pack puzzles sit in "ArchBuyableScoreKey"; daily puzzles 100
// per "POTDScoreKey" key. The starter and monthly packs go 100 per "PuzzlePackKey" key, the extra
// packs into "PuzzlePackBuyableKey".
//
// The writers change the records of the session's catalogue and put the new strings into its
// cache; flushing is the caller's. The readers only fill records: they never repair a
// string, and a damaged or short one never makes them read or write out of range.
#include <cstdint>
#include <string>

#include "core/CatalogueState.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/Session.h"

// Where one item's character lives.
struct KeySlot {
    std::string keyName;
    int32_t position = 0;
    bool valid = false;  // false for a position the catalogue's counts cannot place
};

// ---- The character codes, as pure functions ----
// The character of a puzzle, or '\0' (logged) for a score or status that has none.
char PuzzleStatusChar(int32_t score, PuzzleStatus status);
// Reads one puzzle character into score and status as described above.
void ReadPuzzleStatusChar(char16_t c, int32_t& score, PuzzleStatus& status);
// The character of a pack status, or '\0' for a status that has none.
char PackStatusChar(PackStatus status);
// Reads one pack character into status; an unknown one is logged and leaves it as it was.
void ReadPackStatusChar(char16_t c, PackStatus& status);
// Key strings are UTF-8 text whose positions count characters (16-bit code units), as the game
// counts them everywhere; bytes that are no character read as U+FFFD, which is no code.
std::u16string KeyStringChars(const std::string& keyString);
// The character at a position of a key string; past the end (or before the start) "L".
char16_t KeyStringChar(const std::u16string& chars, int64_t position);
char16_t KeyStringChar(const std::string& keyString, int64_t position);
// The string with its character at position replaced, padded with "?" up to it when short. The
// result is always valid UTF-8, whatever the string held before.
std::string WithKeyStringChar(const std::string& keyString, int32_t position, char c);

// ---- Key and position of an item, from the catalogue's counts ----
KeySlot PuzzleKeySlot(const CatalogueState& cat, int32_t puzzleNum);
KeySlot PuzzlePackKeySlot(const CatalogueState& cat, int32_t packNum);

// ---- Writers (to the records and the cache) ----
void SavePuzzleKey(Session& session, int32_t puzzToSave);
// With storeChildKeys, also sets the pack's ten puzzles to NOT_IN_PROGRESS with score 0 and
// writes them: storing with child keys clears the pack's puzzles, solved ones too.
void StorePuzzlePackKey(Session& session, int32_t packToSave, bool storeChildKeys);
// Records only: puzzles base + minPuzz to base + maxPuzz inclusive, base numArchivePuzzles for
// KEY_POTD and 0 for KEY_ARCHIVE.
void SetScoreRange(CatalogueState& cat, int32_t minPuzz, int32_t maxPuzz, CatalogueKind keyType, int32_t scoreValue,
                   PuzzleStatus statusValue);
// Records only: packs minPack to maxPack get statusValue, their puzzles score 0 and LOCKED when
// statusValue is PackStatus::LOCKED, else NOT_IN_PROGRESS.
void SetPuzzlePackScoreRange(CatalogueState& cat, int32_t minPack, int32_t maxPack, PackStatus statusValue);

// ---- Start-up readers ----
// Extra packs without a stored status (a new player, a smaller catalogue before) are created new,
// as CreateBuyablePackKeys does.
void LoadPuzzlePackKeys(Session& session);
void LoadArchiveScoreKeys(Session& session);
void LoadPOTDScoreKeys(Session& session);
// Every extra pack NEW; each of its puzzles unsolved unless "ArchBuyableScoreKey" already holds a
// character for it, which is kept.
void CreateBuyablePackKeys(Session& session);
