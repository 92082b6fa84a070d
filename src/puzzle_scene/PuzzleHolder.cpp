#include "puzzle_scene/PuzzleHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/CoinBalance.h"
#include "core/DailyPuzzleCalendar.h"
#include "core/EnumCode.h"
#include "core/KeyStoreAccess.h"
#include "core/Log.h"
#include "core/PlayerStats.h"
#include "core/PlayerStatsKeys.h"
#include "core/PuzzleCatalogue.h"
#include "core/PuzzleData.h"
#include "core/PuzzleScoring.h"
#include "core/PuzzleStatus.h"
#include "core/QuoteSearchPage.h"
#include "core/SaveRecord.h"
#include "core/ScoreKeys.h"
#include "core/SolveRecord.h"
#include "core/Text.h"
#include "platform/AnimatedSprite.h"
#include "platform/AudioSource.h"
#include "platform/Backend.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/Tweener.h"
#include "puzzle_scene/Arrow.h"
#include "puzzle_scene/Star.h"
#include "scene_state/GameState.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"
#include "widgets/Toast.h"
#include "widgets/TweenHelper.h"

// The puzzle scene's frame step: the clock, the touch ray and the hand-over to the press, drag and
// release steps; the back key by control mode; the change of scene; the dump tests read.

PuzzleHolder::PuzzleHolder(GameState& state)
    : game(state),
      dialogs(state.handOver.shroud),
      modes(state.handOver.controlMode, state.handOver.previousControlMode),
      effects(state.progress), settings(state.progress), victory(effects, state.progress), sharing(state.catalogue, state.progress) {}

vl::TextMesh* PuzzleHolder::TextOf(vl::GameObject* obj) { return SceneText::TextOf(obj); }

void PuzzleHolder::SetText(vl::GameObject* obj, const std::string& text) { SceneText::SetText(obj, text); }

// A null object, or one without a Button component, is ignored; NormalButton follows the same
// rule.
void PuzzleHolder::GhostButton(vl::GameObject* button, bool ghostText) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->GhostButton(ghostText);
}

void PuzzleHolder::NormalButton(vl::GameObject* button) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->NormalButton();
}

