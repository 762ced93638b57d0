/*
 * Registers the world map's service class with the engine's component registry.
 */
#include "game/worldmap/managers/WorldMapManager.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorldMap::Managers {

APIARY_REGISTER_COMPONENT(WorldMapManager);

}  // namespace Modules::Game::WorldMap::Managers
