#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/GameTime.h"

namespace Engine {

// The phases of a frame that belong to engine systems rather than to components.
enum class FramePhase { Input, Timers, Physics, Draw };

// An engine facility that takes part in every frame (input, tweens, trigger contacts, drawing).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual FramePhase Phase() const = 0;
    virtual void Step(World& world) = 0;
    // A world object is about to be destroyed: drop whatever refers to it.
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
};

// The scene: a forest of game objects, the frame loop and the game clock.
//
// One frame: input and pointer events, pending Start calls, fixed steps, Update of every active and enabled
// component, tweens and timers, trigger contacts, deferred destruction, drawing. Nothing runs while paused,
// so the game clock stands still.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in; set by the most recently created world, cleared when it goes.
    static World* Current();

    // --- objects ---
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds an object that is not yet part of the scene: components added to it wait, and nothing of its
    // lifecycle runs until it is handed to Adopt.
    std::unique_ptr<GameObject> CreateDetached(std::string name);
    // Puts a detached tree into the scene under `parent` (null: at the root) and runs, in hierarchy order,
    // the Awake and OnEnable steps of every component of every object that is active in the hierarchy.
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Moves on whenever the tree may look different to a search by type: a component joins or leaves, an
    // object joins, moves to another parent or changes its activity. Lists found by such a search can be kept
    // while it stands.
    std::uint64_t treeVersion() const { return treeVersion_; }
    void TreeChanged() { ++treeVersion_; }
    // An object by absolute path: "/Root/Child".
    GameObject* Find(std::string_view path) const;

    // Deferred to the end of the frame: the object and everything below it.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the destruction that is due now (the frame loop does this after trigger contacts).
    void FlushDestroyed();
    // Keeps an object when the scene is replaced.
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every root object except those kept on load (at once, not deferred).
    void ClearScene();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (root->destroyPending_)
                continue;
            if (auto* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        }
        return out;
    }

    // --- frame loop ---
    // The longest frame the world steps: a frame time beyond it (or not a number) is held to it, so no
    // caller can ask for a frame that never ends or a clock that jumps by days at once.
    static constexpr double kMaxDeltaTime = 60;
    // Fixed steps a frame may catch up; time owed beyond them is dropped, as a late frame's physics is.
    static constexpr int kMaxFixedStepsPerFrame = 64;
    // A frame time in [0, kMaxDeltaTime]: NaN and negatives are 0, larger values kMaxDeltaTime.
    static double BoundDeltaTime(double deltaTime);

    // Frame times are doubles so that a clock stepped at 1/60 s lands on whole seconds.
    void Step(double deltaTime);
    void StepFrames(int frames, double deltaTime);
    // Steps whole frames of `deltaTime` until at least `seconds` of game time have passed.
    void StepSeconds(double seconds, double deltaTime);

    const GameTime& time() const { return time_; }
    void SetFixedDeltaTime(float seconds) { time_.fixedDeltaTime = seconds; }

    // Pause and resume notifications; while paused the frame loop does nothing.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // Sends the quit notification once and marks the world as finished.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // --- systems ---
    template <class T>
    T& System() {
        for (auto& s : systems_) {
            const WorldSystem& system = *s;
            if (std::type_index(typeid(system)) == std::type_index(typeid(T)))
                return static_cast<T&>(*s);
        }
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RegisterTree(GameObject& object);
    void Register(Component& c);
    void Unregister(Component& c);
    void RunPendingStarts();
    void RunPhase(FramePhase phase);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Teardown(GameObject& object);
    void EndSubscriptions(GameObject& object);
    void CompactLive();
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    void Broadcast(const std::function<void(Component&)>& call);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::uint64_t treeVersion_ = 0;
    // Components in the order they joined the scene; null where one was destroyed, until compacted.
    struct StepList {
        std::vector<Component*> items;
        bool holes = false;
        void Add(Component& c, std::size_t Component::*index);
        void Remove(Component& c, std::size_t Component::*index);
        void Compact(std::size_t Component::*index);
    };
    StepList live_;           // every component in the scene
    StepList updating_;       // those whose class has an Update
    StepList fixedUpdating_;  // and a FixedUpdate
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    GameTime time_;
    double fixedAccumulator_ = 0;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool flushing_ = false;
    World* previousCurrent_ = nullptr;
};

}  // namespace Engine
