#pragma once
// The one controller of a scene: Start runs once when the scene has been built, Update once per
// frame. OnApplicationPause(true) is the platform's pause notification (minimised window, phone
// sent to the background, and just before a quit). Dump writes the fields tests need.
#include <string>

namespace vl {

class Json;
class Scene;

class SceneController {
public:
    virtual ~SceneController() = default;
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void Dump(Json& /*controllerObject*/) const {}

    Scene* scene() const { return scene_; }

private:
    friend class Scene;
    Scene* scene_ = nullptr;
};

}  // namespace vl
