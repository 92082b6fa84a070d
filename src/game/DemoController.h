#pragma once
// Controller of the engine's demo scene: counts taps on `demoButton` (a press and a release over
// it, as every button of the game works), shows the count in `demoLabel`, and punches the button.
#include "platform/SceneController.h"

namespace vl {
class GameObject;
class TextMesh;
}  // namespace vl

class DemoController : public vl::SceneController {
public:
    vl::GameObject* demoButton = nullptr;
    vl::TextMesh* demoLabel = nullptr;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void Dump(vl::Json& out) const override;

private:
    bool OverButton() const;
    int taps_ = 0;
    int pauses_ = 0;
    int backs_ = 0;
    bool wasDown_ = false;
    bool pressedButton_ = false;
};
