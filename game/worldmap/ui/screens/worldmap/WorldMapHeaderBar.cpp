#include "game/worldmap/ui/screens/worldmap/WorldMapHeaderBar.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorldMap::UI::Screens::WorldMap {

APIARY_REGISTER_COMPONENT(WorldMapHeaderBar);

}  // namespace Modules::Game::WorldMap::UI::Screens::WorldMap
