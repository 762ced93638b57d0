#include "game/workerzone/components/MonumentComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

APIARY_REGISTER_COMPONENT(MonumentComponent);

}  // namespace Modules::Game::WorkerZone::Components
