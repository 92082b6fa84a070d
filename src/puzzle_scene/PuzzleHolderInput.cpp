// Touch input of the puzzle scene: the press decides what the touch started on, the drag aims the
// letter, the release moves letters or runs the button's action. Letters change only on release.
#include <cmath>

#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "scene_state/GameState.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "core/Log.h"
#include "puzzle_scene/Arrow.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "widgets/Button.h"
#include "widgets/SceneText.h"

namespace {

using SceneText::PosOf;

}  // namespace

// Tests globalRay, which must already hold the current touch, against the object's box collider. A
// null or hidden object, or one whose collider is missing or disabled, counts as a miss. globalHit
// gets the distance on a hit and keeps its old value on a miss.
bool PuzzleHolder::RayHits(const vl::GameObject* obj) {
    if (!obj || !obj->IsShown()) return false;
    auto* box = obj->GetComponent<vl::BoxCollider>();
    if (!box || !box->enabled) return false;
    float d = 0;
    if (!box->Raycast(globalRay, rayReach, &d)) return false;
    globalHit = d;
    return true;
}

// Runs at both ends of a touch. It clears only the fields and hides the lifted tile; tile colour,
// arrows and cell highlight have to be put back before the call, while the pointers to them are
// still set. The -1 lines mean "none", and TapPileTile turns them away.
void PuzzleHolder::ResetTouchState() {
    objectTypePressed = NOT_PRESSED;
    selectedClue = nullptr;
    selectedClueType = NOTHINGPLACED;
    selectedClueRow = selectedClueCol = -1;
    origSelectedClueRow = origSelectedClueCol = -1;
    selectedClueComplement = nullptr;
    selectedReceptacle = nullptr;
    draggingReceptacle = nullptr;
    draggingReceptacleLetter = u' ';
    HideDraggedTile();
}

// Claims the press for a button and shows it selected; the action waits for the release. On a miss
// objectTypePressed is left alone, so calls for several buttons can follow one another without
// wiping out an earlier hit.
bool PuzzleHolder::CheckForButtonHit(vl::GameObject* buttonObject, ObjectType stateToSetIfHit) {
    if (!buttonObject) return false;
    auto* b = buttonObject->GetComponent<Button>();
    if (!b || !b->isActive || !RayHits(buttonObject)) return false;
    objectTypePressed = stateToSetIfHit;
    b->SelectButton();
    return true;
}

// Takes off the selected look even when the finger has slid away, then reports whether it is still
// on the button. That lets a player cancel a press by sliding off before lifting.
bool PuzzleHolder::ReleasedOnButton(vl::GameObject* buttonObject) {
    if (!buttonObject) return false;
    if (auto* b = buttonObject->GetComponent<Button>()) b->UnSelectButton();
    return RayHits(buttonObject);
}

