/*
 * Draws a pile as a stack of tiles with its letter on top. SetTileAppearance keeps letter and size
 * in the fields, then picks the face clip, the letter's height and its colour from the size, and
 * resets the touch box. SetTileColor tints only the face, so either can be called without undoing
 * the other's colour.
 */
#include "board_view/Tile.h"

#include "board_view/BoardPalette.h"
#include "platform/AnimatedSprite.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "core/Text.h"
#include "platform/TextMesh.h"

namespace {
// Where the letter sits on the face, in the tile's local units (0.1 spans the tile): a stack grows
// upwards, so the letter rides on its top tile; piles above five look like five.
constexpr float LETTER_X = 0.003755152f;
constexpr float LETTER_DEPTH = -0.001f;
// Letter height is STACK_STEP * size + STACK_BASE: one tile gives 0.0159 - 0.00451 = 0.01139, the
// height CreateTileTemplate starts with, and five give 0.07499, which TALL_STACK_Y repeats for
// taller piles.
constexpr float STACK_STEP = 0.0159f;
constexpr float STACK_BASE = -0.00451012f;
constexpr float TALL_STACK_Y = 0.074989885f;
constexpr float EMPTY_PILE_Y = 0.00688988f;
// Clip numbers equal stack sizes because CreateTileTemplate adds "Empty" first and then Stack1 to
// Stack5; a pile of 8 plays clip 5.
constexpr int MAX_STACK_CLIP = 5;
constexpr int EMPTY_FACE_CLIP = 0;
}  // namespace

vl::AnimatedSprite* Tile::Face() const { return gameObject() ? gameObject()->GetComponent<vl::AnimatedSprite>() : nullptr; }

vl::TextMesh* Tile::LetterText() const {
    vl::GameObject* letter = gameObject() ? gameObject()->Child(0) : nullptr;
    return letter ? letter->GetComponent<vl::TextMesh>() : nullptr;
}

void Tile::SetTileAppearance(char16_t letter, int32_t pileSize) {
    tileLetter = letter;
    sizeOfPile = pileSize;
    const BoardPalette& palette = *palette_;
    vl::GameObject* letterObj = gameObject() ? gameObject()->Child(0) : nullptr;
    vl::TextMesh* text = LetterText();
    vl::AnimatedSprite* face = Face();
    if (text) text->text = vl::U16ToUtf8(letter);

    if (pileSize != 0) {
        if (face) face->Play(pileSize > MAX_STACK_CLIP ? MAX_STACK_CLIP : pileSize);
        if (text) text->color = palette.conBlackColor;
        const float y = pileSize <= MAX_STACK_CLIP ? STACK_STEP * static_cast<float>(pileSize) + STACK_BASE : TALL_STACK_Y;
        if (letterObj) letterObj->localPosition = vl::Vec3(LETTER_X, y, LETTER_DEPTH);
    } else {
        if (letterObj) letterObj->localPosition = vl::Vec3(LETTER_X, EMPTY_PILE_Y, LETTER_DEPTH);
        if (text) text->color = palette.conBlackFaded;
        if (face) face->Play(EMPTY_FACE_CLIP);
    }

    if (gameObject()) {
        auto* box = gameObject()->GetComponent<vl::BoxCollider>();
        // Added only when missing, so repeated calls reuse one collider.
        if (!box) box = gameObject()->AddComponent<vl::BoxCollider>();
        box->center = vl::Vec3(0, 0, 0);
        box->size = vl::Vec3(0.1f, 0.1f, 0.1f);
    }
    // Comes last because the text and, in either branch, the colour must be set before it.
    if (text) text->Commit();
}

void Tile::SetTileColor(vl::Color tileColor) {
    if (vl::AnimatedSprite* face = Face()) face->color = tileColor;
}
