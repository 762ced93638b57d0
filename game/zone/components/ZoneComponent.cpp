#include "game/zone/components/ZoneComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::Zone::Components {

APIARY_REGISTER_COMPONENT(ZoneComponent);

}  // namespace Modules::Game::Zone::Components
