#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

// A storage went from level 0 to 1.
struct UnlockStorageEvent {
    std::int32_t storageId = 0;
};

// A storage gained a level.
struct UpgradeStorageEvent {
    std::int32_t storageId = 0;
};

// A storage was charged; the amount includes its bonus, before the capacity cut.
struct StorageChargeEvent {
    std::int32_t storageId = 0;
    Currency::DataObjects::CurrencyAmount currencyAmount;
};

// A storage's amount changed by a charge or a collection.
struct StorageChangeEvent {
    std::int32_t storageId = 0;
};

// A full storage was emptied by the player; the reward is credited by whoever shows it.
struct StorageCollectEvent {
    std::int32_t storageId = 0;
    Currency::DataObjects::CurrencyAmount reward;
};

}  // namespace Modules::Game::WorkerZone::Events
