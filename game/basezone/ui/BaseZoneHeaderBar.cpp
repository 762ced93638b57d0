#include "game/basezone/ui/BaseZoneHeaderBar.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::BaseZone::UI {

APIARY_REGISTER_COMPONENT(BaseZoneHeaderBar);

}  // namespace Modules::Game::BaseZone::UI
