/*
 * Runs the maker screen: it turns touches, keys and links into edits of the form, new puzzles and
 * changes of scene. Update notes what a touch started on and Release acts on it when the finger
 * lifts. Making a puzzle fills made_ and madeLink_ together, while playing it or opening a link
 * ends in Launch, which loads the puzzle scene. The draft in game.handOver carries the form across
 * scene loads: it is saved before leaving, and Start restores it, so the scene's objects must be
 * set before Start runs.
 */
#include "maker_scene/MakerScreen.h"

#include <algorithm>

#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/MadePuzzleList.h"
#include "core/PuzzleLink.h"
#include "core/Text.h"
#include "core/maker/OwnPuzzle.h"
#include "maker_scene/TextField.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "scene_state/GameState.h"
#include "widgets/Button.h"

namespace {

constexpr float kRayReach = 100.0f;
const vl::Color kGood{0.062745f, 0.392157f, 0.458824f, 1};
const vl::Color kBad{0.690196f, 0.164706f, 0.184314f, 1};

// Writes to the TextMesh of the button's child named "Text"; if the button, the child or the mesh
// is missing, nothing happens.
void SetCaption(vl::GameObject* button, const std::string& text) {
    if (!button) return;
    if (vl::GameObject* t = button->FindChild("Text"))
        if (auto* m = t->GetComponent<vl::TextMesh>()) {
            m->text = text;
            m->Commit();
        }
}

void SetText(vl::TextMesh* mesh, const std::string& text) {
    if (!mesh) return;
    mesh->text = text;
    mesh->Commit();
}

// Gives "not solved yet" for 0 or less, "1 star" for 1 and "3 stars" for 3.
std::string Stars(int n) {
    if (n <= 0) return "not solved yet";
    return std::to_string(n) + (n == 1 ? " star" : " stars");
}

}  // namespace

MakerScreen::MakerScreen(GameState& state, vl::Engine& engine) : game(state), engine_(engine) {}

// Any index outside the fields gives null, so callers can pass focused_ while it is -1 (no field)
// and just test the result.
TextField* MakerScreen::Field(int i) const {
    return i >= 0 && i < NUM_FIELDS && fieldObjects[i] ? fieldObjects[i]->GetComponent<TextField>() : nullptr;
}

void MakerScreen::Start() {
    // Every button gets its normal look first, because SetKind and ShowMade below fade some of
    // them again.
    for (vl::GameObject* b : {backButton, quotationTab, riddleTab, makeButton, playButton, shareButton, listButton,
                              listBackButton})
        if (Button* button = Button::Of(b)) {
            button->InitializeButton(Button::DOWNSTATE_BUTTON, vl::Color::White(), vl::Color::White(), Button::whiteFaded, true);
            button->NormalButton();
        }
    for (vl::GameObject* e : listEntries)
        if (Button* button = Button::Of(e)) {
            button->InitializeButton(Button::DOWNSTATE_BUTTON, vl::Color::White(), vl::Color::White(), Button::whiteFaded, true);
            button->NormalButton();
        }
    const SceneHandOver::MakerDraft& draft = game.handOver.makerDraft;
    if (Field(0)) Field(0)->SetText(draft.text);
    if (Field(1)) Field(1)->SetText(draft.answer);
    if (Field(2)) Field(2)->SetText(draft.title);
    // SetFocused also redraws the field, so this is what puts the restored texts, or the
    // placeholders, on screen.
    for (int i = 0; i < NUM_FIELDS; ++i)
        if (Field(i)) Field(i)->SetFocused(false);
    SetKind(draft.riddle);
    ShowMade(false);
    if (!draft.madeLink.empty()) {
        // Back from trying it: the puzzle made is still the one on the form.
        const vl::LinkResult back = vl::PuzzleLink::Decode(draft.madeLink);
        // A saved link that no longer decodes leaves made_ empty and PLAY and SHARE faded.
        if (back.puzzle) {
            made_ = back.puzzle;
            madeLink_ = draft.madeLink;
            ShowMade(true);
            Say("Your puzzle is ready. Play it again, or share it.", true);
        }
    }
    const bool relayout = engine_.InRelayout();
    // The list reopens only after a relayout; any other way into the scene starts on the form.
    ShowList(relayout && draft.listShown);
    if (relayout && draft.focusedField >= 0) {
        // The engine's text entry is still on: this scene's field takes it over.
        focused_ = -1;
        // Focus returns at once when the field is already the focused one, hence the -1 before it.
        // The call gives the engine the field's box in the new layout.
        Focus(draft.focusedField);
    }
    // These two serve one relayout only. Left set, they could reopen the list or take the focus at
    // a later relayout. They are cleared after their last use, since `draft` refers to this same
    // object.
    game.handOver.makerDraft.focusedField = -1;
    game.handOver.makerDraft.listShown = false;
    if (shroud) shroud->SetActive(false);
    if (loadingText) loadingText->SetActive(false);
    // This comes last because a good link saves the draft from the fields and loads another scene;
    // before the fields were restored, it would overwrite the draft with empty texts.
    if (engine_.HasLink()) OpenLink(engine_.TakeLink());
}

