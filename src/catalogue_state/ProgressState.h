#pragma once
// Process-wide state: coins, settings and calendar values that the Parts keep as statics of TitleScreen.
// Lives in GameState for the whole run; scenes read and set it to hand over.

struct ProgressState {
};
