// The puzzle scene's frame step: the clock, the touch ray and the hand-over to the press, drag and
// release steps; the back key by control mode; the sound channels and the change of scene.
#include "puzzle_scene/PuzzleHolder.h"

#include "core/PuzzleCatalogue.h"
#include "core/PuzzleScoring.h"

#include <cmath>

#include "core/EnumCode.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "core/Log.h"
#include "platform/Scene.h"
#include "core/Text.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/Toast.h"
#include "widgets/TweenHelper.h"
#include "widgets/SceneText.h"

PuzzleHolder::PuzzleHolder(GameState& state) : game(state), dialogs(state.handOver.shroud), effects(state.progress), settings(state.progress), victory(effects, state.progress) {}

vl::TextMesh* PuzzleHolder::TextOf(vl::GameObject* obj) { return SceneText::TextOf(obj); }

void PuzzleHolder::SetText(vl::GameObject* obj, const std::string& text) { SceneText::SetText(obj, text); }

void PuzzleHolder::GhostButton(vl::GameObject* button, bool ghostText) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->GhostButton(ghostText);
}

void PuzzleHolder::NormalButton(vl::GameObject* button) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->NormalButton();
}

void PuzzleHolder::HideShroud() {
    if (!shroud) return;
    shroud->SetActive(false);
    shroud->SetWorldPosition({0, -2, -1.9f});
}

std::string PuzzleHolder::FormatClock(float seconds) { return PuzzleScoring::TimeDisplay(seconds); }

void PuzzleHolder::Update() {
    auto& handOver = game.handOver;
    auto& engine = scene()->engine();
    Toast::TellOpenUrlFailure(*scene());
    Toast::TellStoreSetAside(*scene());
    const auto& input = engine.input();

    if (handOver.controlMode == SOLVING_PUZZLE) UpdateClock();

    globalRay = engine.ScreenPointToRay(input.touchX, input.touchY);
    globalHit = 0;

    playerActing = true;  // what changes now is the player's doing
    if (objectTypePressed == NOT_PRESSED) {
        if (input.touchDown) ProcessMouseButtonDown();
        if (input.backReleased) BackKeyStep();
        for (const vl::KeyPress& press : input.keysPressed) {
            if (objectTypePressed != NOT_PRESSED || !engine.PendingScene().empty()) break;
            KeyStep(press);
        }
        // The cursor stays on its cell while the board moves under it (a pulse, a new layout).
        if (cursor.Shown() && input.keysPressed.empty()) cursor.Show();
        // A dialog's focus follows its button as the dialog grows, and goes with a touch or the dialog.
        if (keyFocusRing && keyFocusRing->ActiveSelf()) {
            if (input.touchDown || handOver.controlMode != keyFocusMode) {
                keyFocusRing->SetActive(false);
                keyDialogFocus = -1;
            } else {
                ShowDialogFocus();
            }
        }
    } else if (input.touchDown) {
        ProcessMouseDrag();
    } else {
        ProcessMouseButtonUp();
    }
    playerActing = false;
    ShowUndoButtons();
}

void PuzzleHolder::UpdateClock() {
    const float now = scene()->Time();
    play.AddSeconds(now - lastTime);
    lastTime = now;
    toolBar.ShowClock(play.Seconds());
}

void PuzzleHolder::BackKeyStep() {
    auto& handOver = game.handOver;
    switch (handOver.controlMode) {
        case SOLVING_PUZZLE:
        case SHOWING_ANSWER:
            OpenMenuDialog();
            break;
        case VICTORY_DIALOG_ACTIVE:
            handOver.titleScreenControlMode = TitleControlMode::BROWSING_PUZZLES;
            handOver.titleScreenPreviousControlMode = TitleControlMode::BROWSING_PUZZLES;
            GoToScene("TitleScreenScene");
            break;
        case MENU_DIALOG_ACTIVE:
            CloseDialog(menuDialogBox);
            break;
        case GENERIC_DIALOG_ACTIVE:
            CloseDialog(genericDialog.box);
            break;
        case SETTINGS_DIALOG_ACTIVE:
            dialogs.SendOffScreen(settings.box);
            handOver.controlMode = handOver.previousControlMode;
            break;
        case START_DIALOG_ACTIVE:
            handOver.titleScreenControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;
            handOver.titleScreenPreviousControlMode = TitleControlMode::TITLE_SCREEN_ACTIVE;
            GoToScene("TitleScreenScene");
            break;
        default:
            vl::Log("Unknown control mode (" + std::to_string(vl::CodeOf(handOver.controlMode)) + ") when hitting back/ESCAPE");
            break;
    }
}

void PuzzleHolder::GoToScene(const std::string& sceneTitle) {
    if (shroud) {
        shroud->SetActive(true);
        shroud->SetWorldPosition({0, 0, -4.9f});
    }
    if (loadingText) loadingText->SetActive(true);
    // A puzzle the player made or was sent goes back to the maker, where it came from.
    const bool made = ReturnPuzzleType(game.catalogue, game.handOver.selectedPuzzleNum) == MADE_PUZZLE;
    scene()->engine().LoadScene(made && sceneTitle == "TitleScreenScene" ? "MakerScene" : sceneTitle);
}

namespace {

std::string Letter(char16_t c) { return vl::U16ToUtf8(c); }

}  // namespace

