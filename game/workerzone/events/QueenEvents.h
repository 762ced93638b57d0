#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

// The queen's experience or level changed. A queen's id is its zone's id.
struct QueenChangeEvent {
    std::int32_t queenId = 0;
};

// The queen gained a level; the reward is credited by the level-up popup.
struct QueenLevelUpEvent {
    std::int32_t queenId = 0;
    Currency::DataObjects::CurrencyAmount reward;
};

}  // namespace Modules::Game::WorkerZone::Events
