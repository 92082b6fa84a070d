// The puzzle scene's menu and victory buttons through the real game: the sound switches are
// stored at once, the solved view saves nothing on its way out and its reset starts afresh with
// the start dialog, and the speaker's quote search goes out with the name escaped.
#include <gtest/gtest.h>

#include <string>

#include "progress_support.h"

namespace {

using namespace progress_test;

TEST(MenuSoundSwitches, AreStoredAtOnceAndReadBackOnTheNextStart) {
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    const std::string openMenu = "tap mainMenuButton\nwait 0.4\n";
    auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + openMenu + "tap menuDialogSoundOnButton\nframes 1\ndump " +
                                               run.DumpPath("muted") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue muted = run.Load("muted");
    EXPECT_TRUE(muted["controller"]["soundMuted"].Bool());
    EXPECT_TRUE(Shown(muted, "menuDialogSoundOffButton"));
    EXPECT_FALSE(Shown(muted, "menuDialogSoundOnButton"));
    EXPECT_EQ(Text(ReadStore(run), "muteSound"), "1");

    auto again = run.Run("--puzzle 0 " + data, std::string(kStart) + openMenu + "dump " + run.DumpPath("reopened") +
                                                   "\ntap menuDialogSoundOffButton\nframes 1\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(Shown(run.Load("reopened"), "menuDialogSoundOffButton"));
    EXPECT_EQ(Text(ReadStore(run), "muteSound"), "0");
}

struct SolvedViewCase {
    const char* name;
    const char* steps;  // from the solved view
    int modeAfter;      // -1: the title scene took over
};

void PrintTo(const SolvedViewCase& c, std::ostream* os) { *os << c.name; }

class SolvedView : public ::testing::TestWithParam<SolvedViewCase> {};

// A puzzle solved before (three stars stored) offers its answer; the solved view it opens is
// never saved as a game in progress, whichever way it is left.
TEST_P(SolvedView, NeverSavesAndItsResetStartsAfresh) {
    const SolvedViewCase& sc = GetParam();
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    Seed(run, LaterStart({{"ArchScoreKey0000", {"string", "3000000000"}}}));
    auto r = run.Run("--puzzle 0 " + data, "tap startDialogShowAnswerButton\nwait 0.4\ndump " + run.DumpPath("solved") +
                                               "\n" + sc.steps + "wait 0.5\ndump " + run.DumpPath("after") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue solved = run.Load("solved");
    EXPECT_EQ(solved["controller"]["controlMode"].Int(), 6);
    EXPECT_EQ(solved["controller"]["previousControlMode"].Int(), 6);
    for (const auto& [name, cell] : solved["controller"]["cells"].Members())
        EXPECT_EQ(cell["letter"].String(), cell["solution"].String()) << name;

    const JsonValue after = run.Load("after");
    if (sc.modeAfter < 0) {
        EXPECT_EQ(after["scene"].String(), "TitleScreenScene");
    } else {
        EXPECT_EQ(after["scene"].String(), "PuzzleScene");
        EXPECT_EQ(after["controller"]["controlMode"].Int(), sc.modeAfter);
    }
    const auto store = ReadStore(run);
    for (const auto& [key, value] : store) EXPECT_NE(key.rfind("000000", 0), 0u) << key << " was saved";
    EXPECT_EQ(Text(store, "ArchScoreKey0000").substr(0, 1), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SolvedView,
    ::testing::Values(
        SolvedViewCase{"MenuTitleButton", "tap mainMenuButton\nwait 0.4\ntap menuDialogTitleButton\n", -1},
        SolvedViewCase{"BackKeyOpensTheMenuWithoutSaving", "back\nwait 0.4\n", 2},
        SolvedViewCase{"ResetShowsTheStartDialog",
                       "tap mainMenuButton\nwait 0.4\ntap menuDialogResetButton\nwait 0.4\ntap genericDialogButton2\n", 5},
        SolvedViewCase{"ClosedWithTheResetPromptOpen", "tap mainMenuButton\nwait 0.4\ntap menuDialogResetButton\n", 3},
        SolvedViewCase{"ResetCancelledReturnsToTheSolvedView",
                       "tap mainMenuButton\nwait 0.4\ntap menuDialogResetButton\nwait 0.4\ntap genericDialogButton1\n", 6}),
    [](const ::testing::TestParamInfo<SolvedViewCase>& info) { return std::string(info.param.name); });

// The speaker's name goes into the quote search escaped byte by byte: quotes, an apostrophe,
// blanks, an ampersand, a shell's $( ) and a non-ASCII letter can neither end the query nor run
// anything.
TEST(QuoteSearch, OpensTheSearchForTheSpeakerWithTheNameEscaped) {
    GameRun run;
    const std::string line =
        "1|Cats|0C0A0T-!+=A=T=E- +=T=E=A- |Dr. \"Q\" O'Brien & Sons; $(touch pwned)/\xC3\xA9|A small test~grid:|What is it?|"
        "#C#A#T- 1O1K";
    const std::string data = run.FixtureData(line);
    auto r = run.Run("--quote-search-host https://quotes.example --puzzle 0 " + data,
                     std::string(kStart) + kCatsGrid + "wait 1\n" + kCatsAnswer +
                         "wait 0.5\ntap victoryDialogOnlineQuoteButton\nframes 1\ndump " + run.DumpPath("after") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("open url: https://quotes.example/rvkpublicsearch/public_search.php?searchField="
                         "Dr.%20%22Q%22%20O%27Brien%20%26%20Sons%3B%20%24%28touch%20pwned%29%2F%C3%A9"
                         "&submit=&action=getsearchresults\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(run.Load("after")["controller"]["controlMode"].Int(), 1) << "the victory dialog stays up";
}

// On the answer line a word's tiles serve only its own cells. When the hinted cell's word has used
// its A on a wrong cell, that wrong A is taken out, not a wrong A of another word: freeing the
// other word's tile would leave this word showing two A's for one tile.
TEST(AnswerHint, FreesTheWrongCopyOfItsOwnWord) {
    GameRun run;
    const std::string data = run.FixtureData("1|Ab|=X|Sp|Intro|Riddle?|0B0A- 1A1B");
    Seed(run, {{"suppressHintReminder", {"int", "1"}}});
    auto r = run.Run("--puzzle 0 " + data, std::string(kStart) +
                                               "drag Row00Clue00 Grid0000\nwait 1\n"
                                               "drag AnsClue0001 AnsBlank00\ndrag AnsClue0000 AnsBlank01\n"
                                               "drag AnsClue0100 AnsBlank04\ntap hintButton\nwait 0.5\ndump " +
                                               run.DumpPath("after") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue after = run.Load("after");
    const JsonValue& c = after["controller"];
    EXPECT_EQ(c["cells"]["AnsBlank03"]["letter"].String(), "A");
    EXPECT_EQ(c["cells"]["AnsBlank03"]["letterStatus"].Int(), 2);
    EXPECT_EQ(c["cells"]["AnsBlank04"]["letter"].String(), " ") << "the wrong A of the same word goes";
    EXPECT_EQ(c["cells"]["AnsBlank00"]["letter"].String(), "A") << "the other word keeps its own";
    EXPECT_EQ(c["piles"]["AnsClue0100"]["sizeOfPile"].Int(), 0);
    EXPECT_EQ(c["piles"]["AnsClue0101"]["sizeOfPile"].Int(), 1);
    EXPECT_EQ(c["piles"]["AnsClue0001"]["sizeOfPile"].Int(), 0);
    EXPECT_EQ(c["numPlacedAnsLetters"].Int(), 3);
    EXPECT_EQ(c["currencyLeft"].Int(), 245);
}

}  // namespace
