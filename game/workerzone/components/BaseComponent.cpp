#include "game/workerzone/components/BaseComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(BaseComponent);

}  // namespace Modules::Game::WorkerZone::Components