// Changes labels, placeholders and the look of the tabs, but keeps what was typed. The fields need
// Show because setting a placeholder does not redraw them.
void MakerScreen::SetKind(bool riddle) {
    riddle_ = riddle;
    SetText(fieldLabels[0], riddle ? "Your riddle" : "Your quotation (or a puzzle link)");
    SetText(fieldLabels[1], riddle ? "Its answer" : "Who said it");
    if (Field(0)) {
        Field(0)->placeholder = riddle ? "What has keys but opens no lock?" : "Type or paste a quotation";
        Field(0)->Show();
    }
    if (Field(1)) {
        Field(1)->placeholder = riddle ? "A piano" : "Name of the speaker";
        Field(1)->Show();
    }
    // The chosen kind shows in full colour, the other faded (it still takes a tap).
    if (Button* q = Button::Of(quotationTab)) riddle ? q->GhostButton(false) : q->NormalButton();
    if (Button* r = Button::Of(riddleTab)) riddle ? r->NormalButton() : r->GhostButton(false);
}

// Leaves focusedField and listShown alone; LeavingForRelayout sets those after calling this.
void MakerScreen::SaveDraft() {
    SceneHandOver::MakerDraft& d = game.handOver.makerDraft;
    d.riddle = riddle_;
    d.text = Field(0) ? Field(0)->text : "";
    d.answer = Field(1) ? Field(1)->text : "";
    d.title = Field(2) ? Field(2)->text : "";
    d.madeLink = madeLink_;
}

// The message is kept in message_ even without a mesh, so Dump can still report it.
void MakerScreen::Say(const std::string& message, bool good) {
    message_ = message;
    if (!messageText) return;
    messageText->text = message;
    messageText->color = good ? kGood : kBad;
    messageText->Commit();
}

// Changes only the look of the buttons. PlayMade and Share check made_ themselves.
void MakerScreen::ShowMade(bool made) {
    for (vl::GameObject* b : {playButton, shareButton})
        if (Button* button = Button::Of(b)) made ? button->NormalButton() : button->GhostButton(true);
}

// Moves the focus from one field to another; -1 means none and ends the engine's text entry.
// Choosing the field that already has the focus does nothing, so a second tap on it does not
// restart the entry.
void MakerScreen::Focus(int field) {
    if (focused_ == field) return;
    if (TextField* old = Field(focused_)) old->SetFocused(false);
    focused_ = field;
    TextField* f = Field(field);
    if (!f) {
        engine_.EndTextEntry();
        return;
    }
    f->SetFocused(true);
    // The field's box on the screen, where a page lays its own input element.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const vl::Vec3 c = fieldObjects[field]->WorldPosition();
    vl::Vec3 half{0.3f, 0.05f, 0};
    if (auto* box = fieldObjects[field]->GetComponent<vl::BoxCollider>()) {
        const vl::Vec3 s = fieldObjects[field]->WorldScale();
        // Half the collider's size after scaling: a box of 0.92 by 0.11 at scale 1 gives 0.46 and
        // 0.055. The values set above stand in when there is no collider.
        half = {box->size.x * s.x / 2, box->size.y * s.y / 2, 0};
    }
    // World y grows upwards, so adding half.y gives the top left corner here, and the next call
    // takes the bottom right one. Their differences become the width and height of the entry box.
    engine_.WorldToScreen({c.x - half.x, c.y + half.y, 0}, x0, y0);
    engine_.WorldToScreen({c.x + half.x, c.y - half.y, 0}, x1, y1);
    engine_.BeginTextEntry(f->text, field == 0, x0, y0, x1 - x0, y1 - y0);
}

