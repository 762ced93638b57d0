#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One generator placed in a zone's template. The managers read its authored id, type and initial level from
// the template without building it; a shown zone has it as a scene component.
class GeneratorComponent : public Engine::Component {
public:
    std::int32_t generatorId = 0;
    std::int32_t generatorType = 0;
    std::int32_t initialLevel = 0;

    Engine::Vec2 position() const { return transform().position().xy(); }

    template <class V>
    void Visit(V& v) {
        v("generatorId", generatorId);
        v("generatorType", generatorType);
        v("initialLevel", initialLevel);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
