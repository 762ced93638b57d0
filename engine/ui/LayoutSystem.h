#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

class Component;

// The layout pass: safe areas, content size fitters and layout groups, parents before children, then scroll
// views held inside their content's extent. Only the components that take part are visited, and only while
// they are active and enabled, so a scene without layout costs nothing.
//
// It runs in the draw phase of every frame (after Update, so what the game changed is placed before the
// frame ends), and again on demand: the pointer dispatcher runs it before its hit tests and the draw list
// before collecting, so taps and pictures always see the layout as it stands.
class LayoutSystem : public WorldSystem {
public:
    explicit LayoutSystem(World& world) : world_(world) {}

    FramePhase Phase() const override { return FramePhase::Draw; }
    void Step(World&) override { Run(); }

    void Run();

    // Components taking part join while active and enabled.
    void Add(Component& c);
    void Remove(Component& c);
    // Removes a component from its world's pass, if the world still has one (not while it is torn down).
    static void Leave(Component& c);

    static LayoutSystem& Of(World& world) { return world.System<LayoutSystem>(); }

private:
    // What a member does, found once when it joins: the order on one object and the call to make.
    enum class Kind { SafeArea, Fitter, Group, Scroll };
    struct Member {
        Ref<Component> component;
        Kind kind;
        Ref<Component> rect;  // its object's RectTransform as last found
    };
    struct Entry {
        Component* component;
        Component* rect;
        Kind kind;
        int depth;
    };

    World& world_;
    std::vector<Member> members_;
    std::vector<Entry> entries_;  // kept between passes to spare the allocation
};

}  // namespace Engine