// Undoes what GoToScene does to the shroud: it is both switched off and moved away from the
// centre.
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
        if (keyFocus.ring && keyFocus.ring->ActiveSelf()) {
            if (input.touchDown || handOver.controlMode != keyFocus.mode) {
                keyFocus.Hide();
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
            CloseDialog(menuDialog.box);
            break;
        case GENERIC_DIALOG_ACTIVE:
            CloseDialog(genericDialog.box);
            break;
        case SETTINGS_DIALOG_ACTIVE:
            modes.Close(dialogs, settings.box);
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
    out.Set("selectedClueType", vl::CodeOf(targeting.selectedClueType));
    out.Set("selectedClueRow", targeting.selectedClueRow);
    out.Set("selectedClueCol", targeting.selectedClueCol);
    out.Set("origSelectedClueRow", targeting.origSelectedClueRow);
    out.Set("origSelectedClueCol", targeting.origSelectedClueCol);
    out.Set("selectedClue", targeting.selectedClue ? vl::Json(targeting.selectedClue->gameObject()->Name()) : vl::Json());
    out.Set("selectedClueComplement",
            targeting.selectedClueComplement ? vl::Json(targeting.selectedClueComplement->gameObject()->Name()) : vl::Json());
    out.Set("selectedReceptacle",
            targeting.selectedReceptacle ? vl::Json(targeting.selectedReceptacle->gameObject()->Name()) : vl::Json());
    out.Set("draggingReceptacle",
            targeting.draggingReceptacle ? vl::Json(targeting.draggingReceptacle->gameObject()->Name()) : vl::Json());
    out.Set("draggingReceptacleLetter", Letter(targeting.draggingReceptacleLetter));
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

// Touch input of the puzzle scene: the press decides what the touch started on, the drag aims the
// letter, the release moves letters or runs the button's action. Letters change only on release.

namespace {

using SceneText::PosOf;

}  // namespace

bool PuzzleHolder::RayHits(const vl::GameObject* obj) { return BoardTargeting::RayHits(obj, globalRay); }

void PuzzleHolder::ResetTouchState() {
    objectTypePressed = NOT_PRESSED;
    targeting.Reset();
    HideDraggedTile();
}

bool PuzzleHolder::CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit) {
    if (!buttonObject) return false;
    auto* b = buttonObject->GetComponent<Button>();
    if (!b || !b->isActive || !RayHits(buttonObject)) return false;
    objectTypePressed = stateToSetIfHit;
    b->SelectButton();
    return true;
}

bool PuzzleHolder::ReleasedOnButton(vl::GameObject* buttonObject) {
    if (!buttonObject) return false;
    if (auto* b = buttonObject->GetComponent<Button>()) b->UnSelectButton();
    return RayHits(buttonObject);
}

vl::GameObject* PuzzleHolder::ButtonForCode(ObjectType code) const {
    switch (code) {
        case AUTO_COMPLETE_BUTTON: return toolBar.autoCompleteButton;
        case MAIN_MENU_BUTTON: return toolBar.mainMenuButton;
        case UNDO_BUTTON: return toolBar.undoButton;
        case REDO_BUTTON: return toolBar.redoButton;
        case HINT_BUTTON: return toolBar.hintButton;
        case INSPECTOR_BUTTON: return toolBar.inspectorButton;
        case VICTORY_TITLE_BUTTON: return victoryDialogTitleButton;
        case VICTORY_ONLINE_QUOTE_BUTTON: return victoryDialogOnlineQuoteButton;
        case VICTORY_REREAD_QUOTE_BUTTON: return victoryDialogReReadQuoteButton;
        case MENU_RETURN_BUTTON: return menuDialog.returnButton;
        case MENU_TITLE_BUTTON: return menuDialog.titleButton;
        case MENU_HELP_BUTTON: return menuDialog.helpButton;
        case MENU_RESET_BUTTON: return menuDialog.resetButton;
        case MENU_SOUND_ON_BUTTON: return menuDialog.soundOnButton;
        case MENU_SOUND_OFF_BUTTON: return menuDialog.soundOffButton;
        case GENERIC_BUTTON_1: return genericDialog.button1;
        case GENERIC_BUTTON_2: return genericDialog.button2;
        case START_PUZZLE_BUTTON: return startDialog.startPuzzleButton;
        case SHOW_ANSWER_BUTTON: return startDialog.showAnswerButton;
        case VICTORY_SHARE_BUTTON: return shareButton;
        case MENU_SETTINGS_BUTTON: return menuDialog.settingsButton;
        case SETTINGS_ROW_BUTTON:
        case SETTINGS_ROW_2_BUTTON:
        case SETTINGS_ROW_3_BUTTON:
        case SETTINGS_ROW_4_BUTTON:
        case SETTINGS_ROW_5_BUTTON: return settings.rows[static_cast<size_t>(SettingsRowOf(code))];
        case SETTINGS_DONE_BUTTON: return settings.doneButton;
        default: return nullptr;
    }
}

void PuzzleHolder::ProcessMouseButtonDown() {
    // A touch starts from rest: whatever the last touch or a power-up left in the selection fields
    // (the hint leaves its target there) must never act as this touch's target.
    ResetTouchState();
    objectTypePressed = NOTHING;
    const ControlMode mode = game.handOver.controlMode;
    switch (mode) {
        case SOLVING_PUZZLE:
            CheckForButtonHit(toolBar.mainMenuButton, MAIN_MENU_BUTTON);
            CheckForButtonHit(toolBar.undoButton, UNDO_BUTTON);
            CheckForButtonHit(toolBar.redoButton, REDO_BUTTON);
            CheckForButtonHit(toolBar.hintButton, HINT_BUTTON);
            CheckForButtonHit(toolBar.inspectorButton, INSPECTOR_BUTTON);
            CheckForButtonHit(toolBar.autoCompleteButton, AUTO_COMPLETE_BUTTON);
            if (play.Completion() == QUOTE_COMPLETE) {
                if (RayHits(view.ansBackground)) ScanForTappedAnswerComponent();
            } else {
                if (RayHits(view.gridBackground)) ScanForTappedReceptacle();
                if (objectTypePressed != RECEPTACLE && RayHits(view.rowBackground)) ScanForTappedRowClue();
                if (objectTypePressed != RECEPTACLE && objectTypePressed != CLUE && RayHits(view.colBackground))
                    ScanForTappedColClue();
            }
            break;
        case VICTORY_DIALOG_ACTIVE:
            CheckForButtonHit(victoryDialogTitleButton, VICTORY_TITLE_BUTTON);
            CheckForButtonHit(victoryDialogOnlineQuoteButton, VICTORY_ONLINE_QUOTE_BUTTON);
            CheckForButtonHit(victoryDialogReReadQuoteButton, VICTORY_REREAD_QUOTE_BUTTON);
            CheckForButtonHit(shareButton, VICTORY_SHARE_BUTTON);
            break;
        case MENU_DIALOG_ACTIVE:
            CheckForButtonHit(menuDialog.returnButton, MENU_RETURN_BUTTON);
            CheckForButtonHit(menuDialog.titleButton, MENU_TITLE_BUTTON);
            CheckForButtonHit(menuDialog.helpButton, MENU_HELP_BUTTON);
            CheckForButtonHit(menuDialog.resetButton, MENU_RESET_BUTTON);
            CheckForButtonHit(menuDialog.soundOnButton, MENU_SOUND_ON_BUTTON);
            CheckForButtonHit(menuDialog.soundOffButton, MENU_SOUND_OFF_BUTTON);
            CheckForButtonHit(menuDialog.settingsButton, MENU_SETTINGS_BUTTON);
            break;
        case SETTINGS_DIALOG_ACTIVE:
            settings.ForEachButton(SETTINGS_ROW_BUTTON, SETTINGS_DONE_BUTTON,
                                   [&](vl::GameObject* button, ObjectType code) { CheckForButtonHit(button, code); });
            break;
        case GENERIC_DIALOG_ACTIVE:
            CheckForButtonHit(genericDialog.button1, GENERIC_BUTTON_1);
            CheckForButtonHit(genericDialog.button2, GENERIC_BUTTON_2);
            if (genericDialog.checkBox && genericDialog.checkBox->IsShown() && RayHits(genericDialog.checkBox))
                objectTypePressed = GENERIC_CHECKBOX;
            break;
        case START_DIALOG_ACTIVE:
            CheckForButtonHit(startDialog.showAnswerButton, SHOW_ANSWER_BUTTON);
            CheckForButtonHit(startDialog.startPuzzleButton, START_PUZZLE_BUTTON);
            break;
        case SHOWING_ANSWER:
            CheckForButtonHit(toolBar.mainMenuButton, MAIN_MENU_BUTTON);
            break;
        default:
            vl::Log("Unknown control mode (" + std::to_string(vl::CodeOf(mode)) + ") in ProcessMouseButtonDown()");
            break;
    }
}

void PuzzleHolder::AimArrows(vl::Vec3 from, Arrow::Direction direction) {
    targeting.AimArrows(*arrowMain, *arrowComp, from, direction, globalRay);
}

Arrow::Direction PuzzleHolder::PileArrowFrom(PlacedFrom piles, vl::Vec3 from, vl::Vec3 to) const {
    return targeting.PileArrowFrom(piles, from, to);
}

void PuzzleHolder::ProcessMouseDrag() {
    const vl::Vec3 touch = TouchPoint();
    switch (objectTypePressed) {
        case CLUE: {
            ScanForNearestReceptacle();
            const vl::Vec3 from = PosOf(targeting.selectedClue);
            AimArrows(from, PileArrowFrom(targeting.selectedClueType, from, targeting.selectedReceptacle ? PosOf(targeting.selectedReceptacle) : touch));
            ShowDraggedTile(targeting.selectedClue->tileLetter);
            break;
        }
        case RECEPTACLE: {
            const vl::Vec3 origin = PosOf(targeting.draggingReceptacle);
            float dx = touch.x - origin.x, dy = touch.y - origin.y;
            if (std::fabs(dx) < dragDeadZone) dx = 0;
            if (std::fabs(dy) < dragDeadZone) dy = 0;
            if (dx == 0 && dy == 0) break;
            targeting.selectedClueRow = targeting.origSelectedClueRow;
            targeting.selectedClueCol = targeting.origSelectedClueCol;
            Arrow::Direction dir;
            if (std::fabs(dx) > std::fabs(dy)) {
                targeting.selectedClueType = FROMROW;
                dir = dx > 0 ? Arrow::ARROW_RIGHT : Arrow::ARROW_LEFT;
            } else {
                targeting.selectedClueType = FROMCOL;
                dir = dy > 0 ? Arrow::ARROW_UP : Arrow::ARROW_DOWN;
            }
            ScanForNearestReceptacle();
            AimArrows(origin, dir);
            ShowDraggedTile(targeting.draggingReceptacleLetter);
            break;
        }
        case ANS_CLUE:
            ScanForNearestAnsReceptacle();
            ShowDraggedTile(targeting.selectedClue->tileLetter);
            break;
        case ANS_RECEPTACLE: {
            const vl::Vec3 origin = PosOf(targeting.draggingReceptacle);
            const float dx = touch.x - origin.x;
            if (std::fabs(dx) < dragDeadZone) break;
            targeting.selectedClueType = FROMROW;
            targeting.selectedClueCol = targeting.origSelectedClueCol;
            ScanForNearestAnsReceptacle();
            const Arrow::Direction dir = dx > 0 ? Arrow::ARROW_RIGHT : Arrow::ARROW_LEFT;
            arrowMain->SetTarget(origin, targeting.selectedReceptacle ? PosOf(targeting.selectedReceptacle) : touch, dir);
            ShowDraggedTile(targeting.draggingReceptacleLetter);
            break;
        }
        default:
            break;
    }
}

// A placed letter lifted off its cell: dropped on a target it moves there (swapping with the
// letter the target held when that one fits where it came from); a tap, or a drop on no target,
// takes it back to its piles.
void PuzzleHolder::MovePressedLetter(CellRef from, CellRef to) {
    const PlayResult moved = play.Move(from, targeting.selectedReceptacle ? to : CellRef{-1, -1});
    const BoardMove& move = moved.move;
    if (move.moved) {
        if (move.swapped) SpawnFlyer(PosOf(targeting.selectedReceptacle), PosOf(targeting.draggingReceptacle), move.displaced);
        effects.PlaySound(effects.whooshSound);
        SpawnFlyer(PosOf(targeting.draggingReceptacle), PosOf(targeting.selectedReceptacle), move.letter);
    }
    ShowPlayResult(moved);
}

void PuzzleHolder::FindNextAvailableRowSpot() { TapPileTile(Axis::Row); }

void PuzzleHolder::FindNextAvailableColSpot() { TapPileTile(Axis::Column); }

void PuzzleHolder::TapPileTile(Axis own) {
    const Axis across = Across(own);
    const int line = LineOf(own);
    if (line < 0 || line >= view.LineCount(own)) return;
    const char16_t letter = targeting.selectedClue->tileLetter;
    const PlayResult tap = play.Tap(own, line, letter);
    // The tile goes to the first empty cell of its line; the cell shakes red (a row's a little
    // further forward) when the line across it has no such letter left.
    if (tap.Has(PlayEvent::NO_COPY_ACROSS)) {
        if (ReceptacleTile* cell = view.CellAt(tap.target)) ShakeCellInError(cell, own == Axis::Row ? -0.5f : -0.1f);
        return;
    }
    if (tap.changes.empty()) return;
    targeting.selectedReceptacle = view.CellAt(tap.target);
    LineOf(across) = across == Axis::Row ? tap.target.row : tap.target.col;
    // The partner pile that gave the other copy flies its letter in too.
    for (const BoardChange::PileRef& p : tap.changes.front().piles)
        if (p.axis == across) targeting.selectedClueComplement = (across == Axis::Row ? view.rowLetterObj : view.colLetterObj)[p.line][p.index];
    effects.PlaySound(effects.whooshSound);
    SpawnFlyer(PosOf(targeting.selectedClue), PosOf(targeting.selectedReceptacle), letter);
    if (targeting.selectedClueComplement) SpawnFlyer(PosOf(targeting.selectedClueComplement), PosOf(targeting.selectedReceptacle), letter);
    ShowPlayResult(tap);
}

// A tapped clue tile goes to the first empty cell of its word.
void PuzzleHolder::FindNextAvailableAnswerSpot() {
    const PlayResult tap = play.TapClue(ClueIndexOf(targeting.selectedClue));
    if (tap.changes.empty()) return;
    targeting.selectedReceptacle = view.CellAt(tap.target);
    targeting.selectedClueCol = tap.target.col;
    effects.PlaySound(effects.whooshSound);
    SpawnFlyer(PosOf(targeting.selectedClue), PosOf(targeting.selectedReceptacle), targeting.selectedClue->tileLetter);
    ShowPlayResult(tap);
}

int PuzzleHolder::ClueIndexOf(const Tile* clue) const {
    for (size_t i = 0; i < view.ansClueObj.size(); ++i)
        if (view.ansClueObj[i] == clue) return static_cast<int>(i);
    return -1;
}

void PuzzleHolder::ProcessMouseButtonUp() {
    const BoardPalette& pal = palette;
    switch (objectTypePressed) {
        case NOTHING:
            break;
        case CLUE: {
            if (!targeting.selectedReceptacle && RayHits(targeting.selectedClue->gameObject())) {
                if (targeting.selectedClueType == FROMCOL)
                    FindNextAvailableColSpot();
                else
                    FindNextAvailableRowSpot();
            } else if (targeting.selectedReceptacle) {
                const char16_t letter = targeting.selectedClue->tileLetter;
                effects.PlaySound(effects.whooshSound);
                SpawnFlyer(PosOf(targeting.selectedClue), PosOf(targeting.selectedReceptacle), letter);
                if (targeting.selectedClueComplement) SpawnFlyer(PosOf(targeting.selectedClueComplement), PosOf(targeting.selectedReceptacle), letter);
                PlaceLetterAt(targeting.selectedClueRow, targeting.selectedClueCol, letter);
            }
            UnselectReceptacle();
            targeting.selectedClue->SetTileColor(pal.tileColor);
            arrowMain->SendArrowOffScreen();
            arrowComp->SendArrowOffScreen();
            break;
        }
        case RECEPTACLE:
            MovePressedLetter({targeting.origSelectedClueRow, targeting.origSelectedClueCol}, {targeting.selectedClueRow, targeting.selectedClueCol});
            arrowMain->SendArrowOffScreen();
            arrowComp->SendArrowOffScreen();
            UnselectReceptacle();
            break;
        case ANS_CLUE: {
            if (!targeting.selectedReceptacle && RayHits(targeting.selectedClue->gameObject())) {
                FindNextAvailableAnswerSpot();
            } else if (targeting.selectedReceptacle) {
                const char16_t letter = targeting.selectedClue->tileLetter;
                effects.PlaySound(effects.whooshSound);
                SpawnFlyer(PosOf(targeting.selectedClue), PosOf(targeting.selectedReceptacle), letter);
                PlaceAnsLetterAt(targeting.selectedClueCol, letter, ClueIndexOf(targeting.selectedClue));
            }
            targeting.selectedClue->SetTileColor(pal.tileColor);
            UnselectAnsReceptacle();
            break;
        }
        case ANS_RECEPTACLE:
            MovePressedLetter({-1, targeting.origSelectedClueCol}, {-1, targeting.selectedClueCol});
            arrowMain->SendArrowOffScreen();
            UnselectAnsReceptacle();
            break;
        case GENERIC_CHECKBOX:
            ProcessButtonRelease(GENERIC_CHECKBOX);
            break;
        default:
            if (vl::GameObject* button = ButtonForCode(objectTypePressed)) {
                if (ReleasedOnButton(button)) ProcessButtonRelease(objectTypePressed);
            } else {
                vl::Log("Unknown objectTypePressed value: " + std::to_string(vl::CodeOf(objectTypePressed)));
            }
            break;
    }
    ResetTouchState();
}

void PuzzleHolder::ShowDraggedTile(char16_t letter) {
    const vl::GameObject* source = targeting.selectedClue ? targeting.selectedClue->gameObject()
                                   : targeting.draggingReceptacle ? targeting.draggingReceptacle->gameObject()
                                                        : nullptr;
    // Above a finger, so it shows beside the finger pad; under a mouse pointer at the pointer.
    const vl::Engine& engine = scene()->engine();
    const float lift = engine.input().touchIsFinger
                           ? fingerLiftPx * engine.Density() * 2.0f / static_cast<float>(engine.ScreenHeight())
                           : 0.0f;
    const vl::Vec3 touch = TouchPoint();
    effects.ShowDraggedTile(letter, source, {touch.x, touch.y + lift, 0});
}

void PuzzleHolder::HideDraggedTile() { effects.HideDraggedTile(); }

// Selection: the targeting finds and draws it on this touch's ray; a press it lands becomes the
// touch's press code.

namespace {

PuzzleHolder::ObjectType PressCodeOf(BoardTargeting::Pressed pressed) {
    switch (pressed) {
        case BoardTargeting::Pressed::PileTile: return PuzzleHolder::CLUE;
        case BoardTargeting::Pressed::Cell: return PuzzleHolder::RECEPTACLE;
        case BoardTargeting::Pressed::AnswerClue: return PuzzleHolder::ANS_CLUE;
        case BoardTargeting::Pressed::AnswerCell: return PuzzleHolder::ANS_RECEPTACLE;
        case BoardTargeting::Pressed::Nothing: break;
    }
    return PuzzleHolder::NOTHING;
}

}  // namespace

void PuzzleHolder::TakePress(BoardTargeting::Pressed pressed) {
    if (pressed != BoardTargeting::Pressed::Nothing) objectTypePressed = PressCodeOf(pressed);
}

void PuzzleHolder::ScanForTappedRowClue() { TakePress(targeting.ScanForTappedRowClue(globalRay)); }

void PuzzleHolder::ScanForTappedColClue() { TakePress(targeting.ScanForTappedColClue(globalRay)); }

void PuzzleHolder::ScanForTappedReceptacle() { TakePress(targeting.ScanForTappedReceptacle(globalRay)); }

void PuzzleHolder::ScanForTappedAnswerComponent() { TakePress(targeting.ScanForTappedAnswerComponent(globalRay)); }

void PuzzleHolder::ScanForNearestReceptacle() { targeting.ScanForNearestReceptacle(globalRay, *arrowComp); }

void PuzzleHolder::ScanForNearestAnsReceptacle() { targeting.ScanForNearestAnsReceptacle(globalRay); }

void PuzzleHolder::SelectReceptacle() { targeting.SelectReceptacle(); }

void PuzzleHolder::UnselectReceptacle() { targeting.UnselectReceptacle(); }

void PuzzleHolder::SelectAnsReceptacle() { targeting.SelectAnsReceptacle(); }

void PuzzleHolder::UnselectAnsReceptacle() { targeting.UnselectAnsReceptacle(); }

void PuzzleHolder::HighlightStripes() { targeting.HighlightStripes(globalRay); }

void PuzzleHolder::ShakeCellInError(ReceptacleTile* cell, float depth) { targeting.ShakeCellInError(cell, depth, scene()->tweens()); }

// Keyboard play on the puzzle scene. A cursor, drawn as an outline round its cell, starts on the
// first open grid cell (one that is neither fixed nor locked) at the first key. The arrows move
// it to the nearest open cell in their direction; a letter goes into the cursor's cell when both
// of the cell's piles hold it, by the same placement as a tap, and the cursor moves on to the next
// open cell in reading order that is still empty (the filled ones are skipped, and past the last
// empty cell it wraps round to the first); when a pile lacks the letter the cell shakes red as a
// tap's target does. BackSpace takes back the letter under the cursor, or else the one before it; Delete only
// the one under it. Once the grid is solved the cursor works the same way on the answer line.
// In a dialog, Return presses its default button (Escape is the back key, its cancel), or the one
// Tab has moved the focus to. Ctrl+Z undoes the player's last step, Ctrl+Shift+Z and Ctrl+Y do it
// again.

namespace {

using SceneText::PosOf;

}  // namespace

PuzzleHolder::ObjectType PuzzleHolder::DefaultButtonCode() const {
    switch (game.handOver.controlMode) {
        case START_DIALOG_ACTIVE: return START_PUZZLE_BUTTON;
        case MENU_DIALOG_ACTIVE: return MENU_RETURN_BUTTON;
        case VICTORY_DIALOG_ACTIVE: return VICTORY_TITLE_BUTTON;
        case SETTINGS_DIALOG_ACTIVE: return SETTINGS_DONE_BUTTON;
        case GENERIC_DIALOG_ACTIVE:
            // A power-up prompt's default is to use it, as asked; a reset's is to keep the puzzle.
            if (genericDialogType() == GENERIC_POWERUP_INSP_PROMPT || genericDialogType() == GENERIC_POWERUP_AUTO_PROMPT ||
                genericDialogType() == GENERIC_POWERUP_HINT_PROMPT)
                return GENERIC_BUTTON_2;
            return GENERIC_BUTTON_1;
        case SOLVING_PUZZLE:
        case SHOWING_ANSWER: break;
    }
    return NOTHING;
}

void PuzzleHolder::KeyStep(const vl::KeyPress& press) {
    const ControlMode mode = game.handOver.controlMode;
    if (press.ctrl) {
        // Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y do again. No other key goes with Ctrl.
        if (press.key == vl::Key::Letter && press.letter == 'Z' && !press.shift) UndoStep();
        else if (press.key == vl::Key::Letter && (press.letter == 'Y' || (press.letter == 'Z' && press.shift))) RedoStep();
        return;
    }
    if (mode == SOLVING_PUZZLE) {
        KeyOnBoard(press);
        return;
    }
    DialogKeyStep(press);
}

std::vector<PuzzleHolder::ObjectType> PuzzleHolder::DialogFocusCodes() const {
    std::vector<ObjectType> codes;
    switch (game.handOver.controlMode) {
        case VICTORY_DIALOG_ACTIVE:
            codes = {VICTORY_TITLE_BUTTON, VICTORY_ONLINE_QUOTE_BUTTON, VICTORY_REREAD_QUOTE_BUTTON, VICTORY_SHARE_BUTTON};
            break;
        case MENU_DIALOG_ACTIVE:
            codes = {MENU_RETURN_BUTTON, MENU_TITLE_BUTTON,    MENU_HELP_BUTTON,     MENU_RESET_BUTTON,
                     MENU_SOUND_ON_BUTTON, MENU_SOUND_OFF_BUTTON, MENU_SETTINGS_BUTTON};
            break;
        case SETTINGS_DIALOG_ACTIVE:
            settings.ForEachButton(SETTINGS_ROW_BUTTON, SETTINGS_DONE_BUTTON,
                                   [&](vl::GameObject*, ObjectType code) { codes.push_back(code); });
            break;
        case GENERIC_DIALOG_ACTIVE: codes = {GENERIC_BUTTON_1, GENERIC_BUTTON_2}; break;
        case START_DIALOG_ACTIVE: codes = {START_PUZZLE_BUTTON, SHOW_ANSWER_BUTTON}; break;
        case SOLVING_PUZZLE:
        case SHOWING_ANSWER: break;
    }
    // What a finger could press, in reading order.
    std::vector<const vl::GameObject*> buttons;
    for (ObjectType code : codes) buttons.push_back(ButtonForCode(code));
    std::vector<ObjectType> ordered;
    for (size_t i : DialogKeyFocus::ReadingOrder(buttons)) ordered.push_back(codes[i]);
    return ordered;
}

void PuzzleHolder::DialogKeyStep(const vl::KeyPress& press) {
    const std::vector<ObjectType> codes = DialogFocusCodes();
    const int n = static_cast<int>(codes.size());
    const bool shown = keyFocus.ShownIn(game.handOver.controlMode, n);
    switch (press.key) {
        case vl::Key::Tab: {
            if (n == 0) return;
            const auto it = std::find(codes.begin(), codes.end(), DefaultButtonCode());
            keyFocus.Tab(press.shift, n, it == codes.end() ? -1 : static_cast<int>(it - codes.begin()), game.handOver.controlMode);
            ShowDialogFocus();
            return;
        }
        case vl::Key::Return:
        case vl::Key::Space: {
            const ObjectType code = shown ? codes[static_cast<size_t>(keyFocus.index)] : DefaultButtonCode();
            if (code == NOTHING) return;
            const ControlMode before = game.handOver.controlMode;
            ProcessButtonRelease(code);
            if (game.handOver.controlMode != before)
                keyFocus.Hide();
            else if (shown)
                ShowDialogFocus();
            return;
        }
        default:
            return;
    }
}

void PuzzleHolder::ShowDialogFocus() {
    if (!keyFocus.ring) return;
    const std::vector<ObjectType> codes = DialogFocusCodes();
    const bool on = keyFocus.index >= 0 && keyFocus.index < static_cast<int>(codes.size());
    keyFocus.ShowOn(on ? ButtonForCode(codes[static_cast<size_t>(keyFocus.index)]) : nullptr);
}

void PuzzleHolder::KeyOnBoard(const vl::KeyPress& press) {
    if (play.Completion() == PUZZLE_COMPLETE) return;
    const bool onAnswer = cursor.OnAnswerLine();
    if (onAnswer ? !cursor.IsOpenAnsCell(cursor.ans) : !cursor.IsOpenGridCell(cursor.row, cursor.col)) cursor.ToFirstOpenCell();
    switch (press.key) {
        case vl::Key::Left:
        case vl::Key::Right:
        case vl::Key::Up:
        case vl::Key::Down:
            cursor.Move(press.key);
            break;
        case vl::Key::Letter:
            KeyTypeLetter(static_cast<char16_t>(press.letter));
            break;
        case vl::Key::BackSpace:
            KeyBackSpace(false);
            break;
        case vl::Key::Delete:
            KeyBackSpace(true);
            break;
        default:
            break;
    }
    cursor.Show();
}

void PuzzleHolder::KeyTypeLetter(char16_t letter) {
    if (cursor.OnAnswerLine()) {
        if (!cursor.IsOpenAnsCell(cursor.ans)) return;
        ReceptacleTile* cell = view.ansObj[cursor.ans];
        if (board().AnsCell(cursor.ans).letter != letter) {
            Tile* clue = view.FindAvailableAnsLetter(cell->linkedWord, letter);
            if (!clue) {
                ShakeCellInError(cell, -0.5f);
                return;
            }
            effects.PlaySound(effects.whooshSound);
            SpawnFlyer(PosOf(clue), PosOf(cell), letter);
            PlaceAnsLetterAt(cursor.ans, letter, -1);
        }
        if (play.Completion() == QUOTE_COMPLETE) cursor.ToNextEmptyCell();
        return;
    }
    if (!cursor.IsOpenGridCell(cursor.row, cursor.col)) return;
    ReceptacleTile* cell = view.gridObj[cursor.row][cursor.col];
    if (board().Cell(cursor.row, cursor.col).letter != letter) {
        Tile* rowPile = view.FindAvailableRowLetter(cursor.row, letter);
        Tile* colPile = view.FindAvailableColLetter(cursor.col, letter);
        if (!rowPile || !colPile) {
            ShakeCellInError(cell, -0.5f);
            return;
        }
        effects.PlaySound(effects.whooshSound);
        SpawnFlyer(PosOf(rowPile), PosOf(cell), letter);
        SpawnFlyer(PosOf(colPile), PosOf(cell), letter);
        PlaceLetterAt(cursor.row, cursor.col, letter);
    }
    // The last right letter opens the answer line, where the cursor goes on.
    if (cursor.OnAnswerLine()) cursor.ToFirstOpenCell();
    else cursor.ToNextEmptyCell();
}

void PuzzleHolder::KeyBackSpace(bool onlyUnderCursor) {
    auto takeBack = [this]() {
        if (cursor.OnAnswerLine()) {
            if (!cursor.IsOpenAnsCell(cursor.ans) || board().AnsCell(cursor.ans).letter == u' ') return false;
            TakeBackLetterAt({-1, cursor.ans});
        } else {
            if (!cursor.IsOpenGridCell(cursor.row, cursor.col) || board().Cell(cursor.row, cursor.col).letter == u' ') return false;
            TakeBackLetterAt({cursor.row, cursor.col});
        }
        effects.PlaySound(effects.whooshSound);
        return true;
    };
    if (takeBack() || onlyUnderCursor) return;
    const int row = cursor.row, col = cursor.col, ans = cursor.ans;
    cursor.ToNextOpenCell(false);
    if (cursor.row == row && cursor.col == col && cursor.ans == ans) return;  // nothing before it
    takeBack();
}

// Letter placement: a drop or a typed letter becomes an operation of the play, and what the play
// reports is drawn (the cell, its piles, the clue tiles) and answered: the inspector button follows
// the placed letters, a completed quotation opens the answer line, a completed puzzle brings the
// victory, a full but wrong answer line says how many letters are in the wrong spot.

void PuzzleHolder::PlaceLetterAt(int targetRow, int targetCol, char16_t letterToPlace) {
    ShowPlayResult(play.Drop({targetRow, targetCol}, letterToPlace));
}

void PuzzleHolder::PlaceAnsLetterAt(int targetCol, char16_t letterToPlace, int fromClue) {
    ShowPlayResult(play.Drop({-1, targetCol}, letterToPlace, fromClue));
}

void PuzzleHolder::TakeBackLetterAt(CellRef at) { ShowPlayResult(play.TakeBack(at)); }

void PuzzleHolder::ShowInspectorButton() { toolBar.ShowInspector(board().numPlacedLetters > 0); }

void PuzzleHolder::ShowPlayResult(const PlayResult& result) {
    ShowPlayChanges(result);
    BuzzIfPlayerPlaced(result);
    AnswerPlayEvents(result);
}

void PuzzleHolder::ShowPlayChanges(const PlayResult& result) {
    bool grid = false;
    for (const BoardChange& change : result.changes) {
        ShowBoardChange(change);
        grid = grid || change.cell.row >= 0;
    }
    if (grid) ShowInspectorButton();
}

void PuzzleHolder::AnswerPlayEvents(const PlayResult& result) {
    if (result.Has(PlayEvent::QUOTE_COMPLETE)) SetQuoteAsCompleted();
    if (result.Has(PlayEvent::PUZZLE_COMPLETE)) SetPuzzleAsCompleted();
    if (result.Has(PlayEvent::LETTERS_IN_WRONG_SPOT)) TellLettersInWrongSpot();
}

void PuzzleHolder::ShowBoardChange(const BoardChange& change) {
    const Board& b = board();
    const CellRef at = change.cell;
    if (at.row >= 0) {
        if (ReceptacleTile* cell = view.CellAt(at)) cell->ShowCell(b.Cell(at.row, at.col));
    } else if (at.col >= 0) {
        if (ReceptacleTile* cell = view.CellAt(at)) cell->ShowCell(b.AnsCell(at.col));
    }
    for (const BoardChange::PileRef& p : change.piles) {
        const auto& tiles = p.axis == Axis::Row ? view.rowLetterObj : view.colLetterObj;
        tiles[p.line][p.index]->ShowPile(b.Piles(p.axis, p.line)[static_cast<size_t>(p.index)]);
    }
    for (int32_t i : change.clues) view.ansClueObj[i]->ShowClue(b.Clues()[static_cast<size_t>(i)]);
}

void PuzzleHolder::ShowWholeBoard() {
    const Board& b = board();
    for (int r = 0; r < view.numRows; ++r)
        for (int c = 0; c < view.numCols; ++c)
            if (ReceptacleTile* cell = view.gridObj[r][c]) cell->ShowCell(b.Cell(r, c));
    for (int k = 0; k < view.numAnsCols; ++k)
        if (ReceptacleTile* cell = view.ansObj[k]) cell->ShowCell(b.AnsCell(k));
    for (Axis axis : {Axis::Row, Axis::Column}) {
        const auto& tiles = axis == Axis::Row ? view.rowLetterObj : view.colLetterObj;
        for (size_t line = 0; line < tiles.size(); ++line)
            for (size_t i = 0; i < tiles[line].size(); ++i)
                if (tiles[line][i]) tiles[line][i]->ShowPile(b.Piles(axis, static_cast<int32_t>(line))[i]);
    }
    for (size_t i = 0; i < view.ansClueObj.size(); ++i)
        if (view.ansClueObj[i]) view.ansClueObj[i]->ShowClue(b.Clues()[i]);
}

void PuzzleHolder::BuzzIfPlayerPlaced(const PlayResult& result) {
    // The player's own letter landing in a cell (a drop, a tap, a move, a typed letter, an undo or
    // redo that puts one back); not a take-back, not a refusal (that shakes the cell, and buzzes
    // there), and not the letters a power-up, a restored game or the solved view puts down locked.
    if (!playerActing || game.handOver.controlMode != SOLVING_PUZZLE || result.Has(PlayEvent::REFUSED)) return;
    const Board& b = board();
    for (const BoardChange& change : result.changes) {
        const CellRef at = change.cell;
        if (at.row < 0 && at.col < 0) continue;
        const BoardCell& cell = at.row >= 0 ? b.Cell(at.row, at.col) : b.AnsCell(at.col);
        if (cell.letter != u' ' && cell.status == RECEPTACLE_NORMAL) {
            effects.Buzz(PuzzleEffects::Haptic::Landed);
            return;
        }
    }
}

void PuzzleHolder::TellLettersInWrongSpot() {
    CallGenericDialog("Sorry...",
                      "You've got " + std::to_string(board().numPlacedAnsLetters - board().numCorrectAnsLetters) +
                          " letters in the wrong spot! (You can use an Inspector to find them!)",
                      "OK", "", GENERIC_INFO_DIALOG, false);
}

// The play has locked the grid; the answer line opens and the game is saved.
void PuzzleHolder::SetQuoteAsCompleted() {
    ActivateAnswerLine(true);
    toolBar.GhostAutoComplete();
    SaveProgress();
}

void PuzzleHolder::ActivateAnswerLine(bool tweenInRiddle) {
    const BoardPalette& pal = palette;
    if (auto* s = view.ansBackground->GetComponent<vl::Sprite>()) s->color = pal.conBlackColor;
    for (ReceptacleTile* cell : view.ansObj)
        if (cell) cell->SetReceptacleColor(vl::Color::White());
    for (vl::GameObject* stripe : view.ansStripeObj)
        if (auto* s = stripe->GetComponent<vl::Sprite>()) s->color = pal.stripeColor;
    view.riddleBox->SetActive(true);
    // Upright the riddle shows where the column piles were; they are all spent by now. Once the
    // last letters have landed, the board is laid out again for the answer line (QuoteSolvedInRecord
    // then holds: the record is saved as the quotation completes).
    if (view.pilesUnderRows) {
        view.colBackground->SetActive(false);
        if (tweenInRiddle && !view.answerInPlay) scene()->StartRoutine(0.75f, [this] { scene()->engine().RequestRelayout(); });
    }
    if (view.introText && !view.introUnderToolBar) view.introText->SetActive(false);  // the riddle takes its place
    if (tweenInRiddle) {
        const vl::Vec3 home = view.riddleBox->WorldPosition();
        view.riddleBox->SetWorldPosition({-5, home.y, home.z});
        auto& t = scene()->tweens().MoveTo(view.riddleBox, view.riddleBox->WorldPosition(), home, 0.7f, vl::Ease::OutCubic);
        t.tag = "riddle-fly-in";
    }
}

PuzzleEffects::TileSize PuzzleHolder::SizeOfTheLineInPlay() const {
    if (play.Completion() != QUOTE_COMPLETE || view.ansTileHeight <= 0) return {};
    return {10 * view.ansTileWidth, 10 * view.ansTileHeight};
}

void PuzzleHolder::SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer) {
    effects.SpawnFlyer(startPos, endPos, letterOnFlyer, SizeOfTheLineInPlay());
}

