/*
 * Builds the settings rows and keeps them in step with the player's ProgressState; the dialog
 * holds no copy of the values. Build creates the objects, InitializeButtons readies them when the
 * scene starts, and Toggle then changes a value and ends in Refresh, which redraws the rows from
 * the progress. Rows and settings are matched by index through RowSetting, so the enumerators, the
 * name and label tables and the rows array must keep one order.
 */
#include "widgets/SettingsDialog.h"

#include <algorithm>
#include <string>

#include "core/KeyStoreAccess.h"
#include "core/PlayerStatsKeys.h"
#include "core/ProgressState.h"
#include "platform/AnimatedSprite.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextMesh.h"
#include "widgets/Button.h"
#include "widgets/PopUpScript.h"
#include "widgets/WidgetFactory.h"

namespace {

using WF = WidgetFactory;

constexpr float kWidth = 1.9f;
constexpr float kHeight = 1.74f;
// Distance between row centres; with rows 0.18 high it leaves a gap of 0.05.
constexpr float kRowStep = 0.23f;

const char* ThemeLabel(ThemeSetting t) {
    switch (t) {
        case ThemeSetting::Light: return "Light";
        case ThemeSetting::Dark: return "Dark";
        case ThemeSetting::System: break;
    }
    return "System";
}
constexpr const char* kSoundLabel = "Sound";
constexpr const char* kNoDeviceLabel = "Sound: no sound device";

}  // namespace

// The sound setting is stored as muted, so it is turned round here to make a tick mean that sound
// is on.
bool SettingsDialog::IsOn(Setting s) const {
    const ProgressState& pg = progress_;
    switch (s) {
        case SettingsDialog::Setting::Sound: return !pg.soundMuted;
        case SettingsDialog::Setting::ReducedMotion: return pg.reducedMotion;
        case SettingsDialog::Setting::ColourSafePalette: return pg.colourSafePalette;
        case SettingsDialog::Setting::Haptics: return pg.haptics;
        case SettingsDialog::Setting::Theme: return false;  // its row names the choice instead of a tick
    }
    return false;
}

// Light and Dark decide by themselves; the engine is asked only for System. The progress is read
// afresh on each call, so a changed theme counts at once.
bool SettingsDialog::WantsDark(const ProgressState& progress, const vl::Engine& engine) {
    switch (progress.theme) {
        case ThemeSetting::Dark: return true;
        case ThemeSetting::Light: return false;
        case ThemeSetting::System: break;
    }
    return engine.SystemPrefersDark();
}

void SettingsDialog::Build(vl::Scene& scene, float visibleWidth) {
    WF::DialogDesign d;
    d.name = "settingsDialogBox";
    d.width = kWidth;
    d.height = kHeight;
    d.title = "Settings";
    box = WF::MakeDialog(scene, d);

    // Both tables are indexed by row, so a new setting needs its entry at the same place in each,
    // and NUM_ROWS raised.
    static const char* names[NUM_ROWS] = {"settingsSoundButton", "settingsMotionButton", "settingsPaletteButton",
                                          "settingsVibrationButton", "settingsThemeButton"};
    static const char* labels[NUM_ROWS] = {kSoundLabel, "Reduced motion", "Colour-blind-safe colours", "Vibration", "Theme"};
    const float rowW = kWidth - 0.2f, rowH = 0.18f;
    for (int i = 0; i < NUM_ROWS; ++i) {
        WF::ButtonDesign b;
        b.name = names[i];
        // Measured from the panel's middle: the first row is at 0.87 - 0.39 = 0.48 and the fifth
        // at 0.48 - 4 * 0.23 = -0.44, which leaves room for Done at -0.70.
        b.position = {0, kHeight / 2 - 0.39f - static_cast<float>(i) * kRowStep, -0.02f};
        b.width = rowW;
        b.height = rowH;
        b.shape = vl::Shape::RoundedRect;
        b.face = WF::kWhite;
        b.rim = WF::kCreamRim;
        b.caption = labels[i];
        b.captionColor = WF::kInk;
        b.captionSize = 0.065f;
        vl::GameObject* row = WF::MakeButton(scene, b, box);
        // The label reads from the left; the check box at the right end says the setting.
        if (vl::GameObject* caption = row->Child(0)) {
            caption->localPosition.x = -rowW / 2 + 0.07f;
            if (auto* t = caption->GetComponent<vl::TextMesh>()) {
                t->anchor = vl::Anchor::MiddleLeft;
                t->align = vl::TextAlign::Left;
                // The caption starts at -0.78 and may run 1.4 wide, to 0.62, short of the check
                // box, whose left edge is at 0.70.
                t->maxWidth = rowW - 0.3f;
                t->Commit();
            }
        }
        // This row gets a "ThemeValue" child and no "CheckBox". Refresh finds the children by
        // these names, so they must match there.
        if (RowSetting(i) == Setting::Theme) {
            // The choice in words at the right end, where the others have their check box.
            vl::GameObject* value = WF::MakeText(scene, "ThemeValue", row, {rowW / 2 - 0.07f, 0.0f, -0.01f}, "System", 0.065f,
                                                 WF::kTextColor, true);
            if (auto* t = value->GetComponent<vl::TextMesh>()) {
                t->anchor = vl::Anchor::MiddleRight;
                t->align = vl::TextAlign::Right;
                t->Commit();
            }
            rows[static_cast<size_t>(i)] = row;
            continue;
        }
        vl::GameObject* check = scene.CreateObject("CheckBox", row);
        check->localPosition = {rowW / 2 - 0.1f, 0.005f, -0.01f};
        auto* anim = check->AddComponent<vl::AnimatedSprite>();
        vl::SpriteLook off = WF::Look(vl::Shape::CheckBox, 0.1f, 0.1f, WF::kWhite, WF::kTextColor);
        vl::SpriteLook on = off;
        on.checked = true;
        anim->AddClip("Off", off);
        anim->AddClip("On", on);
        // Only a starting clip; Refresh plays the one that fits the setting.
        anim->Play("Off");
        rows[static_cast<size_t>(i)] = row;
    }
    WF::ButtonDesign done;
    done.name = "settingsDoneButton";
    done.position = {0, -kHeight / 2 + 0.17f, -0.02f};
    done.width = 0.7f;
    done.height = 0.17f;
    done.caption = "Done";
    done.captionSize = 0.07f;
    doneButton = WF::MakeButton(scene, done, box);

    // Leaves a margin of 0.04 on either side and never enlarges: a screen 1.6 wide gives 1.52 /
    // 1.9 = 0.8, and from 1.98 upwards the scale stays 1.
    const float fit = std::min(1.0f, (visibleWidth - 0.08f) / kWidth);
    box->localScale = {fit, fit, 1};
    // MakeDialog recorded scale 1, and the dialog grows to the recorded scale, so without this it
    // would open too wide for a narrow screen.
    if (auto* pop = box->GetComponent<PopUpScript>()) pop->originalScale = box->localScale;
}

