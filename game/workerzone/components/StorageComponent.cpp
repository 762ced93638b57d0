#include "game/workerzone/components/StorageComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(StorageComponent);

}  // namespace Modules::Game::WorkerZone::Components
