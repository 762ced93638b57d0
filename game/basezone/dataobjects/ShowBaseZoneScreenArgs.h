#pragma once

#include <cstdint>

#include "framework/ui/screens/ScreenBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Shows "basezone_screen" over the base zone it names.
struct ShowBaseZoneScreenArgs : Framework::UI::Screens::ScreenArgs {
    explicit ShowBaseZoneScreenArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
