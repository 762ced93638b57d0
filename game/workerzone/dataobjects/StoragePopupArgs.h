#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// "unlock_storage": a tapped storage that is still locked.
struct UnlockStoragePopupArgs : Framework::UI::Popups::PopupArgs {
    explicit UnlockStoragePopupArgs(std::int32_t id = 0) : storageId(id) {}
    std::int32_t storageId;
};

// "upgrade_storage": a tapped storage that is unlocked and has nothing to collect.
struct UpgradeStoragePopupArgs : Framework::UI::Popups::PopupArgs {
    explicit UpgradeStoragePopupArgs(std::int32_t id = 0) : storageId(id) {}
    std::int32_t storageId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
