#include "game/workerzone/components/WorkerComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(WorkerComponent);

}  // namespace Modules::Game::WorkerZone::Components
