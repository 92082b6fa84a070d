/*
 * Shows a page only while its y plus the strip's is strictly within one spacing of zero, so a
 * neighbour exactly one spacing away stays hidden.
 */
#include "help_scene/PageWindow.h"

#include <cmath>

#include "platform/GameObject.h"

void PageWindow::Update() {
    vl::GameObject* strip = gameObject();
    for (size_t i = 0; i < strip->ChildCount(); ++i) {
        vl::GameObject* page = strip->Child(i);
        page->SetActive(std::fabs(page->localPosition.y + strip->localPosition.y) < pageSpacing);
    }
}
