#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Modules::Game::WorkerZone::Components {

// One storage placed in a zone's template; storages have no initial level, they always start locked.
class StorageComponent : public Engine::Component {
public:
    std::int32_t storageId = 0;
    std::int32_t storageType = 0;

    Engine::Vec2 position() const { return transform().position().xy(); }

    template <class V>
    void Visit(V& v) {
        v("storageId", storageId);
        v("storageType", storageType);
    }
};

}  // namespace Modules::Game::WorkerZone::Components
