#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Transform;
class World;
}  // namespace Engine

namespace Modules::Framework::Camera {

// What the followers share.
class FollowHelper {
public:
    // Moves `mover` in x and y toward `target` at `speed` units a second, landing on it in the frame in which
    // the rest is shorter than one frame's travel; nothing moves once it is within `tolerance`. z stays.
    static void Approach(Engine::Transform& mover, Engine::Vec2 target, float speed, float tolerance,
                         float dt);

    // The first object named `name` in hierarchy order that is active and not being destroyed, or null.
    static Engine::GameObject* FindByName(const Engine::World& world, std::string_view name);
};

}  // namespace Modules::Framework::Camera
