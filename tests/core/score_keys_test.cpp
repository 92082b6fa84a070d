// Score and status strings on the rules alone (an in-memory store): where each item's character
// lives, the character codes, the writers' "?" padding, and the start-up readers on sound, short
// and damaged strings. The round trip through a real key store file is in tests/score_keys_test.cpp.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EnumCode.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MemoryKeyStore.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleStatus.h"
#include "core/ScoreKeys.h"
#include "core/Session.h"
#include "core/Text.h"

#include "log_lines.h"

namespace {

using core_test::CaptureLog;
using core_test::g_log;
using core_test::LogCount;

// Record lists shaped like a loaded catalogue: the starter pack, `extra` extra packs, `monthly`
// monthly packs, then `daily` daily puzzles. Records start as the loader leaves them.
void MakeCatalogue(CatalogueState& cat, int extra, int monthly, int daily) {
    const int packs = 1 + extra + monthly;
    // Assigning fresh records drops whatever an earlier call left, so a test can rebuild its
    // catalogue for each case. References taken from Puzzle() before the call are no longer valid
    // after it.
    cat.puzzlePacks.assign(static_cast<size_t>(packs), PuzzlePackData{});
    cat.puzzles.assign(static_cast<size_t>(packs * 10 + daily), PuzzleData{});
    cat.numBuyablePacks = extra;
    // This count is also the index of the first daily puzzle, because archive and daily records
    // share one list: with 2 extra and 10 monthly packs it is (1 + 2 + 10) * 10 = 130.
    cat.numArchivePuzzles = packs * 10;
    cat.numPuzzlesOfTheDay = daily;
    cat.numPuzzlePacks = packs;
    // The other packs keep the default status, which the tests below rely on being LOCKED.
    cat.puzzlePacks[0].status = PackStatus::OPENED;
}

// Gives each test its own session on an empty in-memory store, with log lines captured in g_log.
// The writers change the cache in state.progress.keyHash, and strings reach the store once
// StoreAllUnsavedKeys runs, so a test can look at either side.
class ScoreKeys : public ::testing::Test {
protected:
    // The captured lines are global and outlive a fixture, so they are emptied here; otherwise log
    // counts would include lines of an earlier test.
    void SetUp() override {
        state.progress.keyStore = &store;
        g_log.clear();
        vl::SetLogSink(CaptureLog);
    }
    void TearDown() override { vl::SetLogSink(nullptr); }
    // at() makes a wrong index throw instead of reading past the list; a negative n becomes a huge
    // size_t and throws too.
    PuzzleData& Puzzle(int n) { return state.catalogue.puzzles.at(static_cast<size_t>(n)); }
    Session state;
    vl::MemoryKeyStore store;
};

// Slots are worked out from the counts alone, so the record lists stay empty here. Extra packs sit
// between the starter and the monthly packs in the catalogue but have strings of their own, so a
// later item's position is found after taking them out.
TEST(ScoreKeySlots, EveryKindOfItemHasItsKeyAndPosition) {
    CatalogueState cat;
    cat.numBuyablePacks = 2;
    cat.numArchivePuzzles = 500;  // starter, 2 extra and 47 monthly packs
    struct Case {
        int item;
        const char* key;
        int position;
    };
    // With 2 extra packs, 20 puzzles are taken out: puzzle 125 becomes 105, which is key 0001,
    // position 5, at 100 characters per key. Puzzle 25 is extra puzzle 25 - 10 = 15. Daily puzzles
    // count from 500, so 750 becomes 250: key 0002, position 50.
    const std::vector<Case> puzzles = {
        {0, "ArchScoreKey0000", 0},      {9, "ArchScoreKey0000", 9},      {10, "ArchBuyableScoreKey", 0},
        {25, "ArchBuyableScoreKey", 15}, {29, "ArchBuyableScoreKey", 19}, {30, "ArchScoreKey0000", 10},
        {109, "ArchScoreKey0000", 89},   {110, "ArchScoreKey0000", 90},   {125, "ArchScoreKey0001", 5},
        {499, "ArchScoreKey0004", 79},   {500, "POTDScoreKey0000", 0},    {599, "POTDScoreKey0000", 99},
        {750, "POTDScoreKey0002", 50},
    };
    for (const auto& c : puzzles) {
        const KeySlot slot = PuzzleKeySlot(cat, c.item);
        EXPECT_TRUE(slot.valid) << c.item;
        EXPECT_EQ(slot.keyName, c.key) << "puzzle " << c.item;
        EXPECT_EQ(slot.position, c.position) << "puzzle " << c.item;
    }
    // The same rule with packs in place of puzzles: pack 102 less the 2 extra packs is 100, the
    // first position of key 0001.
    const std::vector<Case> packs = {
        {0, "PuzzlePackKey0000", 0}, {1, "PuzzlePackBuyableKey", 0}, {2, "PuzzlePackBuyableKey", 1},
        {3, "PuzzlePackKey0000", 1}, {101, "PuzzlePackKey0000", 99}, {102, "PuzzlePackKey0001", 0},
    };
    for (const auto& c : packs) {
        const KeySlot slot = PuzzlePackKeySlot(cat, c.item);
        EXPECT_TRUE(slot.valid) << c.item;
        EXPECT_EQ(slot.keyName, c.key) << "pack " << c.item;
        EXPECT_EQ(slot.position, c.position) << "pack " << c.item;
    }
    EXPECT_FALSE(PuzzleKeySlot(cat, -1).valid);
    EXPECT_FALSE(PuzzlePackKeySlot(cat, -3).valid);
    // The number in a key name has four digits. This item would need key (2147483647 - 500) / 100
    // = 21474831, so the slot comes back invalid instead of with a longer name.
    EXPECT_FALSE(PuzzleKeySlot(cat, std::numeric_limits<int32_t>::max()).valid) << "no key name past 9999";
}

TEST(ScoreKeyChars, WrittenCharactersReadBackAsTheyWereWritten) {
    struct Case {
        int score;
        PuzzleStatus status;
        char c;
    };
    // A finished or untouched puzzle is written as its score, 0 to 3, and one in progress as its
    // score plus 4, so 2 in progress gives '6'. 'N' and 'L' carry no score and read back as 0.
    const std::vector<Case> cases = {
        {0, NOT_IN_PROGRESS, '0'}, {3, NOT_IN_PROGRESS, '3'}, {0, IN_PROGRESS, '4'}, {2, IN_PROGRESS, '6'},
        {3, IN_PROGRESS, '7'},     {0, NEW, 'N'},             {0, LOCKED, 'L'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PuzzleStatusChar(c.score, c.status), c.c);
        // Both outputs start at values no character stands for, so a reader that left one of them
        // unset would fail the comparison.
        int32_t score = -1;
        PuzzleStatus status = static_cast<PuzzleStatus>(-1);
        ReadPuzzleStatusChar(c.c, score, status);
        EXPECT_EQ(score, c.score) << c.c;
        EXPECT_EQ(status, c.status) << c.c;
    }
    // Nothing that would read back as something else is written.
    g_log.clear();
    vl::SetLogSink(CaptureLog);
    // Without the range check, score 4 would be written as '4' and read back as score 0 in
    // progress; likewise -1 in progress would give '3', a puzzle finished with three stars.
    EXPECT_EQ(PuzzleStatusChar(4, NOT_IN_PROGRESS), '\0');
    EXPECT_EQ(PuzzleStatusChar(-1, IN_PROGRESS), '\0');
    EXPECT_EQ(PuzzleStatusChar(0, static_cast<PuzzleStatus>(7)), '\0');
    // Each of the three refusals above logs one line.
    EXPECT_EQ(g_log.size(), 3u);
    // A pack never takes status 1 (IN_PROGRESS): it has no character.
    for (auto [status, c] : std::vector<std::pair<PackStatus, char>>{
             {PackStatus::OPENED, 'U'}, {PackStatus::NEW, 'N'}, {PackStatus::LOCKED, 'L'}, {static_cast<PackStatus>(1), '\0'}}) {
        EXPECT_EQ(PackStatusChar(status), c);
        // A status without a character has nothing to read back.
        if (c == '\0') continue;
        PackStatus read = static_cast<PackStatus>(-1);
        ReadPackStatusChar(c, read);
        EXPECT_EQ(read, status);
    }
    vl::SetLogSink(nullptr);
}

TEST(ScoreKeyChars, ForeignCharactersGiveScoreZeroAndKeepTheStatus) {
    // The character is a UTF-16 unit, as KeyStringChar returns it, so the table can hold accented
    // letters and the replacement character as well as ASCII.
    struct Case {
        char16_t c;
        const char* log;
    };
    const std::vector<Case> cases = {
        {u'?', "Could not parse ? to an int."},
        {u'x', "Could not parse x to an int."},
        {u'U', "Could not parse U to an int."},
        {u'\0', "Could not parse \\x00 to an int."},
        {u'\u00E9', "Could not parse \u00E9 to an int."},
        {u'\uFFFD', "Could not parse U+FFFD to an int."},  // a byte that was no character
        {u'9', "Score character 9 is out of range."},
    };
    g_log.clear();
    vl::SetLogSink(CaptureLog);
    for (const auto& c : cases) {
        // Neither start value is what a reset would give for both: the score must change to 0
        // while IN_PROGRESS must survive.
        int32_t score = 3;
        PuzzleStatus status = IN_PROGRESS;
        ReadPuzzleStatusChar(c.c, score, status);
        EXPECT_EQ(score, 0);
        EXPECT_EQ(status, IN_PROGRESS);
        ASSERT_FALSE(g_log.empty());
        // A digit above 7 gets a message of its own, since it parses as a number but stands for no
        // score; the other characters fail at the parsing step.
        EXPECT_EQ(g_log.back(), c.log);
    }
    PackStatus packStatus = PackStatus::NEW;
    // Digits belong to puzzles, not packs, so this one is foreign here and the status stays as it
    // was.
    ReadPackStatusChar('3', packStatus);
    EXPECT_EQ(packStatus, PackStatus::NEW);
    EXPECT_EQ(g_log.back(), "Unknown puzzle pack status of 3.");
    vl::SetLogSink(nullptr);
    // A position outside the string reads as 'L', whether it is past the end, negative or in an
    // empty string. Short or absent strings therefore mean locked and need no special case in the
    // readers.
    EXPECT_EQ(KeyStringChar("30", 2), 'L');
    EXPECT_EQ(KeyStringChar("30", -1), 'L');
    EXPECT_EQ(KeyStringChar("", 0), 'L');
}

TEST_F(ScoreKeys, WritersPutOneCharacterIntoTheRightStringThroughTheCache) {
    MakeCatalogue(state.catalogue, 2, 10, 20);  // archive puzzles 0-129, daily 130-149
    Puzzle(25) = {};
    Puzzle(25).score = 2;
    Puzzle(25).status = IN_PROGRESS;
    SavePuzzleKey(state, 25);
    // Puzzle 25 is extra puzzle 15, so fifteen positions nobody has written are padded with '?'
    // before the '6', which is score 2 plus 4 for in progress.
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchBuyableScoreKey"), "???????????????6");
    Puzzle(30).score = 3;
    SavePuzzleKey(state, 30);
    Puzzle(125).status = NEW;
    SavePuzzleKey(state, 125);
    // Puzzle 30 is the first monthly one and follows the ten starter puzzles at position 10.
    // Puzzle 125 becomes 125 - 20 = 105 and goes to the next key at position 5.
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0000"), "??????????3");
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0001"), "?????N");
    Puzzle(5).score = 1;
    SavePuzzleKey(state, 5);  // writes into the string already cached, keeping position 10
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0000"), "?????1????3");
    Puzzle(131).score = 1;
    SavePuzzleKey(state, 131);
    EXPECT_EQ(RetrieveKeyString(state.progress, "POTDScoreKey0000"), "?1");
    // RetrieveKeyString answers from the cache above, while the store itself holds nothing until
    // StoreAllUnsavedKeys is called.
    EXPECT_FALSE(HasStoredKey(state.progress, "ArchScoreKey0000")) << "the flush is the caller's";

    state.catalogue.puzzlePacks[2].status = PackStatus::NEW;
    StorePuzzlePackKey(state, 2, false);
    state.catalogue.puzzlePacks[4].status = PackStatus::OPENED;
    StorePuzzlePackKey(state, 4, false);
    // Pack 2 is the second extra pack, position 1 of the extra string. Pack 4 is counted without
    // the 2 extra packs, so it lands at position 2 of the ordinary one.
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackBuyableKey"), "?N");
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackKey0000"), "??U");

    // Items that do not exist, and statuses without a character, change nothing.
    const auto cached = state.progress.keyHash;
    SavePuzzleKey(state, -1);
    // Puzzle 150 and pack 13 are each one past the end of their lists: 130 archive puzzles plus 20
    // daily ones, and 1 + 2 + 10 packs.
    SavePuzzleKey(state, 150);
    StorePuzzlePackKey(state, 13, true);
    state.catalogue.puzzlePacks[4].status = static_cast<PackStatus>(1);  // a puzzle's IN_PROGRESS
    StorePuzzlePackKey(state, 4, false);
    EXPECT_EQ(LogCount("Invalid puzzle status in StorePuzzlePackKey()"), 1u);
    // Comparing the whole cache also catches a refused write that landed in some other string or
    // created an empty one.
    EXPECT_TRUE(state.progress.keyHash == cached);
}

TEST_F(ScoreKeys, StoringAPackWithChildKeysClearsItsPuzzlesEvenSolvedOnes) {
    MakeCatalogue(state.catalogue, 1, 3, 0);
    for (int i = 30; i < 40; ++i) {
        Puzzle(i).score = 3;
        // Solved and in-progress puzzles alternate, so both must be seen to be cleared.
        Puzzle(i).status = i % 2 ? IN_PROGRESS : NOT_IN_PROGRESS;
    }
    Puzzle(40).score = 2;  // the next pack's first puzzle is not touched
    state.catalogue.puzzlePacks[3].status = PackStatus::NEW;
    // The last argument also resets the pack's ten puzzles and writes their characters; with
    // false, the pack's own character alone is stored.
    StorePuzzlePackKey(state, 3, true);
    for (int i = 30; i < 40; ++i) {
        EXPECT_EQ(Puzzle(i).score, 0) << i;
        EXPECT_EQ(Puzzle(i).status, NOT_IN_PROGRESS) << i;
    }
    EXPECT_EQ(Puzzle(40).score, 2);
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackKey0000"), "??N");
    // One extra pack is taken out, so puzzles 30 to 39 occupy positions 20 to 29. The twenty
    // before them were never written and stay '?'.
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0000"), std::string(20, '?') + std::string(10, '0'));
}

TEST_F(ScoreKeys, RangeSettersChangeRecordsOnly) {
    MakeCatalogue(state.catalogue, 1, 3, 30);  // archive 0-49, daily 50-79
    // Both ends of a range are included: packs 2 and 3 cover puzzles 20 to 39.
    SetPuzzlePackScoreRange(state.catalogue, 2, 3, PackStatus::NEW);
    for (int i = 20; i < 40; ++i) {
        EXPECT_EQ(Puzzle(i).status, NOT_IN_PROGRESS) << "a NEW pack's puzzles are not NEW themselves";
        EXPECT_EQ(Puzzle(i).score, 0);
    }
    EXPECT_EQ(state.catalogue.puzzlePacks[2].status, PackStatus::NEW);
    EXPECT_EQ(state.catalogue.puzzlePacks[4].status, PackStatus::LOCKED);
    Puzzle(45).score = 3;
    // Unlike NEW, LOCKED is passed down to the puzzles of the pack, and their scores are cleared
    // in both cases.
    SetPuzzlePackScoreRange(state.catalogue, 4, 4, PackStatus::LOCKED);
    EXPECT_EQ(Puzzle(45).status, LOCKED);
    EXPECT_EQ(Puzzle(45).score, 0);

    // KEY_POTD makes the range count from the first daily puzzle, so 0 to 9 means records 50 to
    // 59. Puzzle 49 is still LOCKED from the pack range above, which shows the edge is exact.
    SetScoreRange(state.catalogue, 0, 9, KEY_POTD, 0, NEW);
    EXPECT_EQ(Puzzle(49).status, LOCKED);
    EXPECT_EQ(Puzzle(50).status, NEW);
    EXPECT_EQ(Puzzle(59).status, NEW);
    EXPECT_EQ(Puzzle(60).status, NOT_IN_PROGRESS);
    SetScoreRange(state.catalogue, 3, 4, KEY_ARCHIVE, 2, IN_PROGRESS);
    EXPECT_EQ(Puzzle(3).score, 2);
    EXPECT_EQ(Puzzle(4).status, IN_PROGRESS);
    EXPECT_EQ(Puzzle(5).status, NOT_IN_PROGRESS);
    // The setters leave the key strings alone, so a change made through them is not saved until a
    // writer is called for it.
    EXPECT_TRUE(state.progress.keyHash.empty());

    // Ranges past the lists are cut to them.
    SetScoreRange(state.catalogue, 25, 1000, KEY_POTD, 0, NEW);
    // Daily indices 25 to 1000 are cut to 25 to 29, which are records 75 to 79.
    EXPECT_EQ(Puzzle(79).status, NEW);
    SetPuzzlePackScoreRange(state.catalogue, -2, 500, PackStatus::NEW);
    EXPECT_EQ(state.catalogue.puzzlePacks[0].status, PackStatus::NEW);
}

TEST_F(ScoreKeys, PaddedPositionsReadBackWithTheirLogLines) {
    MakeCatalogue(state.catalogue, 1, 0, 0);
    Puzzle(5).score = 3;
    SavePuzzleKey(state, 5);
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchScoreKey0000"), "?????3");
    // Moves the padded string from the cache into the store, so the load below meets it as a later
    // start would.
    StoreAllUnsavedKeys(state.progress);

    state.progress.numPuzzlePacksAvailable = 1;
    // Score 2 with status NEW tells the three outcomes apart: '?' clears the score and keeps NEW,
    // '3' replaces both, and a position past the end sets LOCKED.
    for (int i = 0; i < 10; ++i) {
        Puzzle(i).score = 2;
        Puzzle(i).status = NEW;
    }
    g_log.clear();
    LoadArchiveScoreKeys(state);
    // Positions 0 to 4 hold '?'. Positions 6 to 9 lie past the end and read as a valid 'L', so
    // they add no such line.
    EXPECT_EQ(LogCount("Could not parse ? to an int."), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Puzzle(i).score, 0) << i;
        EXPECT_EQ(Puzzle(i).status, NEW) << i;
    }
    EXPECT_EQ(Puzzle(5).score, 3);
    EXPECT_EQ(Puzzle(5).status, NOT_IN_PROGRESS);
    EXPECT_EQ(Puzzle(6).status, LOCKED) << "past the end reads as L";
}

