/*
 * Moves the game's keys between a session's cache and its key store, and checks each key against a
 * table that gives the type its name calls for. Reads through the cache look there first and in
 * the store second; writes through it wait for StoreAllUnsavedKeys, which empties the cache into
 * the store and saves. Existence tests, deletions and the direct functions skip the cache, so they
 * do not see a value that is still waiting. A type mismatch is logged, never thrown. The backup
 * functions only fill the cache, so their copies reach the store at the next flush.
 */
#include "core/KeyStoreAccess.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/Log.h"

namespace {

// A string shorter than the prefix is safe here: compare clamps the length to what is there and
// then finds the two unequal.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

bool EndsWith(const std::string& s, const std::string& suffix) {
    // The size test must come first: for a shorter string the unsigned subtraction would wrap and
    // compare would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool AllDigits(const std::string& s, size_t from, size_t count) {
    // The digits must also end the string. "POTDScoreKey0012" has 16 characters, the base takes 12
    // and count is 4, so it passes; one more character fails it.
    if (s.size() != from + count) return false;
    // The cast matters because isdigit is undefined for a negative char, which a damaged name
    // could contain.
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool IsScoreStringKey(const std::string& name) {
    if (name == ARCH_BUYABLE_SCORE_KEY || name == PUZZLE_PACK_BUYABLE_KEY) return true;
    for (const std::string base : {ARCH_SCORE_KEY, POTD_SCORE_KEY, PUZZLE_PACK_KEY})
        if (StartsWith(name, base) && AllDigits(name, base.size(), 4)) return true;
    return false;
}

// A save prefix is six digits, "B" and six digits for an extra-pack puzzle, or "M" and six hex
// digits for a made puzzle.
bool IsSavePrefix(const std::string& p) {
    if (!p.empty() && p[0] == 'B') return AllDigits(p, 1, 6);
    if (!p.empty() && p[0] == 'M')
        return p.size() == 7 && std::all_of(p.begin() + 1, p.end(), [](char c) {
                   // Only lower-case hex digits count, so a prefix written with "A" to "F" is not
                   // recognised.
                   return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
               });
    return AllDigits(p, 0, 6);
}

const char* TypeName(KeyType t) {
    switch (t) {
        case KeyType::Int: return "int";
        case KeyType::Float: return "float";
        case KeyType::String: return "string";
    }
    return "?";
}

// Relies on the value being an int, a float or a string: whatever is neither of the first two is
// called a string.
KeyType TypeOfValue(const vl::KeyValueStore::Value& v) {
    if (std::holds_alternative<int>(v)) return KeyType::Int;
    if (std::holds_alternative<float>(v)) return KeyType::Float;
    return KeyType::String;
}

// A key of the game used with another type than its own is a programming error somewhere; it is
// logged so it shows, and the value is still stored or read as asked.
void CheckType(const std::string& keyName, KeyType used, const char* action) {
    // A name the table does not know has no type to compare, so it passes without a log line.
    const std::optional<KeyType> own = KeyTypeOf(keyName);
    if (own && *own != used)
        vl::Log("Key \"" + keyName + "\" is a " + TypeName(*own) + " key but was " + action + " as " + TypeName(used));
}

// The cached value, or the store's when nothing is cached; nothing when absent or of another type.
template <typename T>
std::optional<T> Retrieve(const ProgressState& progress, const std::string& keyName, KeyType type) {
    CheckType(keyName, type, "read");
    const auto& cache = progress.keyHash;
    auto it = cache.find(keyName);
    std::optional<vl::KeyValueStore::Value> value;
    if (it != cache.end()) value = it->second;
    else value = ActiveKeyStore(progress).Get(keyName);
    // A cached value hides the store's even when its type is wrong: the result is then nothing,
    // and the store is not tried as a second choice.
    if (!value) return std::nullopt;
    if (const T* v = std::get_if<T>(&*value)) return *v;
    vl::Log("Key \"" + keyName + "\" holds a " + TypeName(TypeOfValue(*value)) + ", not a " + TypeName(type) +
            "; read as absent");
    return std::nullopt;
}

}  // namespace

std::string NumberedKeyName(const std::string& base, int32_t number) {
    char digits[16];
    // %04d sets a least width, not a greatest: 12345 would give five digits, a name KeyTypeOf does
    // not know. Callers keep the number within 0 to MAX_KEY_NUMBER.
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(number));
    return base + digits;
}

