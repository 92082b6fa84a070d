#pragma once
// One loaded scene: owns its objects (in creation order), its templates (objects kept out of the
// drawn world, only copied), its tweens and routines, and its controller. Destroy is deferred to
// the end of the frame; a scene and everything in it ends when the engine loads another one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameObject.h"
#include "SceneController.h"
#include "Tweener.h"

namespace vl {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    const std::string& Name() const { return name_; }
    Engine& engine() const { return engine_; }

    // A new empty object, shown, at the parent's origin (or the world origin).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A template: never drawn, never hit, never found by Find; only copied. Its children are
    // templates too.
    GameObject* CreateTemplate(std::string name);
    // Deep copy of `original` (a template or a live object) with all children and components,
    // placed at world position `pos` with local rotation `rotation`, under `parent` (or the root).
    // The copy keeps the original's name, active flags, local scales and child layout.
    GameObject* Instantiate(const GameObject& original, Vec3 pos, Vec3 rotation, GameObject* parent = nullptr);
    // Marks the object and its children destroyed after `delay` seconds (0: at the end of this
    // frame). Their tweens end then.
    void Destroy(GameObject* obj, float delay = 0);

    // First live object with this name, in creation order (templates excluded), or a path of
    // names joined by "/" starting at a root object. onlyShown restricts it to shown objects.
    GameObject* Find(std::string_view nameOrPath, bool onlyShown = false) const;
    GameObject* FindTemplate(std::string_view name) const;
    std::vector<GameObject*> Objects() const;  // live objects in creation order
    std::vector<GameObject*> Roots() const;
    std::vector<GameObject*> Templates() const;  // templates in creation order

    template <class T>
    T* SetController(std::unique_ptr<T> c) {
        T* raw = c.get();
        controller_ = std::move(c);
        controller_->scene_ = this;
        return raw;
    }
    SceneController* controller() const { return controller_.get(); }

    Tweener& tweens() { return tweens_; }
    // Runs `fn` on the main thread after `seconds` of game time (a coroutine's wait). Returns an id.
    int StartRoutine(float seconds, std::function<void()> fn);
    void StopRoutine(int id);
    float Time() const { return static_cast<float>(time_); }  // seconds since the scene was loaded
    double PreciseTime() const { return time_; }

    // Engine-side frame work (not for game code).
    void AdvanceTime(float dt) { time_ += dt; }
    size_t ObjectCount() const { return objects_.size(); }  // live objects
    void StartComponents();  // Start of every live component not yet started
    void UpdateComponents();
    void RunRoutines();
    void CollectDestroyed();
    void AdvanceTweens(float dt) { tweens_.Advance(dt); }

private:
    GameObject* NewObject(std::string name, GameObject* parent, bool isTemplate);
    GameObject* CopyRecursive(const GameObject& src, GameObject* parent, bool asTemplate);
    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::unique_ptr<SceneController> controller_;
    Tweener tweens_;
    void DestroyNow(GameObject* obj);
    struct Routine { int id; double at; std::function<void()> fn; };
    std::vector<Routine> routines_;
    struct PendingDestroy { GameObject* obj; double at; };
    std::vector<PendingDestroy> destroys_;
    // Destroyed objects stay allocated (marked destroyed, out of every list) until the scene
    // ends, so a stale pointer held by game code reads a dead object instead of freed memory.
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    int nextRoutine_ = 1;
    double time_ = 0;
};

}  // namespace vl
