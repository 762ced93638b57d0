#include "game/workerzone/components/GeneratorComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(GeneratorComponent);

}  // namespace Modules::Game::WorkerZone::Components
