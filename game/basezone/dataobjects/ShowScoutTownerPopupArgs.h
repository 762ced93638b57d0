#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Opens the popup of the scout tower and its exploration bee ("scouttower") for one building.
struct ShowScoutTownerPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit ShowScoutTownerPopupArgs(std::int32_t id = 0) : baseBuildingId(id) {}
    std::int32_t baseBuildingId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
