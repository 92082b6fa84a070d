#include "core/DailyPuzzleCalendar.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"

namespace {

const char* const kLastDateKey = "POTDLastDateDelta";
const char* const kCurrentIdKey = "POTDCurrentID";
const char* const kSearchTypeKey = "POTDSearchType";

// The calendar keys bypass the cache; saving right after writing them keeps a choice from being
// lost when no cached value happens to be flushed before the process ends. The cache goes first,
// in the same save: a "POTDLastDateDelta" on disk without the counts and score strings the first
// start made available would leave a game that is never set up again after a crash in between.
void SaveDirectKeys(ProgressState& progress) {
    StoreAllUnsavedKeys(progress);
    vl::KeyValueStore& store = ActiveKeyStore(progress);
    if (store.HasUnsavedChanges()) store.Save();
}

}  // namespace

namespace {

// The characters a string held before anything was made available, read once per key into
// `seen`: a position inside them was written before and keeps its meaning, whatever a count said.
// Nothing when the string never reached the slot.
using HeldStrings = std::map<std::string, std::u16string>;
std::optional<char16_t> HeldChar(HeldStrings& seen, const ProgressState& progress, const KeySlot& slot) {
    if (!slot.valid) return std::nullopt;
    auto it = seen.find(slot.keyName);
    if (it == seen.end()) it = seen.emplace(slot.keyName, KeyStringChars(RetrieveKeyString(progress, slot.keyName))).first;
    if (slot.position < 0 || static_cast<size_t>(slot.position) >= it->second.size()) return std::nullopt;
    return it->second[static_cast<size_t>(slot.position)];
}

}  // namespace

void DailyPuzzleCalendar::MakeCatalogueAvailable(Session& session) {
    ProgressState& pg = session.progress;
    CatalogueState& cat = session.catalogue;
    // Only what the store holds no character for is made new: a damaged count or a lost calendar
    // key must never write over a score, a status or a saved game that is there.
    HeldStrings seen;
    auto held = [&](const KeySlot& slot) { return HeldChar(seen, pg, slot); };
    int kept = 0;

    if (pg.numPuzzlesOfTheDayUnlocked < cat.numPuzzlesOfTheDay) {
        // A damaged negative count would otherwise walk billions of positions before the first one.
        const int first = std::max(pg.numPuzzlesOfTheDayUnlocked, 0), last = cat.numPuzzlesOfTheDay - 1;
        vl::Log("Unlocking daily puzzles " + std::to_string(first) + " to " + std::to_string(last));
        for (int d = first; d <= last; ++d) {
            const int i = cat.numArchivePuzzles + d;
            if (i >= static_cast<int>(cat.puzzles.size())) break;
            PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(i)];
            if (const std::optional<char16_t> c = held(PuzzleKeySlot(cat, i))) {
                ReadPuzzleStatusChar(*c, puzzle.score, puzzle.status);
                ++kept;
                continue;
            }
            puzzle.score = 0;
            puzzle.status = NEW;
            SavePuzzleKey(session, i);
        }
        pg.numPuzzlesOfTheDayUnlocked = cat.numPuzzlesOfTheDay;
        StoreKey(pg, "numPOTDPuzzlesUnlocked", pg.numPuzzlesOfTheDayUnlocked);
    }

    const int nonExtraPacks = cat.numPuzzlePacks - cat.numBuyablePacks;
    if (pg.numPuzzlePacksAvailable < nonExtraPacks) {
        const int first = std::max(pg.numPuzzlePacksAvailable, 0), last = nonExtraPacks - 1;
        vl::Log("Making new puzzle packs available: " + std::to_string(first) + " to " + std::to_string(last));
        for (int i = first; i <= last; ++i) {
            const int pack = i == 0 ? 0 : i + cat.numBuyablePacks;
            if (pack >= static_cast<int>(cat.puzzlePacks.size())) break;
            PuzzlePackData& record = cat.puzzlePacks[static_cast<size_t>(pack)];
            if (const std::optional<char16_t> c = held(PuzzlePackKeySlot(cat, pack))) {
                ReadPackStatusChar(*c, record.status);
                ++kept;
            } else {
                record.status = PackStatus::NEW;
                StorePuzzlePackKey(session, pack, false);
            }
            // Its puzzles as a pack stored with its child keys has them: unsolved, unless stored.
            for (int p = PUZZLES_PER_PACK * pack; p < PUZZLES_PER_PACK * (pack + 1) && p < static_cast<int>(cat.puzzles.size()); ++p) {
                PuzzleData& puzzle = cat.puzzles[static_cast<size_t>(p)];
                if (const std::optional<char16_t> c = held(PuzzleKeySlot(cat, p))) {
                    ReadPuzzleStatusChar(*c, puzzle.score, puzzle.status);
                    ++kept;
                    continue;
                }
                puzzle.score = 0;
                puzzle.status = NOT_IN_PROGRESS;
                SavePuzzleKey(session, p);
            }
        }
        pg.numPuzzlePacksAvailable = nonExtraPacks;
        StoreKey(pg, "numPuzzlePacksAvailable", pg.numPuzzlePacksAvailable);
    }
    if (kept > 0)
        vl::Log("Kept the " + std::to_string(kept) + " scores and statuses the store already held for them");
}

