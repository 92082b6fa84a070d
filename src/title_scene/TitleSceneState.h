#pragma once
// Process-wide state: the title scene's control mode and browser settings.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct TitleSceneState {
};