void PuzzleHolder::Dump(vl::Json& out) const {
    const auto& handOver = game.handOver;
    out.Set("controlMode", vl::CodeOf(handOver.controlMode));
    out.Set("previousControlMode", vl::CodeOf(handOver.previousControlMode));
    out.Set("selectedPuzzleNum", handOver.selectedPuzzleNum);
    out.Set("titleScreenControlMode", vl::CodeOf(game.handOver.titleScreenControlMode));
    out.Set("titleScreenPreviousControlMode", vl::CodeOf(game.handOver.titleScreenPreviousControlMode));
    out.Set("completionStatus", vl::CodeOf(play.Completion()));
    out.Set("numTotalLetters", board().numTotalLetters);
    out.Set("numPlacedLetters", board().numPlacedLetters);
    out.Set("numCorrectLetters", board().numCorrectLetters);
    out.Set("numTotalAnsLetters", board().numTotalAnsLetters);
    out.Set("numPlacedAnsLetters", board().numPlacedAnsLetters);
    out.Set("numCorrectAnsLetters", board().numCorrectAnsLetters);
    out.Set("accumulatedTime", play.Seconds());
    out.Set("undoSteps", static_cast<int>(play.UndoSteps()));
    out.Set("redoSteps", static_cast<int>(play.RedoSteps()));
    out.Set("lastTime", lastTime);
    out.Set("currencyLeft", game.progress.currencyLeft);
    out.Set("soundMuted", game.progress.soundMuted);
    out.Set("numRows", view.numRows);
    out.Set("numCols", view.numCols);
    out.Set("numAnsCols", view.numAnsCols);
    out.Set("genericDialogType", vl::CodeOf(genericDialogType()));
    out.Set("objectTypePressed", vl::CodeOf(objectTypePressed));
    out.Set("selectedClueType", vl::CodeOf(selectedClueType));
    out.Set("selectedClueRow", selectedClueRow);
    out.Set("selectedClueCol", selectedClueCol);
    out.Set("origSelectedClueRow", origSelectedClueRow);
    out.Set("origSelectedClueCol", origSelectedClueCol);
    out.Set("selectedClue", selectedClue ? vl::Json(selectedClue->gameObject()->Name()) : vl::Json());
    out.Set("selectedClueComplement",
            selectedClueComplement ? vl::Json(selectedClueComplement->gameObject()->Name()) : vl::Json());
    out.Set("selectedReceptacle",
            selectedReceptacle ? vl::Json(selectedReceptacle->gameObject()->Name()) : vl::Json());
    out.Set("draggingReceptacle",
            draggingReceptacle ? vl::Json(draggingReceptacle->gameObject()->Name()) : vl::Json());
    out.Set("draggingReceptacleLetter", Letter(draggingReceptacleLetter));
    auto powerups = vl::Json::Array();
    for (bool used : play.PowerupsUsed()) powerups.Push(used);
    out.Set("powerupsUsed", powerups);
    auto channels = vl::Json::Array();
    for (const vl::AudioSource* src : effects.Channels()) {
        auto ch = vl::Json::Object();
        ch.Set("clip", src->clip);
        ch.Set("playing", src->IsPlaying());
        channels.Push(ch);
    }
    out.Set("sourceArray", channels);
    out.Set("calcHeightOfTile", view.calcHeightOfTile);
    out.Set("answerLineYCutoff", view.answerLineYCutoff);

    // Piles and cells by name, so a test reads the board without walking every object.
    auto piles = vl::Json::Object();
    auto addPile = [&](const Tile* t) {
        if (!t) return;
        auto p = vl::Json::Object();
        p.Set("letter", Letter(t->tileLetter));
        p.Set("sizeOfPile", t->sizeOfPile);
        piles.Set(t->gameObject()->Name(), p);
    };
    for (const auto& row : view.rowLetterObj)
        for (const Tile* t : row) addPile(t);
    for (const auto& col : view.colLetterObj)
        for (const Tile* t : col) addPile(t);
    for (const Tile* t : view.ansClueObj) {
        if (!t) continue;
        auto p = vl::Json::Object();
        p.Set("letter", Letter(t->tileLetter));
        p.Set("sizeOfPile", t->sizeOfPile);
        p.Set("myWord", t->myWord);
        piles.Set(t->gameObject()->Name(), p);
    }
    out.Set("piles", piles);

    auto cells = vl::Json::Object();
    auto addCell = [&](const ReceptacleTile* c, const BoardCell& shown, char16_t solution, char16_t type, const Tile* mirror) {
        if (!c) return;
        auto j = vl::Json::Object();
        j.Set("letter", Letter(shown.letter));
        j.Set("solution", Letter(solution));
        j.Set("letterStatus", vl::CodeOf(shown.status));
        j.Set("ringed", c->ringed);
        j.Set("linkedWord", c->linkedWord);
        if (mirror) j.Set("mirrorTile", mirror->gameObject()->Name());
        j.Set("fixed", type == u'-');
        cells.Set(c->gameObject()->Name(), j);
    };
    for (size_t r = 0; r < view.gridObj.size(); ++r)
        for (size_t c = 0; c < view.gridObj[r].size(); ++c) addCell(view.gridObj[r][c], board().Cell(static_cast<int>(r), static_cast<int>(c)), selectedPuzzle->puzzleCharArray[r][c], selectedPuzzle->puzzleTypeArray[r][c],
                    view.ansLinkObj[r][c]);
    for (size_t k = 0; k < view.ansObj.size(); ++k) addCell(view.ansObj[k], board().AnsCell(static_cast<int>(k)), selectedPuzzle->answerCharArray[k], selectedPuzzle->answerTypeArray[k], nullptr);
    out.Set("cells", cells);
}
