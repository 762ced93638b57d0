#pragma once

#include <cstdint>

#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// What the worker-zone screen is shown with: the zone it shows.
struct WorkerZoneScreenArgs : Framework::UI::Screens::ScreenArgs {
    explicit WorkerZoneScreenArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
