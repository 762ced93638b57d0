/*
 * Owns the scene's objects and the systems, and drives them frame by frame. Adopting a tree
 * registers its components in step lists and then activates it; Step runs input, pending starts,
 * fixed updates, updates, timers and physics, then frees what was destroyed, and draws last.
 * Destroying only marks and queues, so objects stay valid until the flush. Callbacks may add,
 * disable or destroy things at almost any point, which is why loops go by index, lists keep holes
 * and flags are set before the calls they guard.
 */
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

namespace {
World* g_current = nullptr;
}

// Remembers the world that was current, so a world made while another exists can hand back to it.
World::World() : previousCurrent_(g_current) {
    g_current = this;
}

World::~World() {
    // Tear the scene down with its notifications, so that components release what they hold elsewhere.
    for (auto& root : roots_) {
        if (root)
            EndSubscriptions(*root);
    }
    for (auto& root : roots_) {
        if (root)
            Teardown(*root);
    }
    // Objects go before systems, so the systems still exist while component destructors run.
    roots_.clear();
    systems_.clear();
    if (g_current == this)
        g_current = previousCurrent_;
}

World* World::Current() {
    return g_current;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(CreateDetached(std::move(name)), parent);
}

std::unique_ptr<GameObject> World::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject& World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& ref = *object;
    // The parent links come first, since the doomed state, the placement and the active state
    // below are all taken from the parent.
    TreeChanged();
    ref.parent_ = parent;
    ref.transform_.parent_ = parent != nullptr ? &parent->transform_ : nullptr;
    ref.RecomputeDoomed(parent != nullptr && parent->doomed_);
    ref.transform_.InvalidateTree();
    auto& siblings = parent ? parent->children_ : roots_;
    siblings.push_back(std::move(object));
    ref.UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    const bool parentInScene = parent == nullptr || parent->inScene_;
    if (!parentInScene)
        return ref;  // building inside another detached tree
    // The whole tree is registered before any Awake runs, so an Awake finds every part of the tree
    // already in the scene.
    RegisterTree(ref);
    if (ref.activeInHierarchy_)
        ActivateTree(ref);
    return ref;
}

void World::RegisterTree(GameObject& object) {
    object.inScene_ = true;
    for (auto& c : object.components_) Register(*c);
    for (auto& child : object.children_) RegisterTree(*child);
}

// The component stores its own position through the given member, so removal needs no search. One
// component can be in several lists, with a separate index for each.
void World::StepList::Add(Component& c, std::size_t Component::*index) {
    c.*index = items.size();
    items.push_back(&c);
}

// Leaves a null in place of the item, because a loop may be walking the list by index. The check
// makes removal harmless for a component that is not in this list.
void World::StepList::Remove(Component& c, std::size_t Component::*index) {
    if (c.*index < items.size() && items[c.*index] == &c) {
        items[c.*index] = nullptr;
        holes = true;
    }
    c.*index = static_cast<std::size_t>(-1);
}

void World::StepList::Compact(std::size_t Component::*index) {
    if (!holes)
        return;
    // Order is kept while later items move down: [A, null, C] becomes [A, C], and the index stored
    // in C goes from 2 to 1.
    std::erase(items, nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->*index = i;
    holes = false;
}

void World::Register(Component& c) {
    TreeChanged();
    live_.Add(c, &Component::liveIndex_);
    if (c.updates_)
        updating_.Add(c, &Component::updateIndex_);
    if (c.fixedUpdates_)
        fixedUpdating_.Add(c, &Component::fixedIndex_);
}

void World::Unregister(Component& c) {
    // All three removals are tried, whatever lists the component was in.
    TreeChanged();
    live_.Remove(c, &Component::liveIndex_);
    updating_.Remove(c, &Component::updateIndex_);
    fixedUpdating_.Remove(c, &Component::fixedIndex_);
}

void World::CompactLive() {
    live_.Compact(&Component::liveIndex_);
    updating_.Compact(&Component::updateIndex_);
    fixedUpdating_.Compact(&Component::fixedIndex_);
}

// A leading slash is optional. "/HUD/Icon" takes the first root named HUD and has it look for
// "Icon"; later roots of the same name are not tried.
GameObject* World::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ == head) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// Indexing (not iterators) everywhere below: Awake and OnEnable may add components and children.
void World::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy_ || object.destroyPending_)
        return;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.destroyPending_)
            EnableComponent(c);
        if (!object.activeInHierarchy_)
            return;  // a component switched its own object off
    }
    // Children follow after all components of their parent, so a parent's Awake and OnEnable come
    // first.
    for (std::size_t i = 0; i < object.children_.size(); ++i) ActivateTree(*object.children_[i]);
}

