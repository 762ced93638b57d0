#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One worker bee of a shown zone; the zone sets its ids when it spawns it.
class WorkerComponent : public Engine::Component {
public:
    std::int32_t zoneId = 0;
    std::int32_t workerId = 0;

    Engine::Vec2 position() const { return transform().position().xy(); }
    void SetPosition(Engine::Vec2 p) { transform().SetPosition({p.x, p.y, transform().position().z}); }
};

}  // namespace Modules::Game::WorkerZone::Components
