// A whole game played by script through the real game, from the start dialog to the victory
// dialog, then checked in the key store file: the score, the coins paid for a first solution, the
// save record gone. A replay pays nothing and never lowers the stars.
#include <gtest/gtest.h>

#include <string>

#include "progress_support.h"

namespace {

using namespace progress_test;

struct GameCase {
    const char* name;
    int difficulty;
    int coins;           // paid for the fixture solved in about four seconds (p = 91)
    const char* ribbon;  // the bonus ribbon's clip, or "" when it stays hidden
};

void PrintTo(const GameCase& c, std::ostream* os) { *os << c.name; }

class WholeGame : public ::testing::TestWithParam<GameCase> {};

TEST_P(WholeGame, FromTheStartDialogToTheVictoryDialog) {
    const GameCase& gc = GetParam();
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(gc.difficulty));
    const std::string script = "dump " + run.DumpPath("start") + "\n" + kStart + kCatsGrid + "wait 1\n" + kCatsAnswer +
                               "frames 1\ndump " + run.DumpPath("won") + "\nwait 1.6\ndump " + run.DumpPath("counting") +
                               "\nwait 8\ndump " + run.DumpPath("end") + "\npause\n";
    auto r = run.Run("--puzzle 0 " + data, script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue start = run.Load("start");
    EXPECT_EQ(start["controller"]["controlMode"].Int(), 5);
    EXPECT_EQ(ShownText(start, "startDialogCoinInfoText1"), "Earn up to");
    EXPECT_EQ(ShownText(start, "startDialogCoinInfoText2"), std::to_string(20 * gc.difficulty));
    EXPECT_TRUE(Shown(start, "CoinInfoCoin"));
    EXPECT_FALSE(Shown(start, "startDialogShowAnswerButton"));

    const JsonValue won = run.Load("won");
    const JsonValue& c = won["controller"];
    ASSERT_EQ(c["controlMode"].Int(), 1);
    EXPECT_EQ(c["completionStatus"].Int(), 2);
    const int seconds = static_cast<int>(c["accumulatedTime"].Number());
    EXPECT_EQ(c["accumulatedTime"].Number(), seconds) << "the clock stops at whole seconds";
    ASSERT_EQ(seconds, 4) << "the fixture's coin figures assume a four-second finish";
    EXPECT_EQ(ShownText(won, "victoryDialogText"), "You completed the puzzle in 00:04!");
    EXPECT_EQ(ShownText(won, "victoryUserTimeText"), "00:04");
    // N = 14: goals of 12 s and 7 s, under their arrows.
    EXPECT_EQ(ShownText(won, "victory2StarGoalText"), "00:12");
    EXPECT_EQ(ShownText(won, "victory3StarGoalText"), "00:07");
    std::string speakerCaption;
    for (const auto& o : won["objects"].Items()) {
        const std::string& path = o["path"].String();
        if (path.size() > 36 && path.find("victoryDialogOnlineQuoteButton/") != std::string::npos && o.Has("text"))
            speakerCaption = o["text"].String();
    }
    EXPECT_EQ(speakerCaption, "Test Speaker");
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("AnsBlank", 0) != 0) continue;
        EXPECT_EQ(cell["letterStatus"].Int(), 2) << name;
    }
    const JsonValue* ribbon = GameRun::Object(won, "victoryBonusRibbon");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ((*ribbon)["shown"].Bool(), *gc.ribbon != 0);
    if (*gc.ribbon) {
        EXPECT_EQ((*ribbon)["clip"].String(), gc.ribbon);
    }
    EXPECT_EQ(ShownText(won, "currencyText"), "250") << "the counter counts up with the flying coins";

    // Mid count-up: the bar has grown, the first star is in, coins lie along the bar.
    const JsonValue counting = run.Load("counting");
    EXPECT_TRUE(Shown(counting, "Star1"));
    int coinsOnBar = 0;
    for (const auto& o : counting["objects"].Items()) coinsOnBar += o["name"].String() == "Coin";
    EXPECT_GT(coinsOnBar, 0);
    EXPECT_LT(coinsOnBar, gc.coins);

    // The end: three stars, every coin flown into the counter.
    const JsonValue end = run.Load("end");
    for (const char* star : {"Star1", "Star2", "Star3"}) EXPECT_TRUE(Shown(end, star)) << star;
    for (const auto& o : end["objects"].Items()) EXPECT_NE(o["name"].String(), "Coin") << "a coin never arrived";
    EXPECT_EQ(ShownText(end, "currencyText"), std::to_string(250 + gc.coins));
    EXPECT_EQ(end["controller"]["currencyLeft"].Int(), 250 + gc.coins);

    const auto store = ReadStore(run);
    EXPECT_EQ(Text(store, "numCurrency"), std::to_string(250 + gc.coins));
    EXPECT_EQ(Text(store, "ArchScoreKey0000").substr(0, 1), "3") << "three stars, not in progress";
    // The script paused the game and then closed it with the victory dialog up: a solved puzzle
    // is not saved again as one in progress.
    for (const auto& [key, value] : store) EXPECT_NE(key.rfind("000000", 0), 0u) << key << " outlived the victory";

    // A replay, slow this time: nothing paid, the ribbon hidden, the three stars kept.
    const std::string replay = "dump " + run.DumpPath("again") + "\n" + kStart + kCatsGrid + "wait 70\n" + kCatsAnswer +
                               "frames 1\ndump " + run.DumpPath("replayed") + "\nwait 6\ndump " +
                               run.DumpPath("replayEnd") + "\n";
    auto r2 = run.Run("--puzzle 0 " + data, replay);
    ASSERT_EQ(r2.status, 0) << r2.err;
    const JsonValue again = run.Load("again");
    EXPECT_EQ(ShownText(again, "startDialogCoinInfoText1"),
              "This puzzle was previously solved.\nYou won't earn coins for solving it again.");
    EXPECT_FALSE(Shown(again, "startDialogCoinInfoText2"));
    EXPECT_FALSE(Shown(again, "CoinInfoCoin")) << "no coin beside a figure that is not shown";
    EXPECT_TRUE(Shown(again, "startDialogShowAnswerButton"));
    const JsonValue replayed = run.Load("replayed");
    EXPECT_EQ(replayed["controller"]["controlMode"].Int(), 1);
    EXPECT_FALSE(Shown(replayed, "victoryBonusRibbon"));
    const JsonValue replayEnd = run.Load("replayEnd");
    EXPECT_TRUE(Shown(replayEnd, "Star1"));
    EXPECT_FALSE(Shown(replayEnd, "Star2")) << "a slow replay earns one star";
    EXPECT_EQ(ShownText(replayEnd, "currencyText"), std::to_string(250 + gc.coins));
    const auto after = ReadStore(run);
    EXPECT_EQ(Text(after, "numCurrency"), std::to_string(250 + gc.coins));
    EXPECT_EQ(Text(after, "ArchScoreKey0000").substr(0, 1), "3") << "a replay never lowers the stars";
}

