// The maker end to end, through the real game binary and its script driver: a puzzle made by
// typing, refused with its reason, opened from a link (with --open and by pasting it into the
// maker), solved to its victory without coins and kept with its stars for the next run; a bad
// link says so on the maker's screen and the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PuzzleLink.h"
#include "cats_fixture.h"
#include "key_store_file.h"

namespace {

// A puzzle with one filling (every cell's row and column share one letter): C A T over D O G,
// the top row ringed for answer word 0, word 1 from given tiles, as the cats fixture's answer.
const char* kDogsPuzzle = "1|Cat and dog|0C0A0T+=D=O=G|Test Speaker|A small test~grid:|What is it?|#C#A#T- 1O1K";
const std::string kDogsGridTaps =
    "tap Row00Clue01\ntap Row00Clue00\ntap Row00Clue02\ntap Row01Clue00\ntap Row01Clue02\ntap Row01Clue01\n";
const std::string kDogsLink = "https://play.versilo.example/#" + vl::PuzzleLink::EncodeText(kDogsPuzzle);

// Past the what's-new dialog of a first start, into the maker.
const std::string kToMaker = "wait 0.3\ntap whatsNewOKButton\nwait 0.3\ntap makePuzzleButton\nwait 0.3\n";

// The text of the shown object of that name, "" when there is none.
std::string TextOf(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    return o ? (*o)["text"].String() : std::string();
}

std::string Solve() { return "tap startDialogStartPuzzleButton\nwait 0.5\n" + kDogsGridTaps + "wait 1\n" + kCatsAnswerTaps + "wait 3\n"; }

}  // namespace

TEST(Maker, APuzzleMadeByTypingIsProvenAndItsLinkOpensTheSamePuzzle) {
    GameRun run;
    const std::string script = kToMaker +
                               "tap makerTextField\n"
                               "type \"Well begun is half done, and the rest follows.\"\n"
                               "key Left\nkey BackSpace\ntype \"W\"\nkey End\n"  // editing keys at the caret
                               "key Return\n"                                  // on to the next field
                               "type Aristotle\n"
                               "tap makerTitleField\npaste \"For Sam\"\n"
                               "dump " + run.DumpPath("typed") + "\n"
                               "tap makeButton\nwait 0.2\n"
                               "dump " + run.DumpPath("made") + "\n"
                               "tap shareButton\nwait 0.2\n"
                               "tap playMadeButton\nwait 1\n"
                               "dump " + run.DumpPath("puzzle") + "\n";
    GameRun::Result r = run.Run("--today 2027-01-02", script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue typed = run.Load("typed");
    EXPECT_EQ(typed["controller"]["fields"][0].String(), "Well begun is half done, and the rest followW.");
    EXPECT_EQ(typed["controller"]["fields"][1].String(), "Aristotle");
    EXPECT_EQ(typed["controller"]["fields"][2].String(), "For Sam");
    EXPECT_TRUE(typed["controller"]["textEntry"].Bool());

    const JsonValue made = run.Load("made");
    const std::string link = made["controller"]["madeLink"].String();
    ASSERT_FALSE(link.empty()) << made["controller"]["message"].String();
    EXPECT_NE(made["controller"]["message"].String().find("one filling"), std::string::npos);
    const vl::LinkResult back = vl::PuzzleLink::Decode(link);
    ASSERT_TRUE(back.puzzle) << back.message;
    EXPECT_EQ(back.puzzle->title, u"For Sam");
    EXPECT_EQ(back.puzzle->speaker, u"Aristotle");
    // Shared as the web build's address with the puzzle in its fragment.
    EXPECT_NE(r.err.find("share: https://play.versilo.example/#" + link), std::string::npos) << r.err;

    const JsonValue puzzle = run.Load("puzzle");
    EXPECT_EQ(puzzle["scene"].String(), "PuzzleScene");
    EXPECT_EQ(TextOf(puzzle, "startDialogTitle"), "For Sam");
}

TEST(Maker, WhatCannotBeMadeIsSaidOnTheScreen) {
    struct Case {
        const char* name;
        std::string typing;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"fewer than sixteen letters", "tap makerTextField\ntype \"Less is more.\"\ntap makerAnswerField\ntype Mies\n",
         "has 10 letters"},
        {"no speaker", "tap makerTextField\ntype \"Well begun is half done, and the rest follows.\"\n", "Type who said it."},
        {"a riddle's answer past sixteen cells",
         "tap riddleTab\ntap makerTextField\ntype \"What has keys but cannot open a single lock?\"\n"
         "tap makerAnswerField\ntype \"A grand piano in the hall\"\n",
         "answer line holds sixteen"},
    };
    for (const Case& c : cases) {
        GameRun run;
        GameRun::Result r = run.Run("", kToMaker + c.typing + "tap makeButton\nwait 0.2\ndump " + run.DumpPath("d") + "\n");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const JsonValue d = run.Load("d");
        EXPECT_EQ(d["controller"]["madeLink"].String(), "") << c.name;
        EXPECT_NE(d["controller"]["message"].String().find(c.said), std::string::npos)
            << c.name << ": " << d["controller"]["message"].String();
        EXPECT_EQ(TextOf(d, "makerMessage"), d["controller"]["message"].String()) << c.name;
    }
}