// Uses the touch position at the time of the call, so Release can ask again where the finger
// lifted. A hidden object is never hit, which keeps the buttons of the hidden group out of reach.
bool MakerScreen::RayHits(vl::GameObject* obj) const {
    if (!obj || !obj->IsShown()) return false;
    const vl::InputState& in = engine_.input();
    const vl::Ray ray = engine_.ScreenPointToRay(in.touchX, in.touchY);
    auto* c = obj->GetComponent<vl::BoxCollider>();
    return c && c->enabled && c->Raycast(ray, kRayReach);
}

bool MakerScreen::Press(vl::GameObject* button, Pressed what, int index) {
    if (!RayHits(button)) return false;
    Button* b = Button::Of(button);
    const bool tab = what == Pressed::QUOTATION_TAB || what == Pressed::RIDDLE_TAB;
    // An inactive button refuses the press, but a tab does not: the faded tab is the very one the
    // player taps to switch kinds.
    if (b && !b->isActive && !tab) return false;
    pressed_ = what;
    pressedIndex_ = index;
    if (b && !tab) b->SelectButton();
    return true;
}

// A waiting MAKE comes first, then a new link, then typing, then touches. The early returns end
// the frame's work because making or opening a puzzle may already have asked for another scene.
void MakerScreen::Update() {
    const vl::InputState& in = engine_.input();
    if (makeNextFrame_) {
        makeNextFrame_ = false;
        MakeFromFields();
        return;
    }
    // A link given while the maker is open (a page's new "#...").
    if (engine_.HasLink()) {
        OpenLink(engine_.TakeLink());
        return;
    }
    if (TextField* f = Field(focused_)) {
        // The field takes the whole frame's input before Return is looked at, so text pasted in
        // the same frame counts in the link test below.
        f->Apply(in);
        for (const vl::KeyPress& k : in.keysPressed)
            if (k.key == vl::Key::Return || k.key == vl::Key::Tab) {
                if (focused_ == 0 && f->text.size() > 0 && vl::PuzzleLink::LooksLikeLink(f->text)) {
                    MakeFromFields();
                    return;
                }
                // Goes from field 0 to 1, from 1 to 2, and from 2 to none. The break lets one
                // frame move the focus by one field at most, even with two such keys in it.
                Focus(focused_ + 1 < NUM_FIELDS ? focused_ + 1 : -1);
                break;
            }
    }
    // touching_ marks a touch in progress, so only its first frame picks a target; sliding onto
    // another button does not change it. The back key is not read during a touch.
    if (!touching_) {
        if (in.touchDown) {
            touching_ = true;
            pressed_ = Pressed::NOTHING;
            pressedIndex_ = -1;
            if (mode_ == Mode::FORM) {
                // The chain stops at the first hit, so its order decides between overlapping
                // objects, and fields are tried only when no button was hit.
                Press(backButton, Pressed::BACK) || Press(quotationTab, Pressed::QUOTATION_TAB) ||
                    Press(riddleTab, Pressed::RIDDLE_TAB) || Press(makeButton, Pressed::MAKE) ||
                    Press(playButton, Pressed::PLAY) || Press(shareButton, Pressed::SHARE) ||
                    Press(listButton, Pressed::LIST);
                for (int i = 0; i < NUM_FIELDS && pressed_ == Pressed::NOTHING; ++i)
                    Press(fieldObjects[i], Pressed::FIELD, i);
            } else {
                // While the list is open the shared back button also counts as LIST_BACK, so it
                // returns to the form and not to the title screen.
                Press(listBackButton, Pressed::LIST_BACK) || Press(backButton, Pressed::LIST_BACK);
                for (int i = 0; i < MAX_LISTED && pressed_ == Pressed::NOTHING; ++i)
                    Press(listEntries[i], Pressed::LIST_ENTRY, i);
            }
        } else if (in.backReleased) {
            Back();
        }
    } else if (!in.touchDown) {
        touching_ = false;
        Release();
    }
}