TEST_F(ScoreKeys, NewPlayerGetsItsExtraPackKeysCreated) {
    MakeCatalogue(state.catalogue, 2, 1, 0);
    Puzzle(12).score = 3;
    LoadPuzzlePackKeys(state);  // no "PuzzlePackBuyableKey" yet
    EXPECT_EQ(state.catalogue.puzzlePacks[1].status, PackStatus::NEW);
    EXPECT_EQ(state.catalogue.puzzlePacks[2].status, PackStatus::NEW);
    EXPECT_EQ(state.catalogue.puzzlePacks[3].status, PackStatus::LOCKED);
    // With the extra puzzles' own string absent too, creating the packs also resets their puzzles
    // and writes twenty '0' characters. When that string exists the puzzles are kept, as
    // MissingExtraPackStatusesAreCreatedWithoutTouchingTheirPuzzles shows.
    EXPECT_EQ(Puzzle(12).score, 0);
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackBuyableKey"), "NN");
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchBuyableScoreKey"), std::string(20, '0'));

    // The created strings were still in the cache alone, so clearing it leaves neither behind and
    // LoadArchiveScoreKeys has to create the puzzles' string by itself.
    state.progress.keyHash.clear();
    LoadArchiveScoreKeys(state);  // no "ArchBuyableScoreKey" either
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchBuyableScoreKey"), std::string(20, '0'));
}