// Maps a press code back to its object, for the release here and for the keyboard's dialog focus.
// A null result means either that the code belongs to no button or that the button does not exist,
// so callers have to check it.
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
        case MENU_RETURN_BUTTON: return menuDialogReturnButton;
        case MENU_TITLE_BUTTON: return menuDialogTitleButton;
        case MENU_HELP_BUTTON: return menuDialogHelpButton;
        case MENU_RESET_BUTTON: return menuDialogResetButton;
        case MENU_SOUND_ON_BUTTON: return menuDialogSoundOnButton;
        case MENU_SOUND_OFF_BUTTON: return menuDialogSoundOffButton;
        case GENERIC_BUTTON_1: return genericDialog.button1;
        case GENERIC_BUTTON_2: return genericDialog.button2;
        case START_PUZZLE_BUTTON: return startDialogStartPuzzleButton;
        case SHOW_ANSWER_BUTTON: return startDialogShowAnswerButton;
        case VICTORY_SHARE_BUTTON: return shareButton;
        case MENU_SETTINGS_BUTTON: return menuDialogSettingsButton;
        // The row codes share one lookup: SettingsRowOf turns the code into an index into
        // settings.rows, undoing the SettingsRowCode used on the press.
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
    // NOTHING means a press that has hit nothing so far, which the release passes over quietly.
    // NOT_PRESSED would reach the release's default case and be logged as unknown.
    objectTypePressed = NOTHING;
    // The control mode decides which objects can take the press, so a dialog's buttons respond
    // only while that dialog's mode is on, and the board only while solving.
    const ControlMode mode = game.handOver.controlMode;
    switch (mode) {
        case SOLVING_PUZZLE:
            CheckForButtonHit(toolBar.mainMenuButton, MAIN_MENU_BUTTON);
            CheckForButtonHit(toolBar.undoButton, UNDO_BUTTON);
            CheckForButtonHit(toolBar.redoButton, REDO_BUTTON);
            CheckForButtonHit(toolBar.hintButton, HINT_BUTTON);
            CheckForButtonHit(toolBar.inspectorButton, INSPECTOR_BUTTON);
            CheckForButtonHit(toolBar.autoCompleteButton, AUTO_COMPLETE_BUTTON);
            // Once the grid is solved, only the answer line gives up letters; until then only the
            // grid and its piles do.
            if (play.Completion() == QUOTE_COMPLETE) {
                if (RayHits(view.ansBackground)) ScanForTappedAnswerComponent();
            } else {
                // Each scan runs only if the touch is inside that area's background. Grid cells go
                // first, then row piles, then column piles, and a press claimed as a cell or a
                // pile tile is not offered to the later scans.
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
            CheckForButtonHit(menuDialogReturnButton, MENU_RETURN_BUTTON);
            CheckForButtonHit(menuDialogTitleButton, MENU_TITLE_BUTTON);
            CheckForButtonHit(menuDialogHelpButton, MENU_HELP_BUTTON);
            CheckForButtonHit(menuDialogResetButton, MENU_RESET_BUTTON);
            // Both sound buttons are tried; RayHits passes over one that is not shown.
            CheckForButtonHit(menuDialogSoundOnButton, MENU_SOUND_ON_BUTTON);
            CheckForButtonHit(menuDialogSoundOffButton, MENU_SOUND_OFF_BUTTON);
            CheckForButtonHit(menuDialogSettingsButton, MENU_SETTINGS_BUTTON);
            break;
        case SETTINGS_DIALOG_ACTIVE:
            for (int i = 0; i < SettingsDialog::NUM_ROWS; ++i)
                CheckForButtonHit(settings.rows[static_cast<size_t>(i)], SettingsRowCode(i));
            CheckForButtonHit(settings.doneButton, SETTINGS_DONE_BUTTON);
            break;
        case GENERIC_DIALOG_ACTIVE:
            CheckForButtonHit(genericDialog.button1, GENERIC_BUTTON_1);
            CheckForButtonHit(genericDialog.button2, GENERIC_BUTTON_2);
            // The checkbox is tested by its collider alone, without the Button component that
            // CheckForButtonHit requires.
            if (genericDialog.checkBox && genericDialog.checkBox->IsShown() && RayHits(genericDialog.checkBox))
                objectTypePressed = GENERIC_CHECKBOX;
            break;
        case START_DIALOG_ACTIVE:
            CheckForButtonHit(startDialogShowAnswerButton, SHOW_ANSWER_BUTTON);
            CheckForButtonHit(startDialogStartPuzzleButton, START_PUZZLE_BUTTON);
            break;
        case SHOWING_ANSWER:
            CheckForButtonHit(toolBar.mainMenuButton, MAIN_MENU_BUTTON);
            break;
        // An unexpected mode is only logged. objectTypePressed stays NOTHING, so the release that
        // follows does nothing.
        default:
            vl::Log("Unknown control mode (" + std::to_string(vl::CodeOf(mode)) + ") in ProcessMouseButtonDown()");
            break;
    }
}

// The main arrow runs from where the letter comes from to the chosen cell, or to the finger while
// none is chosen; the second one from the partner pile that gives the other copy. The stripes
// follow.
void PuzzleHolder::AimArrows(vl::Vec3 from, Arrow::Direction direction) {
    if (selectedReceptacle) {
        arrowMain->SetTarget(from, PosOf(selectedReceptacle), direction);
        // The partner tile stands in a pile of the other axis, so its arrow takes its direction
        // from OtherPiles and from the partner's own position, not from the main arrow's.
        if (selectedClueComplement)
            arrowComp->SetTarget(PosOf(selectedClueComplement), PosOf(selectedReceptacle),
                                 PileArrowFrom(OtherPiles(selectedClueType), PosOf(selectedClueComplement),
                                               PosOf(selectedReceptacle)));
    } else {
        arrowMain->SetTarget(from, TouchPoint(), direction);
    }
    HighlightStripes();
}