void PuzzleHolder::SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay, const std::string& soundToUse) {
    effects.SpawnPopper(popperPos, letterOnPopper, delay, soundToUse, SizeOfTheLineInPlay());
}

// The three power-ups, paid with coins: the hint places one correct letter (first freeing a copy
// a wrong letter holds, if it must), the inspector marks wrongly placed letters red, and the
// auto-complete places every grid letter the piles force into a single cell. Each runs to its end
// within the frame; only its pop-ups, pulses and spinners go on afterwards.

namespace {

using SceneText::PosOf;

}  // namespace

// ---- Paying ----

void PuzzleHolder::PayFor(const PlayResult& result) {
    if (result.coinsSpent > 0) UpdatePowerupAndCurrencyButtons(-result.coinsSpent);
}

// ---- Hint ----

void PuzzleHolder::UseHint() {
    const PlayResult hint = play.Hint(game.progress.currencyLeft);
    if (hint.Has(PlayEvent::NOTHING_FOUND)) {
        CallGenericDialog("Oops!",
                          "There are no spaces left to put a hint. Try using an inspector to find your incorrectly-placed letters.",
                          "OK", "", GENERIC_INFO_DIALOG, false);
        return;
    }
    if (hint.coinsSpent == 0) return;  // not enough coins, or nothing in play
    // The balance drops before a completion counts the coins a solution adds to it.
    PayFor(hint);
    if (hint.target.row >= 0)
        PlaceHintAt(hint);
    else
        PlaceAnsHintAt(hint);
    AnswerPlayEvents(hint);
}

