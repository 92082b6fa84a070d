#pragma once
// TitleSceneObjects: the objects of "TitleScreenScene" outside the browser -- the title screen with
// its daily-puzzle card and buttons, the credits on the logo, the coin display, the what's-new and
// statistics dialogs, the keyboard's focus ring, the shroud and the loading caption. Set by the
// scene's authoring code; the controller holds them and lends them to its parts, which only read
// the references (the objects themselves they may show, move and fill).
namespace vl {
class AnimatedSprite;
class GameObject;
class TextMesh;
}  // namespace vl

struct TitleSceneObjects {
    // Title screen.
    vl::GameObject* titleScreenObject = nullptr;
    vl::GameObject* rootLogoObject = nullptr;
    vl::GameObject* creditsObject = nullptr;
    vl::GameObject* puzzleOfTheDayButton = nullptr;
    vl::TextMesh* puzzleOfTheDayHeader = nullptr;
    vl::TextMesh* puzzleOfTheDayTitle = nullptr;
    vl::AnimatedSprite* puzzleOfTheDayStars = nullptr;
    vl::AnimatedSprite* puzzleOfTheDayDifficulty = nullptr;
    vl::GameObject* browseButton = nullptr;
    vl::GameObject* makePuzzleButton = nullptr;
    vl::GameObject* helpButton = nullptr;
    vl::GameObject* aboutUsButton = nullptr;
    vl::GameObject* searchForQuotesButton = nullptr;
    vl::GameObject* eMailUsButton = nullptr;
    vl::GameObject* titleSoundOnButton = nullptr;
    vl::GameObject* titleSoundOffButton = nullptr;
    vl::GameObject* resetScoresButton = nullptr;
    vl::GameObject* statsButton = nullptr;
    vl::GameObject* settingsButton = nullptr;
    vl::TextMesh* versionInfoTextMesh = nullptr;
    // The coin display, on the title screen and in the browser's header alike.
    vl::GameObject* tabCurrencyButton = nullptr;
    vl::TextMesh* currencyText = nullptr;

    // Dialogs.
    vl::GameObject* whatsNewDialogBox = nullptr;
    vl::GameObject* whatsNewOKButton = nullptr;
    vl::AnimatedSprite* whatsNewRibbon = nullptr;
    // Statistics: the figures' texts are children of the dialog, found by name when it opens.
    vl::GameObject* statsDialogBox = nullptr;
    vl::GameObject* statsCloseButton = nullptr;
    // The outline around the object the keyboard's focus is on; hidden until a key moves it.
    vl::GameObject* keyFocusRing = nullptr;

    vl::GameObject* shroud = nullptr;
    vl::GameObject* loadingText = nullptr;
};
