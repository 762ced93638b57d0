/*
 * Answers queries about the map object from its components and children. Nothing is cached, so
 * each call searches again and sees the current state.
 */
#include "game/worldmap/components/WorldMapComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/worldmap/components/WorldMapWorkerZoneComponent.h"

namespace Modules::Game::WorldMap::Components {

Engine::Rect WorldMapComponent::GetBounds() const {
    if (const auto* renderer = gameObject().GetComponent<Engine::SpriteRenderer>())
        return renderer->bounds();
    // With no extent to fit, the camera's zoom is held only by its own minimum and maximum.
    const Engine::Vec3 p = transform().position();
    return {p.x, p.y, 0, 0};
}

std::vector<WorldMapWorkerZoneComponent*> WorldMapComponent::FindWorldMapWorkerZoneComponent() const {
    return gameObject().GetComponentsInChildren<WorldMapWorkerZoneComponent>(true);
}

APIARY_REGISTER_COMPONENT(WorldMapComponent);

}  // namespace Modules::Game::WorldMap::Components