int DailyPuzzleCalendar::DayNumber(const vl::Date& d) {
    return static_cast<int>(d.SerialDay() - vl::Date{2013, 6, 1}.SerialDay()) + 1;
}

void DailyPuzzleCalendar::UpdateCalendar(Session& session, const vl::Date& today) {
    ProgressState& pg = session.progress;
    const CatalogueState& cat = session.catalogue;
    vl::KeyValueStore& store = ActiveKeyStore(pg);

    pg.todaysDate = today;
    // A clock before the first daily puzzle (a phone whose date is wrong) counts as its day: the
    // first start still chooses daily puzzle 0, and no day before it can be "new".
    const int dayNumber = std::max(DayNumber(today), 1);

    int lastChoiceDay = 0;
    if (!store.HasKey(kLastDateKey))
        MakeCatalogueAvailable(session);
    else
        lastChoiceDay = store.GetInt(kLastDateKey);

    // The search type is 1 (choosing) or 2 (all done). Anything else is damage, read as choosing:
    // the scan then finds the next new daily puzzle, or tells all done by itself.
    if (const std::optional<vl::KeyValueStore::Value> type = store.Get(kSearchTypeKey)) {
        const int* t = std::get_if<int>(&*type);
        if (!t || (*t != static_cast<int>(SEARCH_NEXT_NEW) && *t != static_cast<int>(SEARCH_NONE_LEFT))) {
            vl::Log(std::string("POTDSearchType ") + (t ? std::to_string(*t) : std::string("of another type")) +
                    " is neither 1 nor 2; read as 1, choosing the next new daily puzzle");
            StoreSearchType(store, SEARCH_NEXT_NEW);
        }
    }

    bool chooseAgain = false;
    int id = 0;
    if (store.HasKey(kCurrentIdKey)) {
        const std::optional<vl::KeyValueStore::Value> stored = store.Get(kCurrentIdKey);
        const int* storedId = std::get_if<int>(&*stored);
        id = storedId ? *storedId : 0;
        // Only a daily puzzle, or -1 for none left, can have been chosen. Anything else (another
        // type, a pack puzzle, a position the catalogue does not hold) is treated as no choice at
        // all: the scan starts over and the stored value is replaced.
        const bool daily = id >= cat.numArchivePuzzles && id < static_cast<int>(cat.puzzles.size());
        if (!storedId || !(daily || id == -1)) {
            vl::Log("POTDCurrentID " + (storedId ? std::to_string(id) : std::string("of another type")) +
                    " is not a daily puzzle; choosing the puzzle of the day again");
            id = cat.numArchivePuzzles - 1;
            store.SetInt(kCurrentIdKey, id);
            chooseAgain = true;
        } else if (id == -1 && StoredSearchType(store) != SEARCH_NONE_LEFT) {
            // None left is only ever stored together with "all done"; while still choosing it is
            // damage, and would tell a player with daily puzzles left that all are solved.
            vl::Log("POTDCurrentID -1 while POTDSearchType is not 2; choosing the puzzle of the day again");
            id = cat.numArchivePuzzles - 1;
            store.SetInt(kCurrentIdKey, id);
            chooseAgain = true;
        }
    } else {
        // Where the scan starts; never shown, so a choice is made now even when the day is not new
        // (a store that lost the key, a clock set back).
        id = cat.numArchivePuzzles - 1;
        store.SetInt(kCurrentIdKey, id);
        chooseAgain = true;
    }
    pg.todaysPuzzleID = id;

    // Compared, not subtracted: a damaged stored day can be any integer, and the difference could
    // overflow.
    const bool newDay = dayNumber > lastChoiceDay;
    if (newDay || chooseAgain) {
        pg.todaysPuzzleID = ChoosePOTD(session);
        store.SetInt(kCurrentIdKey, pg.todaysPuzzleID);
        if (newDay) store.SetInt(kLastDateKey, dayNumber);
    }
    SaveDirectKeys(pg);
}

