// TitleScreen: the generic dialog with its quit and reset prompts, the daily-puzzle button, the
// credits, the two outside links and the what's-new dialog.
#include <cctype>
#include <string>

#include "core/AppStartup.h"
#include "core/PuzzleData.h"
#include "scene_state/GameState.h"
#include "core/QuoteSearchPage.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "title_scene/TitleScreen.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"
#include "widgets/TweenHelper.h"

namespace {

using SceneText::SetText;

const char* const kWelcomeText =
    "Come back to the app every day for\na free daily puzzle! Also, be sure\nto try the 10 free puzzles in the\n"
    "starter pack (tap BROWSE PUZZLES\nfrom the title screen to find them).";

// What changed in this version, for players who upgrade from an earlier one. The last month of
// daily puzzles comes from the catalogue that ships, so the note never promises more or less than
// the files hold; the month is named in English like the rest of the text, whatever the locale.
std::string WhatsNewText(const CatalogueState& cat) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    std::string daily;
    if (cat.numPuzzlesOfTheDay > 0) {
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

}  // namespace

void TitleScreen::CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                                    const std::string& button1Text, const std::string& button2Text, GenericDialogType dialogType,
                                    bool enableCheckBox) {
    SceneHandOver& handOver = game.handOver;
    handOver.titleScreenPreviousControlMode = handOver.titleScreenControlMode;
    handOver.titleScreenControlMode = GENERIC_DIALOG_ACTIVE;
    genericDialog.Show(dialogs, titleText, dialogText, button1Text, button2Text, dialogType, enableCheckBox);
}

void TitleScreen::GenericButton1Released() {
    SceneHandOver& handOver = game.handOver;
    dialogs.SendOffScreen(genericDialog.box);
    handOver.titleScreenControlMode = handOver.titleScreenPreviousControlMode;
}

void TitleScreen::GenericButton2Released() {
    SceneHandOver& handOver = game.handOver;
    switch (genericDialogType()) {
        case GENERIC_QUIT_APP_PROMPT:
            // No further frames are handled; the engine's quit saves the key store first.
            quitting = true;
            scene()->engine().Quit();
            break;
        case GENERIC_PUZZLE_RESET_PROMPT:
            ResetAllPOTDScores();
            dialogs.SendOffScreen(genericDialog.box);
            break;
        default:
            vl::Log("Unknown genericDialogType stored when hitting button 2 on generic dialog box!");
            break;
    }
    handOver.titleScreenControlMode = handOver.titleScreenPreviousControlMode;
}

void TitleScreen::UpdatePOTDDisplay() {
    const int id = game.progress.todaysPuzzleID;
    const auto& puzzles = game.catalogue.puzzles;
    const bool none = id < 0 || id >= static_cast<int>(puzzles.size());
    // The card's play badge promises a puzzle: it goes when there is none to play.
    if (puzzleOfTheDayButton)
        if (vl::GameObject* badge = puzzleOfTheDayButton->FindChild("PlayBadge")) badge->SetActive(!none);
    if (none) {
        if (puzzleOfTheDayDifficulty) puzzleOfTheDayDifficulty->gameObject()->SetActive(false);
        SetText(puzzleOfTheDayHeader, "CONGRATULATIONS!");
        SetText(puzzleOfTheDayTitle, "You've solved all of\nthe daily puzzles!");
        if (puzzleOfTheDayStars) puzzleOfTheDayStars->Play("0");
        if (resetScoresButton) resetScoresButton->SetActive(true);
        return;
    }
    const PuzzleData& p = puzzles[id];
    if (puzzleOfTheDayDifficulty) {
        puzzleOfTheDayDifficulty->gameObject()->SetActive(true);
        puzzleOfTheDayDifficulty->Play(p.puzzleDiff - 1);
        static const char* const names[] = {"EASY", "MEDIUM", "HARD"};
        if (vl::GameObject* label = puzzleOfTheDayDifficulty->gameObject()->FindChild("DifficultyText"))
            if (p.puzzleDiff >= 1 && p.puzzleDiff <= 3) SetText(label->GetComponent<vl::TextMesh>(), names[p.puzzleDiff - 1]);
    }
    SetText(puzzleOfTheDayHeader, "FREE Puzzle of the Day");
    SetText(puzzleOfTheDayTitle, Upper(vl::U16ToUtf8(p.puzzleTitle)));
    if (puzzleOfTheDayStars) puzzleOfTheDayStars->Play(std::to_string(p.score));
    if (resetScoresButton) resetScoresButton->SetActive(false);
}

void TitleScreen::SwitchToCredits() {
    if (rootLogoObject) rootLogoObject->localPosition = {0, 0.57f, 0};
    if (creditsObject) creditsObject->SetActive(true);
    if (titleScreenObject) titleScreenObject->SetActive(false);
    if (puzzleBrowserObject) puzzleBrowserObject->localPosition = {-10, 0, 0};
    if (tabCurrencyButton) tabCurrencyButton->SetActive(false);
    game.handOver.titleScreenControlMode = CREDITS_ACTIVE;

    if (!rootLogoObject) return;
    vl::Tween& t = scene()->tweens().MoveLocalTo(rootLogoObject, rootLogoObject->localPosition, {0, creditsEndY, 0}, creditsScrollSeconds,
                                                 vl::Ease::Linear);
    t.delay = 1.0f;
    t.tag = "scrollTween";
    // The credits are read as they pass: even with reduced motion they scroll at their slow,
    // steady pace rather than jump to their end.
    t.motion = false;
    t.duration = creditsScrollSeconds;
}

void TitleScreen::DismissCredits() {
    scene()->tweens().Stop("scrollTween", false);
    SwitchToTitleScreen();
    game.handOver.titleScreenControlMode = TITLE_SCREEN_ACTIVE;
    if (tabCurrencyButton) tabCurrencyButton->SetActive(true);
}

std::string TitleScreen::QuoteSearchLink() const {
    return QuoteSearchPage::Page(scene()->engine().options().quoteSearchHost);
}

std::string TitleScreen::FeedbackMailLink() const {
    return "mailto:" + scene()->engine().options().feedbackAddress + "?subject=Versilo%20(" +
           vl::EscapeUrl(AppStartup::VersionNumber()) + "%20" + vl::EscapeUrl(game.progress.versionPlatform) +
           ")%20App%20Feedback";
}

void TitleScreen::OpenQuoteSearch() { scene()->engine().OpenUrl(QuoteSearchLink()); }

void TitleScreen::OpenFeedbackMail() { scene()->engine().OpenUrl(FeedbackMailLink()); }

void TitleScreen::ApplyWhatsNewContents() {
    if (!whatsNewDialogBox) return;
    const bool welcome = game.progress.whatsNewIsWelcome;
    if (whatsNewRibbon) {
        whatsNewRibbon->Play(welcome ? "Welcome" : "WhatsNew");
        if (vl::GameObject* caption = whatsNewRibbon->gameObject()->FindChild("RibbonText"))
            SetText(caption->GetComponent<vl::TextMesh>(), welcome ? "WELCOME!" : "WHAT'S NEW");
    }
    if (vl::GameObject* text = whatsNewDialogBox->FindChild("DialogText"))
        SetText(text->GetComponent<vl::TextMesh>(), welcome ? std::string(kWelcomeText) : WhatsNewText(game.catalogue));
}
