/*
 * Carries one zone's collected income by value, so it outlasts the record's later reset.
 */
#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::IdleIncome::Events {

struct ZoneIdleIncomeCollectEvent {
    std::int32_t zoneId;
    Currency::DataObjects::CurrencyAmount idleIncome;
};

}  // namespace Modules::Game::IdleIncome::Events