// The hint's letter (and the wrong copy it freed first, if it had to) drawn, popping up in its cell.
void PuzzleHolder::PlaceHintAt(const PlayResult& hint) {
    ShowPlayChanges(hint);
    const CellRef at = hint.target;
    if (ReceptacleTile* cell = view.CellAt(at)) powerupEffects.PopHintLetter(*cell, board().Cell(at.row, at.col).letter, SizeOfTheLineInPlay());
}

void PuzzleHolder::PlaceAnsHintAt(const PlayResult& hint) {
    ShowPlayChanges(hint);
    const CellRef at = hint.target;
    if (ReceptacleTile* cell = view.CellAt(at)) powerupEffects.PopHintLetter(*cell, board().AnsCell(at.col).letter, SizeOfTheLineInPlay());
}

// ---- Inspector ----

void PuzzleHolder::Inspect() {
    const PlayResult look = play.Inspect(game.progress.currencyLeft);
    if (look.coinsSpent == 0) return;  // not enough coins, or nothing placed
    PayFor(look);
    // A mark changes no pile and no count: the cells alone are drawn again.
    for (const BoardChange& change : look.changes) ShowBoardChange(change);
    for (const CellRef& m : look.marked)
        if (ReceptacleTile* cell = view.CellAt(m)) MarkReceptacleWrong(cell);
    if (!look.marked.empty()) {
        effects.PlaySound(effects.inspectorSound);
    } else {
        CallGenericDialog("Good so far!",
                          look.alreadyMarked > 0 ? "I didn't find any new incorrect letters." : "I didn't find any incorrect letters.",
                          "OK", "", GENERIC_INFO_DIALOG, false);
    }
}