// Row piles placed under their rows can have the target on either side, so the direction comes
// from the two x values: from 0.5 to 0.2 points left, from 0.2 to 0.5 right, and equal values
// count as right. Other layouts and column piles take PileArrow's answer for the axis.
Arrow::Direction PuzzleHolder::PileArrowFrom(PlacedFrom piles, vl::Vec3 from, vl::Vec3 to) const {
    if (piles == FROMROW && view.pilesUnderRows) return to.x < from.x ? Arrow::ARROW_LEFT : Arrow::ARROW_RIGHT;
    return PileArrow(piles);
}

// Runs the target search again for the current touch point and redraws the aim; no letter is
// placed here. Presses on buttons fall to the default case, as only their release matters.
void PuzzleHolder::ProcessMouseDrag() {
    const vl::Vec3 touch = TouchPoint();
    switch (objectTypePressed) {
        case CLUE: {
            // The search has to come before the arrow is aimed, because both the arrow's end and
            // its direction depend on whether selectedReceptacle is now set.
            ScanForNearestReceptacle();
            const vl::Vec3 from = PosOf(selectedClue);
            AimArrows(from, PileArrowFrom(selectedClueType, from, selectedReceptacle ? PosOf(selectedReceptacle) : touch));
            ShowDraggedTile(selectedClue->tileLetter);
            break;
        }
        case RECEPTACLE: {
            const vl::Vec3 origin = PosOf(draggingReceptacle);
            // Movement smaller than dragDeadZone counts as none, on each axis by itself. If both
            // are small, nothing is aimed, so a finger that merely trembles on a cell still ends
            // as a tap, which takes the letter back.
            float dx = touch.x - origin.x, dy = touch.y - origin.y;
            if (std::fabs(dx) < dragDeadZone) dx = 0;
            if (std::fabs(dy) < dragDeadZone) dy = 0;
            if (dx == 0 && dy == 0) break;
            // On release these two fields are read as the target cell, so each drag step puts the
            // starting cell back before searching again along the axis now chosen.
            selectedClueRow = origSelectedClueRow;
            selectedClueCol = origSelectedClueCol;
            Arrow::Direction dir;
            // The longer movement picks the axis: dx 0.3 and dy -0.2, both past the dead zone,
            // give the row and a right arrow; dx 0.1 and dy -0.2 give the column and a down arrow.
            // A tie goes to the column.
            if (std::fabs(dx) > std::fabs(dy)) {
                selectedClueType = FROMROW;
                dir = dx > 0 ? Arrow::ARROW_RIGHT : Arrow::ARROW_LEFT;
            } else {
                selectedClueType = FROMCOL;
                dir = dy > 0 ? Arrow::ARROW_UP : Arrow::ARROW_DOWN;
            }
            ScanForNearestReceptacle();
            AimArrows(origin, dir);
            ShowDraggedTile(draggingReceptacleLetter);
            break;
        }
        case ANS_CLUE:
            ScanForNearestAnsReceptacle();
            ShowDraggedTile(selectedClue->tileLetter);
            break;
        case ANS_RECEPTACLE: {
            const vl::Vec3 origin = PosOf(draggingReceptacle);
            const float dx = touch.x - origin.x;
            // The answer line is searched sideways only, so vertical movement is ignored and
            // cannot start a drag.
            if (std::fabs(dx) < dragDeadZone) break;
            selectedClueType = FROMROW;
            selectedClueCol = origSelectedClueCol;
            ScanForNearestAnsReceptacle();
            const Arrow::Direction dir = dx > 0 ? Arrow::ARROW_RIGHT : Arrow::ARROW_LEFT;
            // The main arrow is set directly instead of through AimArrows, since a letter moved
            // along the answer line has no partner pile and no stripes to show.
            arrowMain->SetTarget(origin, selectedReceptacle ? PosOf(selectedReceptacle) : touch, dir);
            ShowDraggedTile(draggingReceptacleLetter);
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
    // The cell {-1, -1} tells play.Move that there is no target. The move is made first, and the
    // flyers then only illustrate what its result reports.
    const PlayResult moved = play.Move(from, selectedReceptacle ? to : CellRef{-1, -1});
    const BoardMove& move = moved.move;
    if (move.moved) {
        // In a swap two flyers cross: the displaced letter goes from the target to the starting
        // cell, and the lifted one the other way.
        if (move.swapped) SpawnFlyer(PosOf(selectedReceptacle), PosOf(draggingReceptacle), move.displaced);
        effects.PlaySound(effects.whooshSound);
        SpawnFlyer(PosOf(draggingReceptacle), PosOf(selectedReceptacle), move.letter);
    }
    // Called even when nothing moved between cells, so that a letter taken back to its piles is
    // shown too.
    ShowPlayResult(moved);
}

void PuzzleHolder::FindNextAvailableRowSpot() { TapPileTile(Axis::Row); }

void PuzzleHolder::FindNextAvailableColSpot() { TapPileTile(Axis::Column); }

void PuzzleHolder::TapPileTile(Axis own) {
    const Axis across = Across(own);
    const int line = LineOf(own);
    if (line < 0 || line >= view.LineCount(own)) return;
    const char16_t letter = selectedClue->tileLetter;
    const PlayResult tap = play.Tap(own, line, letter);
    // The tile goes to the first empty cell of its line; the cell shakes red (a row's a little
    // further forward) when the line across it has no such letter left.
    if (tap.Has(PlayEvent::NO_COPY_ACROSS)) {
        if (ReceptacleTile* cell = view.CellAt(tap.target)) ShakeCellInError(cell, own == Axis::Row ? -0.5f : -0.1f);
        return;
    }
    // No change means nothing was placed, so there is no sound or flyer. The check also guards the
    // front() call below, which needs at least one change.
    if (tap.changes.empty()) return;
    selectedReceptacle = view.CellAt(tap.target);
    // LineOf refers to the selection field itself, so this writes to it. A tap on a tile of row 3
    // that lands in column 5 knew only the row; the column field now becomes 5.
    LineOf(across) = across == Axis::Row ? tap.target.row : tap.target.col;
    // The partner pile that gave the other copy flies its letter in too.
    for (const BoardChange::PileRef& p : tap.changes.front().piles)
        if (p.axis == across) selectedClueComplement = (across == Axis::Row ? view.rowLetterObj : view.colLetterObj)[p.line][p.index];
    effects.PlaySound(effects.whooshSound);
    SpawnFlyer(PosOf(selectedClue), PosOf(selectedReceptacle), letter);
    if (selectedClueComplement) SpawnFlyer(PosOf(selectedClueComplement), PosOf(selectedReceptacle), letter);
    ShowPlayResult(tap);
}

// A tapped clue tile goes to the first empty cell of its word.
void PuzzleHolder::FindNextAvailableAnswerSpot() {
    // The cell comes from the play result, as with a pile tap, and selectedReceptacle has to be
    // set from it before the flyer can be sent there.
    const PlayResult tap = play.TapClue(ClueIndexOf(selectedClue));
    if (tap.changes.empty()) return;
    selectedReceptacle = view.CellAt(tap.target);
    selectedClueCol = tap.target.col;
    effects.PlaySound(effects.whooshSound);
    SpawnFlyer(PosOf(selectedClue), PosOf(selectedReceptacle), selectedClue->tileLetter);
    ShowPlayResult(tap);
}

// Finds the tile by identity, not by letter, so two clue tiles with the same letter stay distinct.
// The result is -1 if the tile is not on the answer line; a typed letter passes the same -1 to
// PlaceAnsLetterAt.
int PuzzleHolder::ClueIndexOf(const Tile* clue) const {
    for (size_t i = 0; i < view.ansClueObj.size(); ++i)
        if (view.ansClueObj[i] == clue) return static_cast<int>(i);
    return -1;
}

// Finishes the touch by what the press started on. A pile or clue tile has three outcomes:
// released on itself with no target it is a tap, with a target it is placed there, and otherwise
// nothing is placed and only the display is put back.
void PuzzleHolder::ProcessMouseButtonUp() {
    const BoardPalette& pal = palette;
    switch (objectTypePressed) {
        case NOTHING:
            break;
        case CLUE: {
            // The tap helpers set selectedReceptacle themselves. Because the drop is the else
            // branch of this same test, a tapped letter is not placed a second time.
            if (!selectedReceptacle && RayHits(selectedClue->gameObject())) {
                if (selectedClueType == FROMCOL)
                    FindNextAvailableColSpot();
                else
                    FindNextAvailableRowSpot();
            } else if (selectedReceptacle) {
                const char16_t letter = selectedClue->tileLetter;
                effects.PlaySound(effects.whooshSound);
                // Flyers start before the placement because SpawnFlyer sizes them by
                // play.Completion(), and the last right grid letter changes that to the answer
                // line's state.
                SpawnFlyer(PosOf(selectedClue), PosOf(selectedReceptacle), letter);
                if (selectedClueComplement) SpawnFlyer(PosOf(selectedClueComplement), PosOf(selectedReceptacle), letter);
                PlaceLetterAt(selectedClueRow, selectedClueCol, letter);
            }
            UnselectReceptacle();
            selectedClue->SetTileColor(pal.tileColor);
            arrowMain->SendArrowOffScreen();
            arrowComp->SendArrowOffScreen();
            break;
        }
        case RECEPTACLE:
            MovePressedLetter({origSelectedClueRow, origSelectedClueCol}, {selectedClueRow, selectedClueCol});
            arrowMain->SendArrowOffScreen();
            arrowComp->SendArrowOffScreen();
            UnselectReceptacle();
            break;
        case ANS_CLUE: {
            if (!selectedReceptacle && RayHits(selectedClue->gameObject())) {
                FindNextAvailableAnswerSpot();
            } else if (selectedReceptacle) {
                const char16_t letter = selectedClue->tileLetter;
                effects.PlaySound(effects.whooshSound);
                SpawnFlyer(PosOf(selectedClue), PosOf(selectedReceptacle), letter);
                // The clue's index goes along with its letter, so the placement knows which tile
                // was dragged when several carry the same letter.
                PlaceAnsLetterAt(selectedClueCol, letter, ClueIndexOf(selectedClue));
            }
            selectedClue->SetTileColor(pal.tileColor);
            UnselectAnsReceptacle();
            break;
        }
        case ANS_RECEPTACLE:
            // Row -1 with a real column stands for a cell of the answer line, the same form that
            // TakeBackLetterAt gets from the keyboard.
            MovePressedLetter({-1, origSelectedClueCol}, {-1, selectedClueCol});
            arrowMain->SendArrowOffScreen();
            UnselectAnsReceptacle();
            break;
        // ButtonForCode has no entry for the checkbox, so it needs a case of its own. It acts
        // wherever the finger is lifted.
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
    // Has to stay last: the cases above still read the pressed tile, the target and the starting
    // cell.
    ResetTouchState();
}

void PuzzleHolder::ShowDraggedTile(char16_t letter) {
    // The lifted copy takes its size from the tile it came from: the pile or clue tile if one is
    // selected, otherwise the cell being dragged.
    const vl::GameObject* source = selectedClue ? selectedClue->gameObject()
                                   : draggingReceptacle ? draggingReceptacle->gameObject()
                                                        : nullptr;
    // Above a finger, so it shows beside the finger pad; under a mouse pointer at the pointer.
    const vl::Engine& engine = scene()->engine();
    // Multiplying by 2 / ScreenHeight turns pixels into scene units, with the screen two units
    // high: an offset of 100 pixels after density on a screen 2000 pixels high gives 0.1.
    const float lift = engine.input().touchIsFinger
                           ? fingerLiftPx * engine.Density() * 2.0f / static_cast<float>(engine.ScreenHeight())
                           : 0.0f;
    const vl::Vec3 touch = TouchPoint();
    effects.ShowDraggedTile(letter, source, {touch.x, touch.y + lift, 0});
}

void PuzzleHolder::HideDraggedTile() { effects.HideDraggedTile(); }
