/*
 * Adds the worker zone's camera component to the engine's component registry.
 */
#include "game/workerzone/components/WorkerZoneCameraComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace Modules::Game::WorkerZone::Components {

// Stays inside this namespace because the class name is given unqualified.
APIARY_REGISTER_COMPONENT(WorkerZoneCameraComponent);

}  // namespace Modules::Game::WorkerZone::Components
