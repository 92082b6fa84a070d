#pragma once
// DailyPuzzleCalendar: today's date and the puzzle of the day. On the first start after an
// installation it makes every daily puzzle and every monthly pack of the catalogue available; on
// every later day it moves the puzzle of the day on to the next daily puzzle not yet opened (one
// step however many days passed; none when the clock went back). Once no daily puzzle is left it
// stays "all done" (todaysPuzzleID -1) until the player resets the daily scores. The calendar keys
// ("POTDLastDateDelta", "POTDCurrentID", "POTDSearchType") are read and written straight in the
// key store and saved at once, together with the cache, so a choice made survives even when
// nothing else is flushed and never reaches the file ahead of the values it relies on. Damaged
// calendar values read as the nearest sound ones, logged: a search type other than 1 or 2 as 1,
// and a puzzle of the day that is no daily puzzle, or -1 while still choosing, as chosen anew.
// Making the catalogue available never writes over a character the store holds.
// Works on the session it is given and that session's key store; the scenes add their own
// displays.
#include <cstdint>

#include "core/Calendar.h"
#include "core/Session.h"

class DailyPuzzleCalendar {
public:
    // "POTDSearchType": whether a new day looks for the next NEW daily puzzle or all are done.
    enum class SearchType : int32_t {
        SEARCH_NEXT_NEW = 1,
        SEARCH_NONE_LEFT = 2,
    };
    using enum SearchType;
    // The stored search type as written; ChoosePOTD treats any value but SEARCH_NEXT_NEW as done
    // (UpdateCalendar has mended a damaged one by then).
    static SearchType StoredSearchType(const vl::KeyValueStore& store);
    static void StoreSearchType(vl::KeyValueStore& store, SearchType type);

    // Whole days from 1 June 2013 to `d`, plus 1: 1 June 2013 is day 1.
    static int DayNumber(const vl::Date& d);

    // The calendar share of UpdateTodaysDate: takes `today`, makes the catalogue available on the
    // first start and chooses a new puzzle of the day when the day number has grown. The caller
    // refreshes what shows it.
    static void UpdateCalendar(Session& session, const vl::Date& today);

    // Makes the daily puzzles and the starter and monthly packs that the counts do not reach yet
    // available: new, unsolved, into the cache. Items already available are not touched, and an
    // item past the counts that the store's strings hold a character for is read, not replaced.
    static void MakeCatalogueAvailable(Session& session);
    // The next puzzle of the day at or after the current one, or -1 (and "all done").
    static int ChoosePOTD(Session& session);

    // Makes every finished or opened daily puzzle NEW again with no stars (puzzles in progress keep
    // everything), flushes, and chooses the puzzle of the day again from daily puzzle 0.
    static void ResetAllPOTDScores(Session& session);
};
