#include "core/ScoreKeys.h"

#include <algorithm>
#include <cstdio>

#include "core/KeyStoreAccess.h"
#include "core/MadePuzzleList.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/Session.h"
#include "core/Log.h"
#include "core/Text.h"

namespace {

constexpr int32_t numPuzzlesPerKeyString = 100;

// Damage can put any character into a string; the log line shows control characters escaped and
// bytes that are no character as U+FFFD.
std::string Shown(char16_t c) {
    char buf[16];
    if (c < 0x20 || c == 0x7f) {
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
        return buf;
    }
    if ((c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c == 0xFFFD) {
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        return buf;
    }
    return vl::U16ToUtf8(c);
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

void ReadPuzzle(PuzzleData& puzzle, const std::u16string& keyString, int64_t position) {
    ReadPuzzleStatusChar(KeyStringChar(keyString, position), puzzle.score, puzzle.status);
}

}  // namespace

char PuzzleStatusChar(int32_t score, PuzzleStatus status) {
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

void ReadPuzzleStatusChar(char16_t c, int32_t& score, PuzzleStatus& status) {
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

char PackStatusChar(PackStatus status) {
    switch (status) {
        case PackStatus::OPENED: return 'U';
        case PackStatus::NEW: return 'N';
        case PackStatus::LOCKED: return 'L';
        default: return '\0';
    }
}

void ReadPackStatusChar(char16_t c, PackStatus& status) {
    switch (c) {
        case 'U': status = PackStatus::OPENED; break;
        case 'N': status = PackStatus::NEW; break;
        case 'L': status = PackStatus::LOCKED; break;
        default: vl::Log("Unknown puzzle pack status of " + Shown(c) + "."); break;
    }
}

std::u16string KeyStringChars(const std::string& keyString) { return vl::Utf8ToU16(keyString); }

char16_t KeyStringChar(const std::u16string& chars, int64_t position) {
    if (position < 0 || position >= static_cast<int64_t>(chars.size())) return u'L';
    return chars[static_cast<size_t>(position)];
}

char16_t KeyStringChar(const std::string& keyString, int64_t position) {
    // A string never holds more characters than bytes, so a position past its bytes is past its end.
    if (position >= static_cast<int64_t>(keyString.size())) return u'L';
    // Stored strings are plain ASCII unless damaged or edited by hand: up to the position every byte
    // is then one character, so the character is read in place instead of decoding the whole string
    // (readers of every puzzle would otherwise decode it once per puzzle).
    if (position >= 0) {
        const auto end = keyString.begin() + position + 1;
        if (std::all_of(keyString.begin(), end, [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            return static_cast<char16_t>(keyString[static_cast<size_t>(position)]);
    }
    return KeyStringChar(KeyStringChars(keyString), position);
}

std::string WithKeyStringChar(const std::string& keyString, int32_t position, char c) {
    if (position < 0) return keyString;
    // Positions count characters, not bytes: a damaged or edited string may hold characters of
    // several bytes, and replacing one byte of them would leave the store holding broken text.
    std::u16string chars = KeyStringChars(keyString);
    const auto at = static_cast<size_t>(position);
    if (chars.size() <= at) chars.resize(at + 1, u'?');
    chars[at] = static_cast<char16_t>(static_cast<unsigned char>(c));
    // Half of a character that takes two units cannot stand alone; it becomes the padding mark.
    auto lone = [&](size_t i) {
        const char16_t u = chars[i];
        if (u < 0xD800 || u >= 0xE000) return false;
        const bool high = u < 0xDC00;
        if (high) return i + 1 >= chars.size() || chars[i + 1] < 0xDC00 || chars[i + 1] >= 0xE000;
        return i == 0 || chars[i - 1] < 0xD800 || chars[i - 1] >= 0xDC00;
    };
    for (size_t i : {at - 1, at + 1})
        if (i < chars.size() && lone(i)) chars[i] = u'?';
    return vl::U16ToUtf8(chars);
}

KeySlot PuzzleKeySlot(const CatalogueState& cat, int32_t puzzleNum) {
    if (puzzleNum < 0) return {};
    switch (ReturnPuzzleType(cat, puzzleNum)) {
        case STARTER_PUZZLE: return Slot(ARCH_SCORE_KEY, puzzleNum);
        case MADE_PUZZLE: return {};  // kept by MadePuzzleList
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

void SavePuzzleKey(Session& session, int32_t puzzToSave) {
    const CatalogueState& cat = session.catalogue;
    const KeySlot slot = PuzzleKeySlot(cat, puzzToSave);
    const bool made = puzzToSave >= 0 && ReturnPuzzleType(cat, puzzToSave) == MADE_PUZZLE;
    if (puzzToSave < 0 || static_cast<size_t>(puzzToSave) >= cat.puzzles.size() || (!slot.valid && !made)) {
        vl::Log("SavePuzzleKey(): there is no puzzle " + std::to_string(puzzToSave));
        return;
    }
    const PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(puzzToSave)];
    if (ReturnPuzzleType(cat, puzzToSave) == MADE_PUZZLE) {
        // Its stars go to the made puzzles' list, by the puzzle's link; nothing else is kept.
        MadePuzzleList::Remember(session.progress, cat.madePuzzleLink, puzzle.score);
        return;
    }
    const char c = PuzzleStatusChar(puzzle.score, puzzle.status);
    if (c == '\0') return;
    StoreKey(session.progress, slot.keyName,
             WithKeyStringChar(RetrieveKeyString(session.progress, slot.keyName), slot.position, c));
}

void StorePuzzlePackKey(Session& session, int32_t packToSave, bool storeChildKeys) {
    CatalogueState& cat = session.catalogue;
    const KeySlot slot = PuzzlePackKeySlot(cat, packToSave);
    if (packToSave < 0 || static_cast<size_t>(packToSave) >= cat.puzzlePacks.size() || !slot.valid) {
        vl::Log("StorePuzzlePackKey(): there is no pack " + std::to_string(packToSave));
        return;
    }
    const char c = PackStatusChar(cat.puzzlePacks[static_cast<size_t>(packToSave)].status);
    if (c == '\0') vl::Log("Invalid puzzle status in StorePuzzlePackKey()");
    else
        StoreKey(session.progress, slot.keyName,
                 WithKeyStringChar(RetrieveKeyString(session.progress, slot.keyName), slot.position, c));
    if (!storeChildKeys) return;
    const int64_t first = static_cast<int64_t>(packToSave) * PUZZLES_PER_PACK;
    for (int64_t i = first; i < first + PUZZLES_PER_PACK && i < static_cast<int64_t>(cat.puzzles.size()); ++i) {
        PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(i)];
        puzzle.status = NOT_IN_PROGRESS;
        puzzle.score = 0;
        SavePuzzleKey(session, static_cast<int32_t>(i));
    }
}

void SetScoreRange(CatalogueState& cat, int32_t minPuzz, int32_t maxPuzz, CatalogueKind keyType, int32_t scoreValue,
                   PuzzleStatus statusValue) {
    if (keyType != KEY_ARCHIVE && keyType != KEY_POTD) {
        vl::Log("Unknown keyType value: " + std::to_string(static_cast<int32_t>(keyType)));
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

void SetPuzzlePackScoreRange(CatalogueState& cat, int32_t minPack, int32_t maxPack, PackStatus statusValue) {
    const int64_t packs = static_cast<int64_t>(cat.puzzlePacks.size());
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    if (minPack < 0 || (minPack <= maxPack && maxPack >= packs))
        vl::Log("SetPuzzlePackScoreRange(): packs " + std::to_string(minPack) + " to " + std::to_string(maxPack) +
                " reach past the catalogue's " + std::to_string(packs));
    const PuzzleStatus childStatus = statusValue == PackStatus::LOCKED ? LOCKED : NOT_IN_PROGRESS;
    for (int64_t k = std::max<int64_t>(minPack, 0); k <= std::min<int64_t>(maxPack, packs - 1); ++k) {
        cat.puzzlePacks[static_cast<size_t>(k)].status = statusValue;
        for (int64_t i = k * PUZZLES_PER_PACK; i < (k + 1) * PUZZLES_PER_PACK && i < puzzles; ++i) {
            cat.puzzles[static_cast<size_t>(i)].score = 0;
            cat.puzzles[static_cast<size_t>(i)].status = childStatus;
        }
    }
}

namespace {

// Extra packs the store holds no status for (all of them for a new player; those past the end of
// a string written with a smaller catalogue; all of them in a store that lost its pack string but
// kept its puzzle string) are made available as new. Their puzzles are written as unsolved only
// where the puzzle string has no character for them, so no stored score, status or saved game is
// overwritten.
void CreateBuyablePacksFrom(Session& session, int64_t firstPack) {
    CatalogueState& cat = session.catalogue;
    const std::u16string puzzleChars = KeyStringChars(RetrieveKeyString(session.progress, ARCH_BUYABLE_SCORE_KEY));
    const int64_t packs = static_cast<int64_t>(cat.puzzlePacks.size());
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    for (int64_t k = std::max<int64_t>(firstPack, 1); k <= cat.numBuyablePacks && k < packs; ++k) {
        cat.puzzlePacks[static_cast<size_t>(k)].status = PackStatus::NEW;
        StorePuzzlePackKey(session, static_cast<int32_t>(k), false);
        for (int64_t i = k * PUZZLES_PER_PACK; i < (k + 1) * PUZZLES_PER_PACK && i < puzzles; ++i) {
            PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(i)];
            if (i - PUZZLES_PER_PACK < static_cast<int64_t>(puzzleChars.size())) {
                // Kept, and read now: not every start reads the puzzle string afterwards.
                ReadPuzzle(puzzle, puzzleChars, i - PUZZLES_PER_PACK);
                continue;
            }
            puzzle.status = NOT_IN_PROGRESS;
            puzzle.score = 0;
            SavePuzzleKey(session, static_cast<int32_t>(i));
        }
    }
}

}  // namespace

void LoadPuzzlePackKeys(Session& session) {
    CatalogueState& cat = session.catalogue;
    const int64_t extra = cat.numBuyablePacks;
    const int64_t packs = static_cast<int64_t>(cat.puzzlePacks.size());
    if (HasStoredKey(session.progress, PUZZLE_PACK_BUYABLE_KEY)) {
        const std::u16string keyString = KeyStringChars(RetrieveKeyString(session.progress, PUZZLE_PACK_BUYABLE_KEY));
        const int64_t stored = std::min<int64_t>(static_cast<int64_t>(keyString.size()), extra);
        for (int64_t k = 1; k <= stored && k < packs; ++k)
            ReadPackStatusChar(KeyStringChar(keyString, k - 1), cat.puzzlePacks[static_cast<size_t>(k)].status);
        if (stored < extra) {
            vl::Log("Extra packs " + std::to_string(stored + 1) + " to " + std::to_string(extra) +
                    " have no status in the store; making them available as new");
            CreateBuyablePacksFrom(session, stored + 1);
        }
    } else {
        if (HasStoredKey(session.progress, ARCH_BUYABLE_SCORE_KEY))
            vl::Log("The extra packs have no status in the store but their puzzles have; making the packs "
                    "available as new and keeping their puzzles");
        CreateBuyablePackKeys(session);
    }
    const int64_t available = session.progress.numPuzzlePacksAvailable;
    const int32_t lastKey = LastKeyNumber(available / numPuzzlesPerKeyString, cat.puzzlePacks.size());
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::u16string keyString =
            KeyStringChars(RetrieveKeyString(session.progress, NumberedKeyName(PUZZLE_PACK_KEY, p)));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t pack = (p == 0 && pos == 0) ? 0 : pos + extra + int64_t{numPuzzlesPerKeyString} * p;
            if (pack < available + extra && pack < packs)
                ReadPackStatusChar(KeyStringChar(keyString, pos), cat.puzzlePacks[static_cast<size_t>(pack)].status);
        }
    }
}

void CreateBuyablePackKeys(Session& session) { CreateBuyablePacksFrom(session, 1); }

void LoadArchiveScoreKeys(Session& session) {
    CatalogueState& cat = session.catalogue;
    const int64_t extra = cat.numBuyablePacks;
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    if (HasStoredKey(session.progress, ARCH_BUYABLE_SCORE_KEY)) {
        const std::u16string keyString = KeyStringChars(RetrieveKeyString(session.progress, ARCH_BUYABLE_SCORE_KEY));
        for (int64_t j = 0; j < PUZZLES_PER_PACK * extra && PUZZLES_PER_PACK + j < puzzles; ++j)
            ReadPuzzle(cat.puzzles[static_cast<size_t>(PUZZLES_PER_PACK + j)], keyString, j);
    } else {
        StoreKey(session.progress, ARCH_BUYABLE_SCORE_KEY,
                 std::string(static_cast<size_t>(PUZZLES_PER_PACK * extra), '0'));
    }
    const int64_t available = session.progress.numPuzzlePacksAvailable;
    // A damaged count must not let archive strings reach the daily puzzles after the archive.
    const int64_t limit = std::min<int64_t>(PUZZLES_PER_PACK * (available + extra), cat.numArchivePuzzles);
    // Division toward zero: with no pack available, key number 0 is still read.
    const int32_t lastKey = LastKeyNumber((PUZZLES_PER_PACK * available - 1) / numPuzzlesPerKeyString, cat.puzzles.size());
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::u16string keyString =
            KeyStringChars(RetrieveKeyString(session.progress, NumberedKeyName(ARCH_SCORE_KEY, p)));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t puzzle = (p == 0 && pos < PUZZLES_PER_PACK)
                                       ? pos
                                       : int64_t{numPuzzlesPerKeyString} * p + pos + PUZZLES_PER_PACK * extra;
            if (puzzle < limit && puzzle < puzzles) ReadPuzzle(cat.puzzles[static_cast<size_t>(puzzle)], keyString, pos);
        }
    }
}

void LoadPOTDScoreKeys(Session& session) {
    CatalogueState& cat = session.catalogue;
    const int64_t base = cat.numArchivePuzzles;
    const int64_t unlocked = session.progress.numPuzzlesOfTheDayUnlocked;
    const int64_t puzzles = static_cast<int64_t>(cat.puzzles.size());
    const int32_t lastKey = LastKeyNumber(unlocked / numPuzzlesPerKeyString,
                                          static_cast<size_t>(std::max<int64_t>(puzzles - base, 0)));
    for (int32_t p = 0; p <= lastKey; ++p) {
        const std::u16string keyString =
            KeyStringChars(RetrieveKeyString(session.progress, NumberedKeyName(POTD_SCORE_KEY, p)));
        for (int32_t pos = 0; pos < numPuzzlesPerKeyString; ++pos) {
            const int64_t puzzle = base + int64_t{numPuzzlesPerKeyString} * p + pos;
            if (puzzle < base + unlocked && puzzle < puzzles)
                ReadPuzzle(cat.puzzles[static_cast<size_t>(puzzle)], keyString, pos);
        }
    }
}
