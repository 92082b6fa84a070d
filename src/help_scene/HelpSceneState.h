#pragma once
// Process-wide state: the help scene's call origin.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct HelpSceneState {
};
