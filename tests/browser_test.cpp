// The puzzle browser driven by finger through the real game: what each tab lists, the selector's
// steps and progress display, opening and closing packs, taps against scrolls, flings with their
// momentum and bounce-back, the reuse of the 13 listing bars over a long month, and the return
// from a puzzle. The catalogue is a fixture of known shape: the starter pack, two extra packs,
// monthly packs from June 2013 to May 2015 and 430 daily puzzles (June 2013 to 4 August 2014).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Calendar.h"
#include "title_support.h"

namespace title_test {
namespace {

constexpr double kSpacing = 0.1746683;
constexpr double kTop = 0.435;
constexpr int kExtraPacks = 2, kMonthlyPacks = 24, kDaily = 430;
constexpr int kArchive = 10 * (1 + kExtraPacks + kMonthlyPacks);  // 270
// At 1280 x 720: the column moves 1.92 / 720 scene units per pixel, a pixel is 1 / 360 unit.
constexpr double kScrollPerUnit = 1.92 / 720 * 360;
const char* const kToday = "2015-06-15";

// Catalogue index of the puzzles of pack p.
int PackPuzzle(int pack, int k) { return 10 * pack + k; }
// Pack index of the monthly pack of a month counted from June 2013.
int MonthlyPack(int month) { return 1 + kExtraPacks + month; }

void WriteBrowserCatalogue(const fs::path& dir, int extraPacks = kExtraPacks) {
    std::ofstream arch(dir / "VLAppData-PuzzlePacks.txt", std::ios::binary | std::ios::trunc);
    auto pack = [&](const std::string& head, const std::string& name) {
        arch << head << "\n";
        for (int i = 0; i < 10; ++i) arch << PuzzleLine(1 + i % 3, name + " " + std::to_string(i)) << "\n";
    };
    pack("S|Starter Pack", "Starter");
    for (int e = 0; e < extraPacks; ++e) pack("$|Extra pack " + std::to_string(e), "Extra" + std::to_string(e));
    for (int m = 0; m < kMonthlyPacks; ++m) pack("*|Monthly pack " + std::to_string(m), "Monthly" + std::to_string(m));
    std::ofstream potd(dir / "VLAppData-POTD.txt", std::ios::binary | std::ios::trunc);
    for (int d = 0; d < kDaily; ++d) potd << PuzzleLine(1 + d % 3, "Daily " + std::to_string(d)) << "\n";
}

// A dump and the parts of it these tests read.
struct View {
    J d;
    const J& Ctl() const { return d["controller"]; }
    const J& Obj(const std::string& path) const {
        static const J none;
        for (const J& o : d["objects"].Items())
            if (o["path"].String() == path) return o;
        ADD_FAILURE() << "no object " << path;
        return none;
    }
    static std::string Bar(int i) {
        char name[64];
        std::snprintf(name, sizeof name, "puzzleBrowserObject/PuzzleListing%02d", i);
        return name;
    }
    static std::string Child(int bar, int k) { return Bar(bar) + "/Child" + std::to_string(k); }
    const J& BarObj(int i) const { return Obj(Bar(i)); }
    double BarY(int i) const { return BarObj(i)["position"][1].Number(); }
    const J& BarInfo(int i) const { return Ctl()["bars"][static_cast<size_t>(i)]; }
    std::string Text(const std::string& path) const { return Obj(path)["text"].String(); }
    bool Shown(const std::string& path) const { return Obj(path)["shown"].Bool(); }
    std::string Clip(const std::string& path) const { return Obj(path)["clip"].String(); }
    std::vector<int> List(int tab) const {
        std::vector<int> out;
        for (const J& v : Ctl()["puzzleList"][static_cast<size_t>(tab)].Items()) out.push_back(v.Int());
        return out;
    }
    int Setting(int tab) const { return Ctl()["selectorSetting"][static_cast<size_t>(tab)].Int(); }
    size_t CountObjects(const std::function<bool(const std::string&)>& pred) const {
        size_t n = 0;
        for (const J& o : d["objects"].Items()) n += pred(o["path"].String());
        return n;
    }
};

void ExpectColor(const J& obj, double r, double g, double b, double a, const std::string& what) {
    ASSERT_EQ(obj["color"].Items().size(), 4u) << what;
    EXPECT_NEAR(obj["color"][0].Number(), r, 1e-4) << what;
    EXPECT_NEAR(obj["color"][1].Number(), g, 1e-4) << what;
    EXPECT_NEAR(obj["color"][2].Number(), b, 1e-4) << what;
    EXPECT_NEAR(obj["color"][3].Number(), a, 1e-4) << what;
}

class Browser : public TitleGameTest {
protected:
    Browser() { WriteBrowserCatalogue(data_); }

    // The first start of a new player: the welcome closed, then the browser.
    std::vector<std::string> FirstStart() const { return {"tap whatsNewOKButton", "wait 0.2", "tap browseButton"}; }
    void Install() { ASSERT_EQ(Play(kToday, {"tap whatsNewOKButton", "wait 0.2"}).status, 0); }

    std::string Dump(const std::string& name) const { return "dump " + DumpPath(name); }
    View Read(const std::string& name) const { return View{ReadDump(name)}; }

