#pragma once

#include <cstdint>

#include "engine/data/ObjectRef.h"
#include "game/worldmap/components/WorldMapButtonComponent.h"
#include "game/worldmap/ui/widgets/WorldMapZoneHUD.h"
#include "game/zone/events/UnlockZoneEvent.h"

namespace Modules::Game::WorldMap::Components {

// A worker zone's marker: shows the zone's icon and name and whether it is open; a tap enters an open zone
// or offers to unlock a locked one.
class WorldMapWorkerZoneComponent : public WorldMapButtonComponent {
public:
    std::int32_t zoneId = 0;
    Engine::ObjectRef<UI::Widgets::WorldMapZoneHUD> worldMapZoneHUD{Engine::kOptionalRef};

    void Start() override;

    void UpdateHUD();
    void OnUnlockZone(const Zone::Events::UnlockZoneEvent& e);

    template <class V>
    void Visit(V& v) {
        WorldMapButtonComponent::Visit(v);
        v("zoneId", zoneId);
        v("worldMapZoneHUD", worldMapZoneHUD);
    }

protected:
    void OnClickInternal(const Engine::PointerEvent& e) override;
};

}  // namespace Modules::Game::WorldMap::Components
