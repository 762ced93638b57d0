/*
 * Registers the zone root and the zone camera with the component registry from one place.
 */
#include "game/zone/components/ZoneComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "game/zone/components/ZoneCameraComponent.h"

namespace Modules::Game::Zone::Components {

APIARY_REGISTER_COMPONENT(ZoneComponent);
APIARY_REGISTER_COMPONENT(ZoneCameraComponent);

}  // namespace Modules::Game::Zone::Components
