#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/zone/dataobjects/ZoneDefinition.h"

namespace Modules::Game::Zone::Components {

// The root of a built zone; worker and base zones derive from it.
class ZoneComponent : public Engine::Component {
public:
    std::int32_t tileSize = 10;
    // The definition it was built from, set by the zone game mode right after building it.
    const DataObjects::ZoneDefinition* zoneDefinition = nullptr;

    Engine::Rect bounds() const { return GetBounds(); }
    virtual Engine::Rect GetBounds() const { return {}; }
    // Subscriptions end with the component by themselves; the removal hook is for anything else a zone
    // holds outside itself.
    virtual void SetupEventListeners() {}
    virtual void RemoveEventListeners() {}
    void OnDestroy() override { RemoveEventListeners(); }

    template <class V>
    void Visit(V& v) {
        v("tileSize", tileSize);
    }
};

}  // namespace Modules::Game::Zone::Components
