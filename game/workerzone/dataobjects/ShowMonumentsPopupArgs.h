#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// "monuments": the zone whose researched monuments the popup lists.
struct ShowMonumentsPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit ShowMonumentsPopupArgs(std::int32_t id = 0) : zoneId(id) {}
    std::int32_t zoneId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