    // Script lines that take the daily tab from its newest month (14, August 2014) to July 2013.
    static std::vector<std::string> ToJuly2013() {
        return {"tap tabDailyPuzzles", "tap selectorPrevYearButton", "tap selectorPrevMonthButton", "frames 1"};
    }
    // A stroke of the finger from (0, y0) by dy in `steps` moves.
    static std::vector<std::string> Stroke(double y0, double dy, int steps, bool release = true) {
        std::vector<std::string> s{"press 0 " + std::to_string(y0)};
        for (int i = 1; i <= steps; ++i) s.push_back("move 0 " + std::to_string(y0 + dy * i / steps));
        if (release) s.push_back("release");
        return s;
    }
    static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
        to.insert(to.end(), lines.begin(), lines.end());
    }
    void Run(const std::vector<std::string>& script, const std::string& today = kToday,
             const std::string& extraOptions = "") {
        auto r = Play(today, script, extraOptions);
        ASSERT_EQ(r.status, 0) << r.err;
    }
};

TEST_F(Browser, FirstStartShowsTheStarterPackWithTenBars) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"frames 1", Dump("first")});
    Run(s);
    const View v = Read("first");
    EXPECT_EQ(v.Ctl()["titleScreenControlMode"].Int(), 1);
    EXPECT_EQ(v.Ctl()["selectedTab"].Int(), 2);
    EXPECT_EQ(v.Ctl()["curPageSize"].Int(), 10);
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorTitle"), "Starter Pack");
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorProgressPercentage"), "0%");
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorCompletion"), "0 puzzles completed out of 10");
    EXPECT_EQ(v.Clip("puzzleBrowserObject/selectorBar/selectorProgressSprite"), "Progress");
    for (const char* b : {"selectorPrevMonthButton", "selectorNextMonthButton", "selectorPrevYearButton",
                          "selectorNextYearButton"})
        EXPECT_FALSE(v.Shown(std::string("puzzleBrowserObject/selectorBar/") + b)) << b;
    EXPECT_FALSE(v.Shown("puzzleBrowserObject/scrollBarOuter"));
    EXPECT_FALSE(v.Shown("puzzleBrowserObject/scrollBarInner"));

    // Tab captions count what each tab holds; the chosen tab is white, the others grey.
    EXPECT_EQ(v.Text("puzzleBrowserObject/tabDailyPuzzles/TabCount"), std::to_string(kDaily) + " puzzles");
    EXPECT_EQ(v.Text("puzzleBrowserObject/tabPuzzlePacks/TabCount"), "260 puzzles");
    EXPECT_EQ(v.Text("puzzleBrowserObject/tabStarterPack/TabCount"), "10 puzzles");
    ExpectColor(v.Obj("puzzleBrowserObject/tabStarterPack"), 1, 1, 1, 1, "chosen tab");
    for (const char* t : {"tabDailyPuzzles", "tabPuzzlePacks"})
        ExpectColor(v.Obj(std::string("puzzleBrowserObject/") + t), 0.807843, 0.831373, 0.839216, 1, t);

    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.Shown(View::Bar(i)), i < 10);
        if (i >= 10) continue;
        EXPECT_NEAR(v.BarY(i), kTop - i * kSpacing, 1e-4);
        EXPECT_EQ(v.Text(View::Bar(i) + "/TitleText"), "Starter " + std::to_string(i));
        EXPECT_EQ(v.Text(View::Bar(i) + "/DateText"), "Starter");
        EXPECT_FALSE(v.Shown(View::Bar(i) + "/BarExpander"));
        EXPECT_FALSE(v.Shown(View::Bar(i) + "/CompletionText"));
        EXPECT_EQ(v.Clip(View::Bar(i) + "/Stars"), "0");
    }
    // Exactly 13 listing bars with ten child bars each.
    EXPECT_EQ(v.CountObjects([](const std::string& p) {
                  return p.rfind("puzzleBrowserObject/PuzzleListing", 0) == 0 && p.size() == 35;
              }),
              13u);
    EXPECT_EQ(v.CountObjects([](const std::string& p) {
                  return p.rfind("puzzleBrowserObject/PuzzleListing", 0) == 0 && p.size() == 42 &&
                         p.compare(35, 6, "/Child") == 0;
              }),
              130u);
}

TEST_F(Browser, DailyTabOpensOnItsNewestMonthNewestFirst) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabDailyPuzzles", "frames 1", Dump("daily")});
    Run(s);
    const View v = Read("daily");
    EXPECT_EQ(v.Setting(0), 14);
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorTitle"), "August 2014");
    // The catalogue's last month holds four puzzles, and its total is those four.
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorCompletion"), "0 puzzles completed out of 4");
    EXPECT_EQ(v.List(0), (std::vector<int>{kArchive + 429, kArchive + 428, kArchive + 427, kArchive + 426}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.Text(View::Bar(i) + "/TitleText"), "Daily " + std::to_string(429 - i));
        EXPECT_EQ(v.Text(View::Bar(i) + "/DateText"), (vl::Date{2014, 8, 4 - i}.Format("d")));
        EXPECT_TRUE(v.Shown(View::Bar(i) + "/Icon"));
        EXPECT_EQ(v.Clip(View::Bar(i) + "/Icon"), "New");
    }
    EXPECT_FALSE(v.Shown(View::Bar(4)));
    // At the newest month the forward buttons are ghosted; the backward ones are not.
    const std::string sel = "puzzleBrowserObject/selectorBar/";
    EXPECT_NEAR(v.Obj(sel + "selectorNextMonthButton")["color"][3].Number(), 0.5, 1e-4);
    EXPECT_NEAR(v.Obj(sel + "selectorNextYearButton")["color"][3].Number(), 0.5, 1e-4);
    EXPECT_NEAR(v.Obj(sel + "selectorPrevMonthButton")["color"][3].Number(), 1, 1e-4);
    EXPECT_TRUE(v.Shown(sel + "selectorPrevYearButton"));
}

struct SelectorStep {
    const char* tap;  // what is tapped before the check
    int tab;
    int setting;
    const char* title;
    int total;
    int listed;
};

TEST_F(Browser, SelectorStepsStayInRangeAndShowEachSelection) {
    static const SelectorStep steps[] = {
        {"tabDailyPuzzles", 0, 14, "August 2014", 4, 4},  // the catalogue's last month: 4 days of it
        {"selectorPrevMonthButton", 0, 13, "July 2014", 31, 31},
        {"selectorPrevMonthButton", 0, 12, "June 2014", 30, 30},
        {"selectorNextYearButton", 0, 14, "August 2014", 4, 4},  // from max - 2 to max, not beyond
        {"selectorPrevYearButton", 0, 2, "August 2013", 31, 31},
        {"selectorNextMonthButton", 0, 3, "September 2013", 30, 30},
        {"selectorPrevYearButton", 0, 0, "June 2013", 30, 30},    // from 3 to 0, not -9
        {"selectorPrevMonthButton", 0, 0, "June 2013", 30, 30},   // ghosted at the minimum: no change
        {"tabPuzzlePacks", 1, 3, "2015", 50, 5},                  // the last selectable year
        {"selectorPrevMonthButton", 1, 2, "2014", 120, 12},
        {"selectorPrevMonthButton", 1, 1, "2013", 70, 7},
        {"selectorPrevMonthButton", 1, 0, "Extra Puzzle Packs", 20, 2},
        {"selectorPrevMonthButton", 1, 0, "Extra Puzzle Packs", 20, 2},
    };
    std::vector<std::string> s = FirstStart();
    for (size_t i = 0; i < std::size(steps); ++i) Append(s, {std::string("tap ") + steps[i].tap, Dump("step" + std::to_string(i))});
    Run(s);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const SelectorStep& st = steps[i];
        SCOPED_TRACE(std::string("step ") + std::to_string(i) + ": " + st.tap);
        const View v = Read("step" + std::to_string(i));
        EXPECT_EQ(v.Ctl()["selectedTab"].Int(), st.tab);
        EXPECT_EQ(v.Setting(st.tab), st.setting);
        EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorTitle"), st.title);
        EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorCompletion"),
                  "0 puzzles completed out of " + std::to_string(st.total));
        EXPECT_EQ(v.List(st.tab).size(), static_cast<size_t>(st.listed));
        EXPECT_EQ(v.Ctl()["curPageSize"].Int(), std::min(st.listed, 13));
        // The pack tab steps years with its "month" buttons and shows no year buttons.
        EXPECT_EQ(v.Shown("puzzleBrowserObject/selectorBar/selectorPrevYearButton"), st.tab == 0);
        EXPECT_TRUE(v.Shown("puzzleBrowserObject/selectorBar/selectorPrevMonthButton"));
    }
    // The packs of a year are listed newest first: 2013 holds the monthly packs of June to December.
    const View y2013 = Read("step10");
    std::vector<int> packs;
    for (int m = 6; m >= 0; --m) packs.push_back(MonthlyPack(m));
    EXPECT_EQ(y2013.List(1), packs);
    EXPECT_EQ(y2013.Text(View::Bar(0) + "/DateText"), "Dec 2013");
    EXPECT_EQ(Read("step11").List(1), (std::vector<int>{2, 1}));
    EXPECT_EQ(Read("step11").Text(View::Bar(0) + "/DateText"), "Extra");
}

