#pragma once
// Draws the named icon glyphs of SpriteLook.h in one colour, in a unit box centred on the local
// origin (the caller scales the painter's transform to the icon's size). An unknown name draws a
// small filled dot and logs it once, so a typo shows up without breaking the frame.
#include <string>

#include "platform/draw/Painter.h"

namespace vl {

class IconPainter {
public:
    explicit IconPainter(Painter& p) : p_(p) {}
    void Draw(const std::string& name, Color c);
    // True for every name the painter knows.
    static bool Knows(const std::string& name);

private:
    void Arrow(float rotDeg, Color c);
    Painter& p_;
};

}  // namespace vl