void SettingsDialog::InitializeButtons() {
    std::array<vl::GameObject*, NUM_ROWS + 1> all{};
    std::copy(rows.begin(), rows.end(), all.begin());
    all.back() = doneButton;
    for (vl::GameObject* obj : all) {
        if (Button* b = Button::Of(obj)) {
            b->InitializeButton(Button::DOWNSTATE_BUTTON, vl::Color::White(), vl::Color::White(), Button::whiteFaded, true);
            b->NormalButton();
        }
    }
    // Comes last because NormalButton above would undo the ghosted look of a sound row without a
    // device.
    Refresh();
}

void SettingsDialog::Refresh() {
    // Without a sound device the sound row says so and takes no press; the player's choice
    // stays as it was for a later start that has one.
    const bool device = !box || !box->scene() || box->scene()->engine().HasSoundDevice();
    if (vl::GameObject* row = rows[static_cast<size_t>(Setting::Sound)]) {
        // The look is set both ways on each call, so the row also recovers if a device is there at
        // a later Refresh.
        if (Button* b = row->GetComponent<Button>()) {
            if (device) b->NormalButton();
            else b->GhostButton(true);
        }
        if (vl::GameObject* caption = row->Child(0))
            if (auto* t = caption->GetComponent<vl::TextMesh>(); t && t->text != (device ? kSoundLabel : kNoDeviceLabel)) {
                t->text = device ? kSoundLabel : kNoDeviceLabel;
                t->Commit();
            }
    }
    for (int i = 0; i < NUM_ROWS; ++i) {
        vl::GameObject* row = rows[static_cast<size_t>(i)];
        vl::GameObject* check = row ? row->FindChild("CheckBox") : nullptr;
        // The theme row has no check box and is passed over here; the other rows have no
        // "ThemeValue" and are passed over below.
        if (auto* a = check ? check->GetComponent<vl::AnimatedSprite>() : nullptr) a->Play(IsOn(RowSetting(i)) ? "On" : "Off");
        vl::GameObject* value = row ? row->FindChild("ThemeValue") : nullptr;
        // Comparing first avoids committing a text that has not changed.
        if (auto* t = value ? value->GetComponent<vl::TextMesh>() : nullptr; t && t->text != ThemeLabel(progress_.theme)) {
            t->text = ThemeLabel(progress_.theme);
            t->Commit();
        }
    }
}

// The value changes even when the box is not in a scene; only the calls that tell the engine are
// left out then.
void SettingsDialog::Toggle(Setting setting) {
    ProgressState& pg = progress_;
    switch (setting) {
        case Setting::Sound:
            pg.soundMuted = !pg.soundMuted;
            // The key holds 1 for muted, the opposite of the tick: ticking the sound row stores 0.
            StoreKey(pg, MUTE_SOUND_KEY, pg.soundMuted ? 1 : 0);
            StoreAllUnsavedKeys(pg);
            break;
        case Setting::ReducedMotion:
            PlayerStatsKeys::SetReducedMotion(pg, !pg.reducedMotion);
            // The engine keeps its own setting, so it is told as well as the progress.
            if (box && box->scene()) box->scene()->engine().SetReducedMotion(pg.reducedMotion);
            break;
        case Setting::ColourSafePalette:
            PlayerStatsKeys::SetColourSafePalette(pg, !pg.colourSafePalette);
            break;
        case Setting::Haptics:
            PlayerStatsKeys::SetHaptics(pg, !pg.haptics);
            break;
        case Setting::Theme: {
            // System, then Light, then Dark, then back to System.
            const ThemeSetting next = pg.theme == ThemeSetting::System  ? ThemeSetting::Light
                                      : pg.theme == ThemeSetting::Light ? ThemeSetting::Dark
                                                                        : ThemeSetting::System;
            PlayerStatsKeys::SetTheme(pg, next);
            // Follows SetTheme because WantsDark reads the theme from the progress. A step from
            // System to Light passes false whatever the system prefers.
            if (box && box->scene()) box->scene()->engine().SetDarkTheme(WantsDark(pg, box->scene()->engine()));
            break;
        }
    }
    Refresh();
}
