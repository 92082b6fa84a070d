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
    // Called on the controller of a scene just authored again for a new screen size, after its
    // Start, with the controller of the scene it replaces (same class, still alive): it takes
    // over what the player sees and does. Returns true when it carried the touch in progress on.
    virtual bool CarryOver(SceneController& /*previous*/) { return false; }
    // Called on the controller whose scene is about to be authored again, before the new one
    // starts: it notes what the new one's Start would otherwise overwrite.
    virtual void LeavingForRelayout() {}

    Scene* scene() const { return scene_; }

private:
    friend class Scene;
    Scene* scene_ = nullptr;
};

}  // namespace vl
