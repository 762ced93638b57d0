#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One monument site placed in a zone's template; level 0 is the empty site.
class MonumentComponent : public Engine::Component {
public:
    std::int32_t monumentId = 0;
    std::int32_t monumentType = 0;
    std::int32_t initialLevel = 0;

    Engine::Vec2 position() const { return transform().position().xy(); }

    template <class V>
    void Visit(V& v) {
        v("monumentId", monumentId);
        v("monumentType", monumentType);
        v("initialLevel", initialLevel);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