TEST_F(Browser, WithoutExtraPacksTheirSelectionIsEmptyAndItsTabTakesNoPress) {
    WriteBrowserCatalogue(data_, 0);
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabPuzzlePacks", "tap selectorPrevMonthButton", "tap selectorPrevMonthButton",
               "tap selectorPrevMonthButton", "frames 1", Dump("none")});
    Append(s, Stroke(-0.5, 0.3, 6));  // a drag on the empty listing
    Append(s, {"wait 1", "tap tabStarterPack", "tap tabPuzzlePacks", "frames 1", Dump("refused")});
    Run(s);
    const View none = Read("none");
    const std::string sel = "puzzleBrowserObject/selectorBar/";
    EXPECT_EQ(none.Setting(1), 0);
    EXPECT_EQ(none.Text(sel + "selectorTitle"), "Extra Puzzle Packs");
    EXPECT_EQ(none.Text(sel + "selectorCompletion"), "0 puzzles completed out of 0");
    EXPECT_EQ(none.Text(sel + "selectorProgressPercentage"), "0%");
    EXPECT_EQ(none.Clip(sel + "selectorProgressSprite"), "Progress");
    EXPECT_NEAR(none.Obj(sel + "selectorProgressMeter")["scale"][1].Number(), 0, 1e-6);
    EXPECT_EQ(none.Ctl()["curPageSize"].Int(), 0);
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(none.Shown(View::Bar(i))) << i;
    // The pack tab's list as last built is empty: the tab cannot be chosen until it is rebuilt.
    const View refused = Read("refused");
    EXPECT_EQ(refused.Ctl()["selectedTab"].Int(), 2);
    EXPECT_EQ(refused.Ctl()["curPageSize"].Int(), 10);
}

// A year's total is ten for every pack listed, also for the last selectable year: with the clock in
// 2014 all twelve packs of 2014 are listed, and the ring must not read "out of 50".
TEST_F(Browser, TheLastSelectableYearCountsTenForEveryPackItLists) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabPuzzlePacks", "frames 1", Dump("packs")});
    Run(s, "2014-03-15");
    const View v = Read("packs");
    EXPECT_EQ(v.Setting(1), 2);
    EXPECT_EQ(v.Ctl()["selectorMax"][1].Int(), 2);
    EXPECT_EQ(v.List(1).size(), 12u);
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorCompletion"), "0 puzzles completed out of 120");
}

TEST_F(Browser, WhenTheFirstYearIsTheLastSelectableItKeepsItsTotalOfSeventy) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabPuzzlePacks", "frames 1", Dump("packs")});
    Run(s, "2013-09-01");
    const View v = Read("packs");
    EXPECT_EQ(v.Setting(1), 1);
    EXPECT_EQ(v.Ctl()["selectorMax"][1].Int(), 1);
    EXPECT_EQ(v.Text("puzzleBrowserObject/selectorBar/selectorCompletion"), "0 puzzles completed out of 70");
}

// A clock from before the first daily puzzle (a flat clock battery reads 1970) keeps both selectors
// on the first month and year, with nothing to step back to.
TEST_F(Browser, AClockBeforeTheFirstDailyPuzzleShowsTheFirstMonthAndYear) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabDailyPuzzles", "tap selectorPrevYearButton", "tap selectorPrevMonthButton", "frames 1",
               Dump("daily"), "tap tabPuzzlePacks", "frames 1", Dump("packs")});
    Run(s, "1970-01-01");
    const std::string sel = "puzzleBrowserObject/selectorBar/";
    const View daily = Read("daily");
    EXPECT_EQ(daily.Setting(0), 0);
    EXPECT_EQ(daily.Text(sel + "selectorTitle"), "June 2013");
    EXPECT_EQ(daily.Text(sel + "selectorCompletion"), "0 puzzles completed out of 30");
    EXPECT_EQ(daily.List(0).size(), 30u);
    for (const char* b : {"selectorPrevMonthButton", "selectorPrevYearButton", "selectorNextMonthButton",
                          "selectorNextYearButton"})
        EXPECT_NEAR(daily.Obj(sel + b)["color"][3].Number(), 0.5, 1e-4) << b << " should be ghosted";
    const View packs = Read("packs");
    EXPECT_EQ(packs.Setting(1), 1);
    EXPECT_EQ(packs.Text(sel + "selectorTitle"), "2013");
    EXPECT_EQ(packs.Text(sel + "selectorCompletion"), "0 puzzles completed out of 70");
}

// Puts characters into a score string of the key store, as finished or started puzzles leave them.
std::string WithChars(std::string keyString, const std::vector<std::pair<int, char>>& chars) {
    for (auto [pos, c] : chars) {
        if (static_cast<size_t>(pos) >= keyString.size()) keyString.resize(static_cast<size_t>(pos) + 1, '0');
        keyString[static_cast<size_t>(pos)] = c;
    }
    return keyString;
}

// The catalogue's last month holds four daily puzzles: solving them earns its trophy.
TEST_F(Browser, TheLastMonthEarnsItsTrophyWithEveryPuzzleItHoldsSolved) {
    Install();
    auto prefs = Prefs();
    SeedPrefs(save_, {{"POTDScoreKey0004", WithChars(prefs["POTDScoreKey0004"], {{26, '2'}, {27, '3'}, {28, '1'}, {29, '2'}})}});
    Run({"tap browseButton", "tap tabDailyPuzzles", "frames 1", Dump("august")});
    const View v = Read("august");
    const std::string sel = "puzzleBrowserObject/selectorBar/";
    EXPECT_EQ(v.Text(sel + "selectorTitle"), "August 2014");
    EXPECT_EQ(v.Text(sel + "selectorCompletion"), "4 puzzles completed out of 4");
    EXPECT_EQ(v.Clip(sel + "selectorProgressSprite"), "Complete");
}


