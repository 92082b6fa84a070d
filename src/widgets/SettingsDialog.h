#pragma once
// SettingsDialog: the player's settings in one dialog, the same in the title scene and the puzzle
// scene: sound, reduced motion (every moving animation ends at once in its end state, the title's
// clouds stand still), a colour-blind-safe palette for the board's marks, vibration (a phone's
// buzz as a letter lands or a drop is refused) and the theme (System, Light, Dark). Each on/off
// setting is a row button whose check box shows it (a tick, not a colour); the theme's row names
// its choice and steps to the next one when released. Done closes the dialog. Releasing a
// row changes the setting, stores it in the key store and saves at once. The owning controller
// does the hit tests (as for every button) and calls Toggle; the dialog knows nothing of modes.
// Without a sound device the sound row is ghosted and says so, keeping the player's choice.
#include <array>
#include <cstddef>

#include "core/EnumCode.h"

namespace vl {
class Engine;
class GameObject;
class Scene;
}  // namespace vl
struct ProgressState;

class SettingsDialog {
public:
    // Shows and changes the settings of `progress`, which outlives the dialog.
    explicit SettingsDialog(ProgressState& progress) : progress_(progress) {}

    enum class Setting { Sound, ReducedMotion, ColourSafePalette, Haptics, Theme };
    static constexpr int NUM_ROWS = 5;

    vl::GameObject* box = nullptr;  // "settingsDialogBox"
    // "settingsSoundButton", "settingsMotionButton", "settingsPaletteButton",
    // "settingsVibrationButton", "settingsThemeButton", in Setting order.
    std::array<vl::GameObject*, NUM_ROWS> rows{};
    vl::GameObject* doneButton = nullptr;  // "settingsDoneButton"

    // Authors the dialog (hidden), fitted to a screen `visibleWidth` scene units wide.
    void Build(vl::Scene& scene, float visibleWidth);
    // Initialises the buttons' looks; the scene calls it when it starts.
    void InitializeButtons();
    // Shows every setting as it stands.
    void Refresh();
    // Flips one setting, stores and saves it, and shows it.
    void Toggle(Setting setting);
    // Whether the game is drawn dark: the player's theme, or for System the system's own wish
    // (a browser's prefers-color-scheme; a desktop tells none, so it is light there).
    static bool WantsDark(const ProgressState& progress, const vl::Engine& engine);
    // The setting a row stands for, by index (0..NUM_ROWS-1).
    static Setting RowSetting(int row) { return static_cast<Setting>(row); }
    // A scene numbers its press codes of the rows on from the first row's code, in row order: the
    // code of row `row`, and the row of such a code.
    // Each of the dialog's buttons with the press code it stands for, in order on screen: row i as
    // RowCode(firstRow, i), then Done as `done`. A controller hit-tests or lists them through it.
    template <typename Code, typename Visit>
    void ForEachButton(Code firstRow, Code done, Visit visit) const {
        for (int i = 0; i < NUM_ROWS; ++i) visit(rows[static_cast<std::size_t>(i)], RowCode(firstRow, i));
        visit(doneButton, done);
    }
    template <typename Code>
    static Code RowCode(Code firstRow, int row) { return static_cast<Code>(vl::CodeOf(firstRow) + row); }
    template <typename Code>
    static int RowOfCode(Code firstRow, Code code) { return vl::CodeOf(code) - vl::CodeOf(firstRow); }

private:
    bool IsOn(Setting setting) const;
    ProgressState& progress_;
};
