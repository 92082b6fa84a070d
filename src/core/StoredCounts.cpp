/*
 * Works out each count afresh from the score strings and holds the stored number against it. Held
 * finds how far a family of numbered keys reaches, and ShownDaily and ShownPacks turn that into a
 * count. The readers and the soundness checks both compare with this count, but only the readers
 * store a correction.
 */
#include "core/StoredCounts.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/ScoreKeys.h"

namespace {

constexpr int64_t kPerKeyString = 100;

// The number of a key named base + four digits, or nothing.
std::optional<int64_t> KeyNumber(const std::string& name, const std::string& base) {
    // The exact length keeps out longer names that merely begin with the base, and four digits
    // bound the number to 0 through 9999.
    if (name.size() != base.size() + 4 || name.compare(0, base.size(), base) != 0) return std::nullopt;
    int64_t n = 0;
    for (size_t i = base.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
        n = 10 * n + (name[i] - '0');
    }
    return n;
}

// One past the last position the numbered strings of `base` hold a character for. A string
// longer than its hundred positions (damage) counts as full.
int64_t Held(const vl::KeyValueStore& store, const std::string& base) {
    int64_t held = 0;
    for (const auto& [name, value] : store.All()) {
        const std::optional<int64_t> number = KeyNumber(name, base);
        const std::string* text = std::get_if<std::string>(&value);
        if (!number || !text || text->empty()) continue;
        const int64_t chars = std::min<int64_t>(static_cast<int64_t>(KeyStringChars(*text).size()), kPerKeyString);
        // The furthest string decides, not a sum, so a gap counts as held: strings 0 and 2 with
        // 100 and 7 characters give 207.
        held = std::max(held, kPerKeyString * *number + chars);
    }
    return held;
}

// Supplies the middle of Read's log sentence, so the type phrases end in the comma that goes
// before "but".
std::string Described(const std::optional<vl::KeyValueStore::Value>& v) {
    if (!v) return "is missing";
    if (const int* i = std::get_if<int>(&*v)) return "is " + std::to_string(*i);
    if (std::holds_alternative<float>(*v)) return "is a float, not a whole number,";
    return "is a string, not a whole number,";
}

StoredCounts::Count Read(ProgressState& progress, const char* key, int64_t shown, const char* strings) {
    const vl::KeyValueStore& store = ActiveKeyStore(progress);
    const std::optional<vl::KeyValueStore::Value> stored = store.Get(key);
    StoredCounts::Count c;
    // With neither a count nor strings, the result is value 0 and not present, and nothing is
    // logged or stored.
    c.present = stored.has_value() || shown > 0;
    if (!c.present) return c;
    const int* value = stored ? std::get_if<int>(&*stored) : nullptr;
    if (value && *value == shown) {
        c.value = *value;
        return c;
    }
    // The cast loses nothing: key number 9999 with 100 characters makes shown at most 1000000.
    c.value = static_cast<int32_t>(shown);
    vl::Log(std::string(key) + " " + Described(stored) + " but the " + strings + " hold " + std::to_string(shown) +
            "; read as " + std::to_string(shown));
    StoreKey(progress, key, c.value);
    return c;
}

// Makes the same comparison as Read but mends nothing. A missing count fails here even when the
// strings show 0.
bool Sound(const vl::KeyValueStore& store, const char* key, int64_t shown) {
    const std::optional<vl::KeyValueStore::Value> stored = store.Get(key);
    const int* value = stored ? std::get_if<int>(&*stored) : nullptr;
    return value && *value == shown;
}

}  // namespace

int64_t StoredCounts::ShownDaily(const vl::KeyValueStore& store) { return Held(store, POTD_SCORE_KEY); }

int64_t StoredCounts::ShownPacks(const vl::KeyValueStore& store) {
    // The pack characters, or the puzzles' ten a pack where the pack string lost some.
    const int64_t puzzles = Held(store, ARCH_SCORE_KEY);
    // The division rounds up, so a pack with only some of its puzzles written counts whole: 41
    // puzzles give (41 + 9) / 10 = 5 packs.
    return std::max(Held(store, PUZZLE_PACK_KEY), (puzzles + PUZZLES_PER_PACK - 1) / PUZZLES_PER_PACK);
}

StoredCounts::Count StoredCounts::ReadDaily(ProgressState& progress) {
    return Read(progress, NUM_POTD_PUZZLES_UNLOCKED_KEY, ShownDaily(ActiveKeyStore(progress)), "daily score strings");
}

StoredCounts::Count StoredCounts::ReadPacks(ProgressState& progress) {
    return Read(progress, NUM_PUZZLE_PACKS_AVAILABLE_KEY, ShownPacks(ActiveKeyStore(progress)), "pack strings");
}

bool StoredCounts::DailySound(const vl::KeyValueStore& store) {
    return Sound(store, NUM_POTD_PUZZLES_UNLOCKED_KEY, ShownDaily(store));
}

bool StoredCounts::PacksSound(const vl::KeyValueStore& store) {
    return Sound(store, NUM_PUZZLE_PACKS_AVAILABLE_KEY, ShownPacks(store));
}
