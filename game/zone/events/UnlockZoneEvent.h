/*
 * Tells listeners which zone was just unlocked, by id alone.
 */
#pragma once

#include <cstdint>

namespace Modules::Game::Zone::Events {

struct UnlockZoneEvent {
    std::int32_t zoneId;
};

}  // namespace Modules::Game::Zone::Events
