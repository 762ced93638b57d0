#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Opens the popup of the running construction of a building ("building_in_progress") for one building.
struct ShowBuildingInProgressPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit ShowBuildingInProgressPopupArgs(std::int32_t id = 0) : baseBuildingId(id) {}
    std::int32_t baseBuildingId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
