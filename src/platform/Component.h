#pragma once
// Base of everything that sits on a GameObject. A component is copied with its object when a
// template is instantiated (Clone), gets Start once before its first Update, and Update once per
// frame while its object is shown. Pointers a component holds to other objects are copied as they
// are: whoever instantiates a template wires references up afterwards.
#include <memory>

namespace vl {

class GameObject;

class Component {
public:
    virtual ~Component() = default;
    GameObject* gameObject() const { return owner_; }
    virtual std::unique_ptr<Component> Clone() const = 0;
    // One address per component class: an exact type test far cheaper than a dynamic_cast, for
    // the renderer's walk over every component of every frame.
    virtual const void* TypeId() const = 0;
    virtual void Start() {}
    virtual void Update() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool started_ = false;
};

// CRTP helper so each component gets a copying Clone for free.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    const void* TypeId() const override { return &kTypeId; }
    static const void* Id() { return &kTypeId; }

private:
    static inline const char kTypeId = 0;
};

}  // namespace vl
