/*
 * Writes the base zone's name on its marker at start and hands taps to the inherited ShowZone,
 * which relies on the services Start resolves.
 */
#include "game/worldmap/components/WorldMapBaseZoneComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/zone/managers/ZoneManager.h"

namespace Modules::Game::WorldMap::Components {

void WorldMapBaseZoneComponent::Start() {
    ResolveManagers();
    Engine::Text* label = textLabel.Get();
    // ZoneName gives an empty string without a definition, so this check keeps the label's
    // existing text from being blanked.
    if (label != nullptr && zoneManager && zoneManager->FindZoneDefinition(zoneId) != nullptr)
        label->text = ZoneName(zoneId);
}

void WorldMapBaseZoneComponent::OnClickInternal(const Engine::PointerEvent&) {
    ShowZone(zoneId, "basezone");
}

APIARY_REGISTER_COMPONENT(WorldMapBaseZoneComponent);

}  // namespace Modules::Game::WorldMap::Components
