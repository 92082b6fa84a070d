#pragma once
// A line (or wrapped lines) of text drawn with the shipped font. `text` is UTF-8. `size` is the
// height of one line in world units at scale 1. Changes are drawn once Commit() is called, as a
// text toolkit rebuilds its mesh; the renderer caches by revision.
#include <string>

#include "Component.h"
#include "Math.h"

namespace vl {

enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlign { Left, Center, Right };

class TextMesh : public ComponentOf<TextMesh> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float size = 0.06f;
    Anchor anchor = Anchor::MiddleCenter;
    TextAlign align = TextAlign::Center;
    float maxWidth = 0;  // world units at scale 1; 0 = no wrapping
    bool bold = false;
    float lineSpacing = 1.15f;

    void Commit() { committedText_ = text; committedColor_ = color; ++revision_; }
    // Shows a new colour without committing pending text (colour tweens use it).
    void CommitColor() { committedColor_ = color; ++revision_; }
    const std::string& CommittedText() const { return committedText_; }
    const Color& CommittedColor() const { return committedColor_; }
    unsigned Revision() const { return revision_; }

private:
    std::string committedText_;
    Color committedColor_{1, 1, 1, 1};
    unsigned revision_ = 0;
};

}  // namespace vl