TEST_F(Browser, ProgressCompletionTextsAndBarsFollowTheScores) {
    Install();
    auto prefs = Prefs();
    // Archive numbering leaves out the extra packs: puzzle 10p + k of a monthly pack p sits at
    // 10p + k - 20. Nov 2014 and Dec 2014 are monthly packs 17 and 18.
    const int nov = MonthlyPack(17), dec = MonthlyPack(18);
    std::vector<std::pair<int, char>> arch;
    for (int i = 0; i < 9; ++i) arch.push_back({i, '3'});                           // the starter pack, solved,
    arch.push_back({9, '7'});                                                         // the last one replayed
    for (int k = 0; k < 10; ++k) arch.push_back({PackPuzzle(dec, k) - 20, '2'});     // Dec 2014, solved
    for (int k = 0; k < 3; ++k) arch.push_back({PackPuzzle(nov, k) - 20, '3'});      // Nov 2014, three solved
    arch.push_back({PackPuzzle(nov, 5) - 20, '4'});                                  // in progress
    arch.push_back({PackPuzzle(nov, 6) - 20, 'N'});                                  // new
    std::vector<std::pair<std::string, Value>> seed;
    for (int key = 0; key < 3; ++key) {
        std::vector<std::pair<int, char>> part;
        for (auto [pos, c] : arch)
            if (pos / 100 == key) part.push_back({pos % 100, c});
        const std::string name = "ArchScoreKey000" + std::to_string(key);
        if (!part.empty()) seed.push_back({name, WithChars(prefs[name], part)});
    }
    // Daily puzzles 30 (1 July 2013) solved and 31 in progress.
    seed.push_back({"POTDScoreKey0000", WithChars(prefs["POTDScoreKey0000"], {{30, '1'}, {31, '4'}})});
    SeedPrefs(save_, seed);

    std::vector<std::string> s{"tap browseButton", "frames 1", Dump("starter")};
    Append(s, ToJuly2013());
    Append(s, {Dump("july"), "tap tabStarterPack", "frames 1", Dump("starterAgain"), "tap tabPuzzlePacks",
               "tap selectorPrevMonthButton", "frames 1", Dump("y2014"), "tap " + View::Bar(1), "wait 0.8",
               Dump("novOpen")});
    Run(s);

    const std::string sel = "puzzleBrowserObject/selectorBar/";
    const View starter = Read("starter");
    EXPECT_EQ(starter.Clip(sel + "selectorProgressSprite"), "Complete");
    EXPECT_EQ(starter.Text(sel + "selectorCompletion"), "10 puzzles completed out of 10");
    EXPECT_EQ(starter.Clip(View::Bar(0) + "/Stars"), "3");
    EXPECT_FALSE(starter.Shown(View::Bar(0) + "/Icon"));
    EXPECT_EQ(starter.Clip(View::Bar(9) + "/Icon"), "InProgress");
    EXPECT_TRUE(starter.Shown(View::Bar(9) + "/Icon"));

    const View july = Read("july");
    EXPECT_EQ(july.Text(sel + "selectorCompletion"), "1 puzzle completed out of 31");
    EXPECT_EQ(july.Text(sel + "selectorProgressPercentage"), "3%");
    EXPECT_NEAR(july.Obj(sel + "selectorProgressMeter")["scale"][1].Number(), 1.0 / 31, 1e-4);
    EXPECT_EQ(july.Clip(sel + "selectorProgressSprite"), "Progress");

    // A complete selection shows the complete clip over the figures of the one before.
    const View again = Read("starterAgain");
    EXPECT_EQ(again.Clip(sel + "selectorProgressSprite"), "Complete");
    EXPECT_EQ(again.Text(sel + "selectorProgressPercentage"), "3%");
    EXPECT_NEAR(again.Obj(sel + "selectorProgressMeter")["scale"][1].Number(), 1.0 / 31, 1e-4);

    const View y2014 = Read("y2014");
    EXPECT_EQ(y2014.Text(sel + "selectorCompletion"), "13 puzzles completed out of 120");
    EXPECT_EQ(y2014.Text(sel + "selectorProgressPercentage"), "10%");
    EXPECT_EQ(y2014.Text(View::Bar(0) + "/CompletionText"), "COMPLETE");
    EXPECT_EQ(y2014.Text(View::Bar(1) + "/CompletionText"), "3/10");
    EXPECT_FALSE(y2014.Shown(View::Bar(0) + "/Stars"));
    EXPECT_FALSE(y2014.Shown(View::Bar(0) + "/Difficulty"));

    // Inside the open pack: stars by score; only the puzzle in progress carries an icon.
    const View open = Read("novOpen");
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const std::string child = View::Child(1, k);
        EXPECT_EQ(open.Clip(child + "/Stars"), k < 3 ? "3" : "0");
        EXPECT_EQ(open.Shown(child + "/Icon"), k == 5);
        EXPECT_FALSE(open.Shown(child + "/DateText"));
        EXPECT_FALSE(open.Shown(child + "/Divider"));
        EXPECT_EQ(open.Clip(child), "Short");
    }
    EXPECT_EQ(open.Clip(View::Child(1, 5) + "/Icon"), "InProgress");
}

