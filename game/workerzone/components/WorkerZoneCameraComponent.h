#pragma once

#include "game/zone/components/ZoneCameraComponent.h"

namespace Modules::Game::WorkerZone::Components {

// The camera of a shown worker zone; the game mode finds it by this type.
class WorkerZoneCameraComponent : public Zone::Components::ZoneCameraComponent {};

}  // namespace Modules::Game::WorkerZone::Components
