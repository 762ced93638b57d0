#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

// A field resource was added to a zone.
struct SpawnResourceEvent {
    std::int32_t zoneId = 0;
    std::int32_t resourceId = 0;
};

// A field resource was collected; the reward is credited by whoever shows it.
struct CollectResourceEvent {
    std::int32_t zoneId = 0;
    std::int32_t resourceId = 0;
    Currency::DataObjects::CurrencyAmount reward;
};

}  // namespace Modules::Game::WorkerZone::Events
