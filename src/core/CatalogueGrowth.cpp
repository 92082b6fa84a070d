#include "core/CatalogueGrowth.h"

#include <algorithm>
#include <string>

#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "core/StoredCounts.h"
#include "core/KeyValueStore.h"
#include "core/Log.h"

void CatalogueGrowth::TakeInNewPuzzles(Session& session) {
    ProgressState& pg = session.progress;
    const CatalogueState& cat = session.catalogue;
    vl::KeyValueStore& store = ActiveKeyStore(pg);
    if (!store.HasKey(POTD_LAST_DATE_DELTA_KEY)) return;

    const int packsNow = cat.numPuzzlePacks - cat.numBuyablePacks;
    const int packsBefore = pg.numPuzzlePacksAvailable;
    const int dailyBefore = pg.numPuzzlesOfTheDayUnlocked;
    // The extra packs the store was written with: one status character each.
    const int extraBefore =
        store.HasKey(PUZZLE_PACK_BUYABLE_KEY)
            ? std::min<int>(static_cast<int>(KeyStringChars(store.GetString(PUZZLE_PACK_BUYABLE_KEY)).size()),
                            cat.numBuyablePacks)
            : cat.numBuyablePacks;
    const bool morePacks = packsBefore < packsNow;
    const bool moreDaily = dailyBefore < cat.numPuzzlesOfTheDay;
    if (!morePacks && !moreDaily && extraBefore == cat.numBuyablePacks) return;
    // Saved games move only when the catalogue really grew: when the stored pack count is one the
    // pack strings agree with. A count that had to be mended says nothing of a smaller catalogue,
    // and moving records on its word would put a monthly puzzle's game onto a daily puzzle.
    const bool packsKnown = packsBefore >= 1 && StoredCounts::PacksSound(store);
    if (morePacks && !packsKnown)
        vl::Log("The pack count did not match the pack strings; no saved game is moved");

    // Daily save prefixes count on from the last monthly puzzle: added monthly packs move them.
    // Moved from the last daily puzzle down, so that no record lands on one not yet moved.
    if (morePacks && packsKnown) {
        for (int d = std::min(dailyBefore, cat.numPuzzlesOfTheDay) - 1; d >= 0; --d) {
            const std::string from = SaveRecord::SixDigits(10 * packsBefore + d);
            const std::string to = SaveRecord::SixDigits(10 * packsNow + d);
            if (!store.HasKey(from + TIME_ELAPSED_SUFFIX)) continue;
            vl::Log("The saved game of daily puzzle " + std::to_string(d) + " moves from " + from + " to " + to +
                    " with the packs the catalogue added");
            SaveRecord::Move(store, from, to);
        }
    }
    // The puzzle of the day is a list position, behind every pack.
    if (packsKnown && packsBefore <= packsNow && store.HasKey(POTD_CURRENT_ID_KEY)) {
        const int archiveBefore = 10 * (packsBefore + extraBefore);
        const int id = store.GetInt(POTD_CURRENT_ID_KEY, -1);
        // Only a daily puzzle of the old list moves; anything else the calendar replaces anyway.
        if (archiveBefore != cat.numArchivePuzzles && id >= archiveBefore && id - archiveBefore < cat.numPuzzlesOfTheDay)
            store.SetInt(POTD_CURRENT_ID_KEY, id - archiveBefore + cat.numArchivePuzzles);
    }
    DailyPuzzleCalendar::MakeCatalogueAvailable(session);
    // A player who had solved every daily puzzle gets the first new one at once.
    if (moreDaily && DailyPuzzleCalendar::StoredSearchType(store) == DailyPuzzleCalendar::SEARCH_NONE_LEFT) {
        DailyPuzzleCalendar::StoreSearchType(store, DailyPuzzleCalendar::SEARCH_NEXT_NEW);
        store.SetInt(POTD_CURRENT_ID_KEY, cat.numArchivePuzzles + dailyBefore);
    }
}