TEST_F(Browser, APackOpensMakingRoomClosesAgainAndStopsBeingNewForGood) {
    std::vector<std::string> s = FirstStart();
    // The daily tab first, so the pack bars are bars that showed daily puzzles a moment ago.
    Append(s, {"tap tabDailyPuzzles", "tap tabPuzzlePacks", "frames 1", Dump("before"), "tap " + View::Bar(1),
               "frames 8", Dump("mid"), "tap " + View::Bar(1), Dump("secondTap"), "wait 0.8", Dump("open"),
               "tap " + View::Bar(1), Dump("closing"), "wait 0.8", Dump("closed")});
    Run(s);
    const int pack = MonthlyPack(22);  // April 2015, the second newest of 2015

    const View before = Read("before");
    EXPECT_EQ(before.BarInfo(1)["barEntryID"].Int(), pack);
    EXPECT_TRUE(before.Shown(View::Bar(1) + "/BarExpander"));
    EXPECT_EQ(before.Clip(View::Bar(1) + "/BarExpander"), "Closed");
    EXPECT_EQ(before.Clip(View::Bar(1) + "/Icon"), "New");
    EXPECT_TRUE(before.Shown(View::Bar(1) + "/Icon"));
    EXPECT_EQ(before.Text(View::Bar(1) + "/CompletionText"), "0/10");
    const double y1 = before.BarY(1), y2 = before.BarY(2);
    EXPECT_NEAR(y2, y1 - kSpacing, 1e-4);

    const View mid = Read("mid");
    EXPECT_TRUE(mid.BarInfo(1)["animating"].Bool());
    EXPECT_LT(mid.BarY(2), y2 - 0.5 * kSpacing);
    EXPECT_GT(mid.BarY(2), y2 - 10 * kSpacing + 0.5 * kSpacing);
    EXPECT_FALSE(mid.Shown(View::Bar(1) + "/Icon"));
    // A second tap while the pack is still opening changes nothing.
    const View second = Read("secondTap");
    EXPECT_TRUE(second.BarInfo(1)["expanded"].Bool());
    EXPECT_LT(second.BarY(2), mid.BarY(2));

    const View open = Read("open");
    EXPECT_FALSE(open.BarInfo(1)["animating"].Bool());
    EXPECT_EQ(open.Clip(View::Bar(1) + "/BarExpander"), "Open");
    EXPECT_NEAR(open.BarY(2), y2 - 10 * kSpacing, 1e-3);
    EXPECT_NEAR(open.BarY(3), y2 - 11 * kSpacing, 1e-3);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(open.Shown(View::Child(1, k)));
        EXPECT_NEAR(open.Obj(View::Child(1, k))["position"][1].Number(), y1 - (k + 1) * kSpacing, 1e-3);
        EXPECT_EQ(open.BarInfo(1)["childEntryIDs"][static_cast<size_t>(k)].Int(), PackPuzzle(pack, k));
        EXPECT_EQ(open.Text(View::Child(1, k) + "/TitleText"), "Monthly22 " + std::to_string(k));
    }

    const View closing = Read("closing");
    EXPECT_FALSE(closing.BarInfo(1)["expanded"].Bool());
    EXPECT_EQ(closing.Clip(View::Bar(1) + "/BarExpander"), "Closed");
    EXPECT_TRUE(closing.Shown(View::Child(1, 9)));
    const View closed = Read("closed");
    EXPECT_FALSE(closed.Shown(View::Child(1, 0)));
    EXPECT_NEAR(closed.BarY(2), y2, 1e-3);

    // Stored at once: after a restart the pack is closed and no longer new.
    const std::string packKey = Prefs()["PuzzlePackKey0000"];
    ASSERT_GT(packKey.size(), static_cast<size_t>(pack - kExtraPacks));
    EXPECT_EQ(packKey[static_cast<size_t>(pack - kExtraPacks)], 'U') << packKey;
    Run({"tap browseButton", "tap tabPuzzlePacks", "frames 1", Dump("restart")});
    const View restart = Read("restart");
    EXPECT_FALSE(restart.Shown(View::Bar(1) + "/Icon"));
    EXPECT_TRUE(restart.Shown(View::Bar(0) + "/Icon"));
    EXPECT_FALSE(restart.BarInfo(1)["expanded"].Bool());
}

