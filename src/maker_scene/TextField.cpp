/*
 * Edits one line of UTF-8 text around a caret and draws it into a mesh. Apply takes a frame's
 * input in a fixed order: a whole replacement text, then typed text, then editing keys. Typed and
 * replaced text both lose their line breaks and are cut to the byte limit, and the caret moves by
 * whole characters, so that no character is split.
 */
#include "maker_scene/TextField.h"

#include "platform/AnimatedSprite.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"

namespace {

// In UTF-8 every byte after a character's first has the bits 10xxxxxx: "é" is C3 A9, and A9 & C0
// is 80.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps over a whole character: in "aé" (3 bytes) it goes from 3 to 1, then to 0.
size_t Back(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && Continuation(s[at])) --at;
    return at;
}

size_t Forward(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && Continuation(s[at])) ++at;
    return at;
}

// The longest start of `s` of at most `n` bytes that ends on a character boundary.
std::string Cut(const std::string& s, size_t n) {
    // Past this test s[n] is a valid byte. Cutting "aé" to 2 bytes would split the "é", so n drops
    // to 1 and "a" is left.
    if (s.size() <= n) return s;
    while (n > 0 && Continuation(s[n])) --n;
    return s.substr(0, n);
}

std::string WithoutBreaks(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

const vl::Color kInk{0.105882f, 0.062745f, 0.035294f, 1};
const vl::Color kPlaceholder{0.5f, 0.48f, 0.44f, 1};

}  // namespace

void TextField::Insert(const std::string& typed) {
    const std::string clean = WithoutBreaks(typed);
    // The comparison keeps the unsigned subtraction from wrapping round to a huge value.
    const size_t room = maxBytes > text.size() ? maxBytes - text.size() : 0;
    const std::string fits = Cut(clean, room);
    text.insert(caret, fits);
    caret += fits.size();
}

void TextField::SetText(const std::string& t) {
    text = Cut(WithoutBreaks(t), maxBytes);
    caret = text.size();
}

bool TextField::Apply(const vl::InputState& in) {
    if (!focused_) return false;
    const std::string before = text;
    const size_t caretBefore = caret;
    // The replacement also sends the caret to the end, so text typed in the same frame is added
    // there.
    if (in.entryText) SetText(*in.entryText);
    if (!in.textTyped.empty()) Insert(in.textTyped);
    for (const vl::KeyPress& k : in.keysPressed) {
        switch (k.key) {
            case vl::Key::BackSpace:
                if (caret > 0) {
                    const size_t from = Back(text, caret);
                    text.erase(from, caret - from);
                    caret = from;
                }
                break;
            case vl::Key::Delete:
                if (caret < text.size()) text.erase(caret, Forward(text, caret) - caret);
                break;
            case vl::Key::Left: caret = Back(text, caret); break;
            case vl::Key::Right: caret = Forward(text, caret); break;
            case vl::Key::Home: caret = 0; break;
            case vl::Key::End: caret = text.size(); break;
            default: break;  // letters and spaces arrive as typed text
        }
    }
    if (caret > text.size()) caret = text.size();
    const bool changed = text != before || caret != caretBefore;
    if (changed) Show();
    return changed;
}

void TextField::SetFocused(bool focused) {
    focused_ = focused;
    if (auto* face = gameObject()->GetComponent<vl::AnimatedSprite>()) face->Play(focused ? "Focus" : "Idle");
    Show();
}

void TextField::Show() {
    if (!mesh) return;
    if (text.empty() && !focused_) {
        mesh->text = placeholder;
        mesh->color = kPlaceholder;
    } else {
        // The bar exists only in the mesh, never in `text`: "abc" with the caret at 1 shows as
        // "a|bc".
        mesh->text = focused_ ? text.substr(0, caret) + "|" + text.substr(caret) : text;
        mesh->color = kInk;
    }
    mesh->Commit();
}
