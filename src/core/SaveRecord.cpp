#include "core/SaveRecord.h"

#include <cstdio>

#include "core/KeyStoreAccess.h"
#include "core/KeyValueStore.h"

std::string SaveRecord::SixDigits(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", value);
    return buf;
}

std::string SaveRecord::Prefix(const CatalogueState& cat, int puzzleNum) {
    const int extra = cat.numBuyablePacks;
    if (puzzleNum < 10) return SixDigits(puzzleNum);
    if (puzzleNum < 10 * extra + 10) return "B" + SixDigits(puzzleNum - 10);
    return SixDigits(puzzleNum - 10 * extra);
}

int SaveRecord::PuzzleOfSixDigitPrefix(const CatalogueState& cat, int prefixValue) {
    return prefixValue < 10 ? prefixValue : prefixValue + 10 * cat.numBuyablePacks;
}

std::vector<std::string> SaveRecord::Keys(const std::string& prefix) {
    std::vector<std::string> keys{prefix + TIME_ELAPSED_SUFFIX, prefix + POWERUPS_SUFFIX, prefix + ANS_PLACEMENT_SUFFIX};
    for (int r = 0; r < MAX_SAVED_ROWS; ++r) keys.push_back(prefix + PLACEMENT_SUFFIX + std::to_string(r));
    return keys;
}

void SaveRecord::Move(vl::KeyValueStore& store, const std::string& from, const std::string& to) {
    const std::vector<std::string> source = Keys(from), target = Keys(to);
    for (size_t i = 0; i < source.size(); ++i) {
        store.DeleteKey(target[i]);
        if (auto v = store.Get(source[i])) {
            if (const int* n = std::get_if<int>(&*v)) store.SetInt(target[i], *n);
            else if (const float* f = std::get_if<float>(&*v)) store.SetFloat(target[i], *f);
            else store.SetString(target[i], std::get<std::string>(*v));
            store.DeleteKey(source[i]);
        }
    }
}