DailyPuzzleCalendar::SearchType DailyPuzzleCalendar::StoredSearchType(const vl::KeyValueStore& store) {
    return static_cast<SearchType>(store.GetInt(kSearchTypeKey));
}

void DailyPuzzleCalendar::StoreSearchType(vl::KeyValueStore& store, SearchType type) {
    store.SetInt(kSearchTypeKey, static_cast<int32_t>(type));
}

int DailyPuzzleCalendar::ChoosePOTD(Session& session) {
    ProgressState& pg = session.progress;
    const CatalogueState& cat = session.catalogue;
    vl::KeyValueStore& store = ActiveKeyStore(pg);

    SearchType searchType = SEARCH_NEXT_NEW;
    if (!store.HasKey(kSearchTypeKey)) {
        pg.todaysPuzzleID = cat.numArchivePuzzles - 1;
        StoreSearchType(store, SEARCH_NEXT_NEW);
    } else {
        searchType = StoredSearchType(store);
    }
    if (searchType != SEARCH_NEXT_NEW) return -1;

    const int size = static_cast<int>(cat.puzzles.size());
    for (int i = std::max(pg.todaysPuzzleID, 0); i < size; ++i)
        if (cat.puzzles[i].status == NEW) return i;
    StoreSearchType(store, SEARCH_NONE_LEFT);
    return -1;
}

void DailyPuzzleCalendar::ResetAllPOTDScores(Session& session) {
    ProgressState& pg = session.progress;
    CatalogueState& cat = session.catalogue;
    vl::KeyValueStore& store = ActiveKeyStore(pg);

    const int end = std::min<int>(cat.numArchivePuzzles + cat.numPuzzlesOfTheDay, static_cast<int>(cat.puzzles.size()));
    for (int i = cat.numArchivePuzzles; i < end; ++i) {
        PuzzleData& p = cat.puzzles[i];
        if (p.status != NOT_IN_PROGRESS) continue;
        p.status = NEW;
        p.score = 0;
        SavePuzzleKey(session, i);
        pg.browserNeedsUpdating = true;
    }
    StoreAllUnsavedKeys(pg);

    StoreSearchType(store, SEARCH_NEXT_NEW);
    pg.todaysPuzzleID = cat.numArchivePuzzles - 1;
    pg.todaysPuzzleID = ChoosePOTD(session);
    store.SetInt(kCurrentIdKey, pg.todaysPuzzleID);
    SaveDirectKeys(pg);
}