void MakerScreen::Release() {
    const Pressed what = pressed_;
    const int index = pressedIndex_;
    pressed_ = Pressed::NOTHING;
    pressedIndex_ = -1;
    auto releasedOn = [&](vl::GameObject* obj) {
        // The pressed look is undone before the hit test, so a button also recovers when the
        // finger lifts elsewhere. Tabs are left out because Press never selects them and SetKind
        // sets their look.
        if (Button* b = Button::Of(obj); b && what != Pressed::QUOTATION_TAB && what != Pressed::RIDDLE_TAB) b->UnSelectButton();
        return RayHits(obj);
    };
    switch (what) {
        // A touch that began on nothing takes the focus away from the field.
        case Pressed::NOTHING: Focus(-1); break;
        case Pressed::BACK:
            if (releasedOn(backButton)) Back();
            break;
        case Pressed::QUOTATION_TAB:
            if (releasedOn(quotationTab)) SetKind(false);
            break;
        case Pressed::RIDDLE_TAB:
            if (releasedOn(riddleTab)) SetKind(true);
            break;
        case Pressed::FIELD:
            if (releasedOn(fieldObjects[index])) Focus(index);
            break;
        case Pressed::MAKE:
            if (releasedOn(makeButton)) {
                // The proof takes a blink for most texts and a good part of a second for the
                // hardest: the screen says so first, and the work runs in the next frame.
                Say("Making your puzzle and proving it has one answer...", true);
                makeNextFrame_ = true;
            }
            break;
        case Pressed::PLAY:
            if (releasedOn(playButton)) PlayMade();
            break;
        case Pressed::SHARE:
            if (releasedOn(shareButton)) Share();
            break;
        case Pressed::LIST:
            if (releasedOn(listButton)) ShowList(true);
            break;
        case Pressed::LIST_BACK:
            if (releasedOn(listBackButton) || releasedOn(backButton)) ShowList(false);
            break;
        case Pressed::LIST_ENTRY:
            if (releasedOn(listEntries[index]) && static_cast<size_t>(index) < listedLinks_.size())
                OpenLink(listedLinks_[static_cast<size_t>(index)]);
            break;
    }
    // Any button press ends typing, even if it was released elsewhere. FIELD is left out, or the
    // focus just given would be lost at once.
    if (what != Pressed::FIELD && what != Pressed::NOTHING) Focus(-1);
}

// Closes the list first if it is open. On the way to the title screen the draft is saved before
// the load, so Start can bring the typed texts back.
void MakerScreen::Back() {
    if (mode_ == Mode::LIST) {
        ShowList(false);
        return;
    }
    Focus(-1);
    SaveDraft();
    if (shroud) shroud->SetActive(true);
    if (loadingText) loadingText->SetActive(true);
    game.handOver.titleScreenControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;
    engine_.LoadScene("TitleScreenScene");
}

void MakerScreen::MakeFromFields() {
    Focus(-1);
    const std::string text = Field(0) ? Field(0)->text : "";
    // A link in the first field is opened whichever kind is chosen, and the other fields are then
    // ignored.
    if (vl::PuzzleLink::LooksLikeLink(text)) {
        OpenLink(text);
        return;
    }
    vl::maker::OwnPuzzleRequest request;
    request.riddle = riddle_;
    request.text = text;
    request.answer = Field(1) ? Field(1)->text : "";
    request.title = Field(2) ? Field(2)->text : "";
    const vl::maker::OwnPuzzleResult r = vl::maker::OwnPuzzle::Make(request);
    // The earlier puzzle is dropped before the result is known, so after a failure PLAY cannot
    // start a puzzle that no longer matches the form.
    made_.reset();
    madeLink_.clear();
    if (!r.Made()) {
        ShowMade(false);
        Say(r.message, false);
        SaveDraft();
        return;
    }
    made_ = r.line;
    madeLink_ = vl::PuzzleLink::Encode(r.line);
    MadePuzzleList::Remember(game.progress, madeLink_, 0);
    StoreAllUnsavedKeys(game.progress);
    // A column takes up two characters of a row, so a first row of size 24 means 12 columns. This
    // reads rows[0] and so relies on a made puzzle having at least one row.
    const int rows = static_cast<int>(r.line.rows.size()), cols = static_cast<int>(r.line.rows[0].size() / 2);
    std::string said = "Made \"" + vl::U16ToUtf8(r.line.title) + "\": " + std::to_string(rows) + " rows of " +
                       std::to_string(cols) + ", with one filling";
    // With 2 revealed letters and 4 rows of 12 the message ends "4 rows of 12, with one filling
    // once 2 letters are shown. Play it or share it."
    if (r.revealed > 0)
        said += " once " + std::to_string(r.revealed) + (r.revealed == 1 ? " letter is" : " letters are") + " shown";
    Say(said + ". Play it or share it.", true);
    ShowMade(true);
    SaveDraft();
}

