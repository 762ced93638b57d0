#include "game/workerzone/components/ResourceComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(ResourceComponent);

}  // namespace Modules::Game::WorkerZone::Components
