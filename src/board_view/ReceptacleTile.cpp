/*
 * Draws one board cell through the objects below it: face, ring, letter and two marks.
 * SetReceptacleAppearance repaints letter, ring and wrong mark together from the values it is
 * given, with letter colours from the palette. Face colour, target outline and depth have their
 * own methods, which it leaves alone. A part that is not there is skipped.
 */
#include "board_view/ReceptacleTile.h"

#include <string>

#include "platform/GameObject.h"
#include "core/EnumCode.h"
#include "core/Log.h"
#include "platform/Sprite.h"
#include "core/Text.h"
#include "platform/TextMesh.h"

vl::Sprite* ReceptacleTile::Face() const { return gameObject() ? gameObject()->GetComponent<vl::Sprite>() : nullptr; }

// Ring and letter are found by position, so CreateCellTemplate must keep creating them as first
// and second child.
vl::GameObject* ReceptacleTile::Ring() const { return gameObject() ? gameObject()->Child(0) : nullptr; }

vl::TextMesh* ReceptacleTile::LetterText() const {
    vl::GameObject* letter = gameObject() ? gameObject()->Child(1) : nullptr;
    return letter ? letter->GetComponent<vl::TextMesh>() : nullptr;
}

void ReceptacleTile::SetReceptacleAppearance(char16_t letter, CellStatus status, bool hasRing) {
    ringed = hasRing;
    const BoardPalette& palette = *palette_;
    vl::TextMesh* text = LetterText();
    if (status == RECEPTACLE_LOCKED) {
        if (text) text->color = palette.conBlackColor;
    } else if (status == RECEPTACLE_WRONG) {
        if (text) text->color = palette.wrongLetterColor;
    } else if (status == RECEPTACLE_NORMAL) {
        if (text) text->color = palette.textColor;
    } else {
        vl::Log("Unknown letter status of " + std::to_string(vl::CodeOf(status)) + " passed into SetReceptacleAppearance");
    }
    if (text) {
        text->text = vl::U16ToUtf8(letter);  // a space draws nothing
        text->Commit();
    }
    if (vl::GameObject* ring = Ring()) ring->SetActive(hasRing);
    // A cell can have the wrong status and no letter; the flag then stays hidden.
    if (vl::GameObject* flag = gameObject() ? gameObject()->FindChild("WrongMark") : nullptr)
        flag->SetActive(status == RECEPTACLE_WRONG && letter != u' ');
}

void ReceptacleTile::ShowTargetOutline(bool shown) {
    if (vl::GameObject* outline = gameObject() ? gameObject()->FindChild("TargetOutline") : nullptr) outline->SetActive(shown);
}

void ReceptacleTile::SetReceptacleColor(vl::Color tileColor) {
    if (vl::Sprite* face = Face()) face->color = tileColor;
}

void ReceptacleTile::ReturnToYourPlace() {
    if (!gameObject()) return;
    // Only z is replaced, in world space, so the cell rests at one depth whatever its parent's
    // position.
    vl::Vec3 p = gameObject()->WorldPosition();
    p.z = CELL_RESTING_DEPTH;
    gameObject()->SetWorldPosition(p);
}
