/*
 * Turns the strip's height into a fractional page number and places the indicator that many tab
 * steps from the first tab.
 */
#include "help_scene/PageIndicator.h"

#include <algorithm>

#include "platform/GameObject.h"

void PageIndicator::Update() {
    if (!strip || pageSpacing <= 0) return;
    // A height of 2.94 with spacing 1.96 gives 1.5, midway between two tabs; dragging past either
    // end keeps it at the end tab.
    const float page = std::clamp(strip->localPosition.y / pageSpacing, 0.0f, static_cast<float>(pages - 1));
    gameObject()->localPosition.y = firstTabY - tabSpacing * page;
    if (tabStepX != 0) gameObject()->localPosition.x = firstTabX + tabStepX * page;
}
