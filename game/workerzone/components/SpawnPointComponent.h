#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// A place in a zone's template around which field resources appear.
class SpawnPointComponent : public Engine::Component {
public:
    float radius = 10;

    Engine::Vec2 position() const { return transform().position().xy(); }
    Engine::Vec2 randomPosition() const { return GetRandomPosition(); }

    // A point at most `radius` from the spawn point, uniform in angle and in distance (not in area), so
    // pickups gather towards the middle.
    Engine::Vec2 GetRandomPosition() const;

    template <class V>
    void Visit(V& v) {
        v("radius", radius);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