void PuzzleHolder::MarkReceptacleWrong(ReceptacleTile* cell) { powerupEffects.MarkReceptacleWrong(*scene(), cell); }

void PuzzleHolder::PlaceMagicSpinner(vl::Vec3 location) { powerupEffects.PlaceMagicSpinner(*scene(), location); }

// ---- Auto-complete ----

void PuzzleHolder::AutoComplete() {
    const PlayResult forced = play.AutoComplete(game.progress.currencyLeft);
    if (forced.Has(PlayEvent::NOTHING_FOUND)) {
        CallGenericDialog("Sorry...", "There aren't any letters that can be placed by auto-complete right now.", "OK", "",
                          GENERIC_INFO_DIALOG, false);
        return;
    }
    if (forced.coinsSpent == 0) return;  // not enough coins, or the quotation is complete
    PayFor(forced);
    // The letters pop up one after another.
    powerupEffects.PopForcedLetters(forced.placed, view.gridObj, SizeOfTheLineInPlay());
    ShowPlayResult(forced);
}

// Undo and redo on the puzzle scene: the play keeps the player's steps (core/PuzzlePlay.h) and
// puts them back or does them again; here the buttons and keys ask for it, and what the play
// reports is drawn and answered exactly as after a move (the grid's last right letter locks it,
// a right answer line brings the victory). Undo and redo are lit only while there is a step to
// take back or do again and the player is solving.

