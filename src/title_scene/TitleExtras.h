#pragma once
// TitleExtras: the title scene's dialogs and extras that fill and raise themselves -- the
// statistics dialog (solved puzzles, stars, times by difficulty, the daily streak), the settings
// dialog, the daily-puzzle card, the what's-new dialog's contents and the two outside links. It
// works on the run's GameState (changing only the settings, and the title scene's control modes
// through the DialogModes the controller lends it), on the scene's objects and dialogs the
// controller lends it, and on the scene it is attached to at the scene's start. What follows for the rest of the scene (the keyboard's focus,
// the sound switch) the controller does after calling it; it never calls the controller.
#include <string>

#include "scene_state/SceneModes.h"
#include "widgets/DialogModes.h"

namespace vl {
class GameObject;
class Scene;
}  // namespace vl
class GameState;
class SettingsDialog;
struct TitleSceneObjects;

class TitleExtras {
public:
    TitleExtras(GameState& game, const TitleSceneObjects& objects, TweenHelper& dialogs,
                DialogModes<TitleControlMode>& modes, SettingsDialog& settings);
    void Attach(vl::Scene& scene) { scene_ = &scene; }

    // Sends a dialog off screen and goes back to the mode it was raised over.
    void CloseDialog(vl::GameObject* dialog);
    void FillStats();
    void OpenStats();
    void OpenSettings();
    void SettingsRowReleased(int row);
    void UpdatePOTDDisplay();
    std::string FeedbackMailLink() const;
    std::string QuoteSearchLink() const;
    void ApplyWhatsNewContents();

private:
    vl::Scene* scene() const { return scene_; }

    GameState& game;
    const TitleSceneObjects& objects;
    TweenHelper& dialogs;
    DialogModes<TitleControlMode>& modes;
    SettingsDialog& settings;
    vl::Scene* scene_ = nullptr;
};
