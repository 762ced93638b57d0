/*
 * Steps a transform toward a point at constant speed, and searches the world's roots in order,
 * depth first, for a live object by name.
 */
#include "framework/camera/FollowHelper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Modules::Framework::Camera {

namespace {

Engine::GameObject* FindIn(Engine::GameObject& object, std::string_view name) {
    // An inactive or dying object hides its whole subtree, so an active child below it is not
    // found either.
    if (!object.activeInHierarchy() || object.destroying())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (const auto& child : object.children()) {
        if (auto* found = FindIn(*child, name))
            return found;
    }
    return nullptr;
}

}  // namespace

void FollowHelper::Approach(Engine::Transform& mover, Engine::Vec2 target, float speed, float tolerance,
                            float dt) {
    const Engine::Vec3 p = mover.position();
    const float distance = Engine::Vec2::Distance(target, p.xy());
    if (distance > tolerance) {
        // The time left, but at least one frame, so dt / time cannot pass 1: at speed 3 and dt
        // 0.1, 6 units away gives 2 s and a step of 0.3, while 0.2 away gives 0.1 s and lands.
        const float time = std::max(distance / speed, dt);
        const Engine::Vec2 next = Engine::Vec2::Lerp(p.xy(), target, Engine::Clamp01(dt / time));
        mover.SetPosition({next.x, next.y, p.z});
    }
}

Engine::GameObject* FollowHelper::FindByName(const Engine::World& world, std::string_view name) {
    for (const auto& root : world.roots()) {
        if (auto* found = FindIn(*root, name))
            return found;
    }
    return nullptr;
}

}  // namespace Modules::Framework::Camera
