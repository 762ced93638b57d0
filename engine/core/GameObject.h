#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroying() const { return destroyPending_; }
    // Marked for destruction itself or below something that is (Destroy marks only the root it was given).
    // Kept as a flag (every collider asks every frame): set down the tree when the mark is made, and worked
    // out again for a subtree that moves to another parent.
    bool doomed() const { return doomed_; }
    // True once the object is part of the world's tree (objects being built from a template are not yet).
    bool inScene() const { return inScene_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // "/Root/Child/Leaf"
    std::string Path() const;
    // A descendant by relative path; ".." steps up, "." stays.
    GameObject* Find(std::string_view relativePath);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        Component::DeclareSteps<T>(*c);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyPending_)
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyPending_)
                continue;
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_)
                continue;
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::weak_ptr<char> LifeToken() const { return life_.Token(); }

private:
    friend class World;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    Transform transform_;
    Lifetime life_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool doomed_ = false;  // destroyPending_ here or on an ancestor
    // Works doomed_ out again for this object and everything below it, under a parent that is `parentDoomed`.
    // What lies below follows from this object's flag alone, so an unchanged flag ends the walk.
    void RecomputeDoomed(bool parentDoomed) {
        const bool doomed = parentDoomed || destroyPending_;
        if (doomed == doomed_)
            return;
        doomed_ = doomed;
        for (auto& child : children_) child->RecomputeDoomed(doomed_);
    }
    bool inScene_ = false;
    bool dontDestroyOnLoad_ = false;
};

}  // namespace Engine
