// Fuzzes the start-up's readers of the key store: coins and settings, the score and status strings
// of puzzles and packs, the counts that say how far to read them, the version label with its
// repairs, the calendar keys and the puzzle of the day. Every key a reader touches may be absent,
// of another type or hold any value. After a start every score, status and puzzle of the day must
// be one the game knows, and a second start on what the first one saved must read the same state
// back (what was saved is what is read). Positions holding no code (the "?" that pads positions
// never written, or damage) keep whatever status the record had, so they are left out of that.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/AppStartup.h"
#include "core/EnumCode.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "core/PlayerStats.h"
#include "platform/KeyStore.h"
#include "core/Log.h"
#include "core/Text.h"

namespace {

void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "key strings fuzzer: %s\n", what);
    std::abort();
}

// Two extra packs and eleven monthly packs (starter and monthly puzzles fill two archive score
// strings), then 230 daily puzzles (three daily score strings).
const CatalogueState& Fixture() {
    static const CatalogueState cat = [] {
        const std::string puzzle = "1|T|0A0B- =C|Speaker|Intro|Riddle|#A#B\n";
        auto block = [&](const std::string& packLine) {
            std::string s = packLine + "\n";
            for (int i = 0; i < 10; ++i) s += puzzle;
            return s;
        };
        std::string archive = block("S|Starter");
        for (int i = 0; i < 2; ++i) archive += block("$|Extra");
        for (int i = 0; i < 11; ++i) archive += block("*|Month");
        std::string daily;
        for (int i = 0; i < 230; ++i) daily += puzzle;
        CatalogueState c;
        Expect(LoadPuzzleData(c, vl::Utf8ToU16(archive), "archive", KEY_ARCHIVE).ok, "fixture archive refused");
        c.numArchivePuzzles = static_cast<int32_t>(c.puzzles.size());
        Expect(LoadPuzzleData(c, vl::Utf8ToU16(daily), "daily", KEY_POTD).ok, "fixture daily file refused");
        c.numPuzzlesOfTheDay = static_cast<int32_t>(c.puzzles.size()) - c.numArchivePuzzles;
        c.numPuzzlePacks = static_cast<int32_t>(c.puzzlePacks.size());
        c.loaded = true;
        return c;
    }();
    return cat;
}

enum class Kind { Int, Count, String, Label };

struct FuzzedKey {
    const char* name;
    Kind kind;
};

const FuzzedKey kKeys[] = {
    {"numCurrency", Kind::Int},
    {"muteSound", Kind::Int},
    {"suppressHintReminder", Kind::Int},
    {"suppressAutoReminder", Kind::Int},
    {"suppressInspReminder", Kind::Int},
    {"numPuzzlePacksAvailable", Kind::Count},
    {"numPOTDPuzzlesUnlocked", Kind::Count},
    {"LastInstalledVersion", Kind::Label},
    {"POTDLastDateDelta", Kind::Count},
    {"POTDCurrentID", Kind::Count},
    {"POTDSearchType", Kind::Count},
    {"ArchScoreKey0000", Kind::String},
    {"ArchScoreKey0001", Kind::String},
    {"ArchScoreKey0002", Kind::String},
    {"ArchBuyableScoreKey", Kind::String},
    {"POTDScoreKey0000", Kind::String},
    {"POTDScoreKey0001", Kind::String},
    {"POTDScoreKey0002", Kind::String},
    {"POTDScoreKey0003", Kind::String},
    {"PuzzlePackKey0000", Kind::String},
    {"PuzzlePackKey0001", Kind::String},
    {"PuzzlePackBuyableKey", Kind::String},
    // The player's record and the comfort settings.
    {"statsSolvedDaily", Kind::Count},
    {"statsSolvedPack", Kind::Count},
    {"statsSolvedStarter", Kind::Count},
    {"statsStars", Kind::Count},
    {"statsTimeCount1", Kind::Count},
    {"statsTimeTotal1", Kind::Int},
    {"statsTimeBest1", Kind::Count},
    {"statsTimeCount3", Kind::Int},
    {"streakCurrent", Kind::Count},
    {"streakLongest", Kind::Count},
    {"streakLastDay", Kind::Int},
    {"reducedMotion", Kind::Int},
    {"colourSafePalette", Kind::Int},
    // Save records the v1.23 / v1.24 repair looks for.
    {"000003timeElapsed", Kind::Int},
    {"000009timeElapsed", Kind::Int},
    {"000145timeElapsed", Kind::Int},
};

