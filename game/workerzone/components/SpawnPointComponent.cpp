#include "game/workerzone/components/SpawnPointComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(SpawnPointComponent);

}  // namespace Modules::Game::WorkerZone::Components
