#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct PointerEvent;

// Base of every behaviour attached to a scene object. Override only what is needed. The engine calls:
// Awake once when the object is first active in the scene, OnEnable/OnDisable as it becomes active and
// enabled or stops being so, Start once before the first Update, Update every frame, OnDestroy once when the
// object is destroyed (only if Awake ran), and the application, trigger and pointer notifications.
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}

    GameObject& gameObject() const { return *owner_; }
    // Read many times a frame by every bee: kept beside the owner (an object's transform and world are its
    // own for life) so that neither costs a call.
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awake() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroyPending_; }

    std::weak_ptr<char> LifeToken() const { return life_.Token(); }
    // What the events watch: it ends as soon as the component's destruction is asked for (or begins without
    // being asked), before OnDisable and OnDestroy, so a component on its way out is never called again.
    // The life token itself lasts through OnDestroy, for the Refs and tween targets used there.
    std::weak_ptr<char> SubscriberToken() const { return subscriber_.Token(); }

    // The registered type name ("GeneratorComponent"), or the compiler's name for unregistered types.
    std::string TypeName() const;

    // Where a component is made with its class known (AddComponent<T>, the registry): the frame loop then
    // steps it only in the phases whose step its class defines. One made elsewhere is stepped in all.
    template <class T>
    static void DeclareSteps(Component& c) {
        if constexpr (requires { &T::Update; })
            c.updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        if constexpr (requires { &T::FixedUpdate; })
            c.fixedUpdates_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    }

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    Lifetime life_;
    Lifetime subscriber_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    // Started, enabled and not on its way out: what the frame loop asks of every component it steps, in
    // one flag (kept by Restep wherever one of the three changes).
    bool steps_ = false;
    void Restep() { steps_ = started_ && enabledState_ && !destroyPending_; }
    bool updates_ = true;       // its class defines Update (or is not known to leave it out)
    bool fixedUpdates_ = true;  // and FixedUpdate
    std::size_t liveIndex_ = static_cast<std::size_t>(-1);  // slot in the world's live list
    std::size_t updateIndex_ = static_cast<std::size_t>(-1);  // and in its lists of those it steps
    std::size_t fixedIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace Engine
