#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::Missions::Events {

// Progress changed, or the mission was collected.
struct MissionChangeEvent {
    std::int32_t missionId = 0;
};

// Progress reached the target.
struct MissionCompleteEvent {
    std::int32_t missionId = 0;
};

// The player collected the mission; whoever shows it pays `reward`.
struct MissionCollectEvent {
    std::int32_t missionId = 0;
    Currency::DataObjects::CurrencyAmount reward;
};

}  // namespace Modules::Game::Missions::Events
