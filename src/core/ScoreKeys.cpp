#include "core/ScoreKeys.h"

#include <algorithm>
#include <cstdio>

#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/Session.h"
#include "core/Log.h"

namespace {

constexpr int32_t numPuzzlesPerKeyString = 100;

// Damage can put any byte into a string; the log line shows unprintable ones escaped.
std::string Shown(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string(1, c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", u);
    return buf;
}

KeySlot Slot(const std::string& base, int64_t index) {
    KeySlot slot;
    const int64_t number = index / numPuzzlesPerKeyString;
    if (index < 0 || number > MAX_KEY_NUMBER) return slot;
    slot.keyName = NumberedKeyName(base, static_cast<int32_t>(number));
    slot.position = static_cast<int32_t>(index % numPuzzlesPerKeyString);
    slot.valid = true;
    return slot;
}

// The last key number a reader visits: what the counts ask for, but never past the last key name
// nor past the keys that can still hold an item of the catalogue (the counts come from the store
// and may be damaged).
int32_t LastKeyNumber(int64_t askedFor, size_t items) {
    return static_cast<int32_t>(std::clamp<int64_t>(
        std::min<int64_t>(askedFor, static_cast<int64_t>(items) / numPuzzlesPerKeyString), -1, MAX_KEY_NUMBER));
}

void ReadPuzzle(PuzzleData& puzzle, const std::string& keyString, int64_t position) {
    ReadPuzzleStatusChar(KeyStringChar(keyString, position), puzzle.score, puzzle.status);
}

}  // namespace

char PuzzleStatusChar(int32_t score, int32_t status) {
    switch (status) {
        case NEW: return 'N';
        case LOCKED: return 'L';
        case NOT_IN_PROGRESS:
        case IN_PROGRESS:
            // Any other score would read back as another status or score.
            if (score < 0 || score > 3) {
                vl::Log("Invalid puzzle score " + std::to_string(score) + " in SavePuzzleKey()");
                return '\0';
            }
            return static_cast<char>('0' + score + (status == IN_PROGRESS ? 4 : 0));
        default:
            vl::Log("Invalid puzzle status in SavePuzzleKey()");
            return '\0';
    }
}

void ReadPuzzleStatusChar(char c, int32_t& score, int32_t& status) {
    if (c == 'N' || c == 'L') {
        score = 0;
        status = c == 'N' ? NEW : LOCKED;
    } else if (c >= '0' && c <= '7') {
        const int32_t digit = c - '0';
        score = digit > 3 ? digit - 4 : digit;
        status = digit > 3 ? IN_PROGRESS : NOT_IN_PROGRESS;
    } else if (c == '8' || c == '9') {
        // No writer makes these; read as digit - 4 they would give a score past three stars.
        vl::Log("Score character " + Shown(c) + " is out of range.");
        score = 0;
    } else {
        vl::Log("Could not parse " + Shown(c) + " to an int.");
        score = 0;
    }
}

char PackStatusChar(int32_t status) {
    switch (status) {
        case 0: return 'U';
        case NEW: return 'N';
        case LOCKED: return 'L';
        default: return '\0';
    }
}

void ReadPackStatusChar(char c, int32_t& status) {
    switch (c) {
        case 'U': status = 0; break;
        case 'N': status = NEW; break;
        case 'L': status = LOCKED; break;
        default: vl::Log("Unknown puzzle pack status of " + Shown(c) + "."); break;
    }
}

char KeyStringChar(const std::string& keyString, int64_t position) {
    if (position < 0 || position >= static_cast<int64_t>(keyString.size())) return 'L';
    return keyString[static_cast<size_t>(position)];
}

std::string WithKeyStringChar(std::string keyString, int32_t position, char c) {
    if (position < 0) return keyString;
    if (keyString.size() <= static_cast<size_t>(position)) keyString.resize(static_cast<size_t>(position) + 1, '?');
    keyString[static_cast<size_t>(position)] = c;
    return keyString;
}

KeySlot PuzzleKeySlot(const CatalogueState& cat, int32_t puzzleNum) {
    if (puzzleNum < 0) return {};
    switch (ReturnPuzzleType(cat, puzzleNum)) {
        case STARTER_PUZZLE: return Slot(ARCH_SCORE_KEY, puzzleNum);
        case BUYABLE_PACK_PUZZLE: return {ARCH_BUYABLE_SCORE_KEY, puzzleNum - PUZZLES_PER_PACK, true};
        case MONTHLY_PACK_PUZZLE:
            return Slot(ARCH_SCORE_KEY, puzzleNum - static_cast<int64_t>(PUZZLES_PER_PACK) * cat.numBuyablePacks);
        default: return Slot(POTD_SCORE_KEY, static_cast<int64_t>(puzzleNum) - cat.numArchivePuzzles);
    }
}

KeySlot PuzzlePackKeySlot(const CatalogueState& cat, int32_t packNum) {
    if (packNum < 0) return {};
    if (packNum == 0) return Slot(PUZZLE_PACK_KEY, 0);
    if (packNum <= cat.numBuyablePacks) return {PUZZLE_PACK_BUYABLE_KEY, packNum - 1, true};
    return Slot(PUZZLE_PACK_KEY, static_cast<int64_t>(packNum) - cat.numBuyablePacks);
}

void SavePuzzleKey(int32_t puzzToSave) {
    CatalogueState& cat = Session::Current().catalogue;
    const KeySlot slot = PuzzleKeySlot(cat, puzzToSave);
    if (puzzToSave < 0 || static_cast<size_t>(puzzToSave) >= cat.puzzles.size() || !slot.valid) {
        vl::Log("SavePuzzleKey(): there is no puzzle " + std::to_string(puzzToSave));
        return;
    }
    const PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(puzzToSave)];
    const char c = PuzzleStatusChar(puzzle.score, puzzle.status);
    if (c == '\0') return;
    StoreKey(slot.keyName, WithKeyStringChar(RetrieveKeyString(slot.keyName), slot.position, c));
}

