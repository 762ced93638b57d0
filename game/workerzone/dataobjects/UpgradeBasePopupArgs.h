#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// What "upgrade_base" is shown with: the tapped base. The popup offers its upgrade and buying a worker.
struct UpgradeBasePopupArgs : Framework::UI::Popups::PopupArgs {
    explicit UpgradeBasePopupArgs(std::int32_t id = 0) : baseId(id) {}
    std::int32_t baseId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
