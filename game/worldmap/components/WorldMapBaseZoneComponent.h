#pragma once

#include <cstdint>

#include "engine/data/ObjectRef.h"
#include "engine/ui/Text.h"
#include "game/worldmap/components/WorldMapButtonComponent.h"
#include "game/worldmap/ui/widgets/WorldMapZoneHUD.h"

namespace Modules::Game::WorldMap::Components {

// The base zone's marker: its name under the sign; a tap enters the base zone when it is open.
class WorldMapBaseZoneComponent : public WorldMapButtonComponent {
public:
    std::int32_t zoneId = 0;
    Engine::ObjectRef<Engine::Text> textLabel{Engine::kOptionalRef};
    Engine::ObjectRef<UI::Widgets::WorldMapZoneHUD> worldMapZoneHUD{Engine::kOptionalRef};

    void Start() override;

    template <class V>
    void Visit(V& v) {
        WorldMapButtonComponent::Visit(v);
        v("zoneId", zoneId);
        v("textLabel", textLabel);
        v("worldMapZoneHUD", worldMapZoneHUD);
    }

protected:
    void OnClickInternal(const Engine::PointerEvent& e) override;
};

}  // namespace Modules::Game::WorldMap::Components
