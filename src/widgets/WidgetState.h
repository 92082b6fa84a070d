#pragma once
// Process-wide state: the current scene's shroud, used by dialog tweening.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct WidgetState {
};
