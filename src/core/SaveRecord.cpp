/*
 * Turns a board into the strings of a saved game and back, and names the keys they are kept under.
 * Each cell takes exactly two characters, so cell n sits at 2n and 2n+1, and writer and readers
 * must agree on that width. The restoring functions go cell by cell, testing a letter just before
 * placing it, and return the changes in that order. Prefix names a record, and Keys lists the
 * names that Move walks in step.
 */
#include "core/SaveRecord.h"

#include <cstdio>

#include "core/KeyStoreAccess.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/Text.h"

namespace {

// Grid and answer line differ only for an empty normal cell: "-" in a grid row (as a gap), ":" in
// the answer line.
void AppendPair(std::u16string& out, const BoardCell& cell, bool answerLine) {
    if (!cell.exists) {
        out += u"- ";
        return;
    }
    // Tested before the status, so a cell with no letter is written as empty whatever its status.
    if (cell.letter == u' ') {
        out += answerLine ? u": " : u"- ";
        return;
    }
    switch (cell.status) {
        case RECEPTACLE_WRONG: out += u'x'; break;
        case RECEPTACLE_LOCKED: out += u'*'; break;
        default: out += u':'; break;
    }
    out += cell.letter;
}

}  // namespace

std::u16string SaveRecord::GridRow(const Board& board, int32_t row) {
    std::u16string out;
    for (int32_t c = 0; c < board.Cols(); ++c) AppendPair(out, board.Cell(row, c), false);
    return out;
}

std::u16string SaveRecord::AnswerLine(const Board& board) {
    std::u16string out;
    for (int32_t k = 0; k < board.AnsCols(); ++k) AppendPair(out, board.AnsCell(k), true);
    return out;
}

// The character's position is the Powerup index: "101" means hint and auto-complete were used.
std::string SaveRecord::PowerupFlags(const std::array<bool, 3>& used) {
    std::string s;
    for (bool u : used) s += u ? '1' : '0';
    return s;
}

// Anything but '1' reads as unused, so an empty or short string is accepted and extra characters
// are ignored.
std::array<bool, 3> SaveRecord::ReadPowerupFlags(const std::string& flags) {
    std::array<bool, 3> used{};
    for (size_t i = 0; i < used.size(); ++i) used[i] = i < flags.size() && flags[i] == '1';
    return used;
}

std::vector<BoardChange> SaveRecord::RestoreGridRow(Board& board, int32_t r, const std::u16string& saved) {
    std::vector<BoardChange> changes;
    if (r < 0 || r >= board.Rows()) return changes;
    // Stops at the last whole pair: five saved characters restore columns 0 and 1, and the odd one
    // is ignored.
    for (int32_t c = 0; c < board.Cols() && 2 * static_cast<size_t>(c) + 1 < saved.size(); ++c) {
        const char16_t mark = saved[2 * c], letter = saved[2 * c + 1];
        CellStatus status;
        if (mark == u'*') status = RECEPTACLE_LOCKED;
        else if (mark == u':') status = RECEPTACLE_NORMAL;
        else if (mark == u'x') status = RECEPTACLE_WRONG;
        else continue;
        if (!board.IsCell(r, c) || board.Cell(r, c).status == RECEPTACLE_LOCKED || letter == u' ') continue;
        // A grid letter draws on its row's pile and its column's pile, so both need a copy left.
        if (board.AvailablePile(Axis::Row, r, letter) < 0 || board.AvailablePile(Axis::Column, c, letter) < 0) {
            vl::Log("Saved letter " + vl::U16ToUtf8(letter) + " does not fit Grid row " + std::to_string(r) +
                    " column " + std::to_string(c) + "; left out");
            continue;
        }
        changes.push_back(board.PlaceLetterAt(r, c, letter, status));
    }
    return changes;
}