void World::DeactivateTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) DisableComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) DeactivateTree(*object.children_[i]);
}

void World::EnableComponent(Component& c) {
    GameObject& o = *c.owner_;
    // Awake runs once, even for a component that is switched off. The flag is set first so that a
    // nested call does not run it again.
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested after Awake, which may have disabled or destroyed the component or switched off its
    // object.
    if (!c.enabled_ || c.enabledState_ || !o.activeInHierarchy_ || c.destroyPending_)
        return;
    c.enabledState_ = true;
    c.Restep();
    c.OnEnable();
    // Start waits for the queue; startQueued_ keeps a component that is switched off and on again
    // from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void World::DisableComponent(Component& c) {
    if (!c.enabledState_)
        return;
    // Cleared before the callback, so a nested call finds nothing left to do.
    c.enabledState_ = false;
    c.Restep();
    c.OnDisable();
}

void World::RunPendingStarts() {
    // Starts may create objects whose own Start is then due before the first Update, so drain until empty.
    for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
        std::vector<Ref<Component>> due;
        // Swapped out first, as a Start may queue further components while this batch is walked.
        due.swap(pendingStarts_);
        for (auto& ref : due) {
            Component* c = ref.Get();
            if (c == nullptr)
                continue;
            c->startQueued_ = false;
            // Not enabled now: its next OnEnable queues it again.
            if (c->started_ || !c->enabledState_ || c->destroyPending_)
                continue;
            c->started_ = true;
            c->Restep();
            c->Start();
        }
    }
}

void World::RunPhase(FramePhase phase) {
    // The size is read afresh each time, so a system added by a Step is still visited in the same
    // phase.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i]->Phase() == phase)
            systems_[i]->Step(*this);
    }
}

double World::BoundDeltaTime(double deltaTime) {
    if (!(deltaTime > 0))
        return 0;  // NaN too
    return std::min(deltaTime, kMaxDeltaTime);
}

void World::Step(double deltaTime) {
    if (paused_ || quitRequested_)
        return;
    deltaTime = BoundDeltaTime(deltaTime);
    time_.deltaTime = static_cast<float>(deltaTime);
    time_.time += deltaTime;
    ++time_.frameCount;

    RunPhase(FramePhase::Input);
    RunPendingStarts();

    // Time left over carries into the next frame: with a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01.
    fixedAccumulator_ += deltaTime;
    int fixedSteps = 0;
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ >= time_.fixedDeltaTime) {
        // After the most steps allowed, the remaining backlog is dropped, so one slow frame does
        // not burden those after it.
        if (++fixedSteps > kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        // Only the components whose class has a fixed step; the rest would do nothing.
        const std::size_t n = fixedUpdating_.items.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = fixedUpdating_.items[i];
            if (c != nullptr && c->steps_)
                c->FixedUpdate();
        }
    }

    // Components added during this loop are beyond `n` and get their first Update next frame, after Start.
    const std::size_t n = updating_.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updating_.items[i];
        if (c != nullptr && c->steps_)
            c->Update();
    }

    RunPhase(FramePhase::Timers);
    RunPhase(FramePhase::Physics);
    // Before drawing, so that destroyed objects are gone from the picture. Compacting comes after
    // the flush, which makes the holes, and after the loops that walk by index.
    FlushDestroyed();
    CompactLive();
    RunPhase(FramePhase::Draw);
}

void World::StepFrames(int frames, double deltaTime) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(deltaTime);
}

