#pragma once
// MakerScreen: the controller of "MakerScene", where the player makes a puzzle of their own. They
// choose a quotation or a riddle, type it, who said it (or its answer) and a title if they like,
// and MAKE lays it out and proves it has one filling, or says plainly what to change. A made
// puzzle can be tried at once (PLAY) and sent as a link (SHARE: the web build's address with
// the puzzle in its fragment, to the share sheet or the clipboard). A puzzle link pasted into the
// quotation field, given with `--open` or opened in the web build is decoded and, when sound,
// started straight away; a bad link is said on screen. MY PUZZLES lists the puzzles made and
// received on this device with their stars, to open again. Such puzzles earn no coins.
//
// Touches: a press on a button or a field, acted on at the release over the same object, as
// everywhere in the game. A field takes the keyboard from the tap that focuses it until another
// field, a button or the back key takes the focus away; Return moves to the next field. The back
// key leaves the list for the form, and the form for the title screen.
#include <optional>
#include <string>
#include <vector>

#include "core/CatalogueLine.h"
#include "platform/SceneController.h"

namespace vl {
class Engine;
class GameObject;
class TextMesh;
}  // namespace vl
class GameState;
class TextField;

class MakerScreen : public vl::SceneController {
public:
    static constexpr int MAX_LISTED = 6;
    static constexpr int NUM_FIELDS = 3;

    // What the touch in progress started on.
    enum class Pressed {
        NOTHING = 0,
        BACK = 1,
        QUOTATION_TAB = 2,
        RIDDLE_TAB = 3,
        FIELD = 4,  // pressedIndex: which field
        MAKE = 5,
        PLAY = 6,
        SHARE = 7,
        LIST = 8,
        LIST_ENTRY = 9,  // pressedIndex: which entry
        LIST_BACK = 10,
    };
    enum class Mode { FORM = 0, LIST = 1 };

    MakerScreen(GameState& state, vl::Engine& engine);

    // Scene objects (set by the authoring code).
    vl::GameObject* backButton = nullptr;
    vl::GameObject* quotationTab = nullptr;
    vl::GameObject* riddleTab = nullptr;
    vl::GameObject* fieldObjects[NUM_FIELDS] = {};  // quotation/riddle, speaker/answer, title
    vl::TextMesh* fieldLabels[NUM_FIELDS] = {};
    vl::GameObject* makeButton = nullptr;
    vl::GameObject* playButton = nullptr;
    vl::GameObject* shareButton = nullptr;
    vl::GameObject* listButton = nullptr;
    vl::TextMesh* messageText = nullptr;
    vl::GameObject* formObject = nullptr;
    vl::GameObject* listObject = nullptr;
    vl::GameObject* listBackButton = nullptr;
    vl::GameObject* listEntries[MAX_LISTED] = {};
    vl::TextMesh* listEmptyText = nullptr;
    vl::GameObject* shroud = nullptr;
    vl::GameObject* loadingText = nullptr;

    void Start() override;
    void Update() override;
    void Dump(vl::Json& out) const override;
    // A new screen size (a phone turned, its keyboard resizing the page): the typing, the made
    // puzzle, the list and the field being typed in go on in the scene authored for it.
    void LeavingForRelayout() override;

    // What the buttons do, also for tests.
    void MakeFromFields();
    // Decodes a link; starts its puzzle when sound, else says why. True when it started.
    bool OpenLink(const std::string& link);
    void PlayMade();
    void Share();
    void ShowList(bool shown);

private:
    TextField* Field(int i) const;
    void Focus(int field);
    void SetKind(bool riddle);
    void SaveDraft();
    void Say(const std::string& message, bool good);
    void ShowMade(bool made);
    void Launch(const PuzzleLine& line, const std::string& link);
    bool RayHits(vl::GameObject* obj) const;
    bool Press(vl::GameObject* button, Pressed what, int index = -1);
    void Release();
    void Back();

    GameState& game;
    vl::Engine& engine_;
    Pressed pressed_ = Pressed::NOTHING;
    int pressedIndex_ = -1;
    bool touching_ = false;
    int focused_ = -1;
    bool riddle_ = false;
    Mode mode_ = Mode::FORM;
    std::optional<PuzzleLine> made_;
    std::string madeLink_;
    std::vector<std::string> listedLinks_;
    std::string message_;
    bool makeNextFrame_ = false;  // MAKE was released: its work runs once its message is drawn
};
