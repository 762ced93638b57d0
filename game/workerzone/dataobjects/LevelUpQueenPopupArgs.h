#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// What "levelup_queen" is shown with: the queen to level up (a queen's id is her zone's id).
struct LevelUpQueenPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit LevelUpQueenPopupArgs(std::int32_t id = 0) : queenId(id) {}
    std::int32_t queenId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
