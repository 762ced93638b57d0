#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One base placed in a zone's template: workers appear around the first one and deliver there.
class BaseComponent : public Engine::Component {
public:
    std::int32_t baseId = 0;
    std::int32_t baseType = 0;
    std::int32_t initialLevel = 1;

    Engine::Vec2 position() const { return transform().position().xy(); }

    template <class V>
    void Visit(V& v) {
        v("baseId", baseId);
        v("baseType", baseType);
        v("initialLevel", initialLevel);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