TEST(Maker, AReceivedPuzzleOpensSolvesWithoutCoinsAndIsKeptWithItsStars) {
    GameRun run;
    GameRun::Result r = run.Run("--open '" + kDogsLink + "'",
                                "wait 0.5\ndump " + run.DumpPath("opened") + "\n" + Solve() + "dump " + run.DumpPath("won") +
                                    "\ntap shareButton\nwait 0.2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue opened = run.Load("opened");
    EXPECT_EQ(opened["scene"].String(), "PuzzleScene");
    EXPECT_EQ(TextOf(opened, "startDialogTitle"), "Cat and dog");
    const JsonValue won = run.Load("won");
    EXPECT_EQ(won["controller"]["completionStatus"].Int(), 2);
    EXPECT_EQ(won["controller"]["currencyLeft"].Int(), 250) << "a received puzzle pays no coins";
    // Its result, shared, carries the puzzle's link for the next friend.
    EXPECT_NE(r.err.find("Versilo puzzle: Cat and dog\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nhttps://play.versilo.example/#" + vl::PuzzleLink::EncodeText(kDogsPuzzle)), std::string::npos);

    const auto stored = test_support::ReadKeyStoreFile(run.Dir() / "save");
    ASSERT_TRUE(stored.count("madePuzzles"));
    const std::string kept = stored.at("madePuzzles").text;
    EXPECT_EQ(kept.substr(0, 2), "3|") << kept;
    EXPECT_EQ(stored.at("numCurrency").text, "250");

    // The next run finds it in the maker's list, and a tap there opens it again.
    GameRun::Result again = run.Run("", "wait 0.3\ntap makePuzzleButton\nwait 0.3\ntap myPuzzlesButton\nwait 0.2\ndump " +
                                            run.DumpPath("list") + "\ntap madePuzzle0\nwait 0.5\ndump " +
                                            run.DumpPath("reopened") + "\n");
    ASSERT_EQ(again.status, 0) << again.err;
    const JsonValue list = run.Load("list");
    bool listed = false;
    for (const auto& o : list["objects"].Items())
        if (o["path"].String() == "makerList/madePuzzle0/Text") listed = o["text"].String() == "Cat and dog (3 stars)";
    EXPECT_TRUE(listed);
    EXPECT_EQ(run.Load("reopened")["scene"].String(), "PuzzleScene");
}

TEST(Maker, ALinkPastedIntoTheQuotationOpensItsPuzzle) {
    GameRun run;
    GameRun::Result r = run.Run("", kToMaker + "tap makerTextField\npaste \"" + kDogsLink + "\"\ntap makeButton\nwait 0.5\ndump " +
                                        run.DumpPath("d") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("d");
    EXPECT_EQ(d["scene"].String(), "PuzzleScene");
    EXPECT_EQ(TextOf(d, "startDialogTitle"), "Cat and dog");
}

TEST(Maker, ABadLinkIsSaidOnTheMakersScreenAndTheGameGoesOn) {
    const std::string good = vl::PuzzleLink::EncodeText(kDogsPuzzle);
    struct Case {
        const char* name;
        std::string link;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"damaged", good.substr(0, 8) + (good[8] == 'x' ? "y" : "x") + good.substr(9), "damaged"},
        {"truncated", "https://play.versilo.example/#" + good.substr(0, good.size() - 3), "damaged"},
        {"newer", "#v9." + good.substr(3), "newer Versilo"},
        {"oversized", "#v1." + std::string(3000, 'A'), "too long"},
        {"not a link", "#hello", "not a puzzle link"},
        {"more than one answer", vl::PuzzleLink::EncodeText(kCatsPuzzle), "more than one answer"},
    };
    for (const Case& c : cases) {
        GameRun run;
        GameRun::Result r = run.Run("--open '" + c.link + "'", "wait 0.5\ndump " + run.DumpPath("d") + "\ntap makerBackButton\n"
                                                                "wait 0.5\ndump " + run.DumpPath("after") + "\n");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const JsonValue d = run.Load("d");
        EXPECT_EQ(d["scene"].String(), "MakerScene") << c.name;
        EXPECT_NE(TextOf(d, "makerMessage").find(c.said), std::string::npos)
            << c.name << ": " << TextOf(d, "makerMessage");
        EXPECT_EQ(run.Load("after")["scene"].String(), "TitleScreenScene") << c.name;
    }
}

TEST(Maker, TypingGoesOnInTheSameFieldWhenTheScreenChangesSize) {
    GameRun run;
    GameRun::Result r = run.Run("", kToMaker + "tap makerTextField\ntype \"Well begun\"\nresize 390 844\nwait 0.2\n"
                                               "type \" is half done.\"\ndump " + run.DumpPath("d") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("d");
    EXPECT_EQ(d["controller"]["fields"][0].String(), "Well begun is half done.");
    EXPECT_EQ(d["controller"]["focusedField"].Int(), 0);
    EXPECT_TRUE(d["controller"]["textEntry"].Bool());
}
