// The calendar and the puzzle of the day, played through the real game: the first start, a later
// start on a new day, the all-done state and the reset, and the day watcher. The calendar's rules
// (which day offers which puzzle, damaged calendar values) are tested on the core.
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

// Two ways of counting meet in these tests. POTDCurrentID and todaysPuzzleID hold catalogue
// positions, so kDaily0 is added to them, while the characters of POTDScoreKey0000 are counted
// from daily puzzle 0 itself. Score character 1 therefore belongs to puzzle ID kDaily0 + 1.
constexpr int kDaily0 = Fixture::kArchive;  // catalogue position of daily puzzle 0

// n must not be negative: the cast would turn it into an enormous length.
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// The daily score string with position `pos` replaced by `c`.
std::string DailyScores(char fill, std::vector<std::pair<int, char>> changes = {}) {
    // The string has one character per daily puzzle. Changes are applied in order, so the last one
    // wins for a repeated position, and each position must lie between 0 and kDaily - 1 because
    // the index is not checked. DailyScores('N', {{0, '0'}}) gives a '0' followed by 'N' for all
    // the rest.
    std::string s = Repeat(fill, Fixture::kDaily);
    for (auto [pos, c] : changes) s[static_cast<size_t>(pos)] = c;
    return s;
}

using Calendar = TitleGameTest;

