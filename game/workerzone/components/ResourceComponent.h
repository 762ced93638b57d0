#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One field resource lying in a shown zone; the zone sets its ids when it creates it.
class ResourceComponent : public Engine::Component {
public:
    std::int32_t zoneId = 0;
    std::int32_t resourceId = 0;

    Engine::Vec2 position() const { return transform().position().xy(); }
    // Pickups lie on the map plane.
    void SetPosition(Engine::Vec2 p) { transform().SetPosition({p.x, p.y, 0}); }
};

}  // namespace Modules::Game::WorkerZone::Components
