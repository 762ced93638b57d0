#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Modules::Game::Zone::Components {

// The root of a built zone; worker and base zones derive from it.
class ZoneComponent : public Engine::Component {
public:
    std::int32_t tileSize = 10;
    // Which zone it shows, set by the zone game mode right after building it (-1 before). Its definition is
    // looked up by this id where it is needed, never held: content can be read again under a running zone.
    std::int32_t zoneId() const { return zoneId_; }
    void SetZoneId(std::int32_t zoneId) { zoneId_ = zoneId; }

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

private:
    std::int32_t zoneId_ = -1;
};

}  // namespace Modules::Game::Zone::Components
