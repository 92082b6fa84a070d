// The title screen played by finger and back key through the real game: the quit prompt on both
// screens, the credits, the sound switch across a restart, the coin display, the links and the
// rule that a button acts only when the finger is lifted over it.
#include <string>

#include "title_support.h"

namespace title_test {
namespace {

// Every test here starts from a player who has seen the welcome already.
class TitleScreenTest : public TitleGameTest {
protected:
    // Runs the game once on an empty player's save and closes the welcome. Each test's own Play
    // then starts from what this run stored, so a test that seeds the save does so after this and
    // before its own Play.
    void SetUp() override { ASSERT_EQ(Play("2014-03-15", {"tap whatsNewOKButton", "wait 0.2"}).status, 0); }
    // Reads the mode from a named dump. The values seen in these tests are 0 for the title screen,
    // 1 for the puzzle browser, 2 for an open generic dialog and 4 for the credits.
    int Mode(const std::string& dump) const { return ReadDump(dump)["controller"]["titleScreenControlMode"].Int(); }
};

// One script takes both answers. Button 1 declines and leaves the game running, then the sound is
// muted before the prompt is raised again and button 2 ends the process. The mute in between gives
// the run something to store.
TEST_F(TitleScreenTest, BackKeyRaisesTheQuitPromptAndYesEndsTheGame) {
    auto r = Play("2014-03-15", {"back", "wait 0.4", "dump " + DumpPath("prompt"), "tap genericDialogButton1",
                                    "wait 0.3", "dump " + DumpPath("declined"), "tap titleSoundOnButton", "back",
                                    "wait 0.4", "tap genericDialogButton2", "frames 5", "dump " + DumpPath("never")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J prompt = ReadDump("prompt");
    EXPECT_EQ(prompt["controller"]["titleScreenControlMode"].Int(), 2);
    // The generic dialog is shared, so mode 2 alone doesn't tell which prompt is open. Type 3 is
    // the quit prompt, while the question about clearing the scores reports type 4.
    EXPECT_EQ(prompt["controller"]["genericDialogType"].Int(), 3);
    EXPECT_EQ((*FindObject(prompt, "genericDialogTitle"))["text"].String(), "Quit");
    EXPECT_EQ((*FindObject(prompt, "genericDialogText"))["text"].String(), "Would you like to close this application?");
    EXPECT_NEAR((*FindObject(prompt, "genericDialogButton1"))["position"][0].Number(), -0.6, 1e-4);
    const J* yes = FindObject(prompt, "genericDialogButton2");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE((*yes)["shown"].Bool());
    EXPECT_FALSE((*FindObject(prompt, "genericDialogCheckBox"))["shown"].Bool());
    EXPECT_EQ(Mode("declined"), 0);
    EXPECT_FALSE((*FindObject(ReadDump("declined"), "shroud"))["shown"].Bool());
    // "Yes, please!" ended the process before the rest of the script; what was set is in the file.
    EXPECT_FALSE(DumpExists("never"));
    // A first start stores "0", so a "1" here can only come from the tap made in this run shortly
    // before it quit.
    EXPECT_EQ(Prefs()["muteSound"], "1");
}

// Each way out of the prompt has to lead back to the browser. The first back key raises the
// prompt, the second closes it, the third raises it again and button 1 declines it.
TEST_F(TitleScreenTest, InTheBrowserTheQuitPromptReturnsToTheBrowser) {
    auto r = Play("2014-03-15", {"tap browseButton", "back", "wait 0.4", "dump " + DumpPath("prompt"), "back",
                                    "wait 0.3", "dump " + DumpPath("closed"), "back", "wait 0.4",
                                    "tap genericDialogButton1", "wait 0.3", "dump " + DumpPath("declined")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J prompt = ReadDump("prompt");
    EXPECT_EQ(prompt["controller"]["titleScreenControlMode"].Int(), 2);
    // The prompt remembers the mode it was opened over. Here that is 1, which is why closing it
    // gives mode 1 below and not the title screen's 0.
    EXPECT_EQ(prompt["controller"]["titleScreenPreviousControlMode"].Int(), 1);
    EXPECT_EQ(prompt["controller"]["genericDialogType"].Int(), 3);
    EXPECT_EQ(Mode("closed"), 1);
    EXPECT_EQ(Mode("declined"), 1);
    EXPECT_FALSE((*FindObject(ReadDump("declined"), "titleScreenObject"))["shown"].Bool());
}

TEST_F(TitleScreenTest, CreditsScrollWithTheLogoAndAnyTouchEndsThem) {
    // The second tap on aboutUsButton works only if the early touch has already ended the credits,
    // so the order of this script matters. The back key then ends a scroll that has been moving
    // for about two seconds.
    auto r = Play("2014-03-15",
                     {"tap aboutUsButton", "dump " + DumpPath("started"), "press 0.5 -0.5", "release",
                      "dump " + DumpPath("earlyTap"), "tap aboutUsButton", "wait 3", "dump " + DumpPath("scrolling"),
                      "back", "dump " + DumpPath("backKey")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J started = ReadDump("started");
    EXPECT_EQ(started["controller"]["titleScreenControlMode"].Int(), 4);
    EXPECT_TRUE((*FindObject(started, "creditsObject"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(started, "titleScreenObject"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(started, "tabCurrencyButton"))["shown"].Bool());

    // A tap during the first second, before the scroll starts, ends the credits at once.
    for (const char* name : {"earlyTap", "backKey"}) {
        // Both exits must restore the same screen. The logo height matters most for the back key,
        // because by then the scroll has carried the logo above 0.57 and it has to be put back.
        const J d = ReadDump(name);
        EXPECT_EQ(d["controller"]["titleScreenControlMode"].Int(), 0) << name;
        EXPECT_FALSE((*FindObject(d, "creditsObject"))["shown"].Bool()) << name;
        EXPECT_TRUE((*FindObject(d, "titleScreenObject"))["shown"].Bool()) << name;
        EXPECT_TRUE((*FindObject(d, "tabCurrencyButton"))["shown"].Bool()) << name;
        EXPECT_NEAR((*FindObject(d, "rootLogoObject"))["position"][1].Number(), 0.57, 1e-4) << name;
    }
    // After the one-second delay the logo and its credits climb at (6.35 - 0.57) / 60 units a second.
    const double y = (*FindObject(ReadDump("scrolling"), "rootLogoObject"))["position"][1].Number();
    // The speed is 5.78 / 60, about 0.096 units a second. Waiting 3 seconds less the one-second
    // delay leaves 2 seconds of climb, so y should be near 0.763. The bounds, about 0.715 and
    // 0.811, allow half a second either way.
    EXPECT_GT(y, 0.57 + 1.5 * (6.35 - 0.57) / 60);
    EXPECT_LT(y, 0.57 + 2.5 * (6.35 - 0.57) / 60);
}

TEST_F(TitleScreenTest, TheSoundSwitchSurvivesARestart) {
    // The button is named after the state it shows: titleSoundOnButton is up while sound is on,
    // and tapping it mutes. titleSoundOffButton takes its place while muted, and tapping it brings
    // the sound back.
    auto r = Play("2014-03-15", {"tap titleSoundOnButton", "dump " + DumpPath("muted")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(ReadDump("muted")["controller"]["soundMuted"].Bool());
    EXPECT_EQ(Prefs()["muteSound"], "1");

    // The dump comes before the tap, so the muted state it holds was read from the save and not
    // set in this run.
    r = Play("2014-03-15", {"dump " + DumpPath("restart"), "tap titleSoundOffButton", "dump " + DumpPath("unmuted")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J restart = ReadDump("restart");
    EXPECT_TRUE(restart["controller"]["soundMuted"].Bool());
    EXPECT_TRUE((*FindObject(restart, "titleSoundOffButton"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(restart, "titleSoundOnButton"))["shown"].Bool());
    EXPECT_FALSE(ReadDump("unmuted")["controller"]["soundMuted"].Bool());
    EXPECT_EQ(Prefs()["muteSound"], "0");
}

struct CoinCase {
    int balance;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CoinCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.balance; }

// Built on TitleGameTest and not on TitleScreenTest, so no run closes the welcome first and the
// seeded balance is in place before the test's only start.
class CoinDisplay : public TitleGameTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinDisplay, ShowsTheBalanceCappedAtSixDigits) {
    SeedPrefs(save_, {{"numCurrency", GetParam().balance}});
    ASSERT_EQ(Play("2014-03-15", {"frames 2", "dump " + DumpPath("coins")}).status, 0);
    const J d = ReadDump("coins");
    // The cap belongs to the text alone. With a balance of 1234567 the controller must still hold
    // 1234567 while the display reads "999999".
    EXPECT_EQ(d["controller"]["currencyLeft"].Int(), GetParam().balance);
    const J* text = FindObject(d, "CurrencyText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ((*text)["text"].String(), GetParam().shown);
    // The coin display lifts its text to local height 0.02 on its first frame.
    const J* button = FindObject(d, "tabCurrencyButton");
    // Taking the button's height away from the text's gives the offset between the two, wherever
    // the button stands on the screen. The two frames in the script let the first-frame lift
    // happen before the dump.
    EXPECT_NEAR((*text)["position"][1].Number() - (*button)["position"][1].Number(), 0.02, 1e-4);
}

// 999999 and 1000000 sit on either side of the cap, and 0 checks that an empty purse still shows a
// digit.
INSTANTIATE_TEST_SUITE_P(Balances, CoinDisplay,
                         ::testing::Values(CoinCase{250, "250"}, CoinCase{0, "0"}, CoinCase{999999, "999999"},
                                           CoinCase{1000000, "999999"}, CoinCase{1234567, "999999"}));

TEST_F(TitleScreenTest, LinksOpenTheQuoteSearchAndAFeedbackMailNamingTheRealPlatform) {
    auto r = Play("2014-03-15", {"tap searchForQuotesButton", "tap eMailUsButton"},
                     "--feedback-address team@versilo.example --quote-search-host https://quotes.example/svc");
    ASSERT_EQ(r.status, 0) << r.err;
    // The newline in the searched text makes the address end there, so extra characters after the
    // path would fail the check. The path is joined to the given host with a single slash, keeping
    // the host's own path part.
    EXPECT_NE(r.err.find("open url: https://quotes.example/svc/rvkpublicsearch/public_search.php\n"), std::string::npos) << r.err;
    // The subject is percent-encoded, with each space as %20. The version and platform are written
    // out, so a change to either needs a change here.
    EXPECT_NE(r.err.find("open url: mailto:team@versilo.example?subject=Versilo%20(v1.26%20Linux)%20App%20Feedback"),
              std::string::npos)
        << r.err;
}

TEST_F(TitleScreenTest, AButtonActsOnlyWhenTheFingerIsLiftedOverIt) {
    // Pressed on "browse", lifted over "help": neither acts, and a miss is followed by a working tap.
    auto r = Play("2014-03-15", {"drag browseButton helpButton", "frames 2", "dump " + DumpPath("slid"),
                                    "press 1.5 0.5", "release", "tap browseButton", "dump " + DumpPath("browsing"),
                                    "tap tabBackButton", "dump " + DumpPath("back")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J slid = ReadDump("slid");
    EXPECT_EQ(slid["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(slid["controller"]["titleScreenControlMode"].Int(), 0);
    // Lifting the finger elsewhere must also clear the press: -1 means no object is held, and the
    // button's clip has to return to "Up".
    EXPECT_EQ(slid["controller"]["objectTypePressed"].Int(), -1);
    EXPECT_EQ((*FindObject(slid, "browseButton"))["clip"].String(), "Up");
    EXPECT_EQ(Mode("browsing"), 1);
    EXPECT_NEAR((*FindObject(ReadDump("browsing"), "rootLogoObject"))["position"][0].Number(), -10, 1e-4);
    EXPECT_EQ(Mode("back"), 0);
}

TEST_F(TitleScreenTest, NoDailyPuzzleLeftMeansTheDailyButtonTakesNoTouch) {
    // A fresh save holds search type 1 and a real puzzle number. These two values replace them
    // with a state in which no daily puzzle is on offer, and starting on the following day must
    // not bring one back.
    SeedPrefs(save_, {{"POTDCurrentID", -1}, {"POTDSearchType", 2}});
    auto r = Play("2014-03-16", {"tap puzzleOfTheDayButton", "frames 2", "dump " + DumpPath("still")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J d = ReadDump("still");
    EXPECT_EQ(d["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(d["controller"]["todaysPuzzleID"].Int(), -1);
    EXPECT_FALSE((*FindObject(d, "loadingText"))["shown"].Bool());
}

TEST_F(TitleScreenTest, TheDailyButtonLaunchesThePuzzleAndThePuzzleSceneReturnsInTheModeItSets) {
    auto r = Play("2014-03-15", {"tap puzzleOfTheDayButton", "wait 0.3",
                                    "dump " + DumpPath("puzzle"), "back", "wait 0.3", "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J puzzle = ReadDump("puzzle");
    ASSERT_EQ(puzzle["scene"].String(), "PuzzleScene");
    // The daily puzzles follow the archive in the catalogue, so the archive's size is the position
    // of daily puzzle 0.
    EXPECT_EQ(puzzle["controller"]["selectedPuzzleNum"].Int(), Fixture::kArchive);
    // The back key on the puzzle's start dialog hands the title scene its title-screen mode.
    const J title = ReadDump("title");
    ASSERT_EQ(title["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(title["controller"]["titleScreenControlMode"].Int(), 0);
    EXPECT_TRUE((*FindObject(title, "titleScreenObject"))["shown"].Bool());
    EXPECT_FALSE((*FindObject(title, "whatsNewDialogBox"))["shown"].Bool());
}

TEST_F(TitleScreenTest, LeavingAPuzzleByItsMenuOpensTheBrowserWithoutTheTitleScreen) {
    // The puzzle is started here before the back key, which therefore opens the menu. Leaving
    // through that menu gives browser mode 1, while backing out of the start dialog gives mode 0.
    // The single frame before the dump means the browser's layout must be in place at once.
    auto r = Play("2014-03-15", {"tap puzzleOfTheDayButton", "wait 0.3", "tap startDialogStartPuzzleButton",
                                    "wait 0.3", "back", "wait 0.4", "tap menuDialogTitleButton", "frames 1",
                                    "dump " + DumpPath("browser")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J d = ReadDump("browser");
    ASSERT_EQ(d["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(d["controller"]["titleScreenControlMode"].Int(), 1);
    EXPECT_FALSE((*FindObject(d, "titleScreenObject"))["shown"].Bool());
    EXPECT_NEAR((*FindObject(d, "rootLogoObject"))["position"][0].Number(), -10, 1e-4);
    EXPECT_NEAR((*FindObject(d, "puzzleBrowserObject"))["position"][0].Number(), 0, 1e-4);
    EXPECT_FALSE((*FindObject(d, "shroud"))["shown"].Bool());
}

TEST_F(TitleScreenTest, HelpIsOpenedFromTheTitleScreenAndLeadsBackToIt) {
    auto r = Play("2014-03-15", {"tap helpButton", "wait 0.3", "dump " + DumpPath("help"), "back", "wait 0.3",
                                    "dump " + DumpPath("title")});
    ASSERT_EQ(r.status, 0) << r.err;
    const J help = ReadDump("help");
    ASSERT_EQ(help["scene"].String(), "HelpScene");
    // The help scene carries an origin value, expected to be 2 when it is opened from the title
    // screen. The back key must then lead to that screen in mode 0.
    EXPECT_EQ(help["controller"]["menuCallOrigin"].Int(), 2);
    const J title = ReadDump("title");
    ASSERT_EQ(title["scene"].String(), "TitleScreenScene");
    EXPECT_EQ(title["controller"]["titleScreenControlMode"].Int(), 0);
}

}  // namespace
}  // namespace title_test
