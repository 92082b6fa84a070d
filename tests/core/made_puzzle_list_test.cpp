// The list of the player's own puzzles in its key: newest first, stars that only rise, damaged
// lines skipped, held to its size; and the made puzzles' record after the catalogue, which keeps
// its save prefix apart from every catalogue puzzle's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KeyStoreAccess.h"
#include "core/MadePuzzleList.h"
#include "core/MemoryKeyStore.h"
#include "core/ProgressState.h"
#include "core/PuzzleCatalogue.h"
#include "core/SaveRecord.h"
#include "core/Text.h"

namespace {

TEST(MadePuzzleList, DamagedLinesAreSkippedAndTheRestKept) {
    struct Case {
        const char* name;
        std::string stored;
        std::vector<MadePuzzleEntry> read;
    };
    // A stored line has the stars before the link, while the entry has the link first, so
    // 3|v1.AAAA reads as {v1.AAAA, 3}. The rows accept stars from 0 to 3 and refuse 7, and a bad
    // line costs only itself: the lines after it are still read.
    const std::vector<Case> cases = {
        {"empty", "", {}},
        {"two", "3|v1.AAAA\n0|v1.BBBB", {{"v1.AAAA", 3}, {"v1.BBBB", 0}}},
        {"stars out of range", "7|v1.AAAA\n2|v1.BBBB", {{"v1.BBBB", 2}}},
        {"no separator", "3v1.AAAA\n1|v1.CCCC", {{"v1.CCCC", 1}}},
        {"a character no link has", "1|v1.A A\n1|v1.<x>\n2|v1.OK", {{"v1.OK", 2}}},
        {"a repeated link keeps the first", "1|v1.AAAA\n3|v1.AAAA", {{"v1.AAAA", 1}}},
        {"a line break at the end", "2|v1.AAAA\n", {{"v1.AAAA", 2}}},
    };
    for (const Case& c : cases) EXPECT_EQ(MadePuzzleList::Parse(c.stored), c.read) << c.name;
}

TEST(MadePuzzleList, RememberPutsThePuzzleFirstRaisesItsStarsAndHoldsTheSize) {
    vl::MemoryKeyStore store;
    ProgressState progress;
    progress.keyStore = &store;
    MadePuzzleList::Remember(progress, "v1.A", 2);
    MadePuzzleList::Remember(progress, "v1.B", 0);
    MadePuzzleList::Remember(progress, "v1.A", 1);  // a worse replay keeps the 2
    // The replay moves v1.A from second place to first and leaves a single entry for it, with the
    // better of its two results.
    EXPECT_EQ(MadePuzzleList::Read(progress), (std::vector<MadePuzzleEntry>{{"v1.A", 2}, {"v1.B", 0}}));
    // Thirty different links are enough to fill the list and push out both v1.A and v1.B, which
    // holds only while MAX_ENTRIES is at most 30. Raising it further means raising this count too.
    for (int i = 0; i < 30; ++i) MadePuzzleList::Remember(progress, "v1.N" + std::to_string(i), 1);
    const auto list = MadePuzzleList::Read(progress);
    ASSERT_EQ(list.size(), MadePuzzleList::MAX_ENTRIES);
    EXPECT_EQ(list.front().link, "v1.N29");
    // A link that is not in the list has 0 stars, the same answer as for a puzzle remembered with
    // none.
    EXPECT_EQ(MadePuzzleList::StarsOf(progress, "v1.A"), 0) << "pushed out of the list";
}

TEST(MadePuzzleList, TheRecordAfterTheCatalogueIsReusedAndSavesApart) {
    vl::MemoryKeyStore store;
    ProgressState progress;
    progress.keyStore = &store;
    CatalogueState cat;
    // The 20 archive puzzles and 10 daily ones fill indices 0 to 29 exactly, so 30 is the first
    // index after the catalogue, and 29 must still count as a daily puzzle once the made one is
    // placed.
    cat.puzzles.resize(30);
    cat.numArchivePuzzles = 20;
    cat.numPuzzlesOfTheDay = 10;
    std::string fault;
    const auto line = CatalogueLine::ReadPuzzleLine(u"1|Two|0A=B+=B=A|Anon|Hi *~you|Who?|#A", fault);
    ASSERT_TRUE(line) << fault;
    // The stars have to be in the list before Place is called, because the record's score is
    // looked up there by link.
    MadePuzzleList::Remember(progress, "v1.first", 3);
    const int slot = MadePuzzleList::Place(cat, progress, *line, "v1.first");
    EXPECT_EQ(slot, 30);
    EXPECT_EQ(ReturnPuzzleType(cat, slot), MADE_PUZZLE);
    EXPECT_EQ(ReturnPuzzleType(cat, 29), POTD_PUZZLE);
    EXPECT_EQ(cat.puzzles[30].score, 3);
    // In the intro, * is replaced by the speaker and ~ becomes a line break, so "Hi *~you" from
    // Anon turns into two lines.
    EXPECT_EQ(cat.puzzles[30].puzzleIntro, u"Hi Anon\nyou");
    // The prefix is copied before the second Place, since the same slot gives a different one
    // afterwards.
    const std::string firstPrefix = SaveRecord::Prefix(cat, slot);
    EXPECT_EQ(firstPrefix.size(), 7u);
    EXPECT_EQ(firstPrefix[0], 'M');
    // The key table has to know names built on the made puzzle's prefix, just as it knows those
    // built on a catalogue number.
    EXPECT_EQ(KeyTypeOf(firstPrefix + TIME_ELAPSED_SUFFIX), KeyType::Float);
    EXPECT_EQ(MadePuzzleList::Place(cat, progress, *line, "v1.second"), 30) << "one record, reused";
    EXPECT_EQ(cat.puzzles.size(), 31u);
    // v1.second was never remembered, so its score is 0. A 3 here would be left over from the
    // puzzle that held the record before.
    EXPECT_EQ(cat.puzzles[30].score, 0);
    EXPECT_NE(SaveRecord::Prefix(cat, slot), firstPrefix) << "each made puzzle saves under its own prefix";
}

}  // namespace
