#pragma once

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

// Where a finger would touch the object: the centre of its rectangle, or its world position seen through
// the main camera. Nothing when it has neither. The console's taps and the bot's share it.
inline std::optional<Engine::Vec2> ScreenPointOf(const Engine::GameObject& object, Engine::World& world) {
    if (const auto* rect = object.GetComponent<Engine::RectTransform>())
        return rect->screenRect().Center();
    if (const Engine::Camera* camera = Engine::Camera::main(world)) {
        const Engine::Vec3 p = camera->WorldToScreenPoint(object.transform().position());
        return Engine::Vec2{p.x, p.y};
    }
    return std::nullopt;
}