std::optional<KeyType> KeyTypeOf(const std::string& keyName) {
    for (const char* name : {NUM_CURRENCY_KEY, MUTE_SOUND_KEY, SUPPRESS_HINT_REMINDER_KEY, SUPPRESS_AUTO_REMINDER_KEY,
                             SUPPRESS_INSP_REMINDER_KEY, NUM_PUZZLE_PACKS_AVAILABLE_KEY, NUM_POTD_PUZZLES_UNLOCKED_KEY,
                             POTD_LAST_DATE_DELTA_KEY, POTD_CURRENT_ID_KEY, POTD_SEARCH_TYPE_KEY, STATS_SOLVED_DAILY_KEY,
                             STATS_SOLVED_PACK_KEY, STATS_SOLVED_STARTER_KEY, STATS_STARS_KEY, STREAK_CURRENT_KEY,
                             STREAK_LONGEST_KEY, STREAK_LAST_DAY_KEY, REDUCED_MOTION_KEY, COLOUR_SAFE_PALETTE_KEY})
        if (keyName == name) return KeyType::Int;
    // The size test leaves room for exactly one character after the base, so "statsTimeBest2"
    // matches while "statsTimeBest" and "statsTimeBest12" do not.
    for (const std::string base : {STATS_TIME_COUNT_KEY, STATS_TIME_TOTAL_KEY, STATS_TIME_BEST_KEY})
        if (keyName.size() == base.size() + 1 && StartsWith(keyName, base) && keyName.back() >= '1' && keyName.back() <= '3')
            return KeyType::Int;
    if (keyName == LAST_INSTALLED_VERSION_KEY) return KeyType::String;
    if (keyName == MADE_PUZZLES_KEY) return KeyType::String;
    if (IsScoreStringKey(keyName)) return KeyType::String;
    if (EndsWith(keyName, BACKUP_SUFFIX) &&
        IsScoreStringKey(keyName.substr(0, keyName.size() - std::string(BACKUP_SUFFIX).size())))
        return KeyType::String;
    // The save record: prefix + field.
    const std::string prefix = keyName.substr(0, keyName[0] == 'B' || keyName[0] == 'M' ? 7 : 6);
    // "000123placement4" splits into "000123" and "placement4", and "B000012powerups" into
    // "B000012" and "powerups". An empty name gives an empty prefix and is turned away here.
    if (!IsSavePrefix(prefix)) return std::nullopt;
    const std::string field = keyName.substr(prefix.size());
    if (field == TIME_ELAPSED_SUFFIX) return KeyType::Float;
    if (field == POWERUPS_SUFFIX || field == ANS_PLACEMENT_SUFFIX) return KeyType::String;
    if (field.size() == std::string(PLACEMENT_SUFFIX).size() + 1 && StartsWith(field, PLACEMENT_SUFFIX) &&
        field.back() >= '0' && field.back() <= '5')
        return KeyType::String;
    return std::nullopt;
}

bool IsDirectKey(const std::string& keyName) {
    return keyName == POTD_LAST_DATE_DELTA_KEY || keyName == POTD_CURRENT_ID_KEY || keyName == POTD_SEARCH_TYPE_KEY;
}

namespace {

// A session its owner gave no store keeps its keys in memory; said once, so a run that meant to
// save and does not is plain from its log.
void TellMemoryOnly(const ProgressState& progress) {
    if (progress.toldMemoryOnly) return;
    vl::Log("No key store set for this session: keys are kept in memory only");
    // Set through a const reference, so the flag has to be a mutable member; reading a key can be
    // what first triggers the message.
    progress.toldMemoryOnly = true;
}

}  // namespace

vl::KeyValueStore& ActiveKeyStore(ProgressState& progress) {
    // Chosen afresh at each call, so a store set later takes over from then on; nothing here
    // carries over keys already written to the memory store.
    if (progress.keyStore) return *progress.keyStore;
    TellMemoryOnly(progress);
    return progress.memoryKeyStore;
}

const vl::KeyValueStore& ActiveKeyStore(const ProgressState& progress) {
    if (progress.keyStore) return *progress.keyStore;
    TellMemoryOnly(progress);
    return progress.memoryKeyStore;
}

void StoreKey(ProgressState& progress, const std::string& keyName, int32_t keyValue) {
    CheckType(keyName, KeyType::Int, "stored");
    // Replaces whatever was cached under the name, its type included, so only the last value
    // before a flush reaches the store.
    progress.keyHash[keyName] = keyValue;
}

void StoreKey(ProgressState& progress, const std::string& keyName, float keyValue) {
    CheckType(keyName, KeyType::Float, "stored");
    progress.keyHash[keyName] = keyValue;
}

