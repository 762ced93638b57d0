#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::BaseZone::DataObjects {

// Opens the popup of the researches of a research building ("research") for one building.
struct ShowResearchPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit ShowResearchPopupArgs(std::int32_t id = 0) : baseBuildingId(id) {}
    std::int32_t baseBuildingId;
};

}  // namespace Modules::Game::BaseZone::DataObjects
