/*
 * Keeps a scene's objects and templates in two owning lists and runs the delayed work on them:
 * routines, component starts and updates, and destruction. NewObject makes each object, and
 * CopyRecursive builds whole trees through it. Destroy merely records a request; CollectDestroyed
 * later moves the object's subtree into the graveyard, so raw pointers stay valid while the scene
 * lives. Passes over objects and routines work on snapshots, since the code they call may add or
 * remove entries.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <limits>

#include "core/Log.h"

namespace vl {

namespace {
int g_nextObjectId = 1;  // unique object numbers across every scene of the process

// Empty parts are kept: "a//b" gives "a", "" and "b", and a trailing slash adds an empty last
// part. The views point into the path's text, which must outlive the result.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// First object along a path of names below `obj` (which matched parts[0]); backtracks over
// children with equal names so "a/b/c" is found even when an earlier "b" has no "c".
GameObject* MatchPath(GameObject* obj, const std::vector<std::string_view>& parts, size_t i, bool onlyShown) {
    // All names are used up, so obj is the candidate. Only this last object is tested for being
    // shown; a hidden one counts as a miss and the search goes on.
    if (i == parts.size()) return (!onlyShown || obj->IsShown()) ? obj : nullptr;
    for (auto* ch : obj->Children())
        if (ch->Name() == parts[i])
            if (auto* hit = MatchPath(ch, parts, i + 1, onlyShown)) return hit;
    return nullptr;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Closures of tweens and routines may point at objects or the controller: end them first.
    tweens_.StopAll();
    tweens_ = Tweener();
    routines_.clear();
    destroys_.clear();
    controller_.reset();
    objects_.clear();
    templates_.clear();
    graveyard_.clear();
}

GameObject* Scene::NewObject(std::string name, GameObject* parent, bool isTemplate) {
    // Below a template everything is a template, whatever the caller asked for.
    if (parent && parent->IsTemplate()) isTemplate = true;
    auto obj = std::make_unique<GameObject>(this, std::move(name), g_nextObjectId++);
    GameObject* raw = obj.get();
    raw->template_ = isTemplate;
    (isTemplate ? templates_ : objects_).push_back(std::move(obj));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) { return NewObject(std::move(name), parent, false); }

GameObject* Scene::CreateTemplate(std::string name) { return NewObject(std::move(name), nullptr, true); }

// A parent is made before its children, so each child attaches to a copy that already has its
// transform and components. Components are cloned, not shared.
GameObject* Scene::CopyRecursive(const GameObject& src, GameObject* parent, bool asTemplate) {
    // Snapshot first: the copy may be placed under the original itself.
    std::vector<GameObject*> kids = src.children_;
    GameObject* copy = NewObject(src.name_, parent, asTemplate);
    copy->active_ = src.active_;
    copy->localPosition = src.localPosition;
    copy->localRotation = src.localRotation;
    copy->localScale = src.localScale;
    for (auto& c : src.components_) copy->AttachComponent(c->Clone());
    for (auto* k : kids)
        if (!k->destroyed_) CopyRecursive(*k, copy, asTemplate);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Vec3 pos, Vec3 rotation, GameObject* parent) {
    if (parent && parent->IsDestroyed()) parent = nullptr;
    GameObject* copy = CopyRecursive(original, parent, false);
    copy->localRotation = rotation;
    // Comes after parenting, because a world position has to be expressed relative to the parent
    // the copy now has.
    copy->SetWorldPosition(pos);
    return copy;
}

void Scene::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed_ || obj->scene_ != this) return;
    // Minus infinity makes an undelayed request due at the next CollectDestroyed whatever the
    // clock says; a delay of 2 at time 3 becomes due at 5.
    double at = delay > 0 ? time_ + delay : -std::numeric_limits<double>::infinity();
    destroys_.push_back({obj, at});
}

// Retires the object and its subtree at once. Just the top object is unlinked from its parent;
// links inside the subtree remain, and ownership goes to the graveyard, so no memory is freed.
void Scene::DestroyNow(GameObject* obj) {
    if (obj->destroyed_) return;
    if (obj->parent_) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
        obj->parent_ = nullptr;
    }
    // Collect the subtree, then retire every member.
    std::vector<GameObject*> subtree{obj};
    // An indexed loop, because the vector grows while it is walked and a reallocation would leave
    // a range-based loop with dangling iterators.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
    for (auto* o : subtree) {
        o->destroyed_ = true;
        tweens_.StopTarget(o);
        auto& list = o->template_ ? templates_ : objects_;
        auto it = std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
        if (it != list.end()) {
            graveyard_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void Scene::CollectDestroyed() {
    if (destroys_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    // An object queued twice may appear twice in due; DestroyNow returns at once the second time.
    for (auto& d : destroys_) (d.at <= time_ ? due : later).push_back(d);
    destroys_ = std::move(later);
    for (auto& d : due) DestroyNow(d.obj);
    // Requests for objects that are gone now would point into the graveyard: drop them.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(), [](const PendingDestroy& d) { return d.obj->destroyed_; }),
                    destroys_.end());
}

GameObject* Scene::Find(std::string_view nameOrPath, bool onlyShown) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto parts = SplitPath(nameOrPath);
        for (auto& o : objects_)
            if (!o->parent_ && o->name_ == parts[0])
                if (auto* hit = MatchPath(o.get(), parts, 1, onlyShown)) return hit;
        return nullptr;
    }
    for (auto& o : objects_)
        if (o->name_ == nameOrPath && (!onlyShown || o->IsShown())) return o.get();
    return nullptr;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
    for (auto& o : templates_)
        if (o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::Templates() const {
    std::vector<GameObject*> out;
    out.reserve(templates_.size());
    for (const auto& o : templates_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->parent_) out.push_back(o.get());
    return out;
}

int Scene::StartRoutine(float seconds, std::function<void()> fn) {
    int id = nextRoutine_++;
    routines_.push_back({id, time_ + std::max(0.0f, seconds), std::move(fn)});
    return id;
}

void Scene::StopRoutine(int id) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [id](const Routine& r) { return r.id == id; }),
                    routines_.end());
}

// Due routines run by time, then by id, so equal times keep their start order: (2.0, id 5), (1.5,
// id 7), (2.0, id 3) run as 7, 3, 5. One started during the batch waits for the next call, even
// with zero delay.
void Scene::RunRoutines() {
    std::vector<std::pair<double, int>> due;
    for (auto& r : routines_)
        if (r.at <= time_) due.push_back({r.at, r.id});
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const int id = entry.second;  // a named copy: lambdas cannot capture structured bindings before clang 16
        // A routine run earlier in this batch may have stopped this one.
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Routine& r) { return r.id == id; });
        if (it == routines_.end()) continue;
        // Taken out of the list before the call, because fn may start or stop routines and so
        // invalidate the iterator.
        auto fn = std::move(it->fn);
        routines_.erase(it);
        if (fn) fn();
    }
}

void Scene::StartComponents() {
    for (GameObject* o : Objects()) {
        // Indexed, since Start may attach components to this object and reallocate the vector;
        // those added at the end are reached in this same pass.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->started_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::UpdateComponents() {
    // Objects made during the pass wait for the next frame; destroyed ones stay allocated.
    for (GameObject* o : Objects()) {
        if (o->destroyed_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // Catches components added since StartComponents ran. Start comes before the first
            // Update and runs even when the object is hidden.
            if (!c->started_) {
                c->started_ = true;
                c->Start();
            }
            if (o->IsShown() && !o->destroyed_) c->Update();
        }
    }
}

}  // namespace vl