// A score or status string: mostly the characters the game writes, sometimes any byte.
std::string ScoreString(FuzzedDataProvider& in) {
    static const char kChars[] = "0123456789NLU?";
    const size_t length = in.ConsumeIntegralInRange<size_t>(0, 260);
    std::string s;
    for (size_t i = 0; i < length && in.remaining_bytes() > 0; ++i) {
        const uint8_t b = in.ConsumeIntegral<uint8_t>();
        s += b < 224 ? kChars[b % (sizeof kChars - 1)] : static_cast<char>(b);
    }
    return s;
}

void FillStore(vl::KeyStore& store, FuzzedDataProvider& in) {
    for (const FuzzedKey& key : kKeys) {
        const uint8_t how = in.ConsumeIntegral<uint8_t>();
        if (how < 64) continue;  // absent
        if (how < 80) {          // of another type than the game's
            if (key.kind == Kind::String || key.kind == Kind::Label) store.SetFloat(key.name, in.ConsumeFloatingPoint<float>());
            else store.SetString(key.name, in.ConsumeRandomLengthString(8));
            continue;
        }
        switch (key.kind) {
            case Kind::Int: store.SetInt(key.name, in.ConsumeIntegral<int32_t>()); break;
            case Kind::Count:
                store.SetInt(key.name, how < 200 ? in.ConsumeIntegralInRange<int32_t>(-3, 400) : in.ConsumeIntegral<int32_t>());
                break;
            case Kind::String: store.SetString(key.name, ScoreString(in)); break;
            case Kind::Label: {
                static const char* const kLabels[] = {"v1.23", "v1.24", "v1.25", "v1.20", ""};
                const uint8_t pick = in.ConsumeIntegral<uint8_t>();
                if (pick < 5) store.SetString(key.name, kLabels[pick]);
                else if (pick < 128) store.SetString(key.name, AppStartup::VersionNumber());
                else store.SetString(key.name, in.ConsumeRandomLengthString(12));
                break;
            }
        }
    }
}

bool IsCode(char16_t c, const char* codes) { return c != 0 && c < 0x80 && std::strchr(codes, static_cast<char>(c)) != nullptr; }

struct Snapshot {
    std::vector<int32_t> scores;
    std::vector<PuzzleStatus> statuses;
    std::vector<PackStatus> packStatuses;
    int currency = 0, todaysPuzzleID = 0;
    bool muted = false, reducedMotion = false, colourSafe = false;
    PlayerStats stats;
};

