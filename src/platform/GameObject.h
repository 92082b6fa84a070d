#pragma once
// A node of the scene graph. Owned by its Scene (never deleted by hand: Scene::Destroy), it has a
// name, a unique object number, a parent and ordered children, a local transform (position,
// Euler rotation in degrees of which only z turns a 2D object, scale) and components. "Shown"
// means the object and all its parents are active. World transform = parent world * local.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace vl {

class Scene;

class GameObject {
public:
    GameObject(Scene* scene, std::string name, int id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    int Id() const { return id_; }  // unique object number within the process
    Scene* scene() const { return scene_; }

    GameObject* Parent() const { return parent_; }
    // Re-parents. keepWorld keeps the world position (and scale) as it was.
    void SetParent(GameObject* parent, bool keepWorld = false);
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t ChildCount() const { return children_.size(); }
    // Depth-first search below this object (not including itself); first match in child order.
    GameObject* FindChild(std::string_view name) const;
    // Path of names from the root, joined by "/".
    std::string Path() const;

    bool ActiveSelf() const { return active_; }
    void SetActive(bool shown) { active_ = shown; }
    bool IsShown() const;  // active and every parent active
    // True once a Destroy has taken effect (end of frame or after its delay). The object stays
    // readable until its scene ends, so a stale pointer sees a dead object, not freed memory.
    bool IsDestroyed() const { return destroyed_; }
    bool IsTemplate() const { return template_; }

    Vec3 localPosition{0, 0, 0};
    Vec3 localRotation{0, 0, 0};  // degrees
    Vec3 localScale{1, 1, 1};

    Vec3 WorldPosition() const;
    void SetWorldPosition(const Vec3& p);
    Vec3 WorldScale() const;
    float WorldRotationZ() const;  // degrees
    // Maps a point given in this object's local space to world space, and back.
    Vec3 LocalToWorld(const Vec3& local) const;
    Vec3 WorldToLocal(const Vec3& world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void AttachComponent(std::unique_ptr<Component> c);

private:
    friend class Scene;
    Scene* scene_;
    std::string name_;
    int id_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool template_ = false;
};

}  // namespace vl