INSTANTIATE_TEST_SUITE_P(Difficulties, WholeGame,
                         ::testing::Values(GameCase{"Easy", 1, 18, ""}, GameCase{"Medium", 2, 36, "Medium"},
                                           GameCase{"Hard", 3, 54, "Hard"}),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

// With a balance past what the counter holds, the counter stays at six nines during the count-up;
// a balance only a damaged store can hold stops at the largest one instead of wrapping.
TEST(VictoryCoinCounter, ShowsSixNinesForAMillionCoins) {
    struct Row {
        const char* seeded;
        const char* stored;
    };
    for (const Row& row : {Row{"1000000", "1000018"}, Row{"2147483640", "2147483647"}}) {
        SCOPED_TRACE(row.seeded);
        GameRun run;
        const std::string data = run.FixtureData(CatsLine(1));
        Seed(run, {{"numCurrency", {"int", row.seeded}}});
        auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + kCatsGrid + "wait 1\n" + kCatsAnswer +
                                                   "wait 8\ndump " + run.DumpPath("end") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const JsonValue end = run.Load("end");
        EXPECT_EQ(end["controller"]["controlMode"].Int(), 1);
        EXPECT_EQ(ShownText(end, "currencyText"), "999999");
        EXPECT_EQ(Text(ReadStore(run), "numCurrency"), row.stored);
    }
}

}  // namespace