void PuzzleHolder::ShowUndoButtons() {
    const bool solving = game.handOver.controlMode == SOLVING_PUZZLE && play.Completion() != PUZZLE_COMPLETE;
    toolBar.ShowUndoButtons(solving && play.CanUndo(), solving && play.CanRedo());
}

// Both come from a released button or from a key, which is read only between touches: never in
// the middle of a drag.
void PuzzleHolder::UndoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    const PlayResult result = play.Undo();
    if (result.Has(PlayEvent::REFUSED)) return;
    effects.PlaySound(effects.whooshSound);
    ShowPlayResult(result);
    if (cursor.Shown()) cursor.Show();
    ShowUndoButtons();
}

void PuzzleHolder::RedoStep() {
    if (game.handOver.controlMode != SOLVING_PUZZLE) return;
    const PlayResult result = play.Redo();
    if (result.Has(PlayEvent::REFUSED)) return;
    effects.PlaySound(effects.whooshSound);
    ShowPlayResult(result);
    if (cursor.Shown()) cursor.Show();
    ShowUndoButtons();
}

// The puzzle scene's dialogs and tool bar: the start dialog, the generic message and prompt with
// its check box, the coin display, and what every tool-bar and dialog button does when released.

void PuzzleHolder::OpenMenuDialog() {
    auto& handOver = game.handOver;
    if (handOver.controlMode != SHOWING_ANSWER) SaveProgress();
    // A menu closed a moment ago may still be shrinking; completing that would hide it again.
    scene()->tweens().Stop(TweenHelper::TagOf(menuDialog.box), false);
    dialogs.BringOnScreen(menuDialog.box);
    modes.Raise(MENU_DIALOG_ACTIVE);
}

void PuzzleHolder::BringStartDialogOnScreen() {
    auto& handOver = game.handOver;
    startDialog.Show(*selectedPuzzle, ReturnPuzzleType(game.catalogue, handOver.selectedPuzzleNum) == MADE_PUZZLE,
                     palette.textColor);
    handOver.controlMode = START_DIALOG_ACTIVE;
    if (shroud) {
        shroud->SetActive(true);
        shroud->SetWorldPosition({0, 0, -4.9f});
    }
}

void PuzzleHolder::CallGenericDialog(const std::string& titleText, const std::string& dialogText,
                                     const std::string& button1Text, const std::string& button2Text, GenericDialogType dialogType,
                                     bool enableCheckBox) {
    modes.Raise(GENERIC_DIALOG_ACTIVE);
    genericDialog.Show(dialogs, titleText, dialogText, button1Text, button2Text, dialogType, enableCheckBox);
}

void PuzzleHolder::UpdatePowerupAndCurrencyButtons(int currencyDelta) {
    auto& progress = game.progress;
    const int balance = CoinBalance::Add(progress.currencyLeft, currencyDelta);
    if (currencyDelta != 0) {
        progress.currencyLeft = balance;
        StoreKey(progress, NUM_CURRENCY_KEY, static_cast<int32_t>(balance));
        StoreAllUnsavedKeys(progress);
    }
    toolBar.ShowCoinCount(balance);
}

void PuzzleHolder::ShowSoundSwitches() {
    menuDialog.ShowSoundSwitches(game.progress.soundMuted, scene()->engine().HasSoundDevice());
}

bool PuzzleHolder::CheckBoxIsOn() const { return genericDialog.CheckBoxOn(); }

