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

    template <class V>
    void Visit(V& v) {
        v("radius", radius);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
