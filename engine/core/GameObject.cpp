/*
 * Keeps each object's effective active state in line with its own flag and its ancestors', and
 * connects components to their object and world. A change is first pushed down the whole subtree
 * and only then reported to the world, which is left out while the object is not in the scene.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    life_.End();
    for (auto& c : components_) {
        c->subscriber_.End();
        c->life_.End();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent the effective state stays
    // false, so neither world call below is made.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (!inScene_) return;
    if (!wasActive && activeInHierarchy_) world_->ActivateTree(*this);
    if (wasActive && !activeInHierarchy_) world_->DeactivateTree(*this);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    if (activeInHierarchy_ != (activeSelf_ && parentActive))
        world_->TreeChanged();
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto& child : children_) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

std::string GameObject::Path() const {
    std::string path;
    for (const GameObject* o = this; o != nullptr; o = o->parent_) path.insert(0, "/" + o->name_);
    return path;
}

// Returns null when a name has no match or ".." steps above a root, and this object for an empty
// path. "../B" looks for B among the siblings; of several children with one name the first wins.
GameObject* GameObject::Find(std::string_view relativePath) {
    GameObject* current = this;
    while (!relativePath.empty() && current != nullptr) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        GameObject* next = nullptr;
        for (auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return current;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The back pointers must be set before the world sees the component, as its callbacks may use
    // them at once.
    ref.owner_ = this;
    ref.transform_ = &transform_;
    ref.world_ = world_;
    components_.push_back(std::move(component));
    if (inScene_) {
        world_->Register(ref);
        if (activeInHierarchy_) world_->EnableComponent(ref);
    }
    return ref;
}

}  // namespace Engine