// One state of the store with the unlock counts to read it under, and what the records must hold
// afterwards.
struct DamagedStore {
    const char* name;
    std::vector<std::pair<std::string, std::string>> strings;
    // The pack count covers the starter and the monthly packs but not the extra ones: 2 means the
    // starter and the first monthly pack. That is why the row of foreign characters expects ten
    // log lines for each of those two packs.
    int packsAvailable, dailyUnlocked;
    // Expected after reading: puzzle 0, puzzle 15 (extra), puzzle 25 (monthly), puzzle 40 (daily)
    // and pack 2 (monthly), each from a record that started with score 1 and status NEW.
    int starterScore;
    PuzzleStatus starterStatus, monthlyStatus, dailyStatus;
    PackStatus packStatus;
    size_t logLines;
};

TEST_F(ScoreKeys, ReadersGiveEveryAbsentOrDamagedEntryItsDefaultMeaning) {
    const PuzzleStatus L = LOCKED, N = NEW, P = IN_PROGRESS, Z = NOT_IN_PROGRESS;
    const PackStatus PL = PackStatus::LOCKED, PN = PackStatus::NEW, PU = PackStatus::OPENED;
    const std::vector<DamagedStore> cases = {
        {"sound strings", {{"ArchScoreKey0000", std::string(10, '2') + "000007"}, {"POTDScoreKey0000", "3"}, {"PuzzlePackKey0000", "UU"}},
         2, 1, 2, Z, P, Z, PU, 0},
        {"no strings at all", {}, 2, 1, 0, L, L, L, PL, 0},
        {"empty strings", {{"ArchScoreKey0000", ""}, {"POTDScoreKey0000", ""}, {"PuzzlePackKey0000", ""}}, 2, 1, 0, L, L, L, PL, 0},
        {"short strings stop before the items", {{"ArchScoreKey0000", "3"}, {"POTDScoreKey0000", ""}, {"PuzzlePackKey0000", "U"}},
         2, 1, 3, Z, L, L, PL, 0},
        {"foreign characters everywhere",
         {{"ArchScoreKey0000", std::string(20, '\xff')}, {"POTDScoreKey0000", "#"}, {"PuzzlePackKey0000", "U!"}}, 2, 1, 0, N, N,
         N, PN, 10 + 10 + 1 + 1},
        {"strings far longer than a key holds", {{"ArchScoreKey0000", std::string(100000, '1')}, {"POTDScoreKey0000", std::string(5000, '6')},
          {"PuzzlePackKey0000", std::string(300, 'U')}},
         2, 1, 1, Z, Z, P, PU, 0},
        {"counts far past the catalogue", {{"ArchScoreKey0000", std::string(20, '1')}, {"ArchScoreKey0009", "1"}, {"POTDScoreKey0000", "2"},
          {"PuzzlePackKey0000", "UU"}},
         std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1, Z, Z, Z, PU, 0},
        {"negative counts read nothing of the monthly packs or days", {{"ArchScoreKey0000", std::string(20, '1')},
          {"POTDScoreKey0000", "2"}, {"PuzzlePackKey0000", "UU"}},
         -7, -7, 1, N, N, N, PN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache has to go along with the store, or strings from the case before could still be
        // found.
        store.DeleteAll();
        state.progress.keyHash.clear();
        MakeCatalogue(state.catalogue, 1, 2, 10);  // starter 0-9, extra 10-19, monthly 20-39, daily 40-49
        // A record that is not read keeps score 1 and NEW, which differs from the LOCKED of a
        // missing character. In the row of negative counts even the starter puzzle stays NEW,
        // although its '1' would have given NOT_IN_PROGRESS.
        for (auto& p : state.catalogue.puzzles) {
            p.score = 1;
            p.status = NEW;
        }
        for (auto& pack : state.catalogue.puzzlePacks) pack.status = PackStatus::NEW;
        // The extra pack's two strings are complete in each case, ten puzzles and one pack. If
        // they were missing or short the readers would extend them in the cache, and the check for
        // an empty cache would fail.
        store.SetString("ArchBuyableScoreKey", std::string(10, '0'));
        store.SetString("PuzzlePackBuyableKey", "U");
        for (const auto& [key, value] : c.strings) store.SetString(key, value);
        state.progress.numPuzzlePacksAvailable = c.packsAvailable;
        state.progress.numPuzzlesOfTheDayUnlocked = c.dailyUnlocked;
        g_log.clear();

        // Pack statuses are read first because this call can also create the extra puzzles'
        // string, which LoadArchiveScoreKeys then reads.
        LoadPuzzlePackKeys(state);
        LoadArchiveScoreKeys(state);
        LoadPOTDScoreKeys(state);

        EXPECT_EQ(Puzzle(0).score, c.starterScore);
        EXPECT_EQ(Puzzle(0).status, c.starterStatus);
        EXPECT_EQ(Puzzle(15).status, NOT_IN_PROGRESS);
        // Puzzle 25 less the ten extra ones is position 15. In the sound string that is the final
        // '7', score 3 in progress; in a string of one character it is past the end and so LOCKED.
        EXPECT_EQ(Puzzle(25).status, c.monthlyStatus);
        EXPECT_EQ(Puzzle(40).status, c.dailyStatus);
        EXPECT_EQ(state.catalogue.puzzlePacks[2].status, c.packStatus);
        EXPECT_EQ(state.catalogue.puzzlePacks[1].status, PackStatus::OPENED);
        // Missing and short strings must stay silent, as 'L' is a proper character. Counts far
        // past the catalogue add no lines either, because reading stops at the last record.
        EXPECT_EQ(g_log.size(), c.logLines) << (g_log.empty() ? "" : g_log.front());
        EXPECT_TRUE(state.progress.keyHash.empty()) << "readers never repair a string";
    }
}

// Positions count characters: a string holding characters of several bytes (an edited store) or
// bytes that are no character (damage) is read and written at the right places, and what is
// written is always valid UTF-8.
TEST(ScoreKeyStrings, PositionsCountCharactersAndWritesStayValidUtf8) {
    // The accented letter takes two bytes but one position, so '3' is character 2 although it is
    // byte 3, and position 4 is already past the end.
    EXPECT_EQ(KeyStringChar("2\u00E93N", 2), u'3');
    EXPECT_EQ(KeyStringChar("2\u00E93N", 3), u'N');
    EXPECT_EQ(KeyStringChar("2\u00E93N", 4), u'L');
    // The literal is split because a hex escape takes in all the hex digits that follow it, and
    // would otherwise swallow the 3.
    EXPECT_EQ(KeyStringChar("2\xFF" "3", 1), u'\uFFFD');
    EXPECT_EQ(KeyStringChar("2\xFF" "3", 2), u'3');
    struct Case {
        const char* before;
        int position;
        char c;
        const char* after;
    };
    // Positions are UTF-16 units, so the emoji fills positions 0 and 1. Writing at 0 leaves its
    // second half alone, which comes out as '?', while writing at 2 changes the character after it
    // and keeps the emoji whole.
    const std::vector<Case> cases = {
        {"2\u00E93", 1, '1', "213"},                       // the two-byte character replaced whole
        {"2\u00E93", 2, '0', "2\u00E90"},                  // the character after it, not its second byte
        {"\u00E9", 3, '1', "\u00E9??1"},                   // padding counts characters too
        {"2\xFF" "3", 2, '0', "2\uFFFD0"},                 // a stray byte becomes the replacement character
        {"1\xE2\x82", 0, '3', "3\uFFFD"},                  // a character cut short at the end
        {"\U0001F600" "0", 0, '1', "1?0"},                 // half of a two-unit character cannot stand alone
        {"\U0001F600" "0", 2, '2', "\U0001F600" "2"},
    };
    for (const Case& c : cases) {
        const std::string got = WithKeyStringChar(c.before, c.position, c.c);
        EXPECT_EQ(got, c.after) << c.before << " @" << c.position;
        // Converting to UTF-16 and back replaces bytes that form no character, so text that comes
        // through unchanged was valid UTF-8.
        EXPECT_EQ(vl::U16ToUtf8(vl::Utf8ToU16(got)), got) << "not valid UTF-8: " << c.before;
    }
}

// The extra packs' statuses missing from a store that holds their puzzles' string (damaged, or
// written by a build that stopped between the two keys): the packs are made available as new and
// the puzzles keep their scores and their in-progress status, so their saved games still match.
TEST_F(ScoreKeys, MissingExtraPackStatusesAreCreatedWithoutTouchingTheirPuzzles) {
    MakeCatalogue(state.catalogue, 2, 1, 0);  // extra puzzles 10-29
    // Ten characters per extra pack: puzzle 10 has score 3, puzzle 20 has '6', which is score 2 in
    // progress, and puzzle 29 has score 2.
    const std::string puzzles = "3210000000" "6000000002";
    store.SetString("ArchBuyableScoreKey", puzzles);
    state.progress.numPuzzlePacksAvailable = 2;
    LoadPuzzlePackKeys(state);
    LoadArchiveScoreKeys(state);
    EXPECT_EQ(state.catalogue.puzzlePacks[1].status, PackStatus::NEW);
    EXPECT_EQ(state.catalogue.puzzlePacks[2].status, PackStatus::NEW);
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackBuyableKey"), "NN");
    // A reset here would show as twenty '0' characters.
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchBuyableScoreKey"), puzzles);
    EXPECT_EQ(Puzzle(10).score, 3);
    EXPECT_EQ(Puzzle(20).score, 2);
    EXPECT_EQ(Puzzle(20).status, IN_PROGRESS);
    EXPECT_EQ(Puzzle(29).score, 2);
}

// A store written with one extra pack, read with a catalogue of two: the first pack and its
// puzzles are as stored, the second arrives new and unsolved.
TEST_F(ScoreKeys, AnExtraPackTheStoreDoesNotKnowArrivesNew) {
    MakeCatalogue(state.catalogue, 2, 1, 0);
    store.SetString("PuzzlePackBuyableKey", "U");
    // The last character belongs to puzzle 19: '5' is score 1 in progress.
    store.SetString("ArchBuyableScoreKey", "3000000005");
    state.progress.numPuzzlePacksAvailable = 2;
    LoadPuzzlePackKeys(state);
    LoadArchiveScoreKeys(state);
    EXPECT_EQ(state.catalogue.puzzlePacks[1].status, PackStatus::OPENED);
    EXPECT_EQ(state.catalogue.puzzlePacks[2].status, PackStatus::NEW);
    EXPECT_EQ(RetrieveKeyString(state.progress, "PuzzlePackBuyableKey"), "UN");
    // Short strings of the extra packs are extended, unlike those of monthly packs, whose missing
    // positions just read as locked. Without the added zeros, the puzzles of the new pack would
    // come out LOCKED.
    EXPECT_EQ(RetrieveKeyString(state.progress, "ArchBuyableScoreKey"), "3000000005" + std::string(10, '0'));
    EXPECT_EQ(Puzzle(10).score, 3);
    EXPECT_EQ(Puzzle(19).status, IN_PROGRESS);
    EXPECT_EQ(Puzzle(20).status, NOT_IN_PROGRESS);
}

}  // namespace