struct TapCase {
    const char* name;
    double move;  // scene units the finger travels before it lifts
    bool launches;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class BarTap : public Browser, public ::testing::WithParamInterface<TapCase> {};

TEST_P(BarTap, LaunchesOnlyWhileTheFingerStaysNearWhereItPressed) {
    const TapCase& c = GetParam();
    // tapBecomesDrag is 0.015 of the screen height: 10.8 pixels, 0.03 scene units.
    const double y = kTop - 3.5 * kSpacing;
    std::vector<std::string> s = FirstStart();
    Append(s, {"press 0 " + std::to_string(y), "move 0 " + std::to_string(y - c.move / 2),
               "move 0 " + std::to_string(y - c.move), Dump("moved"), "release", "wait 0.3", Dump("after")});
    Run(s);
    const View moved = Read("moved");
    // The column follows the finger from the first pixel.
    EXPECT_NEAR(moved.BarY(3), kTop - 3 * kSpacing - c.move * kScrollPerUnit, 2e-3);
    EXPECT_EQ(moved.Ctl()["objectTypePressed"].Int(), c.launches ? 11 : 0);
    if (c.launches) {
        ExpectColor(moved.BarObj(3), 0.121569, 0.482353, 0.572549, 1, "pressed bar");
    } else {
        // Back to the normal look: white bar, dark title, teal date.
        ExpectColor(moved.BarObj(3), 1, 1, 1, 1, "bar");
        ExpectColor(moved.Obj(View::Bar(3) + "/TitleText"), 0.105882, 0.062745, 0.035294, 1, "title");
        ExpectColor(moved.Obj(View::Bar(3) + "/DateText"), 0.121569, 0.482353, 0.572549, 1, "date");
    }
    const View after = Read("after");
    if (c.launches) {
        EXPECT_EQ(after.d["scene"].String(), "PuzzleScene");
        EXPECT_EQ(after.Ctl()["selectedPuzzleNum"].Int(), 3);
    } else {
        EXPECT_EQ(after.d["scene"].String(), "TitleScreenScene");
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, BarTap,
                         ::testing::Values(TapCase{"Still", 0.0, true}, TapCase{"BelowTheThreshold", 0.025, true},
                                           TapCase{"PastTheThreshold", 0.04, false}));

TEST_F(Browser, AFlingSlowsByATenthAFrameAndIsDrawnBackAtBothEnds) {
    std::vector<std::string> s = FirstStart();
    Append(s, ToJuly2013());
    Append(s, Stroke(-0.6, 0.15, 3));
    Append(s, {Dump("f1"), "frames 1", Dump("f2"), "frames 1", Dump("f3")});
    // Flung hard past the end, then past the start.
    Append(s, Stroke(-0.9, 1.5, 3));
    Append(s, {"wait 6", Dump("end")});
    Append(s, Stroke(0, -1.5, 3));
    Append(s, {"wait 6", Dump("flungTop")});
    Append(s, Stroke(0, -0.3, 6));
    Append(s, {Dump("pastTop"), "wait 6", Dump("top")});
    Run(s);

    const View f1 = Read("f1"), f2 = Read("f2"), f3 = Read("f3");
    const double d1 = f1.Ctl()["deltaY"].Number(), d2 = f2.Ctl()["deltaY"].Number(), d3 = f3.Ctl()["deltaY"].Number();
    ASSERT_GT(d1, 10);  // pixels a frame, upwards
    EXPECT_NEAR(d2 / d1, 0.9, 1e-3);
    EXPECT_NEAR(d3 / d2, 0.9, 1e-3);
    // Each frame the column moves by its speed of the frame before.
    auto top = [](const View& v) { return v.BarY(v.Ctl()["minButtonIndex"].Int()); };
    auto topIndex = [](const View& v) { return v.Ctl()["minPuzzleIndex"][0].Int(); };
    ASSERT_EQ(topIndex(f1), topIndex(f2));
    EXPECT_NEAR(top(f2) - top(f1), d1 * 1.92 / 720, 1e-3);

    // At the end the last bar's lower edge rests just above the screen's edge, showing the oldest
    // puzzle whole.
    const View end = Read("end");
    const int last = end.Ctl()["maxButtonIndex"].Int();
    EXPECT_EQ(end.Ctl()["maxPuzzleIndex"][0].Int(), 30);
    EXPECT_EQ(end.BarInfo(last)["barEntryID"].Int(), kArchive + 30);
    EXPECT_NEAR(end.BarY(last) - end.BarInfo(last)["barHeight"].Number(), -0.99, 0.005);
    EXPECT_NEAR(end.Ctl()["deltaY"].Number(), 0, 0.05);

    // Flung back past the start, and pulled below it: either way the column comes back to rest
    // with its top bar just under 0.435.
    const View flung = Read("flungTop");
    EXPECT_EQ(topIndex(flung), 0);
    EXPECT_GE(top(flung), 0.425 - 1e-4);
    EXPECT_LE(top(flung), 0.435 + 1e-4);
    const View pastTop = Read("pastTop");
    EXPECT_EQ(topIndex(pastTop), 0);
    EXPECT_LT(top(pastTop), 0.425);
    const View rest = Read("top");
    EXPECT_EQ(topIndex(rest), 0);
    EXPECT_GE(top(rest), 0.425 - 1e-4);
    EXPECT_LE(top(rest), 0.435 + 1e-4);
}

// Flung past its end and drawn back, a long listing shows its last row whole: its lower edge rests
// above the screen's edge (height -1 at every screen size), not below it.
TEST_F(Browser, TheLastRowComesFullyIntoViewAtEveryScreenSize) {
    for (const char* size : {"1280x720", "1024x768", "720x1280", "2560x1080", "480x320"}) {
        SCOPED_TRACE(size);
        fs::remove_all(save_);  // each size a first start
        fs::create_directories(save_);
        const std::string name = std::string("end") + size;
        std::vector<std::string> s = FirstStart();
        Append(s, ToJuly2013());
        Append(s, Stroke(-0.9, 1.5, 3));
        Append(s, {"wait 6", Dump(name)});
        Run(s, kToday, std::string("--size ") + size);
        const View end = Read(name);
        const int last = end.Ctl()["maxButtonIndex"].Int();
        ASSERT_EQ(end.BarInfo(last)["barEntryID"].Int(), kArchive + 30);
        const double bottom = end.BarY(last) - end.BarInfo(last)["barHeight"].Number();
        EXPECT_GE(bottom, -1.0);
        EXPECT_LE(bottom, -0.98) << "the column stops short of the screen's edge";
    }
}

// The column of a dump in top-to-bottom order: list position, entry and height of each bar.
struct Row {
    int pos, entry;
    double y, height;
};

std::vector<Row> Column(const View& v) {
    std::vector<Row> rows;
    const int first = v.Ctl()["minButtonIndex"].Int(), size = v.Ctl()["curPageSize"].Int();
    for (int k = 0; k < size; ++k) {
        const int i = (first + k) % 13;
        rows.push_back({v.Ctl()["puzzleListingID"][static_cast<size_t>(i)].Int(), v.BarInfo(i)["barEntryID"].Int(),
                        v.BarY(i), v.BarInfo(i)["barHeight"].Number()});
    }
    return rows;
}

TEST_F(Browser, ScrollingAMonthToItsEndAndBackShowsEveryEntryOnceInOrder) {
    // July 2013: 31 daily puzzles, newest first. Slow strokes of the finger, a dump every few moves.
    std::vector<std::string> s = FirstStart();
    Append(s, ToJuly2013());
    Append(s, {Dump("start")});
    int dumps = 0;
    for (int dir : {1, -1}) {
        for (int stroke = 0; stroke < 4; ++stroke) {
            const double y0 = dir > 0 ? -0.9 : 0.3;
            s.push_back("press 0 " + std::to_string(y0));
            for (int m = 1; m <= 24; ++m) {
                s.push_back("move 0 " + std::to_string(y0 + dir * 0.05 * m));
                if (m % 12 == 0) s.push_back(Dump("scroll" + std::to_string(dumps++)));
            }
            s.push_back("release");
            s.push_back("wait 1");
        }
    }
    Append(s, {Dump("back")});
    Run(s);

    const std::vector<int> list = Read("start").List(0);
    ASSERT_EQ(list.size(), 31u);
    std::set<int> seen;
    int deepest = 0;
    for (int n = 0; n < dumps; ++n) {
        SCOPED_TRACE("dump " + std::to_string(n));
        const View v = Read("scroll" + std::to_string(n));
        const std::vector<Row> col = Column(v);
        ASSERT_EQ(col.size(), 13u);
        for (size_t k = 0; k < col.size(); ++k) {
            if (k > 0) {
                // Each bar directly under the one before: consecutive list positions, no gap.
                EXPECT_EQ(col[k].pos, col[k - 1].pos + 1);
                EXPECT_NEAR(col[k].y, col[k - 1].y - col[k - 1].height, 1e-3);
            }
            ASSERT_GE(col[k].pos, 0);
            ASSERT_LT(col[k].pos, 31);
            EXPECT_EQ(col[k].entry, list[static_cast<size_t>(col[k].pos)]);
            // What shows in the listing's band counts as seen.
            if (col[k].y > -1.05 && col[k].y - col[k].height < kTop) seen.insert(col[k].pos);
        }
        // Short of the end the band is always filled: the column reaches down past the screen.
        if (col.back().pos < 30) {
            EXPECT_LE(col.back().y - col.back().height, -1.0 + 1e-3);
        }
        deepest = std::max(deepest, col.back().pos);
    }
    EXPECT_EQ(deepest, 30);
    EXPECT_EQ(seen.size(), 31u);

    const View start = Read("start"), back = Read("back");
    EXPECT_EQ(back.Ctl()["minPuzzleIndex"][0].Int(), 0);
    EXPECT_EQ(Column(back).front().entry, list.front());
    // Scrolling made no objects.
    EXPECT_EQ(back.d["objects"].Items().size(), start.d["objects"].Items().size());
}

// Keyboard-only play reaches every row of a long month: Down steps a row at a time, Tab goes on
// from the header through every row and round again, each row scrolled into view and left there.
TEST_F(Browser, TheKeyboardReachesEveryRowAndScrollsItIntoView) {
    // July 2013: 31 daily puzzles, about eight in view.
    std::vector<std::string> s = FirstStart();
    Append(s, ToJuly2013());
    s.push_back("key Down");  // the first row in view
    for (int i = 0; i < 30; ++i) {
        s.push_back("key Down");
        if (i % 10 == 9) s.push_back(Dump("down" + std::to_string(i + 1)));
    }
    Append(s, {"key Down", "wait 2", Dump("downEnd"), "key Up", "key Up", Dump("up"), "key Shift+Tab", Dump("shiftTab")});
    // Shift+Tab on up the rows and out of the listing to the header's last stop.
    for (int i = 0; i < 28; ++i) s.push_back("key Shift+Tab");
    s.push_back(Dump("header"));
    // From the header's last stop on through every row.
    for (int i = 0; i < 31; ++i) s.push_back("key Tab");
    Append(s, {Dump("tabLast"), "key Tab", Dump("tabRound"), "key Shift+Tab", Dump("tabBack"), "key Return", "wait 0.5",
               Dump("launched")});
    Run(s);

    const std::vector<int> list = Read("downEnd").List(0);
    ASSERT_EQ(list.size(), 31u);
    // The focused row's bar, wholly in the listing's band, with the focus ring on it.
    auto expectInView = [&](const View& v, int row, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(v.Ctl()["keyFocusRow"].Int(), row);
        EXPECT_EQ(v.Ctl()["keyFocusChild"].Int(), -1);
        const std::vector<Row> col = Column(v);
        const auto it = std::find_if(col.begin(), col.end(), [&](const Row& r) { return r.pos == row; });
        ASSERT_NE(it, col.end()) << "no bar shows the row";
        EXPECT_EQ(it->entry, list[static_cast<size_t>(row)]);
        EXPECT_LE(it->y, kTop + 1e-3);
        EXPECT_GE(it->y - it->height, -1.0);
        const J& ring = v.Obj("keyFocusRing");
        EXPECT_TRUE(ring["shown"].Bool());
        EXPECT_LT(ring["position"][1].Number(), it->y);
        EXPECT_GT(ring["position"][1].Number(), it->y - it->height);
    };
    for (int n : {10, 20, 30}) expectInView(Read("down" + std::to_string(n)), n, "down " + std::to_string(n));
    // Down at the last row stays there, and the listing does not spring back.
    const View end = Read("downEnd");
    expectInView(end, 30, "the end, two seconds on");
    EXPECT_EQ(end.Ctl()["deltaY"].Number(), 0);
    expectInView(Read("up"), 28, "two rows up");
    expectInView(Read("shiftTab"), 27, "Shift+Tab from a row");
    const View header = Read("header");
    EXPECT_EQ(header.Ctl()["keyFocusRow"].Int(), -1);
    // The first row came back into view on the way, the column at its start.
    EXPECT_EQ(Column(header).front().pos, 0);
    EXPECT_NEAR(Column(header).front().y, kTop, 1e-3);

    expectInView(Read("tabLast"), 30, "Tab to the last row");
    const View round = Read("tabRound");
    EXPECT_EQ(round.Ctl()["keyFocusRow"].Int(), -1);
    for (const J& o : round.d["objects"].Items())
        if (o["name"].String() == "tabBackButton") {
            EXPECT_NEAR(round.Obj("keyFocusRing")["position"][0].Number(), o["position"][0].Number(), 1e-3) << "round to the back button";
            EXPECT_NEAR(round.Obj("keyFocusRing")["position"][1].Number(), o["position"][1].Number(), 0.1) << "round to the back button";
        }
    expectInView(Read("tabBack"), 30, "Shift+Tab from the back button");
    const View launched = Read("launched");
    EXPECT_EQ(launched.d["scene"].String(), "PuzzleScene");
    EXPECT_EQ(launched.Ctl()["selectedPuzzleNum"].Int(), list[30]);
}

// Into an open pack and out again: its puzzles are rows of their own for the keyboard.
TEST_F(Browser, TheKeyboardStepsThroughTheRowsOfAnOpenPack) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabPuzzlePacks", "key Down", "key Return", "wait 0.8", "key Down", Dump("first")});
    for (int i = 0; i < 10; ++i) s.push_back("key Down");
    Append(s, {Dump("next"), "key Up", Dump("last"), "key Return", "wait 0.5", Dump("launched")});
    Run(s);
    const View first = Read("first");
    ASSERT_TRUE(first.BarInfo(0)["expanded"].Bool());
    const int pack = first.BarInfo(0)["barEntryID"].Int();
    EXPECT_EQ(first.Ctl()["keyFocusRow"].Int(), 0);
    EXPECT_EQ(first.Ctl()["keyFocusChild"].Int(), 0);
    EXPECT_NEAR(first.Obj("keyFocusRing")["position"][1].Number(), first.Obj(View::Child(0, 0))["position"][1].Number(), 0.1);
    EXPECT_EQ(Read("next").Ctl()["keyFocusRow"].Int(), 1);
    EXPECT_EQ(Read("next").Ctl()["keyFocusChild"].Int(), -1);
    EXPECT_EQ(Read("last").Ctl()["keyFocusRow"].Int(), 0);
    EXPECT_EQ(Read("last").Ctl()["keyFocusChild"].Int(), 9);
    const View launched = Read("launched");
    EXPECT_EQ(launched.d["scene"].String(), "PuzzleScene");
    EXPECT_EQ(launched.Ctl()["selectedPuzzleNum"].Int(), PackPuzzle(pack, 9));
}

// The mouse wheel and a touchpad fling the listing as a finger does, and past its start it is
// drawn back.
TEST_F(Browser, TheWheelScrollsTheListingAsAFingerDoes) {
    std::vector<std::string> s = FirstStart();
    Append(s, ToJuly2013());
    Append(s, {"wheel -3", "wait 2", Dump("down"), "wheel 0.5", "wheel 0.5", "wait 2", Dump("up"), "wheel 20", "wait 3",
               Dump("top")});
    Run(s);
    // How far the column has gone down the list, in bars.
    auto scrolled = [](const View& v) {
        const Row first = Column(v).front();
        return first.pos + (first.y - kTop) / kSpacing;
    };
    EXPECT_NEAR(scrolled(Read("down")), 3, 0.2);
    EXPECT_NEAR(scrolled(Read("up")), 2, 0.2);
    const View top = Read("top");
    EXPECT_EQ(Column(top).front().pos, 0);
    EXPECT_NEAR(Column(top).front().y, kTop, 0.011);
}

TEST_F(Browser, PressingTheHeaderNeverScrollsTheColumn) {
    std::vector<std::string> s = FirstStart();
    Append(s, {"tap tabDailyPuzzles", "tap selectorPrevMonthButton", "frames 1"});
    // The selector, the chosen tab, the back button and the frame's bare sky.
    const double ys[] = {0.548, 0.735, 0.88, 0.47};
    const double xs[] = {0.2, -1.0, -1.48, -1.5};
    for (int i = 0; i < 4; ++i) {
        s.push_back("press " + std::to_string(xs[i]) + " " + std::to_string(ys[i]));
        for (int m = 1; m <= 3; ++m) s.push_back("move " + std::to_string(xs[i]) + " " + std::to_string(ys[i] - 0.1 * m));
        s.push_back(Dump("header" + std::to_string(i)));
        s.push_back("release");
        s.push_back("frames 1");
    }
    Append(s, {Dump("after")});
    Run(s);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const View v = Read("header" + std::to_string(i));
        EXPECT_FALSE(v.Ctl()["draggable"].Bool());
        EXPECT_NEAR(v.BarY(0), kTop, 1e-4);
        EXPECT_NEAR(v.Ctl()["deltaY"].Number(), 0, 1e-6);
    }
    const View after = Read("after");
    EXPECT_EQ(after.Ctl()["titleScreenControlMode"].Int(), 1);  // the back button was left off it
    EXPECT_EQ(after.Setting(0), 13);
}

