// The player comforts through the real game binary: a puzzle solved by keys alone, the daily streak
// over days with one missed, the share text of a daily puzzle, the marks read without colour, the
// settings kept and reduced motion, and the player's record started from the scores of an older
// store or mended from a damaged one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cats_fixture.h"
#include "key_store_file.h"
#include "platform/draw/PngImage.h"

namespace {

// The cats fixture's solution in the order the keyboard's cursor walks it: the grid in reading
// order (the fixed "!" passed over), then the answer line.
const std::string kCatsGridKeys = "CATATETEA";
const std::string kCatsAnswerKeys = "CATOK";

std::string Keys(const std::string& letters) {
    std::string s;
    for (char c : letters) s += std::string("key ") + c + "\n";
    return s;
}

std::string TextOf(const JsonValue& dump, const std::string& name) {
    const JsonValue* o = GameRun::Object(dump, name);
    return o && o->Has("text") ? (*o)["text"].String() : "<no " + name + ">";
}

// A fixture catalogue whose daily list holds `days` copies of the cats puzzle.
std::string CatsWithDailies(GameRun& run, int days) {
    const std::string args = run.FixtureData(kCatsPuzzle);
    std::ofstream daily(run.Dir() / "data" / "VLAppData-POTD.txt");
    for (int i = 0; i < days; ++i) daily << kCatsPuzzle << "\n";
    return args;
}

void Sql(const std::filesystem::path& saveDir, const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((saveDir / "prefs.sqlite3").string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(KeyboardPlay, APuzzleSolvedByKeysAlone) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    std::string script = "wait 0.2\nkey Return\nwait 0.4\n";
    // A letter neither pile of the cursor's cell holds shakes the cell and places nothing.
    script += "key Z\ndump " + run.DumpPath("refused") + "\n";
    // C at the first cell; Down to the row below, T there; Up and Left back to the top row.
    script += "key C\nkey Down\nkey T\ndump " + run.DumpPath("moved") + "\n";
    script += "key Up\nkey Left\nkey A\nkey T\nkey A\nkey Right\nkey E\n" + Keys("TEA");
    script += "wait 1\ndump " + run.DumpPath("quote") + "\n";
    // On the answer line: BackSpace on an empty cell takes back the letter before it.
    script += Keys("CAT") + "key BackSpace\ndump " + run.DumpPath("takenBack") + "\n";
    script += Keys("TOK") + "dump " + run.DumpPath("solved") + "\nwait 3\nkey Return\nwait 0.2\ndump " +
              run.DumpPath("after") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue refused = run.Load("refused")["controller"];
    EXPECT_EQ(refused["numPlacedLetters"].Int(), 0);
    ExpectConsistentBoard(refused, "refused");

    const JsonValue moved = run.Load("moved")["controller"];
    EXPECT_EQ(moved["cells"]["Grid0000"]["letter"].String(), "C");
    EXPECT_EQ(moved["cells"]["Grid0101"]["letter"].String(), "T");
    EXPECT_EQ(moved["numPlacedLetters"].Int(), 2);

    const JsonValue quote = run.Load("quote")["controller"];
    EXPECT_EQ(quote["completionStatus"].Int(), 1);
    ExpectConsistentBoard(quote, "quote");

    const JsonValue takenBack = run.Load("takenBack")["controller"];
    EXPECT_EQ(takenBack["numPlacedAnsLetters"].Int(), 2);
    EXPECT_EQ(takenBack["cells"]["AnsBlank02"]["letter"].String(), " ");

    const JsonValue solved = run.Load("solved")["controller"];
    EXPECT_EQ(solved["completionStatus"].Int(), 2);
    EXPECT_EQ(solved["controlMode"].Int(), 1);
    // Return on the victory dialog is its Continue button: back to the browser.
    EXPECT_EQ(run.Load("after")["scene"].String(), "TitleScreenScene");
}

TEST(KeyboardPlay, TypingPassesOverCellsThatHoldALetterAndWrapsRound) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    // A into the top row's middle cell first, then back to its first cell: C there, and the next
    // letter goes past the A to the last cell of the row.
    std::string script = "wait 0.2\nkey Return\nwait 0.4\nkey Right\nkey A\nkey Left\nkey Left\nkey C\nkey T\n";
    script += "dump " + run.DumpPath("skipped") + "\n";
    // The bottom row next; after its last cell the cursor wraps round to the one row still empty.
    script += "key Down\n" + Keys("TEA") + Keys("ATE") + "wait 1\ndump " + run.DumpPath("wrapped") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;

    const JsonValue skipped = run.Load("skipped")["controller"];
    struct Cell {
        const char* name;
        const char* letter;
    };
    for (const Cell c : {Cell{"Grid0000", "C"}, Cell{"Grid0001", "A"}, Cell{"Grid0002", "T"}, Cell{"Grid0100", " "}})
        EXPECT_EQ(skipped["cells"][c.name]["letter"].String(), c.letter) << c.name;
    ExpectConsistentBoard(skipped, "skipped");
    const JsonValue wrapped = run.Load("wrapped")["controller"];
    EXPECT_EQ(wrapped["completionStatus"].Int(), 1);
    ExpectConsistentBoard(wrapped, "wrapped");
}

// The victory dialog by keys: Tab starts on Continue and walks the buttons in reading order (the
// speaker search, share, read again), Shift+Tab walks back, Return presses the one in focus.
TEST(KeyboardPlay, TabAndReturnReachEveryButtonOfTheVictoryDialog) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    std::string script = "wait 0.2\nkey Return\nwait 0.4\n" + Keys(kCatsGridKeys) + "wait 1\n" + Keys(kCatsAnswerKeys) + "wait 3\n";
    script += "key Tab\ndump " + run.DumpPath("continue") + "\nkey Tab\ndump " + run.DumpPath("speaker") +
              "\nkey Return\nkey Tab\ndump " + run.DumpPath("share") + "\nkey Return\nwait 0.2\nkey Shift+Tab\ndump " +
              run.DumpPath("back") + "\nkey Tab\nkey Tab\ndump " + run.DumpPath("reread") + "\nkey Return\nwait 0.5\ndump " +
              run.DumpPath("solvedView") + "\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;
    struct Stop { const char* dump; const char* button; };
    for (const Stop stop : {Stop{"continue", "victoryDialogTitleButton"}, Stop{"speaker", "victoryDialogOnlineQuoteButton"},
                            Stop{"share", "shareButton"}, Stop{"back", "victoryDialogOnlineQuoteButton"},
                            Stop{"reread", "victoryDialogReReadQuoteButton"}}) {
        SCOPED_TRACE(stop.dump);
        const JsonValue d = run.Load(stop.dump);
        EXPECT_EQ(d["controller"]["controlMode"].Int(), 1);
        const JsonValue* ring = GameRun::Object(d, "keyFocusRing");
        const JsonValue* button = GameRun::Object(d, stop.button);
        ASSERT_TRUE(ring && button);
        EXPECT_TRUE((*ring)["shown"].Bool());
        EXPECT_NEAR((*ring)["position"][0].Number(), (*button)["position"][0].Number(), 1e-3);
        EXPECT_NEAR((*ring)["position"][1].Number(), (*button)["position"][1].Number(), 1e-3);
    }
    // Return pressed the speaker search and the share as a tap would.
    EXPECT_NE(r.err.find("open url: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("share: "), std::string::npos) << r.err;
    // Read again: the dialog goes and the solved board shows, the focus gone with the dialog.
    const JsonValue solved = run.Load("solvedView");
    EXPECT_EQ(solved["controller"]["controlMode"].Int(), 6);
    EXPECT_FALSE((*GameRun::Object(solved, "keyFocusRing"))["shown"].Bool());
}

TEST(KeyboardPlay, TabAndReturnWalkAndPressTheTitleScreensButtons) {
    GameRun run;
    // First start: Return presses the welcome's OK, and the focus shows on the daily card; Tab walks
    // on from there.
    auto r = run.Run(run.FixtureData(kCatsPuzzle), "wait 0.5\nkey Return\nwait 0.3\nkey Tab\nkey Tab\nkey Tab\n"
                                                   "dump " + run.DumpPath("focus") + "\nkey Return\nwait 0.5\ndump " +
                                                       run.DumpPath("stats") + "\nkey Escape\nwait 0.3\nkey Tab\nkey Return\nwait 0.3\ndump " +
                                                       run.DumpPath("browser") + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Tab 1 is the browse button, 2 help, 3 statistics.
    const JsonValue focus = run.Load("focus");
    const JsonValue* ring = GameRun::Object(focus, "keyFocusRing");
    const JsonValue* stats = GameRun::Object(focus, "statsButton");
    ASSERT_TRUE(ring && stats);
    EXPECT_TRUE((*ring)["shown"].Bool());
    EXPECT_NEAR((*ring)["position"][0].Number(), (*stats)["position"][0].Number(), 1e-3);
    EXPECT_EQ(run.Load("stats")["controller"]["titleScreenControlMode"].Int(), 6);
    // Escape closed the statistics and the focus is back on the card; Tab, Return: the browser.
    EXPECT_EQ(run.Load("browser")["controller"]["titleScreenControlMode"].Int(), 1);
}

// One day of play: the puzzle of the day opened from the title screen and solved by keys.
std::string SolveTodaysPuzzle() {
    return "tap puzzleOfTheDayButton\nwait 0.5\nkey Return\nwait 0.3\n" + Keys(kCatsGridKeys) + "wait 1\n" +
           Keys(kCatsAnswerKeys) + "wait 0.5\n";
}

TEST(DailyStreak, ThreeDaysWithOneMissed) {
    GameRun run;
    const std::string args = CatsWithDailies(run, 5);
    auto day = [&](const std::string& date, const std::string& script) {
        auto r = run.Run(args + " --today " + date, script);
        EXPECT_EQ(r.status, 0) << date << ": " << r.err;
        return r;
    };
    auto streaks = [&](const std::string& name) {
        const JsonValue d = run.Load(name);
        return TextOf(d, "currentStreakValue") + "/" + TextOf(d, "longestStreakValue");
    };
    const std::string statsDump = "tap statsButton\nwait 0.4\ndump ";

    day("2013-06-01", "wait 0.3\ntap whatsNewOKButton\nwait 0.3\n" + SolveTodaysPuzzle());
    auto solved2 = day("2013-06-02", statsDump + run.DumpPath("day2before") + "\nback\nwait 0.3\n" + SolveTodaysPuzzle() +
                                         "tap shareButton\nframes 2\n");
    EXPECT_EQ(streaks("day2before"), "1/1");
    // The second day's puzzle is the second daily puzzle; its share carries the streak.
    EXPECT_NE(solved2.err.find("share: Versilo daily 2013-06-02\n"), std::string::npos) << solved2.err;
    EXPECT_NE(solved2.err.find(", daily streak 2"), std::string::npos) << solved2.err;
    day("2013-06-02", statsDump + run.DumpPath("day2") + "\n");
    EXPECT_EQ(streaks("day2"), "2/2");
    // 3 June goes by without a puzzle; on 4 June the streak shows as ended, and starts again.
    day("2013-06-04", statsDump + run.DumpPath("day4before") + "\nback\nwait 0.3\n" + SolveTodaysPuzzle());
    EXPECT_EQ(streaks("day4before"), "0/2");
    day("2013-06-04", statsDump + run.DumpPath("day4") + "\n");
    EXPECT_EQ(streaks("day4"), "1/2");

    const auto keys = test_support::ReadKeyStoreFile(run.Dir() / "save");
    ASSERT_TRUE(keys.count("streakCurrent") && keys.count("streakLongest") && keys.count("streakLastDay"));
    EXPECT_EQ(keys.at("streakCurrent").text, "1");
    EXPECT_EQ(keys.at("streakLongest").text, "2");
    EXPECT_EQ(keys.at("streakLastDay").text, "4");  // 4 June 2013 is day 4
    EXPECT_EQ(keys.at("statsSolvedDaily").text, "3");
    EXPECT_EQ(TextOf(run.Load("day4"), "statsSolvedDailyValue"), "3");
}

TEST(Share, TheShareTextOfADailyPuzzleHoldsNothingOfItsQuotationOrAnswer) {
    GameRun run;
    // The shipped catalogue's first daily puzzle, solved by keys from the solution a dump shows.
    auto first = run.Run("--today 2013-06-01", "wait 0.3\ntap whatsNewOKButton\nwait 0.3\ntap puzzleOfTheDayButton\n"
                                               "wait 0.5\ndump " + run.DumpPath("board") + "\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const JsonValue board = run.Load("board")["controller"];
    // Cell names sort into reading order: GridRRCC, then AnsBlankKK.
    std::vector<std::string> names;
    for (const auto& [name, cell] : board["cells"].Members()) names.push_back(name);
    std::sort(names.begin(), names.end());
    std::string gridKeys, answerKeys;
    std::set<std::string> secretWords;  // the quotation's and the answer's words, as the cells spell them
    std::string word;
    int lastRow = -1, lastCol = -1, lastAnsWord = -1;
    auto endWord = [&] {
        if (word.size() >= 3) secretWords.insert(word);
        word.clear();
    };
    for (const std::string& name : names) {
        const JsonValue& cell = board["cells"][name];
        const std::string solution = cell["solution"].String();
        const bool letter = solution.size() == 1 && std::isalpha(static_cast<unsigned char>(solution[0]));
        const bool locked = cell["letterStatus"].Int() == 2;
        if (name.rfind("Grid", 0) == 0) {
            const int row = std::stoi(name.substr(4, 2)), col = std::stoi(name.substr(6, 2));
            if (row != lastRow || col != lastCol + 1 || !letter) endWord();
            if (letter) word += static_cast<char>(std::toupper(static_cast<unsigned char>(solution[0])));
            lastRow = row;
            lastCol = col;
            if (!locked) gridKeys += solution;
        } else {
            const int w = cell["linkedWord"].Int();
            if (w != lastAnsWord) endWord();
            lastAnsWord = w;
            if (letter) word += static_cast<char>(std::toupper(static_cast<unsigned char>(solution[0])));
            if (!locked) answerKeys += solution;
        }
    }
    endWord();
    ASSERT_FALSE(gridKeys.empty());
    ASSERT_FALSE(secretWords.empty());
    for (char c : gridKeys + answerKeys) ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << "not a key: " << c;

    auto r = run.Run("--today 2013-06-01", "tap puzzleOfTheDayButton\nwait 0.5\nkey Return\nwait 0.3\n" + Keys(gridKeys) +
                                               "wait 1\n" + Keys(answerKeys) + "wait 0.5\ndump " + run.DumpPath("victory") +
                                               "\ntap shareButton\nframes 2\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run.Load("victory")["controller"]["completionStatus"].Int(), 2);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.err, m, std::regex("share: ([^\n]*\n[^\n]*)"))) << r.err;
    const std::string shared = m[1];

    // Only the template's own words with the puzzle's date, stars, time and streak: nothing else
    // of the puzzle can be in it (its title and date are public already; the share names the date).
    EXPECT_TRUE(std::regex_match(shared, std::regex("Versilo daily 2013-06-01\n(\u2605|\u2606){3} in \\d\\d:\\d\\d"
                                                    "(, daily streak \\d+)?")))
        << shared;
    // And no word of the quotation or the answer, checked as the cells spell them, shows in it.
    std::string upper = shared;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::set<std::string> templateWords{"VERSILO", "DAILY", "STREAK"};
    for (const std::string& w : secretWords) {
        if (templateWords.count(w)) continue;
        EXPECT_EQ(upper.find(w), std::string::npos) << "\"" << w << "\" in " << shared;
    }
}

// The mean difference of two screenshots' grey levels (0..255) over a part of a cell, given in
// fractions of the cell's half size from its centre (x to the right, y up).
struct Region {
    float x0, x1, y0, y1;  // fractions of the cell's half size, y up
};

double MeanGreyDifference(const vl::PngImage& a, const vl::PngImage& b, const JsonValue& cellObject, Region r, int w, int h) {
    const double aspect = static_cast<double>(w) / h;
    const double cx = (cellObject["position"][0].Number() / aspect + 1) * 0.5 * w;
    const double cy = (1 - cellObject["position"][1].Number()) * 0.5 * h;
    // Pieces are 0.1 units at scale 1; a scene unit is half the screen's height in pixels.
    const double halfX = 0.05 * cellObject["scale"][0].Number() * 0.5 * h;
    const double halfY = 0.05 * cellObject["scale"][1].Number() * 0.5 * h;
    double sum = 0;
    int n = 0;
    auto grey = [](const vl::PngImage& img, int x, int y) {
        const auto p = img.At(x, y);
        return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
    };
    for (int y = static_cast<int>(cy - r.y1 * halfY); y <= static_cast<int>(cy - r.y0 * halfY); ++y)
        for (int x = static_cast<int>(cx + r.x0 * halfX); x <= static_cast<int>(cx + r.x1 * halfX); ++x) {
            sum += std::fabs(grey(a, x, y) - grey(b, x, y));
            ++n;
        }
    return n ? sum / n : 0;
}

class Marks : public ::testing::TestWithParam<bool> {};

// The inspector's mark and the drag target are seen in greyscale, against the same board without
// them: the mark's corner flag in the corner the letter leaves free, the target's outline along
// its edge. A cell without a mark stays the same. With and without the colour-blind-safe palette.
TEST_P(Marks, ReadInAGreyscaleScreenshot) {
    const bool safePalette = GetParam();
    GameRun run;
    const std::string args = "--puzzle 0 --size 1280x720 " + run.FixtureData(kCatsPuzzle);
    const std::string palette = safePalette ? "tap mainMenuButton\nwait 0.4\ntap menuDialogSettingsButton\nwait 0.4\n"
                                              "tap settingsPaletteButton\ntap settingsDoneButton\nwait 0.4\n"
                                            : "";
    auto layout = run.Run(args, "wait 0.2\nkey Return\nwait 0.4\ndump " + run.DumpPath("layout") + "\n");
    ASSERT_EQ(layout.status, 0) << layout.err;
    const JsonValue dump = run.Load("layout");
    const JsonValue* wrongCell = GameRun::Object(dump, "Grid0000");
    const JsonValue* plainCell = GameRun::Object(dump, "Grid0200");
    const JsonValue* targetCell = GameRun::Object(dump, "Grid0101");
    const JsonValue* pile = GameRun::Object(dump, "Row01Clue02");  // row 1's T, aimed at column 1
    ASSERT_TRUE(wrongCell && plainCell && targetCell && pile);
    auto at = [](const JsonValue* o, int i) { return std::to_string((*o)["position"][i].Number()); };

    // An A where a C belongs, seen before and after the inspector marks it; then a T of the row
    // below held over the column where it belongs.
    const std::string shots = run.Dir().string() + "/";
    std::string script = "wait 0.2\nkey Return\nwait 0.4\n" + palette + "key A\nwait 1\nscreenshot " + shots +
                         "plain.png\ntap inspectorButton\nwait 0.3\ntap genericDialogButton2\nwait 3\nscreenshot " + shots +
                         "marked.png\npress " + at(pile, 0) + " " + at(pile, 1) + "\n";
    for (int i = 1; i <= 10; ++i)
        script += "move " + std::to_string((*pile)["position"][0].Number() +
                                           ((*targetCell)["position"][0].Number() - (*pile)["position"][0].Number()) * i / 10) +
                  " " + at(pile, 1) + "\n";
    script += "screenshot " + shots + "aimed.png\ndump " + run.DumpPath("aimed") + "\nrelease\n";
    auto r = run.Run(args, script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(run.Load("aimed")["controller"]["cells"]["Grid0000"]["letterStatus"].Int(), 1) << "the A was not marked";
    ASSERT_EQ(run.Load("aimed")["controller"]["selectedReceptacle"].String(), "Grid0101");

    auto plain = vl::PngImage::Load(shots + "plain.png");
    auto marked = vl::PngImage::Load(shots + "marked.png");
    auto aimed = vl::PngImage::Load(shots + "aimed.png");
    ASSERT_TRUE(plain && marked && aimed);
    const Region corner{0.3f, 0.9f, 0.3f, 0.9f}, topEdge{-0.5f, 0.5f, 0.62f, 0.84f};
    // Grey levels run 0..255; a mark a player sees without colour moves them by far more than a few.
    EXPECT_GT(MeanGreyDifference(*plain, *marked, *wrongCell, corner, 1280, 720), 40) << "no mark beside the letter";
    EXPECT_LT(MeanGreyDifference(*plain, *marked, *plainCell, corner, 1280, 720), 3) << "a cell without a mark changed";
    EXPECT_GT(MeanGreyDifference(*marked, *aimed, *targetCell, topEdge, 1280, 720), 40) << "no outline round the target";
}

INSTANTIATE_TEST_SUITE_P(Palettes, Marks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("ColourBlindSafe") : std::string("Usual"); });

TEST(Settings, AreKeptAndReducedMotionEndsMovingAnimationsAtOnce) {
    GameRun run;
    const std::string args = run.FixtureData(kCatsPuzzle);
    auto first = run.Run(args, "wait 0.3\ntap whatsNewOKButton\nwait 0.3\ntap statsButton\nframes 3\ndump " +
                                   run.DumpPath("growing") + "\nback\nwait 0.3\ntap settingsButton\nwait 0.4\n"
                                   "tap settingsMotionButton\ntap settingsPaletteButton\ntap settingsSoundButton\n"
                                   "tap settingsDoneButton\nwait 0.3\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const auto keys = test_support::ReadKeyStoreFile(run.Dir() / "save");
    ASSERT_TRUE(keys.count("reducedMotion") && keys.count("colourSafePalette") && keys.count("muteSound"));
    EXPECT_EQ(keys.at("reducedMotion").text, "1");
    EXPECT_EQ(keys.at("colourSafePalette").text, "1");
    EXPECT_EQ(keys.at("muteSound").text, "1");

    auto second = run.Run(args, "frames 1\ndump " + run.DumpPath("start") + "\nwait 2\ndump " + run.DumpPath("later") +
                                    "\ntap statsButton\nframes 3\ndump " + run.DumpPath("grown") + "\n");
    ASSERT_EQ(second.status, 0) << second.err;
    // Growing normally, the dialog is still small three frames on; with reduced motion it is whole.
    const double full = (*GameRun::Object(run.Load("grown"), "statsDialogBox"))["scale"][0].Number();
    const double growing = (*GameRun::Object(run.Load("growing"), "statsDialogBox"))["scale"][0].Number();
    EXPECT_LT(growing, full * 0.9);
    const JsonValue start = run.Load("start"), later = run.Load("later");
    EXPECT_EQ((*GameRun::Object(start, "Cloud0"))["position"][0].Number(), (*GameRun::Object(later, "Cloud0"))["position"][0].Number())
        << "a cloud drifted";
    EXPECT_TRUE(run.Load("grown")["controller"]["soundMuted"].Bool());
}

// In a window without an audio device (the log says "Sound is off") the sound switches of the
// title screen, the settings and the puzzle's menu say so, ghosted, and pressing them keeps the
// player's choice; with a device they switch as ever. SDL's dummy video driver stands for the
// window, its dummy audio driver for a device and a driver that does not exist for none.
TEST(Settings, WithoutASoundDeviceTheSwitchesSaySoAndKeepTheChoice) {
    struct Case { const char* audioDriver; bool device; };
    for (const Case c : {Case{"dummy", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.audioDriver);
        GameRun run;
        const std::string data = run.FixtureData(kCatsPuzzle);
        {
            std::ofstream script(run.Dir() / "script.txt");
            script << "wait 0.3\ntap whatsNewOKButton\nwait 0.3\ntap titleSoundOnButton\nwait 0.1\ndump " << run.DumpPath("title")
                   << "\ntap settingsButton\nwait 0.5\ndump " << run.DumpPath("settings")
                   << "\ntap settingsSoundButton\nwait 0.1\ndump " << run.DumpPath("toggled")
                   << "\ntap settingsDoneButton\nwait 0.5\ntap puzzleOfTheDayButton\nwait 1\ntap startDialogStartPuzzleButton\n"
                      "wait 0.5\ntap mainMenuButton\nwait 0.5\ndump "
                   << run.DumpPath("menu") << "\n";
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", c.audioDriver, 1);
        const int status = test_support::RunGameBinary("--save-dir '" + (run.Dir() / "save").string() + "' " + data +
                                                           " --log '" + (run.Dir() / "log.txt").string() + "' --script '" +
                                                           (run.Dir() / "script.txt").string() + "'",
                                                       run.Dir() / "out", run.Dir() / "err");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        ASSERT_EQ(status, 0) << test_support::ReadFile(run.Dir() / "err");
        EXPECT_EQ(test_support::ReadFile(run.Dir() / "log.txt").find("Sound is off") == std::string::npos, c.device);

        // The shown object of that name, and the caption among its children.
        auto shown = [](const JsonValue& dump, const std::string& name) -> const JsonValue& {
            const JsonValue* o = GameRun::Object(dump, name);
            EXPECT_TRUE(o && o->Has("color")) << name;
            static const JsonValue none = JsonValue::Parse("{\"color\": [1, 1, 1, 1], \"path\": \"\"}");
            return o && o->Has("color") ? *o : none;
        };
        auto caption = [](const JsonValue& dump, const JsonValue& button) {
            const std::string prefix = button["path"].String() + "/";
            for (const auto& o : dump["objects"].Items())
                if (o["path"].String().rfind(prefix, 0) == 0 && o.Has("text") && !o["text"].String().empty()) return o["text"].String();
            return std::string("<no caption>");
        };
        const double ghosted = c.device ? 1.0 : 0.5;

        // The title's switch: pressed, it mutes with a device and does nothing without one.
        const JsonValue title = run.Load("title");
        EXPECT_EQ(title["controller"]["soundMuted"].Bool(), c.device);
        const JsonValue& titleSwitch = shown(title, c.device ? "titleSoundOffButton" : "titleSoundOnButton");
        EXPECT_NEAR(titleSwitch["color"][3].Number(), ghosted, 1e-3);

        const JsonValue settings = run.Load("settings");
        const JsonValue& row = shown(settings, "settingsSoundButton");
        EXPECT_NEAR(row["color"][3].Number(), ghosted, 1e-3);
        EXPECT_EQ(caption(settings, row), c.device ? "Sound" : "Sound: no sound device");
        // The row switches the sound back on with a device; without one the choice stays.
        EXPECT_EQ(run.Load("toggled")["controller"]["soundMuted"].Bool(), false);

        const JsonValue menu = run.Load("menu");
        ASSERT_EQ(menu["scene"].String(), "PuzzleScene");
        EXPECT_FALSE(menu["controller"]["soundMuted"].Bool());
        const JsonValue& menuSwitch = shown(menu, "menuDialogSoundOnButton");
        EXPECT_NEAR(menuSwitch["color"][3].Number(), ghosted, 1e-3);
        EXPECT_EQ(caption(menu, menuSwitch), c.device ? "Sound: On" : "Sound: no sound device");
    }
}

TEST(PlayerRecord, AStoreWithoutItStartsFromTheScoresAndDamageReadsAsSound) {
    GameRun run;
    const std::string args = "--puzzle 0 " + run.FixtureData(kCatsPuzzle);
    auto solve = run.Run(args, "wait 0.2\nkey Return\nwait 0.3\n" + Keys(kCatsGridKeys) + "wait 1\n" + Keys(kCatsAnswerKeys) +
                                   "wait 0.5\n");
    ASSERT_EQ(solve.status, 0) << solve.err;
    const std::string stats = "tap statsButton\nwait 0.4\ndump ";

    // A store from before the record: its keys gone, the scores kept.
    Sql(run.Dir() / "save", "DELETE FROM prefs WHERE key LIKE 'stats%' OR key LIKE 'streak%'");
    auto upgraded = run.Run("", stats + run.DumpPath("upgraded") + "\n");
    ASSERT_EQ(upgraded.status, 0) << upgraded.err;
    const JsonValue u = run.Load("upgraded");
    EXPECT_EQ(TextOf(u, "statsSolvedStarterValue"), "1");
    EXPECT_EQ(TextOf(u, "statsStarsValue"), "3 of 3");
    EXPECT_EQ(TextOf(u, "currentStreakValue"), "0");
    EXPECT_EQ(TextOf(u, "statsAverageEasyValue"), "--:--");
    EXPECT_EQ(test_support::ReadKeyStoreFile(run.Dir() / "save").at("statsSolvedStarter").text, "1");

    // Damage: a word where a number belongs, a streak below zero.
    Sql(run.Dir() / "save",
        "UPDATE prefs SET type='string', value='lots' WHERE key='statsStars';"
        "UPDATE prefs SET value=-3 WHERE key='streakCurrent';");
    auto damaged = run.Run("", stats + run.DumpPath("damaged") + "\n");
    ASSERT_EQ(damaged.status, 0) << damaged.err;
    EXPECT_NE(damaged.err.find("Player record: key \"statsStars\""), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.err.find("Player record damaged: daily streak"), std::string::npos) << damaged.err;
    const JsonValue d = run.Load("damaged");
    EXPECT_EQ(TextOf(d, "statsStarsValue"), "3 of 3");
    EXPECT_EQ(TextOf(d, "currentStreakValue"), "0");
    EXPECT_EQ(test_support::ReadKeyStoreFile(run.Dir() / "save").at("statsStars").type, "int");
}

}  // namespace
