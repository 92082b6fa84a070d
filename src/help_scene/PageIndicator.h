#pragma once
// PageIndicator: the glow and pointer beside the index tabs. Every frame it sits beside the tab
// of the page the strip is showing, and between two tabs while the strip is between two pages, so
// a drag or a page turn moves it smoothly. The tabs stand in a column (tabSpacing downwards) or,
// on a portrait screen, in a row (tabStepX to the right). It only reads the strip.
#include "platform/Component.h"

namespace vl {
class GameObject;
}

class PageIndicator : public vl::ComponentOf<PageIndicator> {
public:
    vl::GameObject* strip = nullptr;
    float firstTabY = 0;    // local height of the first tab
    float tabSpacing = 0;   // from one tab down to the next
    float firstTabX = 0;    // local x of the first tab, used when the tabs stand in a row
    float tabStepX = 0;     // from one tab right to the next; 0 when they stand in a column
    float pageSpacing = 1;  // strip height between pages
    int pages = 1;

    void Update() override;
};
