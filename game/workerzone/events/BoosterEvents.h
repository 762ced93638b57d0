#pragma once

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

// A booster charge was used; the reward is credited by whoever shows it.
struct BoosterUsageEvent {
    Currency::DataObjects::CurrencyAmount reward;
};

// The last charge was used.
struct BoosterEmptyEvent {};

// The charges were refilled.
struct BoosterRechargeEvent {};

}  // namespace Modules::Game::WorkerZone::Events
