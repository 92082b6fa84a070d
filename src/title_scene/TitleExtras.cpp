/*
 * Fills and opens the title scene's side panels: the daily puzzle card, the what's new box, the
 * statistics and the settings. Text and numbers are read from the game state at the time of each
 * call and written into scene objects, several of them found by child name, so nothing here
 * updates by itself when the state changes. The two dialog openers refresh the contents first,
 * then bring the box on screen and raise its control mode; closing goes back through the same
 * modes object. Two further methods only build links from the engine's options.
 */
#include "title_scene/TitleExtras.h"

#include <string>

#include "core/AppStartup.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/PlayerStats.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "core/QuoteSearchPage.h"
#include "core/Text.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "scene_state/GameState.h"
#include "title_scene/TitleSceneObjects.h"
#include "widgets/SceneText.h"
#include "widgets/SettingsDialog.h"
#include "widgets/TweenHelper.h"

namespace {

using SceneText::SetText;

// Goes through ForPointer with the engine's touch screen flag before it is shown, so the wording
// written here need not be what the player reads.
const char* const kWelcomeText =
    "Come back to the app every day for\na free daily puzzle! Also, be sure\nto try the 10 free puzzles in the\n"
    "starter pack (tap BROWSE PUZZLES\nfrom the title screen to find them).";

// What changed in this version, for players who upgrade from an earlier one. The last month of
// daily puzzles comes from the catalogue that ships, so the note never promises more or less than
// the files hold; the month is named in English like the rest of the text, whatever the locale.
std::string WhatsNewText(const CatalogueState& cat) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    // Stays empty when the catalogue has no daily puzzles, and the whole bullet then drops out of
    // the note, its line break included.
    std::string daily;
    if (cat.numPuzzlesOfTheDay > 0) {
        // The deploy date itself has the first puzzle, hence the minus one: 31 puzzles from 1
        // March end on 31 March, where adding 31 would name April.
        const vl::Date last = cat.deployDate.AddDays(cat.numPuzzlesOfTheDay - 1);
        daily = "- daily puzzles through " + std::string(kMonths[(last.month - 1) % 12]) + " " +
                std::to_string(last.year) + "\n";
    }
    return "This version brings:\n\n- a new look for every screen\n" + daily +
           "- safer saves that survive a crash\n- fixes for puzzles left in progress\n  by older versions";
}

std::string Upper(const std::string& s) {
    // The catalogue's titles are UTF-8; only ASCII letters change case, other bytes pass through.
    std::string out = s;
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}


// A missing root, child or text mesh is passed over silently, so a misspelt name shows up only as
// a value that never changes. Text equal to what is already committed is not committed again.
void SetTextOf(vl::GameObject* root, const std::string& name, const std::string& text) {
    vl::GameObject* obj = root ? root->FindChild(name) : nullptr;
    auto* mesh = obj ? obj->GetComponent<vl::TextMesh>() : nullptr;
    if (!mesh || mesh->CommittedText() == text) return;
    mesh->text = text;
    mesh->Commit();
}

// A time of the record, or dashes for a difficulty not timed yet.
std::string Clock(int32_t seconds) { return seconds < 0 ? "--:--" : PuzzleScoring::TimeDisplay(static_cast<float>(seconds)); }

}  // namespace

TitleExtras::TitleExtras(GameState& state, const TitleSceneObjects& sceneObjects, TweenHelper& dialogTweens,
                         DialogModes<TitleControlMode>& dialogModes, SettingsDialog& settingsDialog)
    : game(state), objects(sceneObjects), dialogs(dialogTweens), modes(dialogModes), settings(settingsDialog) {}

// Both branches set the header, title, stars, difficulty and reset button, so the card can go from
// a puzzle to none and back without keeping anything from the earlier state.
void TitleExtras::UpdatePOTDDisplay() {
    const int id = game.progress.todaysPuzzleID;
    const auto& puzzles = game.catalogue.puzzles;
    // The id is used directly as an index into the catalogue: with 400 puzzles, 0 to 399 are
    // playable, and -1 or 400 counts as none.
    const bool none = id < 0 || id >= static_cast<int>(puzzles.size());
    // The card's play badge promises a puzzle: it goes when there is none to play.
    if (objects.puzzleOfTheDayButton)
        if (vl::GameObject* badge = objects.puzzleOfTheDayButton->FindChild("PlayBadge")) badge->SetActive(!none);
    if (none) {
        if (objects.puzzleOfTheDayDifficulty) objects.puzzleOfTheDayDifficulty->gameObject()->SetActive(false);
        SetText(objects.puzzleOfTheDayHeader, "CONGRATULATIONS!");
        SetText(objects.puzzleOfTheDayTitle, "You've solved all of\nthe daily puzzles!");
        if (objects.puzzleOfTheDayStars) objects.puzzleOfTheDayStars->Play("0");
        if (objects.resetScoresButton) objects.resetScoresButton->SetActive(true);
        // Must leave here, since the id is no valid index for the lookup below.
        return;
    }
    const PuzzleData& p = puzzles[id];
    if (objects.puzzleOfTheDayDifficulty) {
        objects.puzzleOfTheDayDifficulty->gameObject()->SetActive(true);
        // Difficulties count from 1 and the indexes from 0: difficulty 2 plays 1 and is labelled
        // MEDIUM.
        objects.puzzleOfTheDayDifficulty->Play(p.puzzleDiff - 1);
        static const char* const names[] = {"EASY", "MEDIUM", "HARD"};
        if (vl::GameObject* label = objects.puzzleOfTheDayDifficulty->gameObject()->FindChild("DifficultyText"))
            if (p.puzzleDiff >= 1 && p.puzzleDiff <= 3) SetText(label->GetComponent<vl::TextMesh>(), names[p.puzzleDiff - 1]);
    }
    SetText(objects.puzzleOfTheDayHeader, "FREE Puzzle of the Day");
    // Converted to UTF-8 before the capitals are made, because Upper works on single bytes.
    SetText(objects.puzzleOfTheDayTitle, Upper(vl::U16ToUtf8(p.puzzleTitle)));
    // The score in digits is the animation's name, so a score of 3 plays "3"; the branch without a
    // puzzle uses "0" in the same way.
    if (objects.puzzleOfTheDayStars) objects.puzzleOfTheDayStars->Play(std::to_string(p.score));
    if (objects.resetScoresButton) objects.resetScoresButton->SetActive(false);
}