void PuzzleHolder::SuppressReminder(GenericDialogType dialogType) {
    auto& progress = game.progress;
    switch (dialogType) {
        case GENERIC_POWERUP_INSP_PROMPT:
            progress.dontShowInspReminder = true;
            StoreKey(progress, SUPPRESS_INSP_REMINDER_KEY, int32_t{1});
            break;
        case GENERIC_POWERUP_AUTO_PROMPT:
            progress.dontShowAutoReminder = true;
            StoreKey(progress, SUPPRESS_AUTO_REMINDER_KEY, int32_t{1});
            break;
        case GENERIC_POWERUP_HINT_PROMPT:
            progress.dontShowHintReminder = true;
            StoreKey(progress, SUPPRESS_HINT_REMINDER_KEY, int32_t{1});
            break;
        case GENERIC_INFO_DIALOG:
        case GENERIC_PUZZLE_RESET_PROMPT:
            return;
    }
    StoreAllUnsavedKeys(progress);
}

void PuzzleHolder::OpenQuoteSearch() {
    vl::Engine& engine = scene()->engine();
    engine.OpenUrl(
        QuoteSearchPage::SearchFor(engine.options().quoteSearchHost, vl::U16ToUtf8(selectedPuzzle->puzzleSpeaker)));
}

void PuzzleHolder::ProcessButtonRelease(ObjectType code) {
    auto& handOver = game.handOver;
    auto& progress = game.progress;
    auto closeGeneric = [&] { CloseDialog(genericDialog.box); };
    const bool powerupPrompt = genericDialogType() == GENERIC_POWERUP_INSP_PROMPT ||
                               genericDialogType() == GENERIC_POWERUP_AUTO_PROMPT ||
                               genericDialogType() == GENERIC_POWERUP_HINT_PROMPT;
    switch (code) {
        case MAIN_MENU_BUTTON:
            OpenMenuDialog();
            break;
        case VICTORY_SHARE_BUTTON:
            ShareResult();
            break;
        case MENU_SETTINGS_BUTTON:
            OpenSettings();
            break;
        case UNDO_BUTTON:
            UndoStep();
            break;
        case REDO_BUTTON:
            RedoStep();
            break;
        case SETTINGS_ROW_BUTTON:
        case SETTINGS_ROW_2_BUTTON:
        case SETTINGS_ROW_3_BUTTON:
        case SETTINGS_ROW_4_BUTTON:
        case SETTINGS_ROW_5_BUTTON:
            settings.Toggle(SettingsDialog::RowSetting(SettingsRowOf(code)));
            ShowSoundSwitches();
            ApplyPalette();
            break;
        case SETTINGS_DONE_BUTTON:
            modes.Close(dialogs, settings.box);
            break;
        case HINT_BUTTON:
            if (progress.currencyLeft < HINT_COST) break;
            if (progress.dontShowHintReminder || HintReminderShown)
                UseHint();
            else
                CallGenericDialog("Use Hint?", "This will place the correct letter in the next open spot on the grid.",
                                  "Forget it", "OK", GENERIC_POWERUP_HINT_PROMPT, true);
            break;
        case INSPECTOR_BUTTON:
            if (board().numPlacedLetters == 0)
                CallGenericDialog("Sorry...", "There aren't any placed letters\nfor me to check!", "OK", "",
                                  GENERIC_INFO_DIALOG, false);
            else if (progress.currencyLeft < INSP_COST)
                break;
            else if (progress.dontShowInspReminder || InspReminderShown)
                Inspect();
            else
                CallGenericDialog("Use Inspector?", "This will highlight any incorrectly-placed letters for you.",
                                  "Forget it", "OK", GENERIC_POWERUP_INSP_PROMPT, true);
            break;
        case AUTO_COMPLETE_BUTTON:
            if (play.Completion() == QUOTE_COMPLETE)
                CallGenericDialog("Sorry...", "You can only use auto-completes on the quote portion of the puzzle.", "OK",
                                  "", GENERIC_INFO_DIALOG, false);
            else if (progress.currencyLeft < AUTO_COST)
                break;
            else if (progress.dontShowAutoReminder || AutoReminderShown)
                AutoComplete();
            else
                CallGenericDialog("Use Auto?", "This will place any letters that\nhave only one place they can go.\nA real time-saver!",
                                  "Forget it", "OK", GENERIC_POWERUP_AUTO_PROMPT, true);
            break;
        case MENU_RETURN_BUTTON:
            CloseDialog(menuDialog.box);
            break;
        case MENU_TITLE_BUTTON:
            if (board().numPlacedLetters == 0) EraseProgress();
            modes.Return();
            menuDialog.box->SetActive(false);
            handOver.titleScreenControlMode = TitleControlMode::BROWSING_PUZZLES;
            GoToScene("TitleScreenScene");
            break;
        case MENU_HELP_BUTTON:
            modes.Return();
            handOver.menuCallOrigin = SceneHandOver::FROM_PUZZLE;  // help comes back here
            GoToScene("HelpScene");
            break;
        case MENU_RESET_BUTTON:
            CloseDialog(menuDialog.box);
            CallGenericDialog("Reset Puzzle?", "This will completely clear your progress on the current puzzle...",
                              "Cancel", "OK", GENERIC_PUZZLE_RESET_PROMPT, false);
            break;
        case MENU_SOUND_ON_BUTTON:
            progress.soundMuted = true;
            StoreKey(progress, MUTE_SOUND_KEY, int32_t{1});
            ShowSoundSwitches();
            StoreAllUnsavedKeys(progress);
            break;
        case MENU_SOUND_OFF_BUTTON:
            progress.soundMuted = false;
            StoreKey(progress, MUTE_SOUND_KEY, int32_t{0});
            ShowSoundSwitches();
            StoreAllUnsavedKeys(progress);
            break;
        case GENERIC_BUTTON_1:
            if (genericDialogType() == GENERIC_INFO_DIALOG || genericDialogType() == GENERIC_PUZZLE_RESET_PROMPT) {
                closeGeneric();
            } else if (powerupPrompt) {
                // "Forget it" with the box left On: the player wants no more of these prompts.
                if (CheckBoxIsOn()) SuppressReminder(genericDialogType());
                closeGeneric();
            } else {
                vl::Log("Unknown genericDialogType stored when hitting button 1 on generic dialog box!");
            }
            break;
        case GENERIC_BUTTON_2:
            if (genericDialogType() == GENERIC_PUZZLE_RESET_PROMPT) {
                vl::Log("They chose reset! - selectedPuzzleNum = " + std::to_string(handOver.selectedPuzzleNum));
                EraseProgress();
                GoToScene("PuzzleScene");
            } else if (powerupPrompt) {
                // "OK" with the box switched Off: use it and stop asking.
                const GenericDialogType type = genericDialogType();
                if (genericDialog.checkBox->ActiveSelf() && !CheckBoxIsOn()) SuppressReminder(type);
                closeGeneric();
                if (type == GENERIC_POWERUP_INSP_PROMPT) {
                    InspReminderShown = true;
                    Inspect();
                } else if (type == GENERIC_POWERUP_AUTO_PROMPT) {
                    AutoReminderShown = true;
                    AutoComplete();
                } else {
                    HintReminderShown = true;
                    UseHint();
                }
            } else {
                vl::Log("Unknown genericDialogType stored when hitting button 2 on generic dialog box!");
            }
            break;
        case GENERIC_CHECKBOX:
            genericDialog.ToggleCheckBox();
            break;
        case START_PUZZLE_BUTTON:
            SendDialogOffScreen(startDialog.box);
            handOver.previousControlMode = handOver.controlMode = SOLVING_PUZZLE;
            break;
        case SHOW_ANSWER_BUTTON:
            SendDialogOffScreen(startDialog.box);
            ShowSolvedPuzzle();
            break;
        case VICTORY_TITLE_BUTTON:
            victoryDialogBox->SetActive(false);
            handOver.titleScreenControlMode = handOver.titleScreenPreviousControlMode = TitleControlMode::BROWSING_PUZZLES;
            GoToScene("TitleScreenScene");
            break;
        case VICTORY_ONLINE_QUOTE_BUTTON:
            OpenQuoteSearch();
            break;
        case VICTORY_REREAD_QUOTE_BUTTON:
            SendDialogOffScreen(victoryDialogBox);
            ShowSolvedPuzzle();
            break;
        default:
            vl::Log("Unknown objectTypePressed value: " + std::to_string(vl::CodeOf(code)));
            break;
    }
}

void PuzzleHolder::CloseDialog(vl::GameObject* dialog) {
    SendDialogOffScreen(dialog);
    modes.Return();
}

