#pragma once
// The game's access layer over the key store, on the progress of the session it is given.
//
// Almost every lasting value is written through the write-back cache (ProgressState::keyHash):
// StoreKey only puts it there, the Retrieve functions see the cache first and the store second,
// and StoreAllUnsavedKeys writes the whole cache into the store and saves it. Existence tests,
// deletions and the three calendar keys go straight to the store, so a value that is only
// cached counts as absent for HasStoredKey. An absent key reads 0, 0.0 or "" and each caller
// gives that its meaning. The store is ProgressState::keyStore, or the session's memory store when
// its owner gave it none.
#include <cstdint>
#include <optional>
#include <string>

#include "core/KeyValueStore.h"
#include "core/ProgressState.h"

// ---- Key names ----
inline constexpr const char* NUM_CURRENCY_KEY = "numCurrency";
inline constexpr const char* MUTE_SOUND_KEY = "muteSound";
inline constexpr const char* SUPPRESS_HINT_REMINDER_KEY = "suppressHintReminder";
inline constexpr const char* SUPPRESS_AUTO_REMINDER_KEY = "suppressAutoReminder";
inline constexpr const char* SUPPRESS_INSP_REMINDER_KEY = "suppressInspReminder";
inline constexpr const char* NUM_PUZZLE_PACKS_AVAILABLE_KEY = "numPuzzlePacksAvailable";
inline constexpr const char* NUM_POTD_PUZZLES_UNLOCKED_KEY = "numPOTDPuzzlesUnlocked";
inline constexpr const char* LAST_INSTALLED_VERSION_KEY = "LastInstalledVersion";
// The puzzles the player made or received, with their stars (MadePuzzleList).
inline constexpr const char* MADE_PUZZLES_KEY = "madePuzzles";
// The player's record beside the scores (PlayerStats), and the comfort settings. The time keys
// take the difficulty, 1 to 3, as their last character.
inline constexpr const char* STATS_SOLVED_DAILY_KEY = "statsSolvedDaily";
inline constexpr const char* STATS_SOLVED_PACK_KEY = "statsSolvedPack";
inline constexpr const char* STATS_SOLVED_STARTER_KEY = "statsSolvedStarter";
inline constexpr const char* STATS_STARS_KEY = "statsStars";
inline constexpr const char* STATS_TIME_COUNT_KEY = "statsTimeCount";
inline constexpr const char* STATS_TIME_TOTAL_KEY = "statsTimeTotal";
inline constexpr const char* STATS_TIME_BEST_KEY = "statsTimeBest";
inline constexpr const char* STREAK_CURRENT_KEY = "streakCurrent";
inline constexpr const char* STREAK_LONGEST_KEY = "streakLongest";
inline constexpr const char* STREAK_LAST_DAY_KEY = "streakLastDay";
inline constexpr const char* REDUCED_MOTION_KEY = "reducedMotion";
inline constexpr const char* COLOUR_SAFE_PALETTE_KEY = "colourSafePalette";
// Written and read straight in the store, never through the cache.
inline constexpr const char* POTD_LAST_DATE_DELTA_KEY = "POTDLastDateDelta";
inline constexpr const char* POTD_CURRENT_ID_KEY = "POTDCurrentID";
inline constexpr const char* POTD_SEARCH_TYPE_KEY = "POTDSearchType";
// Score and status strings: the numbered ones take a four-digit key number (NumberedKeyName).
inline constexpr const char* ARCH_SCORE_KEY = "ArchScoreKey";
inline constexpr const char* ARCH_BUYABLE_SCORE_KEY = "ArchBuyableScoreKey";
inline constexpr const char* POTD_SCORE_KEY = "POTDScoreKey";
inline constexpr const char* PUZZLE_PACK_KEY = "PuzzlePackKey";
inline constexpr const char* PUZZLE_PACK_BUYABLE_KEY = "PuzzlePackBuyableKey";
inline constexpr const char* BACKUP_SUFFIX = "_backup";
// Suffixes of a puzzle's save record, after its save prefix.
inline constexpr const char* TIME_ELAPSED_SUFFIX = "timeElapsed";
inline constexpr const char* POWERUPS_SUFFIX = "powerups";
inline constexpr const char* PLACEMENT_SUFFIX = "placement";  // followed by the row number, 0 to 5
inline constexpr const char* ANS_PLACEMENT_SUFFIX = "ansPlacement";

// Key numbers run from 0000 to 9999: a larger number has no key name.
inline constexpr int32_t MAX_KEY_NUMBER = 9999;

// base + the number as four digits with leading zeros ("ArchScoreKey0002").
std::string NumberedKeyName(const std::string& base, int32_t number);

// ---- The key table: the type every key of the game is written and read with ----
enum class KeyType { Int, Float, String };
// The type of a key of the game, or nothing for a name the game does not use.
std::optional<KeyType> KeyTypeOf(const std::string& keyName);
// True for the three keys that bypass the cache.
bool IsDirectKey(const std::string& keyName);

// The store the layer works on.
vl::KeyValueStore& ActiveKeyStore(ProgressState& progress);
const vl::KeyValueStore& ActiveKeyStore(const ProgressState& progress);

// ---- Through the cache ----
void StoreKey(ProgressState& progress, const std::string& keyName, int32_t keyValue);
void StoreKey(ProgressState& progress, const std::string& keyName, float keyValue);
void StoreKey(ProgressState& progress, const std::string& keyName, const std::string& keyValue);
int32_t RetrieveKeyInt(const ProgressState& progress, const std::string& keyName);
std::string RetrieveKeyString(const ProgressState& progress, const std::string& keyName);
float RetrieveKeyFloat(const ProgressState& progress, const std::string& keyName);
// The flush: writes every cached value with its own type, empties the cache and saves the store.
// An empty cache does nothing, not even a save.
void StoreAllUnsavedKeys(ProgressState& progress);

// ---- Straight on the store ----
bool HasStoredKey(const ProgressState& progress, const std::string& keyName);
void DeleteStoredKey(ProgressState& progress, const std::string& keyName);
void StoreKeyDirect(ProgressState& progress, const std::string& keyName, int32_t keyValue);
int32_t RetrieveKeyDirectInt(const ProgressState& progress, const std::string& keyName);

// ---- Backups, made at the first start of a new version ----
// Caches the stored string under keyName + "_backup" when the store holds keyName.
void BackupKey(ProgressState& progress, const std::string& keyName);
// Backs up every score and status string the counts in ProgressState can reach.
void BackupUserData(ProgressState& progress);