void StorePuzzlePackKey(int32_t packToSave, bool storeChildKeys) {
    CatalogueState& cat = Session::Current().catalogue;
    const KeySlot slot = PuzzlePackKeySlot(cat, packToSave);
    if (packToSave < 0 || static_cast<size_t>(packToSave) >= cat.puzzlePacks.size() || !slot.valid) {
        vl::Log("StorePuzzlePackKey(): there is no pack " + std::to_string(packToSave));
        return;
    }
    const char c = PackStatusChar(cat.puzzlePacks[static_cast<size_t>(packToSave)].status);
    if (c == '\0') vl::Log("Invalid puzzle status in StorePuzzlePackKey()");
    else StoreKey(slot.keyName, WithKeyStringChar(RetrieveKeyString(slot.keyName), slot.position, c));
    if (!storeChildKeys) return;
    const int64_t first = static_cast<int64_t>(packToSave) * PUZZLES_PER_PACK;
    for (int64_t i = first; i < first + PUZZLES_PER_PACK && i < static_cast<int64_t>(cat.puzzles.size()); ++i) {
        PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(i)];
        puzzle.status = NOT_IN_PROGRESS;
        puzzle.score = 0;
        SavePuzzleKey(static_cast<int32_t>(i));
    }
}

void SetScoreRange(int32_t minPuzz, int32_t maxPuzz, int32_t keyType, int32_t scoreValue, int32_t statusValue) {
    CatalogueState& cat = Session::Current().catalogue;
    if (keyType != KEY_ARCHIVE && keyType != KEY_POTD) {
        vl::Log("Unknown keyType value: " + std::to_string(keyType));
        return;
    }
    const int64_t base = keyType == KEY_POTD ? cat.numArchivePuzzles : 0;
    const int64_t size = static_cast<int64_t>(cat.puzzles.size());
    const int64_t from = std::max<int64_t>(base + minPuzz, 0), to = std::min<int64_t>(base + maxPuzz, size - 1);
    if (base + minPuzz < 0 || (minPuzz <= maxPuzz && base + maxPuzz >= size))
        vl::Log("SetScoreRange(): puzzles " + std::to_string(base + minPuzz) + " to " + std::to_string(base + maxPuzz) +
                " reach past the catalogue's " + std::to_string(size));
    for (int64_t i = from; i <= to; ++i) {
        cat.puzzles[static_cast<size_t>(i)].score = scoreValue;
        cat.puzzles[static_cast<size_t>(i)].status = statusValue;
    }
}

void SetPuzzlePackScoreRange(int32_t minPack, int32_t maxPack, int32_t statusValue) {
    CatalogueState& cat = Session::Current().catalogue;
    const int64_t packs = static_cast<int64_t>(cat.puzzlePacks.size());
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    if (minPack < 0 || (minPack <= maxPack && maxPack >= packs))
        vl::Log("SetPuzzlePackScoreRange(): packs " + std::to_string(minPack) + " to " + std::to_string(maxPack) +
                " reach past the catalogue's " + std::to_string(packs));
    const int32_t childStatus = statusValue == LOCKED ? LOCKED : NOT_IN_PROGRESS;
    for (int64_t k = std::max<int64_t>(minPack, 0); k <= std::min<int64_t>(maxPack, packs - 1); ++k) {
        cat.puzzlePacks[static_cast<size_t>(k)].status = statusValue;
        for (int64_t i = k * PUZZLES_PER_PACK; i < (k + 1) * PUZZLES_PER_PACK && i < puzzles; ++i) {
            cat.puzzles[static_cast<size_t>(i)].score = 0;
            cat.puzzles[static_cast<size_t>(i)].status = childStatus;
        }
    }
}