void StoreKey(ProgressState& progress, const std::string& keyName, const std::string& keyValue) {
    CheckType(keyName, KeyType::String, "stored");
    progress.keyHash[keyName] = keyValue;
}

int32_t RetrieveKeyInt(const ProgressState& progress, const std::string& keyName) {
    // A key of another type also reads 0, after a log line, so the caller cannot tell it from an
    // absent key or a stored 0.
    return Retrieve<int>(progress, keyName, KeyType::Int).value_or(0);
}

std::string RetrieveKeyString(const ProgressState& progress, const std::string& keyName) {
    return Retrieve<std::string>(progress, keyName, KeyType::String).value_or(std::string());
}

float RetrieveKeyFloat(const ProgressState& progress, const std::string& keyName) {
    return Retrieve<float>(progress, keyName, KeyType::Float).value_or(0.0f);
}

void StoreAllUnsavedKeys(ProgressState& progress) {
    auto& cache = progress.keyHash;
    if (cache.empty()) return;
    vl::KeyValueStore& store = ActiveKeyStore(progress);
    for (const auto& [name, value] : cache) {
        if (const int* i = std::get_if<int>(&value)) store.SetInt(name, *i);
        else if (const float* f = std::get_if<float>(&value)) store.SetFloat(name, *f);
        else store.SetString(name, std::get<std::string>(value));
    }
    // From here on reads fall through to the store, which already holds the same values.
    cache.clear();
    // A failed save is logged by the store, which keeps the values and writes them next time.
    store.Save();
}

bool HasStoredKey(const ProgressState& progress, const std::string& keyName) {
    return ActiveKeyStore(progress).HasKey(keyName);
}

void DeleteStoredKey(ProgressState& progress, const std::string& keyName) {
    // A value cached under this name stays: it is still read, and the next flush puts the key back
    // in the store.
    ActiveKeyStore(progress).DeleteKey(keyName);
}

void StoreKeyDirect(ProgressState& progress, const std::string& keyName, int32_t keyValue) {
    CheckType(keyName, KeyType::Int, "stored");
    // Sets the value without saving, so the caller has to save the store afterwards.
    ActiveKeyStore(progress).SetInt(keyName, keyValue);
}

int32_t RetrieveKeyDirectInt(const ProgressState& progress, const std::string& keyName) {
    CheckType(keyName, KeyType::Int, "read");
    return ActiveKeyStore(progress).GetInt(keyName);
}

void BackupKey(ProgressState& progress, const std::string& keyName) {
    // The store decides whether there is anything to back up, but the text copied is the cached
    // one when the key is also in the cache.
    if (HasStoredKey(progress, keyName))
        StoreKey(progress, keyName + BACKUP_SUFFIX, RetrieveKeyString(progress, keyName));
}

void BackupUserData(ProgressState& progress) {
    // Counts come from the store and may be damaged: key numbers stop where key names do.
    auto lastKey = [](int64_t last) { return static_cast<int32_t>(std::min<int64_t>(last, MAX_KEY_NUMBER)); };
    // One string covers 100 entries: 250 unlocked puzzles give 2, so keys 0000 to 0002 are tried.
    // An exact 200 also gives 2, and BackupKey skips that key if the store lacks it.
    const int32_t lastPOTD = lastKey(progress.numPuzzlesOfTheDayUnlocked / 100);
    for (int32_t k = 0; k <= lastPOTD; ++k) BackupKey(progress, NumberedKeyName(POTD_SCORE_KEY, k));
    BackupKey(progress, PUZZLE_PACK_BUYABLE_KEY);
    const int32_t lastPack = lastKey(progress.numPuzzlePacksAvailable / 100);
    for (int32_t k = 0; k <= lastPack; ++k) BackupKey(progress, NumberedKeyName(PUZZLE_PACK_KEY, k));
    BackupKey(progress, ARCH_BUYABLE_SCORE_KEY);
    // Division toward zero: with no packs available, key number 0 is still backed up.
    const int32_t lastArch = lastKey((10 * static_cast<int64_t>(progress.numPuzzlePacksAvailable) - 1) / 100);
    // With 12 packs, 10 * 12 - 1 = 119 gives 1, so keys 0000 and 0001 are tried. The product is
    // taken in 64 bits because ten times a damaged count could overflow 32.
    for (int32_t k = 0; k <= lastArch; ++k) BackupKey(progress, NumberedKeyName(ARCH_SCORE_KEY, k));
}
