#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// "unlock_generator": a tapped generator that is still locked.
struct UnlockGeneratorPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit UnlockGeneratorPopupArgs(std::int32_t id = 0) : generatorId(id) {}
    std::int32_t generatorId;
};

// "upgrade_generator": a tapped generator that is unlocked.
struct UpgradeGeneratorPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit UpgradeGeneratorPopupArgs(std::int32_t id = 0) : generatorId(id) {}
    std::int32_t generatorId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
