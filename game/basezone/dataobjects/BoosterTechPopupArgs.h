#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Opens the popup of the laboratory's booster technology ("boostertech") for one building.
struct BoosterTechPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit BoosterTechPopupArgs(std::int32_t id = 0) : baseBuildingId(id) {}
    std::int32_t baseBuildingId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