TEST_F(Browser, ReturningFromAPuzzleShowsTheSameTabMonthAndOpenPacks) {
    std::vector<std::string> s = FirstStart();
    Append(s, ToJuly2013());
    Append(s, {"tap tabPuzzlePacks", "tap selectorPrevMonthButton", "tap " + View::Bar(0), "wait 0.8",
               "tap " + View::Child(0, 2), "wait 0.3", Dump("puzzle"), "tap startDialogStartPuzzleButton", "wait 0.5",
               "drag Row01Clue00 Grid0100", "back", "wait 0.5", "tap menuDialogTitleButton", "wait 0.3", Dump("back")});
    Run(s);
    const int dec2014 = MonthlyPack(18);
    const View puzzle = Read("puzzle");
    ASSERT_EQ(puzzle.d["scene"].String(), "PuzzleScene");
    EXPECT_EQ(puzzle.Ctl()["selectedPuzzleNum"].Int(), PackPuzzle(dec2014, 2));

    const View back = Read("back");
    ASSERT_EQ(back.d["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(back.Ctl()["titleScreenControlMode"].Int(), 1);
    EXPECT_FALSE(back.Shown("titleScreenObject"));
    EXPECT_EQ(back.Ctl()["selectedTab"].Int(), 1);
    EXPECT_EQ(back.Setting(0), 1);
    EXPECT_EQ(back.Setting(1), 2);
    EXPECT_EQ(back.Text("puzzleBrowserObject/selectorBar/selectorTitle"), "2014");
    // The pack is open again, set up without animation, and the column makes room under it.
    EXPECT_TRUE(back.BarInfo(0)["expanded"].Bool());
    EXPECT_FALSE(back.BarInfo(0)["animating"].Bool());
    EXPECT_EQ(back.Clip(View::Bar(0) + "/BarExpander"), "Open");
    EXPECT_NEAR(back.Obj(View::Child(0, 9))["position"][1].Number(), back.BarY(0) - 10 * kSpacing, 1e-3);
    EXPECT_NEAR(back.BarY(1), back.BarY(0) - 11 * kSpacing, 1e-3);
    // A letter was placed and the menu saved the puzzle: it is in progress now.
    EXPECT_TRUE(back.Shown(View::Child(0, 2) + "/Icon"));
    EXPECT_EQ(back.Clip(View::Child(0, 2) + "/Icon"), "InProgress");
    EXPECT_FALSE(back.Shown(View::Child(0, 1) + "/Icon"));
}

// Script lines that solve the puzzle on screen by finger: every grid letter from a pile of its row
// or column, then every answer letter from a tile of its word (given or mirrored). `ctl` is the
// puzzle scene's dumped controller.
std::vector<std::string> SolveByFinger(const J& ctl) {
    std::vector<std::string> s;
    const J& cells = ctl["cells"];
    const J& piles = ctl["piles"];
    auto pileFor = [&](const std::string& prefix, const std::string& letter) {
        for (const auto& [name, pile] : piles.Members())
            if (name.rfind(prefix, 0) == 0 && pile["letter"].String() == letter) return name;
        return std::string();
    };
    for (const auto& [name, cell] : cells.Members()) {
        if (name.rfind("Grid", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        std::string pile = pileFor("Row" + name.substr(4, 2) + "Clue", cell["solution"].String());
        if (pile.empty()) pile = pileFor("Col" + name.substr(6, 2) + "Clue", cell["solution"].String());
        s.push_back("drag " + pile + " " + name);
    }
    s.push_back("wait 1.2");
    std::set<std::string> used;
    for (const auto& [name, cell] : cells.Members()) {
        if (name.rfind("AnsBlank", 0) != 0 || cell["letterStatus"].Int() == 2) continue;
        const std::string& letter = cell["solution"].String();
        const int word = cell["linkedWord"].Int();
        std::string tile;
        for (const auto& [pname, pile] : piles.Members())
            if (pname.rfind("AnsClue", 0) == 0 && !used.count(pname) && pile["myWord"].Int() == word &&
                pile["letter"].String() == letter) {
                tile = pname;
                break;
            }
        if (tile.empty())
            for (const auto& [gname, g] : cells.Members())
                if (g.Has("mirrorTile") && !used.count(g["mirrorTile"].String()) && g["solution"].String() == letter &&
                    piles[g["mirrorTile"].String()]["myWord"].Int() == word) {
                    tile = g["mirrorTile"].String();
                    break;
                }
        used.insert(tile);
        s.push_back("drag " + tile + " " + name);
    }
    return s;
}

TEST_F(Browser, ASolvedPuzzleShowsItsStarsInItsOpenPackOnReturn) {
    // Into the newest pack's first puzzle: once to read its board, once to solve it.
    std::vector<std::string> into = FirstStart();
    Append(into, {"tap tabPuzzlePacks", "tap " + View::Bar(0), "wait 0.8", "tap " + View::Child(0, 0), "wait 0.3"});
    std::vector<std::string> look = into;
    look.push_back(Dump("board"));
    Run(look);
    const View board = Read("board");
    ASSERT_EQ(board.d["scene"].String(), "PuzzleScene");

    std::vector<std::string> solve = {"tap browseButton", "tap tabPuzzlePacks", "tap " + View::Bar(0), "wait 0.8",
                                      "tap " + View::Child(0, 0), "wait 0.3", "tap startDialogStartPuzzleButton",
                                      "wait 0.4"};
    Append(solve, SolveByFinger(board.Ctl()));
    Append(solve, {"wait 4", Dump("victory"), "tap victoryDialogTitleButton", "wait 0.3", Dump("back")});
    Run(solve);
    ASSERT_EQ(Read("victory").Ctl()["controlMode"].Int(), 1) << "the puzzle was not solved (no victory dialog)";

    const int pack = MonthlyPack(23);  // May 2015, the newest pack
    const View back = Read("back");
    ASSERT_EQ(back.d["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(back.Ctl()["titleScreenControlMode"].Int(), 1);
    EXPECT_EQ(back.BarInfo(0)["barEntryID"].Int(), pack);
    EXPECT_TRUE(back.BarInfo(0)["expanded"].Bool());
    EXPECT_NE(back.Clip(View::Child(0, 0) + "/Stars"), "0");
    EXPECT_EQ(back.Clip(View::Child(0, 1) + "/Stars"), "0");
    EXPECT_FALSE(back.Shown(View::Child(0, 0) + "/Icon"));
    EXPECT_EQ(back.Text(View::Bar(0) + "/CompletionText"), "1/10");
    EXPECT_EQ(back.Text("puzzleBrowserObject/selectorBar/selectorCompletion"), "1 puzzle completed out of 50");
}

}  // namespace
}  // namespace title_test