TEST_F(Calendar, FirstStartWelcomesTheNewPlayerAndMakesEverythingAvailable) {
    auto r = Play("2014-03-15", {"wait 0.2", "dump " + DumpPath("first"), "back", "wait 0.3",
                                    "dump " + DumpPath("dismissed")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J d = ReadDump("first");
    const J& c = d["controller"];
    EXPECT_EQ(d["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(c["titleScreenControlMode"].Int(), 5);  // the welcome is up
    EXPECT_EQ(c["todaysPuzzleID"].Int(), kDaily0);
    EXPECT_EQ(c["currencyLeft"].Int(), 250);
    EXPECT_FALSE(c["soundMuted"].Bool());

    const J* ribbon = FindObject(d, "whatsNewRibbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE((*ribbon)["shown"].Bool());
    EXPECT_EQ((*ribbon)["clip"].String(), "Welcome");
    const J* text = FindObject(d, "DialogText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->operator[]("text").String().rfind("Come back to the app every day for\na free daily puzzle!", 0), 0u);
    const J* header = FindObject(d, "puzzleOfTheDayHeader");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ((*header)["text"].String(), "FREE Puzzle of the Day");
    // A lower-case catalogue title is shown in capitals on the button.
    EXPECT_EQ((*FindObject(d, "puzzleOfTheDayTitle"))["text"].String(), "THE DAILY PUZZLE NO. 0");
    // The back key sends the welcome away to the mode before it, the title screen.
    const J dismissed = ReadDump("dismissed");
    EXPECT_EQ(dismissed["controller"]["titleScreenControlMode"].Int(), 0);
    EXPECT_FALSE((*FindObject(dismissed, "whatsNewDialogBox"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(dismissed, "shroud"))["shown"].Bool());

    auto prefs = Prefs();
    EXPECT_EQ(prefs["numCurrency"], "250");
    EXPECT_EQ(prefs["muteSound"], "0");
    EXPECT_EQ(prefs["LastInstalledVersion"], "v1.26");
    EXPECT_EQ(prefs["POTDLastDateDelta"], std::to_string(DayNumber({2014, 3, 15})));
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(kDaily0));
    EXPECT_EQ(prefs["POTDSearchType"], "1");
    EXPECT_EQ(prefs["numPOTDPuzzlesUnlocked"], std::to_string(Fixture::kDaily));
    EXPECT_EQ(prefs["numPuzzlePacksAvailable"], std::to_string(1 + Fixture::kMonthlyPacks));
    EXPECT_EQ(prefs["POTDScoreKey0000"], DailyScores('N'));
    EXPECT_EQ(prefs["PuzzlePackKey0000"], Repeat('N', 1 + Fixture::kMonthlyPacks));
    EXPECT_EQ(prefs["PuzzlePackBuyableKey"], Repeat('N', Fixture::kExtraPacks));
    EXPECT_EQ(prefs["ArchScoreKey0000"], Repeat('0', 10 * (1 + Fixture::kMonthlyPacks)));
    EXPECT_EQ(prefs["ArchBuyableScoreKey"], Repeat('0', 10 * Fixture::kExtraPacks));
    EXPECT_FALSE(prefs.count("suppressHintReminder"));
}

TEST_F(Calendar, SecondStartTheSameDayShowsNoDialogAndKeepsThePuzzle) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    const auto before = Prefs();
    auto r = Play("2014-03-15", {"wait 0.1", "dump " + DumpPath("again")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J c = ReadDump("again")["controller"];
    EXPECT_EQ(c["titleScreenControlMode"].Int(), 0);
    EXPECT_EQ(c["todaysPuzzleID"].Int(), kDaily0);
    EXPECT_NE(r.err.find("No new version installed... skipping popup"), std::string::npos);
    EXPECT_EQ(r.err.find("Unlocking daily puzzles"), std::string::npos);
    EXPECT_FALSE((*FindObject(ReadDump("again"), "whatsNewDialogBox"))["shown"].Bool());
    EXPECT_EQ(Prefs(), before);
}

// A new day after the puzzle of the day was opened: the next start shows the next daily puzzle and
// keeps it in the store. Which day offers which puzzle is tested on the rules in
// tests/core/daily_calendar_test.cpp.
TEST_F(Calendar, ANewDayShowsTheNextDailyPuzzleAndStoresIt) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, {{"POTDScoreKey0000", DailyScores('N', {{0, '0'}})}});
    auto r = Play("2014-03-16", {"wait 0.1", "dump " + DumpPath("later")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J later = ReadDump("later");
    EXPECT_EQ(later["controller"]["todaysPuzzleID"].Int(), kDaily0 + 1);
    EXPECT_EQ((*FindObject(later, "puzzleOfTheDayTitle"))["text"].String(), "THE DAILY PUZZLE NO. 1");
    auto prefs = Prefs();
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(kDaily0 + 1));
    EXPECT_EQ(prefs["POTDLastDateDelta"], std::to_string(DayNumber({2014, 3, 16})));
}

TEST_F(Calendar, AllDoneShowsCongratulationsAndTheResetBringsThePuzzleOfTheDayBack) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    // Every daily puzzle solved, except daily puzzle 5 which is in progress (score 1: "5").
    SeedPrefs(save_, {{"POTDScoreKey0000", DailyScores('3', {{5, '5'}})},
                      {"POTDCurrentID", kDaily0 + Fixture::kDaily - 1}});
    auto r = Play("2014-03-16",
                     {"wait 0.1", "dump " + DumpPath("done"), "tap resetScoresButton", "wait 0.4",
                      "dump " + DumpPath("prompt"), "tap genericDialogButton1", "wait 0.4",
                      "dump " + DumpPath("declined"), "tap resetScoresButton", "wait 0.4", "tap genericDialogButton2",
                      "wait 0.4", "dump " + DumpPath("reset")});
    ASSERT_EQ(r.status, 0) << r.err;

    const J done = ReadDump("done");
    EXPECT_EQ(done["controller"]["todaysPuzzleID"].Int(), -1);
    EXPECT_EQ((*FindObject(done, "puzzleOfTheDayHeader"))["text"].String(), "CONGRATULATIONS!");
    EXPECT_EQ((*FindObject(done, "puzzleOfTheDayTitle"))["text"].String(), "You've solved all of\nthe daily puzzles!");
    EXPECT_EQ((*FindObject(done, "puzzleOfTheDayStars"))["clip"].String(), "0");
    EXPECT_TRUE((*FindObject(done, "resetScoresButton"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(done, "puzzleOfTheDayDifficulty"))["shown"].Bool());

    const J prompt = ReadDump("prompt");
    EXPECT_EQ(prompt["controller"]["titleScreenControlMode"].Int(), 2);
    EXPECT_EQ(prompt["controller"]["genericDialogType"].Int(), 4);
    EXPECT_EQ((*FindObject(prompt, "genericDialogTitle"))["text"].String(), "Do you want to clear your scores?");
    EXPECT_NEAR((*FindObject(prompt, "genericDialogButton2"))["position"][0].Number(), 0.6, 1e-4);
    EXPECT_NEAR((*FindObject(prompt, "genericDialogButton1"))["position"][0].Number(), -0.6, 1e-4);

    const J declined = ReadDump("declined");
    EXPECT_EQ(declined["controller"]["titleScreenControlMode"].Int(), 0);
    EXPECT_EQ(declined["controller"]["todaysPuzzleID"].Int(), -1);

    const J reset = ReadDump("reset");
    EXPECT_EQ(reset["controller"]["titleScreenControlMode"].Int(), 0);
    EXPECT_EQ(reset["controller"]["todaysPuzzleID"].Int(), kDaily0);
    EXPECT_EQ((*FindObject(reset, "puzzleOfTheDayHeader"))["text"].String(), "FREE Puzzle of the Day");
    EXPECT_FALSE((*FindObject(reset, "resetScoresButton"))["shown"].Bool());
    EXPECT_TRUE((*FindObject(reset, "puzzleOfTheDayDifficulty"))["shown"].Bool());

    auto prefs = Prefs();
    EXPECT_EQ(prefs["POTDScoreKey0000"], DailyScores('N', {{5, '5'}}));  // the one in progress is kept
    EXPECT_EQ(prefs["POTDSearchType"], "1");
    EXPECT_EQ(prefs["POTDCurrentID"], std::to_string(kDaily0));
    EXPECT_EQ(prefs["POTDLastDateDelta"], std::to_string(DayNumber({2014, 3, 16})));
}

TEST_F(Calendar, TheDayWatcherReloadsAtMidnightButWaitsForAnOpenDialog) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    SeedPrefs(save_, {{"POTDScoreKey0000", DailyScores('N', {{0, '0'}})}});
    auto r = Play("2014-03-15", {"wait 0.5", "today 2014-03-16", "wait 1.1", "dump " + DumpPath("reloaded"),
                                    "back", "today 2014-03-17", "wait 2.5", "dump " + DumpPath("waiting"),
                                    "tap genericDialogButton1", "wait 1.1", "dump " + DumpPath("after")});
    ASSERT_EQ(r.status, 0) << r.err;

    const J reloaded = ReadDump("reloaded");
    EXPECT_LT(reloaded["time"].Number(), 1.1);  // the scene started again within the second
    EXPECT_EQ(reloaded["controller"]["todaysDate"].String(), "2014-03-16");
    EXPECT_EQ(reloaded["controller"]["todaysPuzzleID"].Int(), kDaily0 + 1);
    EXPECT_EQ(reloaded["controller"]["titleScreenControlMode"].Int(), 0);

    const J waiting = ReadDump("waiting");
    EXPECT_EQ(waiting["controller"]["titleScreenControlMode"].Int(), 2);
    EXPECT_EQ(waiting["controller"]["todaysDate"].String(), "2014-03-16");
    EXPECT_GT(waiting["time"].Number(), 2.5);

    const J after = ReadDump("after");
    EXPECT_EQ(after["controller"]["todaysDate"].String(), "2014-03-17");
    EXPECT_LT(after["time"].Number(), 1.1);
}

// In a puzzle the game goes on past midnight; the title scene chooses the new puzzle of the day
// when the player comes back to it.
TEST_F(Calendar, AtMidnightThePuzzleGoesOnAndTheTitleChoosesOnReturn) {
    ASSERT_EQ(Play("2014-03-15", {"wait 0.1"}).status, 0);
    auto r = Play("2014-03-15", {"tap puzzleOfTheDayButton", "wait 0.3", "tap startDialogStartPuzzleButton",
                                    "wait 0.3", "today 2014-03-16", "wait 1.5", "dump " + DumpPath("puzzle"), "back",
                                    "wait 0.4", "tap menuDialogTitleButton", "frames 1", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J puzzle = ReadDump("puzzle");
    EXPECT_EQ(puzzle["scene"].String(), "PuzzleScene");
    EXPECT_GT(puzzle["time"].Number(), 1.5);  // not started again
    EXPECT_EQ(puzzle["controller"]["selectedPuzzleNum"].Int(), kDaily0);

    const J title = ReadDump("title");
    ASSERT_EQ(title["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(title["controller"]["todaysDate"].String(), "2014-03-16");
    EXPECT_EQ(title["controller"]["todaysPuzzleID"].Int(), kDaily0 + 1);  // daily puzzle 0 was opened
    EXPECT_EQ(Prefs()["POTDLastDateDelta"], std::to_string(DayNumber({2014, 3, 16})));
}

}  // namespace
}  // namespace title_test
