#pragma once

#include <cstdint>

#include "framework/ui/popups/PopupBehaviour.h"

namespace Modules::Game::WorkerZone::DataObjects {

// "levelup_queen": the queen of a zone; a queen's id is her zone's id.
struct LevelUpQueenPopupArgs : Framework::UI::Popups::PopupArgs {
    explicit LevelUpQueenPopupArgs(std::int32_t id = 0) : queenId(id) {}
    std::int32_t queenId;
};

}  // namespace Modules::Game::WorkerZone::DataObjects
