/*
 * Reports the course of a zone mission by its id, from start through updates to completion, where
 * a reward comes along.
 */
#pragma once

#include <cstdint>

#include "game/currency/dataobjects/CurrencyAmount.h"

namespace Modules::Game::WorkerZone::Events {

struct ZoneMissionStartEvent {
    std::int32_t zoneMissionId = 0;
};

struct ZoneMissionUpdateEvent {
    std::int32_t zoneMissionId = 0;
};

struct ZoneMissionCompleteEvent {
    std::int32_t zoneMissionId = 0;
    Currency::DataObjects::CurrencyAmount reward;
};

}  // namespace Modules::Game::WorkerZone::Events
