// The three power-ups through the real game on the "Cats" fixture: what each places or marks,
// what it costs, the messages it shows, that it does nothing at all below its cost, and the
// reminder prompts with their check box, read one way by "Forget it" and the other by "OK", whose
// suppression lasts across a restart.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "progress_support.h"

namespace {

using namespace progress_test;

// The fixture's grid filled with six wrong letters (only the left column is right):
//   C T A / A E T / T A E
const char* kWrongGrid =
    "drag Row00Clue01 Grid0000\ndrag Row00Clue02 Grid0001\ndrag Row00Clue00 Grid0002\n"
    "drag Row01Clue00 Grid0100\ndrag Row01Clue01 Grid0101\ndrag Row01Clue02 Grid0102\n"
    "drag Row02Clue02 Grid0200\ndrag Row02Clue00 Grid0201\ndrag Row02Clue01 Grid0202\n";

const std::map<std::string, StoredValue> kNoReminders = {{"suppressHintReminder", {"int", "1"}},
                                                         {"suppressInspReminder", {"int", "1"}},
                                                         {"suppressAutoReminder", {"int", "1"}}};

struct RuleCase {
    const char* name;
    std::string steps;                           // after the start dialog, reminders suppressed
    std::map<std::string, std::string> letters;  // cell -> letter afterwards
    std::map<std::string, int> statuses;         // cell -> letter status afterwards
    std::map<std::string, int> piles;            // pile -> copies left
    int coins;                                   // balance afterwards (from 250)
    const char* title;                           // generic dialog on screen afterwards, or ""
    const char* text;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class PowerupRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PowerupRules, PlaceMarkPayAndTell) {
    const RuleCase& rc = GetParam();
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    Seed(run, kNoReminders);
    auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + rc.steps + "wait 0.5\ndump " + run.DumpPath("after") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const JsonValue d = run.Load("after");
    const JsonValue& c = d["controller"];
    for (const auto& [cell, letter] : rc.letters) EXPECT_EQ(c["cells"][cell]["letter"].String(), letter) << cell;
    for (const auto& [cell, status] : rc.statuses) EXPECT_EQ(c["cells"][cell]["letterStatus"].Int(), status) << cell;
    for (const auto& [pile, n] : rc.piles) EXPECT_EQ(c["piles"][pile]["sizeOfPile"].Int(), n) << pile;
    for (const auto& [name, pile] : c["piles"].Members()) EXPECT_GE(pile["sizeOfPile"].Int(), 0) << name;
    EXPECT_EQ(c["currencyLeft"].Int(), rc.coins);
    EXPECT_EQ(Text(ReadStore(run), "numCurrency"), std::to_string(rc.coins)) << "every payment is stored at once";
    EXPECT_EQ(ShownText(d, "currencyText"), std::to_string(rc.coins));
    if (*rc.title) {
        EXPECT_EQ(c["controlMode"].Int(), 3);
        EXPECT_EQ(c["genericDialogType"].Int(), 0);
        EXPECT_EQ(ShownText(d, "genericDialogTitle"), rc.title);
        EXPECT_EQ(ShownText(d, "genericDialogText"), rc.text);
        EXPECT_FALSE(Shown(d, "genericDialogCheckBox"));
        EXPECT_FALSE(Shown(d, "genericDialogButton2"));
    } else {
        EXPECT_EQ(c["controlMode"].Int(), 0);
    }
    // The hint leaves its target in the selection fields; no later touch may take it as a target.
    EXPECT_EQ(c["objectTypePressed"].Int(), -1);
}

const char* kTwoHints = "tap hintButton\nwait 0.2\ntap hintButton\n";

INSTANTIATE_TEST_SUITE_P(
    Cats, PowerupRules,
    ::testing::Values(
        RuleCase{"TwoHintsFillTheFirstTwoEmptyCells", kTwoHints, {{"Grid0000", "C"}, {"Grid0001", "A"}, {"Grid0002", " "}},
                 {{"Grid0000", 2}, {"Grid0001", 2}}, {{"Row00Clue01", 0}, {"Row00Clue00", 0}, {"Col01Clue00", 0}}, 240, "", ""},
        RuleCase{"HintPassesOverFixedCellsAndGaps",
                 "drag Row00Clue01 Grid0000\ndrag Row00Clue00 Grid0001\ndrag Row00Clue02 Grid0002\ntap hintButton\n",
                 {{"Grid0100", "A"}, {"Grid0003", "!"}}, {{"Grid0100", 2}, {"Grid0000", 0}}, {{"Row01Clue00", 0}}, 245, "", ""},
        // The T meant for Grid0002 stands wrongly in Grid0001: the second hint takes it out (its row
        // and column get it back) before placing the T where it belongs, locked.
        RuleCase{"HintFirstFreesTheWronglyPlacedCopy", "drag Row00Clue02 Grid0001\n" + std::string(kTwoHints),
                 {{"Grid0000", "C"}, {"Grid0001", " "}, {"Grid0002", "T"}}, {{"Grid0002", 2}},
                 {{"Row00Clue02", 0}, {"Col01Clue02", 1}, {"Col02Clue02", 0}, {"Row00Clue00", 1}}, 240, "", ""},
        RuleCase{"HintInTheAnswerLine", std::string(kCatsGrid) + "wait 1\ntap hintButton\n",
                 {{"AnsBlank00", "C"}, {"AnsBlank01", " "}}, {{"AnsBlank00", 2}}, {{"AnsClue0000", 0}}, 245, "", ""},
        RuleCase{"HintWithEveryCellFilledSaysOops", std::string(kWrongGrid) + "tap hintButton\n", {{"Grid0001", "T"}},
                 {}, {}, 250, "Oops!",
                 "There are no spaces left to put a hint. Try using an inspector to find your incorrectly-placed letters."},
        RuleCase{"InspectorMarksEveryWrongLetterRed", std::string(kWrongGrid) + "tap inspectorButton\n",
                 {{"Grid0001", "T"}},
                 {{"Grid0000", 0}, {"Grid0100", 0}, {"Grid0200", 0}, {"Grid0001", 1}, {"Grid0002", 1}, {"Grid0101", 1},
                  {"Grid0102", 1}, {"Grid0201", 1}, {"Grid0202", 1}},
                 {}, 240, "", ""},
        RuleCase{"InspectorFindingNothingStillCosts", "drag Row00Clue01 Grid0000\ntap inspectorButton\n", {}, {{"Grid0000", 0}},
                 {}, 240, "Good so far!", "I didn't find any incorrect letters."},
        RuleCase{"SecondInspectionFindsNothingNew",
                 "drag Row00Clue02 Grid0001\ntap inspectorButton\nwait 0.6\ntap inspectorButton\n", {}, {{"Grid0001", 1}}, {},
                 230, "Good so far!", "I didn't find any new incorrect letters."},
        // A corrected red letter turns normal again: the inspector's mark lasts only as long as the letter.
        RuleCase{"ReplacingAMarkedLetterClearsTheMark",
                 "drag Row00Clue02 Grid0001\ntap inspectorButton\nwait 0.6\ntap Grid0001\ndrag Row00Clue00 Grid0001\n",
                 {{"Grid0001", "A"}}, {{"Grid0001", 0}}, {}, 240, "", ""},
        // With nothing placed the inspector is ghosted and takes no press.
        RuleCase{"InspectorWithNoLetterPlacedIsGhosted", "tap inspectorButton\n", {}, {}, {}, 250, "", ""},
        // Only the C is forced at the start (row 0 alone holds a C); after it, nothing is.
        RuleCase{"AutoCompletePlacesTheForcedLetter", "tap autoCompleteButton\n", {{"Grid0000", "C"}, {"Grid0001", " "}},
                 {{"Grid0000", 2}}, {{"Row00Clue01", 0}, {"Col00Clue01", 0}}, 235, "", ""},
        RuleCase{"AutoCompleteWithNothingForcedIsFree", "tap autoCompleteButton\nwait 0.3\ntap autoCompleteButton\n",
                 {{"Grid0000", "C"}}, {}, {}, 235, "Sorry...",
                 "There aren't any letters that can be placed by auto-complete right now."}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Auto-complete on a grid whose column of three E's and three single letters are all forced:
// every letter placed, locked, popping up one after another, 0.1 s apart.
TEST(AutoComplete, PlacesEveryForcedLetterOneTenthOfASecondApart) {
    GameRun run;
    const std::string data = run.FixtureData("1|Es|0E=A+=E=B+=E=C|Sp|Intro|Riddle?|#E");
    Seed(run, kNoReminders);
    auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + "tap autoCompleteButton\ndump " + run.DumpPath("t0") +
                                               "\nwait 0.1\ndump " + run.DumpPath("t1") + "\nwait 0.1\ndump " +
                                               run.DumpPath("t2") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto grown = [](const JsonValue& d) {
        std::string shape;
        for (const auto& o : d["objects"].Items())
            if (o["name"].String() == "popper") shape += o["scale"][0].Number() > 0 ? '+' : '0';
        return shape;
    };
    const JsonValue t0 = run.Load("t0"), t1 = run.Load("t1"), t2 = run.Load("t2");
    EXPECT_EQ(grown(t0), "+00000");
    EXPECT_EQ(grown(t1), "++0000");
    EXPECT_EQ(grown(t2), "+++000");
    const JsonValue& c = t0["controller"];
    for (const auto& [name, cell] : c["cells"].Members()) {
        if (name.rfind("Grid", 0) != 0) continue;
        EXPECT_EQ(cell["letter"].String(), cell["solution"].String()) << name;
        EXPECT_EQ(cell["letterStatus"].Int(), 2) << name;
    }
    EXPECT_EQ(c["completionStatus"].Int(), 1) << "the last forced letter completes the quotation";
    EXPECT_EQ(c["currencyLeft"].Int(), 235);
    EXPECT_TRUE(c["powerupsUsed"][2].Bool());
}

// Below its cost a power-up's button does nothing at all: no prompt, no message, no letter, no charge.
TEST(PowerupBelowItsCost, HasNoEffectAtAll) {
    struct Row {
        const char* button;
        int balance;
    };
    for (const Row& row : {Row{"hintButton", 4}, Row{"inspectorButton", 9}, Row{"autoCompleteButton", 14}}) {
        GameRun run;
        const std::string data = run.FixtureData(CatsLine(1));
        Seed(run, {{"numCurrency", {"int", std::to_string(row.balance)}}});
        auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + "drag Row01Clue02 Grid0101\ntap " + row.button +
                                                   "\nwait 0.5\ndump " + run.DumpPath("after") + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const JsonValue d = run.Load("after");
        const JsonValue& c = d["controller"];
        EXPECT_EQ(c["controlMode"].Int(), 0) << row.button;
        EXPECT_FALSE(Shown(d, "genericDialogBox")) << row.button;
        EXPECT_EQ(c["currencyLeft"].Int(), row.balance) << row.button;
        EXPECT_EQ(c["numPlacedLetters"].Int(), 1) << row.button;
        EXPECT_EQ(c["cells"]["Grid0101"]["letterStatus"].Int(), 0) << row.button;
        EXPECT_FALSE(c["powerupsUsed"][0].Bool() || c["powerupsUsed"][1].Bool() || c["powerupsUsed"][2].Bool()) << row.button;
        EXPECT_EQ(Text(ReadStore(run), "numCurrency"), std::to_string(row.balance)) << row.button;
    }
}

struct PromptCase {
    const char* name;
    const char* button;     // the tool-bar button
    const char* title;      // its prompt's title
    int type;               // the generic dialog type of its prompt
    const char* toggle;     // what is done to the check box before answering ("" nothing)
    const char* answer;     // "tap genericDialogButton1", "tap genericDialogButton2" or "back"
    bool used;              // the power-up took effect
    const char* key;        // the suppression key stored, or ""
};

void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// The power-up's prompt is on screen (not a message the power-up itself showed).
bool IsPrompt(const JsonValue& dump, int type) {
    return dump["controller"]["controlMode"].Int() == 3 && dump["controller"]["genericDialogType"].Int() == type;
}

class ReminderPrompt : public ::testing::TestWithParam<PromptCase> {};

// A wrong T stands in Grid0101 so each power-up has work. The prompt comes up with its check box
// On; the answer decides whether the power-up runs and whether the prompt is suppressed for good,
// which a second process (a restart) then shows.
TEST_P(ReminderPrompt, AnswerAndCheckBoxDecideUseAndSuppression) {
    const PromptCase& pc = GetParam();
    GameRun run;
    const std::string data = run.FixtureData(CatsLine(1));
    const std::string tapButton = std::string("tap ") + pc.button + "\nwait 0.4\n";
    auto r = run.Run("--puzzle 0 " + data, std::string(kStart) + "drag Row01Clue02 Grid0101\n" + tapButton + "dump " +
                                               run.DumpPath("prompt") + "\n" + pc.toggle + pc.answer + "\nwait 0.5\ndump " +
                                               run.DumpPath("answered") + "\n" + tapButton + "dump " +
                                               run.DumpPath("sameVisit") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue prompt = run.Load("prompt");
    EXPECT_EQ(prompt["controller"]["controlMode"].Int(), 3);
    EXPECT_EQ(prompt["controller"]["genericDialogType"].Int(), pc.type);
    EXPECT_EQ(ShownText(prompt, "genericDialogTitle"), pc.title);
    const JsonValue* box = GameRun::Object(prompt, "genericDialogCheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE((*box)["shown"].Bool());
    EXPECT_EQ((*box)["clip"].String(), "On");
    EXPECT_TRUE(Shown(prompt, "genericDialogButton2"));

    const JsonValue answered = run.Load("answered");
    const JsonValue& a = answered["controller"];
    const bool used = a["powerupsUsed"][0].Bool() || a["powerupsUsed"][1].Bool() || a["powerupsUsed"][2].Bool();
    EXPECT_EQ(used, pc.used);
    const int cost = std::string(pc.button) == "hintButton" ? 5 : std::string(pc.button) == "inspectorButton" ? 10 : 15;
    EXPECT_EQ(a["currencyLeft"].Int(), pc.used ? 250 - cost : 250);

    const auto store = ReadStore(run);
    for (const char* key : {"suppressHintReminder", "suppressInspReminder", "suppressAutoReminder"})
        EXPECT_EQ(Has(store, key), std::string(key) == pc.key) << key;

    // Within the same visit the prompt stays away once "OK" was given or the prompt suppressed.
    const bool promptsAgainThisVisit = !pc.used && !*pc.key;
    EXPECT_EQ(IsPrompt(run.Load("sameVisit"), pc.type), promptsAgainThisVisit);

    // After a restart only a stored suppression keeps the prompt away.
    auto again = run.Run("--puzzle 0 " + data, "frames 2\n" + tapButton + "dump " + run.DumpPath("restarted") + "\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(IsPrompt(run.Load("restarted"), pc.type), *pc.key == 0);
}

const char* kTapBox = "tap genericDialogCheckBox\n";
// Lifted well away from the box: the box flips all the same.
const char* kDragOffBox = "drag genericDialogCheckBox genericDialogTitle\n";

INSTANTIATE_TEST_SUITE_P(
    Prompts, ReminderPrompt,
    ::testing::Values(
        PromptCase{"HintOkWithTheBoxOn", "hintButton", "Use Hint?", 4, "", "tap genericDialogButton2", true, ""},
        PromptCase{"HintOkWithTheBoxOff", "hintButton", "Use Hint?", 4, kTapBox, "tap genericDialogButton2", true,
                   "suppressHintReminder"},
        PromptCase{"HintForgetItWithTheBoxOn", "hintButton", "Use Hint?", 4, "", "tap genericDialogButton1", false,
                   "suppressHintReminder"},
        PromptCase{"HintForgetItWithTheBoxOff", "hintButton", "Use Hint?", 4, kDragOffBox, "tap genericDialogButton1", false,
                   ""},
        PromptCase{"HintBackKeyStoresNothing", "hintButton", "Use Hint?", 4, kTapBox, "back", false, ""},
        PromptCase{"InspectorOkWithTheBoxOff", "inspectorButton", "Use Inspector?", 2, kDragOffBox,
                   "tap genericDialogButton2", true, "suppressInspReminder"},
        PromptCase{"InspectorForgetItWithTheBoxOn", "inspectorButton", "Use Inspector?", 2, "", "tap genericDialogButton1",
                   false, "suppressInspReminder"},
        PromptCase{"AutoOkWithTheBoxOff", "autoCompleteButton", "Use Auto?", 3, kTapBox, "tap genericDialogButton2", true,
                   "suppressAutoReminder"},
        PromptCase{"AutoForgetItWithTheBoxOn", "autoCompleteButton", "Use Auto?", 3, "", "tap genericDialogButton1", false,
                   "suppressAutoReminder"}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

}  // namespace
