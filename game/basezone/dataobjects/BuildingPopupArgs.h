#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Opens the list of a base zone's buildings ("buildings").
struct BuildingPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit BuildingPopupArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
