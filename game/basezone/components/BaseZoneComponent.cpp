/*
 * Reads the zone's extent from the background renderer at each call, so nothing is cached here and
 * a missing renderer gives a zero rectangle.
 */
#include "game/basezone/components/BaseZoneComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::BaseZone::Components {

Engine::Rect BaseZoneComponent::GetBounds() const {
    const Engine::SpriteRenderer* renderer = background.Get();
    return renderer != nullptr ? renderer->bounds() : Engine::Rect{};
}

APIARY_REGISTER_COMPONENT(BaseZoneComponent);

}  // namespace Modules::Game::BaseZone::Components