void World::StepSeconds(double seconds, double deltaTime) {
    deltaTime = BoundDeltaTime(deltaTime);
    // A step of zero would never reach the end.
    if (deltaTime <= 0)
        return;
    // The end is brought forward by a thousandth of a step to absorb rounding: ten steps of 0.1
    // add up to slightly less than 1 and would otherwise call for an eleventh.
    const double end = time_.time + seconds - deltaTime * 1e-3;
    while (time_.time < end && !quitRequested_ && !paused_) Step(deltaTime);
}

void World::Broadcast(const std::function<void(Component&)>& call) {
    // Components added by a call are left out, and those removed by one show up as null. Disabled
    // components are called too, provided they are awake and their object is active.
    const std::size_t n = live_.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_.items[i];
        if (c != nullptr && c->awoken_ && c->owner_->activeInHierarchy_ && !c->destroyPending_)
            call(*c);
    }
}

void World::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::Quit() {
    if (quitRequested_)
        return;
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
    quitRequested_ = true;
}

void World::Destroy(GameObject& object) {
    if (object.destroyPending_)
        return;
    object.destroyPending_ = true;
    // Passes the doomed state to everything below, while destroyPending_ marks only the object
    // that was asked for.
    object.RecomputeDoomed(true);
    // The events stop calling what is going away at once, although it lives until the end of the frame.
    EndSubscriptions(object);
    // Queued as a Ref, since the object may already be gone with its parent when its turn comes.
    destroyObjects_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    component.Restep();
    component.subscriber_.End();
    destroyComponents_.emplace_back(&component);
}

void World::EndSubscriptions(GameObject& object) {
    for (auto& c : object.components_) c->subscriber_.End();
    for (auto& child : object.children_) EndSubscriptions(*child);
}

void World::FlushDestroyed() {
    // A flush asked for from within a callback returns here; the outer loop picks up whatever was
    // queued.
    if (flushing_)
        return;
    flushing_ = true;
    // OnDestroy may destroy more; keep going until nothing is due.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // The queues are swapped out before the walk because destroying may add to them.
        // Components go before objects.
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps) {
            if (Component* c = r.Get())
                DestroyNow(*c);
        }
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (auto& r : objs) {
            if (GameObject* o = r.Get())
                DestroyNow(*o);
        }
    }
    flushing_ = false;
}

// Runs the farewell callbacks from the top down but frees nothing; the caller still owns the
// object. OnDisable goes only to components that are enabled, and OnDestroy only to those that had
// their Awake.
void World::Teardown(GameObject& object) {
    object.destroyPending_ = true;
    object.doomed_ = true;
    for (auto& s : systems_) s->OnObjectDestroyed(object);
    // Components added since the destruction was asked for end here, before any OnDisable.
    for (auto& c : object.components_) c->subscriber_.End();
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.enabledState_) {
            c.enabledState_ = false;
            c.Restep();
            c.OnDisable();
        }
        if (c.awoken_)
            c.OnDestroy();
        Unregister(c);
        c.life_.End();
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) Teardown(*object.children_[i]);
    object.life_.End();
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    return object.parent_ ? object.parent_->children_ : roots_;
}

void World::DestroyNow(GameObject& object) {
    EndSubscriptions(object);
    Teardown(object);
    // Looked up after the teardown, as its callbacks may have changed the list.
    auto& siblings = SiblingsOf(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        // Taken out of the list before it is freed, so the list is already in order when the
        // destructors run.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
    }
}

void World::DestroyNow(Component& component) {
    component.subscriber_.End();
    if (component.enabledState_) {
        component.enabledState_ = false;
        component.Restep();
        component.OnDisable();
    }
    if (component.awoken_)
        component.OnDestroy();
    Unregister(component);
    component.life_.End();
    auto& list = component.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, the only place ClearScene looks, so the whole tree survives with
    // the object.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

void World::ClearScene() {
    for (auto& root : roots_) {
        if (!root->dontDestroyOnLoad_)
            Destroy(*root);
    }
    FlushDestroyed();
    CompactLive();
}

}  // namespace Engine