// One process's start: the set-up, the calendar and the title scene's flush at the end of its start.
Snapshot StartOnce(Session& gs, vl::KeyStore& store, const vl::Date& today, bool resetDaily) {
    gs.catalogue = Fixture();
    gs.progress.keyStore = &store;
    AppStartup::ReadStateAndUpgrade(gs);
    DailyPuzzleCalendar::UpdateCalendar(gs, today);
    StoreAllUnsavedKeys(gs.progress);
    if (resetDaily) DailyPuzzleCalendar::ResetAllPOTDScores(gs);

    const CatalogueState& cat = gs.catalogue;
    Snapshot s;
    for (const PuzzleData& p : cat.puzzles) {
        Expect(p.score >= 0 && p.score <= 3, "a puzzle score outside 0 to 3");
        Expect(p.status == NOT_IN_PROGRESS || p.status == IN_PROGRESS || p.status == NEW || p.status == LOCKED,
               "an unknown puzzle status");
        s.scores.push_back(p.score);
        s.statuses.push_back(p.status);
    }
    for (const PuzzlePackData& p : cat.puzzlePacks) {
        Expect(p.status == PackStatus::OPENED || p.status == PackStatus::NEW || p.status == PackStatus::LOCKED,
               "an unknown pack status");
        s.packStatuses.push_back(p.status);
    }
    const int id = gs.progress.todaysPuzzleID;
    Expect(id >= -1 && id < static_cast<int>(cat.puzzles.size()), "a puzzle of the day outside the catalogue");
    Expect(gs.progress.keyHash.empty(), "values left in the cache after the flush");
    s.currency = gs.progress.currencyLeft;
    s.todaysPuzzleID = id;
    s.muted = gs.progress.soundMuted;
    s.reducedMotion = gs.progress.reducedMotion;
    s.colourSafe = gs.progress.colourSafePalette;
    s.stats = gs.progress.stats;
    Expect(PlayerStats(s.stats).Mend().empty(), "the player's record breaks its rules after the start");
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vl::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    FuzzedDataProvider in(data, size);
    vl::KeyStore store;  // in memory: the readers see exactly what the fuzzer put there
    FillStore(store, in);
    const vl::Date today = vl::Date{2013, 1, 1}.AddDays(in.ConsumeIntegralInRange<int>(0, 12000));
    const bool resetDaily = in.ConsumeBool();

    Snapshot first;
    {
        Session gs;
        first = StartOnce(gs, store, today, resetDaily);
    }
    Session gs;
    const Snapshot second = StartOnce(gs, store, today, false);
    const CatalogueState& cat = gs.catalogue;
    const ProgressState& pg = gs.progress;

    // Only what the second start's counts let its readers reach is read back from the strings.
    const int64_t extra = cat.numBuyablePacks;
    const int64_t archiveReach = 10 * (static_cast<int64_t>(pg.numPuzzlePacksAvailable) + extra);
    for (size_t i = 0; i < cat.puzzles.size(); ++i) {
        const int64_t n = static_cast<int64_t>(i);
        const bool reached = n < cat.numArchivePuzzles ? n < archiveReach
                                                       : n - cat.numArchivePuzzles < pg.numPuzzlesOfTheDayUnlocked;
        if (!reached) continue;
        const KeySlot slot = PuzzleKeySlot(cat, static_cast<int32_t>(i));
        if (!slot.valid || !IsCode(KeyStringChar(store.GetString(slot.keyName), slot.position), "01234567NL")) continue;
        if (first.scores[i] != second.scores[i] || first.statuses[i] != second.statuses[i])
            std::fprintf(stderr, "puzzle %zu: score %d then %d, status %d then %d (packs available %d, daily unlocked %d)\n", i,
                         first.scores[i], second.scores[i], vl::CodeOf(first.statuses[i]), vl::CodeOf(second.statuses[i]),
                         pg.numPuzzlePacksAvailable, pg.numPuzzlesOfTheDayUnlocked);
        Expect(first.scores[i] == second.scores[i], "a saved score reads back as another one");
        Expect(first.statuses[i] == second.statuses[i], "a saved puzzle status reads back as another one");
    }
    for (size_t k = 0; k < cat.puzzlePacks.size(); ++k) {
        const KeySlot slot = PuzzlePackKeySlot(cat, static_cast<int32_t>(k));
        if (!slot.valid || !IsCode(KeyStringChar(store.GetString(slot.keyName), slot.position), "UNL")) continue;
        if (static_cast<int64_t>(k) < pg.numPuzzlePacksAvailable + extra)
            Expect(first.packStatuses[k] == second.packStatuses[k], "a saved pack status reads back as another one");
    }
    Expect(first.currency == second.currency, "the coins read back as another balance");
    Expect(first.muted == second.muted, "the sound setting reads back as another one");
    Expect(first.todaysPuzzleID == second.todaysPuzzleID, "the puzzle of the day changed on the same day");
    Expect(first.stats == second.stats, "the player's record reads back as another one");
    Expect(first.reducedMotion == second.reducedMotion && first.colourSafe == second.colourSafe,
           "a comfort setting reads back as another one");
    return 0;
}
