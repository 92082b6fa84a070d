#pragma once
// PageWindow: sits on the help scene's page strip and shows only the pages that reach into the
// window of one page around the screen's centre: the page on show, and its neighbour while the
// strip is dragged or turning. On screens taller than 16:9 the strip would otherwise show the
// pages above and below the current one. It changes nothing but the pages' shown flags.
#include "platform/Component.h"

class PageWindow : public vl::ComponentOf<PageWindow> {
public:
    float pageSpacing = 1;  // strip height between pages

    void Start() override { Update(); }
    void Update() override;
};
