#pragma once
// TextField: a box the player types into. It keeps its text (UTF-8) and a caret (a byte offset
// on a character boundary), takes one frame's input while it has the focus (typed or pasted
// text at the caret, the whole text from a page's own input element, and the editing keys:
// BackSpace, Delete, Left, Right, Home, End) and shows the text with a caret bar, or its
// placeholder in grey while empty. It never holds more than `maxBytes`; line breaks become
// spaces, since a puzzle line has none. The object carries the field's face (an AnimatedSprite
// with "Idle" and "Focus" clips) and a BoxCollider; its child "Text" has the TextMesh.
#include <cstddef>
#include <string>

#include "platform/Component.h"
#include "platform/Input.h"

namespace vl {
class TextMesh;
}

class TextField : public vl::ComponentOf<TextField> {
public:
    std::string text;
    size_t caret = 0;
    size_t maxBytes = 400;
    std::string placeholder;
    vl::TextMesh* mesh = nullptr;

    // Applies a frame's input; true when the text or the caret changed.
    bool Apply(const vl::InputState& in);
    void SetText(const std::string& t);
    void SetFocused(bool focused);
    bool Focused() const { return focused_; }
    // Shows the text (and the caret while focused) in the mesh.
    void Show();

private:
    void Insert(const std::string& typed);
    bool focused_ = false;
};
