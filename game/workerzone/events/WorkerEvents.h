#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

// A worker was bought.
struct BuildWorkerEvent {
    std::int32_t zoneId = 0;
    std::int32_t workerId = 0;
};

// Right after BuildWorkerEvent: the shown zone makes the bee appear.
struct SpawnWorkerEvent {
    std::int32_t zoneId = 0;
    std::int32_t workerId = 0;
};

// A worker delivered its load at a base; the delivery is already credited.
struct UnloadWorkerEvent {
    std::int32_t workerId = 0;
    std::int32_t baseId = 0;
    Currency::DataObjects::CurrencyAmount currencyAmount;
};

}  // namespace Modules::Game::WorkerZone::Events