void PuzzleHolder::SendDialogOffScreen(vl::GameObject* dialog) {
    dialogs.SendOffScreen(dialog);
    // The clock reads on from the moment the dialog goes: the time it stood open never counts.
    lastTime = scene()->Time();
}

// Saving and restoring an unfinished puzzle: when the scene saves (a pause, the menu, a completed
// quotation) is decided here; what a record holds and how it is read back is the play's
// (core/PuzzlePlay.h, SaveRecord). The puzzle's status is IN_PROGRESS exactly while a record exists.

std::string PuzzleHolder::PuzzleNumToPrefCode(const CatalogueState& catalogue, int puzzleNum) {
    return SaveRecord::Prefix(catalogue, puzzleNum);
}

std::string PuzzleHolder::PuzzleNumToPrefCode(int puzzleNum) const { return PuzzleNumToPrefCode(game.catalogue, puzzleNum); }

bool PuzzleHolder::HasSavedProgress() const {
    return PuzzlePlay::HasRecord(game.progress, PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum));
}

bool PuzzleHolder::QuoteSolvedInRecord() const {
    const std::string prefix = PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum);
    // The grid's rows are kept while the quotation is open, the answer line once it is solved.
    return HasSavedProgress() && !HasStoredKey(game.progress, prefix + PLACEMENT_SUFFIX + "0") &&
           HasStoredKey(game.progress, prefix + ANS_PLACEMENT_SUFFIX);
}

void PuzzleHolder::OnApplicationPause(bool paused) {
    const auto& handOver = game.handOver;
    // The solved view shows the answer, not the player's game: it is never saved, also while the
    // menu or a prompt is open over it.
    const bool overSolvedView = handOver.previousControlMode == SHOWING_ANSWER &&
                                (handOver.controlMode == MENU_DIALOG_ACTIVE || handOver.controlMode == GENERIC_DIALOG_ACTIVE);
    if (paused && handOver.selectedPuzzleNum != -1 && handOver.controlMode != SHOWING_ANSWER && !overSolvedView) SaveProgress();
}

void PuzzleHolder::SaveProgress() {
    if (!selectedPuzzle) return;
    play.Save(game, game.handOver.selectedPuzzleNum);
}

void PuzzleHolder::LoadProgress() {
    const PlayResult restored = play.Load(game.progress, PuzzleNumToPrefCode(game.handOver.selectedPuzzleNum));
    lastTime = scene()->Time();
    toolBar.ShowClock(play.Seconds());
    ShowPlayChanges(restored);
    // A record of the answer line continues with the answer line open, the riddle in place.
    if (play.Completion() == QUOTE_COMPLETE) {
        ActivateAnswerLine(false);
        toolBar.GhostAutoComplete();
    }
}

void PuzzleHolder::EraseProgress() {
    if (!selectedPuzzle) return;
    PuzzlePlay::Erase(game, game.handOver.selectedPuzzleNum);
}

// The end of a puzzle: the stars and coins it earns, paid and recorded, and the victory dialog
// brought up with its count-up (PuzzleVictory); the goal times shown before and during play, and
// the read-only solved view.

void PuzzleHolder::PutGoalTimesOnDialogs() {
    const int n = board().numTotalLetters + board().numTotalAnsLetters;
    const std::string two = FormatClock(static_cast<float>(PuzzleScoring::TwoStarGoal(n)));
    const std::string three = FormatClock(static_cast<float>(PuzzleScoring::ThreeStarGoal(n)));
    startDialog.ShowGoalTimes(two, three);
    menuDialog.ShowGoalTimes(two, three);
}

// The play is solved: its clock stopped and its score counted. Here the victory is shown, the
// coins paid and the solve recorded.
void PuzzleHolder::SetPuzzleAsCompleted() {
    if (play.Completion() != PUZZLE_COMPLETE) return;
    auto& handOver = game.handOver;
    auto& progress = game.progress;
    const PlayScore& score = play.Score();

    // The goal arrows with their times.
    victory.PutGoals(board().numTotalLetters + board().numTotalAnsLetters);

    // The stars are earned on the stopped clock against this puzzle's size.
    const int performance = score.performance;
    const int numStarsToGive = score.stars;

    // Every answer letter shows as confirmed.
    for (int k = 0; k < view.numAnsCols; ++k)
        if (ReceptacleTile* cell = view.ansObj[k]) cell->SetReceptacleAppearance(board().AnsCell(k).letter, RECEPTACLE_LOCKED, true);

    // The victory dialog.
    handOver.controlMode = VICTORY_DIALOG_ACTIVE;
    const std::string time = FormatClock(play.Seconds());
    victory.ShowResult(time, numStarsToGive);
    SetText(victoryDialogOnlineQuoteButton, vl::U16ToUtf8(selectedPuzzle->puzzleSpeaker));
    if (Button* b = Button::Of(victoryDialogTitleButton)) {
        b->normalColor = palette.textColor;
        b->NormalButton();
    }
    dialogs.BringOnScreen(victoryDialogBox);
    // The coin counter comes in front of the shroud so the coins are seen to land in it.
    toolBar.BringCoinCounterForward();

    // Coins, on a first solution of a catalogue puzzle only (a puzzle the player made or was sent
    // earns none: PuzzlePlay counts none for it). The count-up starts from the balance before.
    if (score.coinsEarned == 0) victory.GiveNoCoins();
    else victory.GiveCoins(selectedPuzzle->puzzleDiff, progress.currencyLeft);
    victory.ResetBar();

    // The coins, the record and the stars go into the cache here and reach the store in one save
    // with the end of the save record (the erase below flushes).
    SolveRecord::Write(game, handOver.selectedPuzzleNum, score,
                       DailyPuzzleCalendar::DayNumber(scene()->engine().calendar().Today()));

    // The count-up: the bar fills, the stars come on as it passes their cut-offs, the coins fly.
    victory.StartCountUp(performance);

    // A solved puzzle has nothing to resume: its save record goes (and the erase flushes the
    // store, which takes the coins and stars with it).
    EraseProgress();
}

void PuzzleHolder::ShowSolvedPuzzle() {
    ShowPlayChanges(play.ShowSolution());
    ActivateAnswerLine(false);
    toolBar.GhostPowerups();
    game.handOver.controlMode = game.handOver.previousControlMode = SHOWING_ANSWER;
}

// The puzzle scene's comforts: the victory dialog's spoiler-free share, the settings dialog opened
// from the menu, and the marks' palette.

ResultSharing::Solved PuzzleHolder::SolvedResult() const {
    return {game.handOver.selectedPuzzleNum, vl::U16ToUtf8(selectedPuzzle->puzzleTitle), victory.StarsToGive(), play.Seconds()};
}

std::string PuzzleHolder::ShareText() const { return sharing.Text(*scene(), SolvedResult()); }

void PuzzleHolder::ShareResult() { sharing.Share(*scene(), SolvedResult()); }

void PuzzleHolder::ShowShareNote(const std::string& note) { sharing.ShowNote(*scene(), note); }

void PuzzleHolder::OpenSettings() {
    auto& handOver = game.handOver;
    dialogs.SendOffScreen(menuDialog.box);
    settings.Refresh();
    // A settings dialog closed a moment ago may still be shrinking; completing that would hide it.
    scene()->tweens().Stop(TweenHelper::TagOf(settings.box), false);
    dialogs.BringOnScreen(settings.box);
    // The menu's previous mode stays: Done returns straight to the board.
    handOver.controlMode = SETTINGS_DIALOG_ACTIVE;
}

void PuzzleHolder::ApplyPalette() {
    palette.ApplyPalette(game.progress.colourSafePalette);
    // Letters marked already take the new colour.
    auto repaint = [](ReceptacleTile* cell, const BoardCell& shown) {
        if (cell && shown.status == RECEPTACLE_WRONG) cell->ShowCell(shown);
    };
    for (int r = 0; r < view.numRows; ++r)
        for (int c = 0; c < view.numCols; ++c) repaint(view.gridObj[r][c], board().Cell(r, c));
    for (int k = 0; k < view.numAnsCols; ++k) repaint(view.ansObj[k], board().AnsCell(k));
}