bool MakerScreen::OpenLink(const std::string& link) {
    const vl::LinkResult r = vl::PuzzleLink::Decode(link);
    if (!r.puzzle) {
        vl::Log("Maker: a link was refused: " + r.message);
        // The message line belongs to the form, so the list has to close before the reason can be
        // seen.
        ShowList(false);
        Say(r.message, false);
        return false;
    }
    // Kept as its own canonical link, so the same puzzle is one entry however it was written.
    const std::string canonical = vl::PuzzleLink::Encode(*r.puzzle);
    MadePuzzleList::Remember(game.progress, canonical, 0);
    StoreAllUnsavedKeys(game.progress);
    // made_ and madeLink_ are not touched, so a puzzle made earlier is still on the form when the
    // player comes back.
    Launch(*r.puzzle, canonical);
    return true;
}

void MakerScreen::PlayMade() {
    if (made_) Launch(*made_, madeLink_);
}

// Both ways to start a puzzle end here. The draft is saved before the scene is loaded, and Place
// supplies the number under which the puzzle is handed over.
void MakerScreen::Launch(const PuzzleLine& line, const std::string& link) {
    Focus(-1);
    SaveDraft();
    SceneHandOver& handOver = game.handOver;
    handOver.selectedPuzzleNum = MadePuzzleList::Place(game.catalogue, game.progress, line, link);
    handOver.controlMode = handOver.previousControlMode = PuzzleControlMode::SOLVING_PUZZLE;
    if (shroud) shroud->SetActive(true);
    if (loadingText) loadingText->SetActive(true);
    engine_.LoadScene("PuzzleScene");
}

void MakerScreen::Share() {
    if (!made_) return;
    const std::string page = engine_.PageAddress();
    // The page's own address is used when there is one, else the web address from the engine's
    // options.
    const std::string address = vl::PuzzleLink::Address(page.empty() ? engine_.options().webAddress : page, *made_);
    switch (engine_.Share(address)) {
        case vl::ShareOutcome::Copied: Say("The link is on the clipboard: send it to a friend.", true); break;
        case vl::ShareOutcome::Shared:
        case vl::ShareOutcome::Logged: Say("Shared! Your friend opens the link to play.", true); break;
        case vl::ShareOutcome::Failed: Say("Could not share the link, sorry.", false); break;
    }
}

void MakerScreen::ShowList(bool shown) {
    mode_ = shown ? Mode::LIST : Mode::FORM;
    if (shown) Focus(-1);
    if (formObject) formObject->SetActive(!shown);
    if (listObject) listObject->SetActive(shown);
    // Closing stops here, so listedLinks_ keeps its last contents until the list is opened again.
    if (!shown) return;
    listedLinks_.clear();
    for (const MadePuzzleEntry& e : MadePuzzleList::Read(game.progress)) {
        if (listedLinks_.size() == static_cast<size_t>(MAX_LISTED)) break;
        const vl::LinkResult r = vl::PuzzleLink::Decode(e.link);
        // A stored link that does not decode is skipped without using up a row. Button i and
        // listedLinks_[i] therefore stay in step, which Release relies on when a row is tapped.
        if (!r.puzzle) continue;
        const size_t i = listedLinks_.size();
        listedLinks_.push_back(e.link);
        SetCaption(listEntries[i], vl::U16ToUtf8(r.puzzle->title) + " (" + Stars(e.stars) + ")");
    }
    for (size_t i = 0; i < static_cast<size_t>(MAX_LISTED); ++i)
        if (listEntries[i]) listEntries[i]->SetActive(i < listedLinks_.size());
    if (listEmptyText) listEmptyText->gameObject()->SetActive(listedLinks_.empty());
}

void MakerScreen::LeavingForRelayout() {
    SaveDraft();
    // The focus is recorded but not taken away, since Focus(-1) would end the engine's text entry,
    // which Start takes over in the new layout.
    game.handOver.makerDraft.focusedField = focused_;
    game.handOver.makerDraft.listShown = mode_ == Mode::LIST;
}

void MakerScreen::Dump(vl::Json& out) const {
    // Written as a number, 0 for the form and 1 for the list, so renumbering Mode changes the
    // dump.
    out.Set("mode", static_cast<int>(mode_));
    out.Set("riddle", riddle_);
    out.Set("focusedField", focused_);
    out.Set("textEntry", engine_.TextEntryActive());
    out.Set("message", message_);
    out.Set("madeLink", madeLink_);
    vl::Json fields = vl::Json::Array();
    for (int i = 0; i < NUM_FIELDS; ++i) fields.Push(Field(i) ? Field(i)->text : std::string());
    out.Set("fields", fields);
    vl::Json listed = vl::Json::Array();
    for (const std::string& l : listedLinks_) listed.Push(l);
    out.Set("listed", listed);
}
