/*
 * Keeps the parent and child links of scene objects in step and turns positions, scales and z
 * rotations between local and world space. Nothing world-space is stored: each query walks up the
 * parents, so a change to a parent shows at once in everything below it. LocalToWorld and
 * WorldToLocal are the two inverse walks the position code builds on. The recursion ends at an
 * object without a parent, so the tree must stay free of cycles.
 */
#include "platform/GameObject.h"

#include <cmath>

#include "core/Log.h"
#include "platform/Scene.h"

namespace vl {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotateZ(const Vec3& v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Dividing by a zero scale has no answer; a flattened axis maps everything to 0.
float SafeDiv(float a, float b) { return b == 0 ? 0.0f : a / b; }

}  // namespace

GameObject::GameObject(Scene* scene, std::string name, int id) : scene_(scene), name_(std::move(name)), id_(id) {}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so an object cannot become its own parent either.
    // A null parent skips it and simply detaches.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log("GameObject: cannot parent " + name_ + " under its own descendant " + parent->name_);
            return;
        }
    }
    // Read before the links change, since all three are worked out through parent_.
    Vec3 worldPos, worldScale;
    float worldRot = 0;
    if (keepWorld) {
        worldPos = WorldPosition();
        worldScale = WorldScale();
        worldRot = WorldRotationZ();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            Vec3 ps = parent_->WorldScale();
            localPosition = parent_->WorldToLocal(worldPos);
            // A world scale of 6 under a parent scaled by 2 becomes a local scale of 3.
            localScale = {SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)};
            localRotation.z = worldRot - parent_->WorldRotationZ();
        } else {
            localPosition = worldPos;
            localScale = worldScale;
            localRotation.z = worldRot;
        }
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto* ch : children_) {
        if (ch->name_ == name) return ch;
        if (auto* found = ch->FindChild(name)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

bool GameObject::IsShown() const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (!p->active_) return false;
    return true;
}

Vec3 GameObject::LocalToWorld(const Vec3& local) const {
    // Scale, then turn, then move: with scale 2, rotation 90 and position (5,0), local (1,0)
    // becomes (2,0), (0,2), then (5,2).
    Vec3 inParent = localPosition + RotateZ(local.Scaled(localScale), localRotation.z);
    return parent_ ? parent_->LocalToWorld(inParent) : inParent;
}

Vec3 GameObject::WorldToLocal(const Vec3& world) const {
    // Undoes LocalToWorld in reverse, outermost parent first.
    Vec3 inParent = parent_ ? parent_->WorldToLocal(world) : world;
    Vec3 v = RotateZ(inParent - localPosition, -localRotation.z);
    return {SafeDiv(v.x, localScale.x), SafeDiv(v.y, localScale.y), SafeDiv(v.z, localScale.z)};
}

// localPosition is already in the parent's space, so the object's own scale and rotation play no
// part.
Vec3 GameObject::WorldPosition() const { return parent_ ? parent_->LocalToWorld(localPosition) : localPosition; }

void GameObject::SetWorldPosition(const Vec3& p) { localPosition = parent_ ? parent_->WorldToLocal(p) : p; }

Vec3 GameObject::WorldScale() const { return parent_ ? parent_->WorldScale().Scaled(localScale) : localScale; }

float GameObject::WorldRotationZ() const {
    return parent_ ? parent_->WorldRotationZ() + localRotation.z : localRotation.z;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return;
    c->owner_ = this;
    c->started_ = false;
    components_.push_back(std::move(c));
}

}  // namespace vl