void LoadPuzzlePackKeys() {
    Session& state = Session::Current();
    CatalogueState& cat = state.catalogue;
    const int64_t extra = cat.numBuyablePacks;
    const int64_t packs = static_cast<int64_t>(cat.puzzlePacks.size());
    if (HasStoredKey(PUZZLE_PACK_BUYABLE_KEY)) {
        const std::string keyString = RetrieveKeyString(PUZZLE_PACK_BUYABLE_KEY);
        for (int64_t k = 1; k <= extra && k < packs; ++k)
            ReadPackStatusChar(KeyStringChar(keyString, k - 1), cat.puzzlePacks[static_cast<size_t>(k)].status);
    } else {
        CreateBuyablePackKeys();
    }
    const int64_t available = state.progress.numPuzzlePacksAvailable;
    const int32_t lastKey = LastKeyNumber(available / numPuzzlesPerKeyString, cat.puzzlePacks.size());
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::string keyString = RetrieveKeyString(NumberedKeyName(PUZZLE_PACK_KEY, p));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t pack = (p == 0 && pos == 0) ? 0 : pos + extra + int64_t{numPuzzlesPerKeyString} * p;
            if (pack < available + extra && pack < packs)
                ReadPackStatusChar(KeyStringChar(keyString, pos), cat.puzzlePacks[static_cast<size_t>(pack)].status);
        }
    }
}

void CreateBuyablePackKeys() {
    CatalogueState& cat = Session::Current().catalogue;
    for (int32_t k = 1; k <= cat.numBuyablePacks && static_cast<size_t>(k) < cat.puzzlePacks.size(); ++k) {
        cat.puzzlePacks[static_cast<size_t>(k)].status = NEW;
        StorePuzzlePackKey(k, true);
    }
}

void LoadArchiveScoreKeys() {
    Session& state = Session::Current();
    CatalogueState& cat = state.catalogue;
    const int64_t extra = cat.numBuyablePacks;
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    if (HasStoredKey(ARCH_BUYABLE_SCORE_KEY)) {
        const std::string keyString = RetrieveKeyString(ARCH_BUYABLE_SCORE_KEY);
        for (int64_t j = 0; j < PUZZLES_PER_PACK * extra && PUZZLES_PER_PACK + j < puzzles; ++j)
            ReadPuzzle(cat.puzzles[static_cast<size_t>(PUZZLES_PER_PACK + j)], keyString, j);
    } else {
        StoreKey(ARCH_BUYABLE_SCORE_KEY, std::string(static_cast<size_t>(PUZZLES_PER_PACK * extra), '0'));
    }
    const int64_t available = state.progress.numPuzzlePacksAvailable;
    // A damaged count must not let archive strings reach the daily puzzles after the archive.
    const int64_t limit = std::min<int64_t>(PUZZLES_PER_PACK * (available + extra), cat.numArchivePuzzles);
    // Division toward zero: with no pack available, key number 0 is still read.
    const int32_t lastKey = LastKeyNumber((PUZZLES_PER_PACK * available - 1) / numPuzzlesPerKeyString, cat.puzzles.size());
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::string keyString = RetrieveKeyString(NumberedKeyName(ARCH_SCORE_KEY, p));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t puzzle = (p == 0 && pos < PUZZLES_PER_PACK)
                                       ? pos
                                       : int64_t{numPuzzlesPerKeyString} * p + pos + PUZZLES_PER_PACK * extra;
            if (puzzle < limit && puzzle < puzzles) ReadPuzzle(cat.puzzles[static_cast<size_t>(puzzle)], keyString, pos);
        }
    }
}

void LoadPOTDScoreKeys() {
    Session& state = Session::Current();
    CatalogueState& cat = state.catalogue;
    const int64_t base = cat.numArchivePuzzles;
    const int64_t unlocked = state.progress.numPuzzlesOfTheDayUnlocked;
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    const int32_t lastKey = LastKeyNumber(unlocked / numPuzzlesPerKeyString,
                                          static_cast<size_t>(std::max<int64_t>(puzzles - base, 0)));
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::string keyString = RetrieveKeyString(NumberedKeyName(POTD_SCORE_KEY, p));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t puzzle = base + int64_t{numPuzzlesPerKeyString} * p + pos;
            if (puzzle < base + unlocked && puzzle < puzzles)
                ReadPuzzle(cat.puzzles[static_cast<size_t>(puzzle)], keyString, pos);
        }
    }
}