std::string TitleExtras::QuoteSearchLink() const {
    return QuoteSearchPage::Page(scene()->engine().options().quoteSearchHost);
}

// The fixed words are already escaped by hand; the version and platform are escaped here so that a
// space or an ampersand in them cannot break the subject. Version 2.0 on "tablet" gives a subject
// ending in "(2.0 tablet) App Feedback".
std::string TitleExtras::FeedbackMailLink() const {
    return "mailto:" + scene()->engine().options().feedbackAddress + "?subject=Versilo%20(" +
           vl::EscapeUrl(AppStartup::VersionNumber()) + "%20" + vl::EscapeUrl(game.progress.versionPlatform) +
           ")%20App%20Feedback";
}

// One flag picks the ribbon, its caption and the body text, so the three agree. It only fills the
// box and neither shows it nor changes the control mode.
void TitleExtras::ApplyWhatsNewContents() {
    if (!objects.whatsNewDialogBox) return;
    const bool welcome = game.progress.whatsNewIsWelcome;
    if (objects.whatsNewRibbon) {
        objects.whatsNewRibbon->Play(welcome ? "Welcome" : "WhatsNew");
        if (vl::GameObject* caption = objects.whatsNewRibbon->gameObject()->FindChild("RibbonText"))
            SetText(caption->GetComponent<vl::TextMesh>(), welcome ? "WELCOME!" : "WHAT'S NEW");
    }
    if (vl::GameObject* text = objects.whatsNewDialogBox->FindChild("DialogText"))
        SetText(text->GetComponent<vl::TextMesh>(), welcome ? vl::ForPointer(kWelcomeText, scene()->engine().HasTouchScreen()) : WhatsNewText(game.catalogue));
}

void TitleExtras::FillStats() {
    const ProgressState& pg = game.progress;
    const PlayerStats& s = pg.stats;
    SetTextOf(objects.statsDialogBox, "statsSolvedDailyValue", std::to_string(s.Solved(PlayerStats::KIND_DAILY)));
    SetTextOf(objects.statsDialogBox, "statsSolvedPackValue", std::to_string(s.Solved(PlayerStats::KIND_PACK)));
    SetTextOf(objects.statsDialogBox, "statsSolvedStarterValue", std::to_string(s.Solved(PlayerStats::KIND_STARTER)));
    SetTextOf(objects.statsDialogBox, "statsStarsValue",
              std::to_string(s.stars) + " of " + std::to_string(s.StarsPossible()));
    static const char* rows[] = {"Easy", "Medium", "Hard"};
    // The child's name is put together from the row: difficulty 2 fills statsAverageMediumValue
    // and statsBestMediumValue. Renaming these objects in the scene means changing the strings
    // here.
    for (int d = 1; d <= 3; ++d) {
        SetTextOf(objects.statsDialogBox, std::string("statsAverage") + rows[d - 1] + "Value", Clock(s.AverageSeconds(d)));
        SetTextOf(objects.statsDialogBox, std::string("statsBest") + rows[d - 1] + "Value", Clock(s.BestSeconds(d)));
    }
    // The current streak depends on the day it is asked for, so today's number is taken afresh at
    // each filling; the longest streak needs no date.
    const int today = DailyPuzzleCalendar::DayNumber(scene()->engine().calendar().Today());
    SetTextOf(objects.statsDialogBox, "currentStreakValue", std::to_string(s.CurrentStreak(today)));
    SetTextOf(objects.statsDialogBox, "longestStreakValue", std::to_string(s.longestStreak));
}

// Without a box it returns before the mode is raised, or the scene would be in the statistics mode
// with nothing to close.
void TitleExtras::OpenStats() {
    if (!objects.statsDialogBox) return;
    FillStats();
    // Ends a move still running under the box's tag, so that it does not pull against the one
    // started next.
    scene()->tweens().Stop(TweenHelper::TagOf(objects.statsDialogBox), false);
    dialogs.BringOnScreen(objects.statsDialogBox);
    modes.Raise(TitleControlMode::STATS_ACTIVE);
}

void TitleExtras::OpenSettings() {
    if (!settings.box) return;
    // Refreshed before the box comes into view, so the rows do not change in front of the player.
    settings.Refresh();
    scene()->tweens().Stop(TweenHelper::TagOf(settings.box), false);
    dialogs.BringOnScreen(settings.box);
    modes.Raise(TitleControlMode::SETTINGS_ACTIVE);
}

void TitleExtras::CloseDialog(vl::GameObject* dialog) { modes.Close(dialogs, dialog); }

void TitleExtras::SettingsRowReleased(int row) {
    // The row's position is turned into its setting first; the two numbers are not
    // interchangeable.
    settings.Toggle(SettingsDialog::RowSetting(row));
}