std::vector<BoardChange> SaveRecord::RestoreAnswerLine(Board& board, const std::u16string& saved) {
    std::vector<BoardChange> changes;
    for (int32_t k = 0; k < board.AnsCols() && 2 * static_cast<size_t>(k) + 1 < saved.size(); ++k) {
        const char16_t mark = saved[2 * k], letter = saved[2 * k + 1];
        if (mark == u'-') continue;
        if (!board.IsAnsCell(k) || board.AnsCell(k).status == RECEPTACLE_LOCKED || letter == u' ') continue;
        if (board.AvailableClue(board.AnsCell(k).word, letter) < 0) {
            vl::Log("Saved answer letter " + vl::U16ToUtf8(letter) + " at " + std::to_string(k) + " has no tile; left out");
            continue;
        }
        // Unlike in a grid row, every mark but '*' and '-' gives a normal cell, 'x' included.
        changes.push_back(board.PlaceAnsLetterAt(k, letter, mark == u'*' ? RECEPTACLE_LOCKED : RECEPTACLE_NORMAL));
    }
    return changes;
}

std::string SaveRecord::SixDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", value);
    return buf;
}

// With 3 extra packs, puzzle 9 gives "000009", 10 gives "B000000", 39 gives "B000029" and 40 gives
// "000010", so the plain numbers run on without a gap.
std::string SaveRecord::Prefix(const CatalogueState& cat, int puzzleNum) {
    if (cat.madePuzzleSlot >= 0 && puzzleNum == cat.madePuzzleSlot) {
        // By the puzzle itself, not by a position: the record is reused for every made puzzle,
        // and a position past the catalogue may be a daily puzzle of a later catalogue.
        uint32_t h = 2166136261u;
        // The 32-bit FNV-1a hash; unsigned char keeps bytes above 0x7F from being sign-extended
        // into the xor.
        for (unsigned char c : cat.madePuzzleLink) h = (h ^ c) * 16777619u;
        char buf[16];
        std::snprintf(buf, sizeof buf, "M%06x", static_cast<unsigned>(h & 0xFFFFFFu));
        return buf;
    }
    const int extra = cat.numBuyablePacks;
    if (puzzleNum < 10) return SixDigits(puzzleNum);
    if (puzzleNum < 10 * extra + 10) return "B" + SixDigits(puzzleNum - 10);
    return SixDigits(puzzleNum - 10 * extra);
}

// Undoes the plain-number branches of Prefix: with 3 extra packs, 10 gives puzzle 40.
int SaveRecord::PuzzleOfSixDigitPrefix(const CatalogueState& cat, int prefixValue) {
    return prefixValue < 10 ? prefixValue : prefixValue + 10 * cat.numBuyablePacks;
}

// The order must not depend on the prefix, because Move pairs two of these lists by index.
std::vector<std::string> SaveRecord::Keys(const std::string& prefix) {
    std::vector<std::string> keys{prefix + TIME_ELAPSED_SUFFIX, prefix + POWERUPS_SUFFIX, prefix + ANS_PLACEMENT_SUFFIX};
    for (int r = 0; r < MAX_SAVED_ROWS; ++r) keys.push_back(prefix + PLACEMENT_SUFFIX + std::to_string(r));
    return keys;
}

// The prefixes must differ, since each target key is deleted before its source is read. That
// deletion also keeps an older target record from mixing with the moved one where the source lacks
// a key.
void SaveRecord::Move(vl::KeyValueStore& store, const std::string& from, const std::string& to) {
    const std::vector<std::string> source = Keys(from), target = Keys(to);
    for (size_t i = 0; i < source.size(); ++i) {
        store.DeleteKey(target[i]);
        if (auto v = store.Get(source[i])) {
            // The value is written back with the type it was stored as.
            if (const int* n = std::get_if<int>(&*v)) store.SetInt(target[i], *n);
            else if (const float* f = std::get_if<float>(&*v)) store.SetFloat(target[i], *f);
            else store.SetString(target[i], std::get<std::string>(*v));
            store.DeleteKey(source[i]);
        }
    }
}
